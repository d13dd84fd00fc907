/*
 * Fits a skeleton into the bone limit by keeping the first bones of the bone order and reassigning
 * the rest. The constructor settles how many bones stay and whether a dummy bone takes a slot, and
 * the handle queries build on that result. A dropped bone passes to its nearest kept ancestor, or
 * to the dummy bone when it has none. The counts are taken at construction, so a state whose bones
 * or weights change afterwards needs a new object.
 */
#include "mesh/SkeletonBoneLimit.h"

#include <algorithm>

#include "mesh/GeometryMeshCreator.h"
#include "mesh/GeometryState.h"

namespace Quorvel {

SkeletonBoneLimit::SkeletonBoneLimit(const GeometryStateBase& state)
    : m_state(state), m_boneCount(static_cast<int>(state.skeleton.bones.size())), m_keptCount(m_boneCount),
      m_hasDummy(state.NeedsDummyBone())
{
    // Below the limit a slot is still free for a dummy bone, so nothing has to go. At exactly the
    // limit the check goes on, because a dummy bone would then cost the last bone its place.
    if (m_boneCount < MaximumBoneCount)
        return;
    m_keptCount = MaximumBoneCount;
    // Judged with the full limit first: giving the last slot to the dummy drops one more bone, but
    // by then the dummy is there to take its weight.
    m_hasDummy = m_hasDummy || LeavesWeightWithoutBone(MaximumBoneCount);
    if (m_hasDummy)
        m_keptCount = MaximumBoneCount - 1;
}

// Climbs the parents until the index falls below kept. With kept 3, bone 5 under bone 4 under bone
// 1 gives 1; a chain that ends at index 3 or above gives -1.
int SkeletonBoneLimit::KeptHandle(int index, int kept) const
{
    // Parents come before their children in the bone order, so a kept bone's ancestors are kept too.
    const std::vector<MeshBonePtr>& bones = m_state.skeleton.bones;
    for (const MeshBone* bone = index >= 0 ? bones[std::size_t(index)].get() : nullptr; bone && index >= kept;
         bone = bone->parent)
        index = bone->parent ? m_state.skeleton.GetBoneIndex(bone->parent->node) : -1;
    return index < kept ? index : -1;
}

// A node that is no bone of the skeleton gives -1, while a bone without a kept ancestor gives the
// dummy handle.
int SkeletonBoneLimit::HandleOf(const ObjectAccessor& node) const
{
    const int index = m_state.skeleton.GetBoneIndex(node);
    if (index < 0)
        return -1;
    const int handle = KeptHandle(index, m_keptCount);
    return handle >= 0 ? handle : DummyHandle();
}

// The constructor calls this before m_keptCount is final, hence the parameter, and KeptHandle
// instead of HandleOf.
bool SkeletonBoneLimit::LeavesWeightWithoutBone(int kept) const
{
    const auto handle = [&](const BoneWeight& weight) {
        const int index = m_state.skeleton.GetBoneIndex(weight.bone);
        return index < 0 ? -1 : KeptHandle(index, kept);
    };
    const auto taken = [&](const BoneWeight& weight) { return handle(weight) >= 0; };
    const auto left = [&](const BoneWeight& weight) {
        return m_state.skeleton.GetBoneIndex(weight.bone) >= 0 && handle(weight) < 0;
    };
    for (const GeometryStateSubmeshPtr& submesh : m_state.submeshes) {
        bool used = false;
        for (std::int64_t p = 0; p < submesh->sourceVertexEnd; ++p) {
            const SourceVertexRecord& record = submesh->GetSourceVertexRecord(p);
            if (record.vertexIndices.empty())
                continue;
            used = true;
            const BoneWeightList& weights = record.boneWeights;
            // A vertex without weights counts too, since none_of is true for an empty list.
            if (std::any_of(weights.begin(), weights.end(), left) || std::none_of(weights.begin(), weights.end(), taken))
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

std::vector<std::pair<const MeshBone*, int>> SkeletonBoneLimit::SharesHeldStill() const
{
    std::vector<std::pair<const MeshBone*, int>> shares;
    if (m_keptCount == m_boneCount)
        return shares;
    std::map<int, int> counts;
    std::vector<bool> counted;
    for (const GeometryStateSubmeshPtr& submesh : m_state.submeshes) {
        // A host vertex of several submeshes counts once.
        if (counted.size() < static_cast<std::size_t>(submesh->sourceVertexEnd))
            counted.resize(static_cast<std::size_t>(submesh->sourceVertexEnd), false);
        for (std::int64_t p = 0; p < submesh->sourceVertexEnd; ++p) {
            const SourceVertexRecord& record = submesh->GetSourceVertexRecord(p);
            if (record.vertexIndices.empty() || counted[std::size_t(p)])
                continue;
            counted[std::size_t(p)] = true;
            // Vertices that lie wholly on the dummy bone are passed over; only those pulled
            // between a moving bone and the still dummy are counted.
            const auto moving = [&](const BoneWeight& weight) {
                const int handle = HandleOf(weight.bone);
                return handle >= 0 && handle != DummyHandle();
            };
            if (std::none_of(record.boneWeights.begin(), record.boneWeights.end(), moving))
                continue;
            // Collects distinct bones, so a vertex that lists the same bone twice adds one to its
            // count.
            std::vector<int> held;
            for (const BoneWeight& weight : record.boneWeights) {
                const int index = m_state.skeleton.GetBoneIndex(weight.bone);
                if (index >= 0 && HandleOf(weight.bone) == DummyHandle() &&
                    std::find(held.begin(), held.end(), index) == held.end())
                    held.push_back(index);
            }
            for (int index : held)
                ++counts[index];
        }
    }
    // The map is keyed by bone index, so the shares come out in bone order.
    for (const auto& [index, count] : counts)
        shares.emplace_back(m_state.skeleton.bones[std::size_t(index)].get(), count);
    return shares;
}

}  // namespace Quorvel
