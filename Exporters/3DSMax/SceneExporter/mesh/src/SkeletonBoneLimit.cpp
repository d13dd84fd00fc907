#include "mesh/SkeletonBoneLimit.h"

#include <algorithm>

#include "mesh/GeometryMeshCreator.h"
#include "mesh/GeometryState.h"

namespace Quorvel {

SkeletonBoneLimit::SkeletonBoneLimit(const GeometryStateBase& state)
    : m_state(state), m_boneCount(static_cast<int>(state.skeleton.bones.size())), m_keptCount(m_boneCount),
      m_hasDummy(state.NeedsDummyBone())
{
    if (m_boneCount < MaximumBoneCount)
        return;
    m_keptCount = MaximumBoneCount;
    m_hasDummy = m_hasDummy || LeavesVerticesWithoutBone(MaximumBoneCount);
    if (m_hasDummy)
        m_keptCount = MaximumBoneCount - 1;
}

int SkeletonBoneLimit::KeptHandle(int index, int kept) const
{
    // Parents come before their children in the bone order, so a kept bone's ancestors are kept too.
    const std::vector<MeshBonePtr>& bones = m_state.skeleton.bones;
    for (const MeshBone* bone = index >= 0 ? bones[std::size_t(index)].get() : nullptr; bone && index >= kept;
         bone = bone->parent)
        index = bone->parent ? m_state.skeleton.GetBoneIndex(bone->parent->node) : -1;
    return index < kept ? index : -1;
}

int SkeletonBoneLimit::HandleOf(const ObjectAccessor& node) const
{
    return KeptHandle(m_state.skeleton.GetBoneIndex(node), m_keptCount);
}

bool SkeletonBoneLimit::LeavesVerticesWithoutBone(int kept) const
{
    const auto keeps = [&](const BoneWeight& weight) {
        return KeptHandle(m_state.skeleton.GetBoneIndex(weight.bone), kept) >= 0;
    };
    for (const GeometryStateSubmeshPtr& submesh : m_state.submeshes) {
        bool used = false;
        for (std::int64_t p = 0; p < submesh->sourceVertexEnd; ++p) {
            const SourceVertexRecord& record = submesh->GetSourceVertexRecord(p);
            if (record.vertexIndices.empty())
                continue;
            used = true;
            if (std::none_of(record.boneWeights.begin(), record.boneWeights.end(), keeps))
                return true;
        }
        // A submesh that no host vertex reaches has all its vertices on the dummy bone.
        if (!used && submesh->VertexCount() > 0)
            return true;
    }
    return false;
}

std::map<int, std::vector<const MeshBone*>> SkeletonBoneLimit::DroppedBones() const
{
    std::map<int, std::vector<const MeshBone*>> dropped;
    const std::vector<MeshBonePtr>& bones = m_state.skeleton.bones;
    for (int index = m_keptCount; index < m_boneCount; ++index) {
        const int handle = KeptHandle(index, m_keptCount);
        dropped[handle < 0 ? DummyHandle() : handle].push_back(bones[std::size_t(index)].get());
    }
    return dropped;
}

}  // namespace Quorvel
