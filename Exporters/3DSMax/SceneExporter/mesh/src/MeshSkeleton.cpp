/*
 * Holds the bones and vertex weights of a skinned mesh and keeps the bones' local bind transforms
 * consistent as the skeleton changes. World bind transforms are the fixed data; a local one is
 * derived from the parent's, or from the skeleton's root reference for a bone without a parent.
 * Any step that changes a parent or the root reference must therefore recompute the locals that
 * depend on it. Weights name their bones by scene node rather than by index, so bones can be
 * removed or merged without rewriting them.
 */
#include "mesh/MeshSkeleton.h"

#include <algorithm>

#include "MaxSdk/INode.h"
#include "foundation/LogScope.h"
#include "foundation/PointMaths.h"

namespace Quorvel {

DecomposedTransform MeshBoneBase::GetTransform(TimeValue t) const
{
    return node.GetWorldTransform(t);
}

MeshBone::MeshBone(ObjectAccessor boneNode)
{
    node = boneNode;
    decomp_affine(worldBind, &worldBindParts);
    decomp_affine(localBind, &localBindParts);
}

// The parent's worldBind must be final before this call. With pure translations, a bone at x = 15
// under a parent at x = 10 gets a local x of 5. The root reference matters only to a bone without
// a parent.
void MeshBone::CalculateLocalTransform(const Matrix3& rootReference)
{
    const Matrix3 reference = parent != nullptr ? WithoutMirror(parent->worldBind) : rootReference;
    SetLocalBind(WithoutMirror(worldBind) * Inverse(reference));
}

void MeshBone::SetLocalBind(const Matrix3& local)
{
    localBind = local;
    decomp_affine(localBind, &localBindParts);
    bindPosition = localBindParts.t;
    bindOrientation = localBindParts.q;
    // Only bindOrientation is inverted; localBindParts keeps the quaternion as it was decomposed.
    bindOrientation.Invert();
    bindScale = localBindParts.k;
    // Tells MeshSkeleton::ProcessBone that this bone is done.
    localComputed = true;
}

void AddBoneWeight(BoneWeightList& list, ObjectAccessor bone, float weight)
{
    // Written so that NaN fails the test too.
    if (weight > 0.0f)
        list.push_back(BoneWeight{ObjectAccessor(bone.node), weight});
}

bool ContainsBone(const BoneWeightList& list, ObjectAccessor node)
{
    return std::any_of(list.begin(), list.end(), [&](const BoneWeight& w) { return w.bone == node; });
}

void ScaleBoneWeights(BoneWeightList& list, float factor)
{
    for (BoneWeight& w : list)
        w.weight *= factor;
}

bool BoneWeightGreater(const BoneWeight& a, const BoneWeight& b)
{
    return a.weight > b.weight;
}

// Weights 0.4, 0.3, 0.2, 0.05, 0.05 lose the last one, and the other four are divided by 0.95 to
// add up to 1 again. Lists of four or fewer keep their order and their sum as read.
void LimitBoneWeights(BoneWeightList& list)
{
    const size_t limit = 4;
    if (list.size() <= limit)
        return;
    // The stable sort keeps equal weights in reading order, so the choice of the bone to drop is
    // repeatable.
    std::stable_sort(list.begin(), list.end(), BoneWeightGreater);
    list.resize(limit);
    float sum = 0.0f;
    for (const BoneWeight& w : list)
        sum += w.weight;
    if (sum > 0.0f)
        ScaleBoneWeights(list, 1.0f / sum);
}

MeshSkeletonBase::MeshSkeletonBase(GeometryStateBase* skeletonOwner) : owner(skeletonOwner)
{
    decomp_affine(skinTransform, &skinParts);
}

MeshSkeletonBase::~MeshSkeletonBase()
{
    Clear();
}

void MeshSkeletonBase::Clear()
{
    // skinTransform is not reset here.
    bones.clear();
    vertexWeights.clear();
}

void MeshSkeletonBase::AddBone(MeshBonePtr bone)
{
    bones.push_back(std::move(bone));
}

bool MeshSkeletonBase::HasBone(ObjectAccessor node) const
{
    return FindBone(node) != nullptr;
}

MeshBonePtr MeshSkeletonBase::GetBone(ObjectAccessor node) const
{
    for (const MeshBonePtr& bone : bones)
        if (bone->node == node)
            return bone;
    return MeshBonePtr();
}

MeshBonePtr MeshSkeletonBase::GetBone(const MeshBone* bone) const
{
    for (const MeshBonePtr& held : bones)
        if (held.get() == bone)
            return held;
    return MeshBonePtr();
}

MeshBone* MeshSkeletonBase::FindBone(ObjectAccessor node) const
{
    return GetBone(node).get();
}

int MeshSkeletonBase::GetBoneIndex(ObjectAccessor node) const
{
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i]->node == node)
            return static_cast<int>(i);
    return -1;
}

// Looks through all scene ancestors, not just the direct parent, so nodes that are no bones may
// lie in between. The scene root does not count.
bool MeshSkeletonBase::HasBoneAncestor(ObjectAccessor node) const
{
    for (ObjectAccessor above = node.GetParent(); above.node != nullptr && !above.node->IsRootNode();
         above = above.GetParent())
        if (HasBone(above))
            return true;
    return false;
}

// The node itself is not tested. Direct children are checked before the search goes deeper.
bool MeshSkeletonBase::HasBoneDescendant(ObjectAccessor node) const
{
    std::vector<ObjectAccessor> children;
    node.GetChildren(children);
    for (const ObjectAccessor& child : children)
        if (HasBone(child))
            return true;
    for (const ObjectAccessor& child : children)
        if (HasBoneDescendant(child))
            return true;
    return false;
}

bool MeshSkeletonBase::IsBoneUsed(ObjectAccessor node) const
{
    return std::any_of(vertexWeights.begin(), vertexWeights.end(),
                       [&](const BoneWeightList& list) { return ContainsBone(list, node); });
}

void MeshSkeletonBase::CollectBoneNodes(std::set<ObjectAccessor>& nodes) const
{
    for (const MeshBonePtr& bone : bones)
        nodes.insert(bone->node);
}

void MeshSkeletonBase::FinishCreate(unsigned createFlags)
{
    LogScope scope("MeshSkeletonBase::FinishCreate()");
    const unsigned removeUnusedBones = 0x40;
    // Without an owner no weights are read, and every bone would look unused. Pruning comes before
    // the limit, so a bone whose only weights are cut off below still counts as used.
    if (owner != nullptr && (createFlags & removeUnusedBones) != 0)
        PruneUnusedBones();
    for (BoneWeightList& list : vertexWeights)
        LimitBoneWeights(list);
}

void MeshSkeletonBase::Merge(MeshSkeletonBase& other, const Matrix3& ownerWorld, const Matrix3& otherOwnerWorld)
{
    if (other.bones.empty())
        return;
    // Takes the other owner's world transform out of the reference and puts this owner's in. With
    // both owners at identity the other skinTransform passes through unchanged.
    const Matrix3 relative = other.skinTransform * Inverse(otherOwnerWorld);
    const Matrix3 rootReference = ownerWorld * relative;
    if (bones.empty()) {
        skinTransform = rootReference;
        decomp_affine(skinTransform, &skinParts);
    }
    for (const MeshBonePtr& bone : other.bones) {
        if (HasBone(bone->node))
            continue;
        // Only parentless bones depend on the root reference; the local transform of the others is
        // relative to their parent.
        if (bone->parent == nullptr)
            bone->CalculateLocalTransform(rootReference);
        // The bone object is shared, not copied, and its parent may still be a bone of the other
        // skeleton until the loop below relinks it.
        bones.push_back(bone);
    }
    // Children of a bone that was not taken hang from this skeleton's bone of the same node.
    for (const MeshBonePtr& bone : bones)
        if (bone->parent != nullptr)
            bone->parent = FindBone(bone->parent->node);
    // The other lists go behind this skeleton's own, so the other mesh's vertices must follow in
    // the same order.
    vertexWeights.insert(vertexWeights.end(), other.vertexWeights.begin(), other.vertexWeights.end());
    other.Clear();
}

void MeshSkeletonBase::ApplyNodeTransform(const Matrix3& ownerWorld)
{
    if (bones.empty())
        return;
    // skinTransform is replaced by this result, so a second call would take the owner's transform
    // out twice. Parentless Physique bones are measured from identity instead.
    const Matrix3 relative = skinTransform * Inverse(ownerWorld);
    for (const MeshBonePtr& bone : bones)
        if (bone->parent == nullptr)
            bone->CalculateLocalTransform(bone->usesPhysique ? Matrix3(1) : relative);
    skinTransform = relative;
    decomp_affine(skinTransform, &skinParts);
}

void MeshSkeletonBase::SetRootReference(const Matrix3& reference)
{
    skinTransform = reference;
    decomp_affine(skinTransform, &skinParts);
    for (const MeshBonePtr& bone : bones)
        if (bone->parent == nullptr)
            bone->CalculateLocalTransform(skinTransform);
}

void MeshSkeletonBase::PruneUnusedBones()
{
    // The index stays put after an erase, because the next bone moves into the freed place.
    for (size_t i = 0; i < bones.size();) {
        MeshBone* unused = bones[i].get();
        if (IsBoneUsed(unused->node)) {
            ++i;
            continue;
        }
        for (const MeshBonePtr& child : bones) {
            if (child->parent == unused) {
                // If B is unused in the chain A, B, C, then C hangs from A and gets a new local
                // transform relative to A. This has to happen before B is erased, while its parent
                // can still be read.
                child->parent = unused->parent;
                child->CalculateLocalTransform(skinTransform);
            }
        }
        bones.erase(bones.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void MeshSkeletonBase::GetBoneAttachments(const MeshBone& bone, std::vector<ObjectAccessor>& attachments) const
{
    std::vector<ObjectAccessor> children;
    bone.node.GetChildren(children);
    // Only direct children are listed, and they are added to whatever the vector already holds.
    for (const ObjectAccessor& child : children)
        if (!HasBone(child))
            attachments.push_back(child);
}

MeshSkeleton::MeshSkeleton(GeometryStateBase* skeletonOwner) : MeshSkeletonBase(skeletonOwner)
{
}

}  // namespace Quorvel
