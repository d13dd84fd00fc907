/*
 * Reads morph target weights at a given time and collects the targets in use then; the collected
 * entries refer to the targets without owning them.
 */
#include "mesh/MeshMorpher.h"

#include "MaxSdk/IParamBlock.h"

namespace Quorvel {

float MeshMorphTarget::GetWeight(TimeValue t) const
{
    // Remains 0 without a weight block; a stored 75 returns 0.75.
    float percent = 0.0f;
    Interval valid = FOREVER;
    if (weightBlock != nullptr)
        weightBlock->GetValue(0, t, percent, valid);
    return percent / 100.0f;
}

MeshMorpherBase::MeshMorpherBase(GeometryStateBase* owner) : geometryState(owner) {}

MeshMorpherBase::~MeshMorpherBase() = default;

void MeshMorpherBase::GetActiveTargets(std::vector<MorphTargetWeight>& out, TimeValue t, bool includeAll) const
{
    out.reserve(out.size() + targets.size());
    for (const MeshMorphTargetPtr& target : targets) {
        const float weight = target->GetWeight(t);
        // Negative weights are left out as well unless includeAll is set.
        if (includeAll || weight > 0.0f)
            out.push_back(MorphTargetWeight{target.get(), weight});
    }
}

MeshMorpher::MeshMorpher(GeometryStateBase* owner) : MeshMorpherBase(owner) {}

}  // namespace Quorvel
