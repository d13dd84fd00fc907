#pragma once

#include <OgreSharedPtr.h>
#include <wx/string.h>

#include <set>
#include <vector>

#include "MaxSdk/AffineParts.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/TimeValue.h"
#include "settings/ObjectAccessor.h"

class INode;
class Modifier;

namespace Quorvel {

class GeometryStateBase;
struct MaxUpAxisConversion;

// One bone: the host node that acts as it and its bind pose, in export axes with the export scale.
class MeshBoneBase {
public:
    virtual ~MeshBoneBase() = default;
    // The bone node's world transform at t; identity without a node or for the root.
    virtual DecomposedTransform GetTransform(TimeValue t) const;

    // Set once the skeleton walk has placed the bone; the walk never visits it again.
    bool localComputed = false;
    // The bone came from a Physique skeleton, whose roots are re-based differently.
    bool usesPhysique = false;
    ObjectAccessor node{nullptr};
    // Borrowed from the same skeleton; null for a root bone.
    class MeshBone* parent = nullptr;
    Matrix3 worldBind{1};
    AffineParts worldBindParts;
    Matrix3 localBind{1};
    AffineParts localBindParts;
    Point3 bindPosition{0.0f, 0.0f, 0.0f};
    // The inverse of the local bind rotation, the form skeleton creation wants.
    Quat bindOrientation;
    Point3 bindScale{1.0f, 1.0f, 1.0f};
};

class MeshBone : public MeshBoneBase {
public:
    explicit MeshBone(ObjectAccessor boneNode);
    // The local bind pose relative to the parent's world bind, or to the reference for a root bone.
    // OGRE's bones hold no mirror: a bone whose world bind mirrors is held, as a node is, without its
    // mirror (WithoutMirror), and so is its parent. Skinning moves a vertex by the inverse bind and then
    // the pose, both taken without the same mirror, so the vertex goes where the host's skin puts it.
    void CalculateLocalTransform(const Matrix3& rootReference);
    // The local bind pose given, with its position, orientation and scale.
    void SetLocalBind(const Matrix3& local);
};

using MeshBonePtr = Ogre::SharedPtr<MeshBone>;

// One influence of a bone on a host vertex; the bone is known by its node alone.
struct BoneWeight {
    ObjectAccessor bone{nullptr};
    float weight = 0.0f;
};

using BoneWeightList = std::vector<BoneWeight>;

// Appends the influence only for a weight above 0: zero, negative and NaN weights carry nothing.
void AddBoneWeight(BoneWeightList& list, ObjectAccessor bone, float weight);
bool ContainsBone(const BoneWeightList& list, ObjectAccessor node);
void ScaleBoneWeights(BoneWeightList& list, float factor);
// Heaviest first.
bool BoneWeightGreater(const BoneWeight& a, const BoneWeight& b);
// Lists of more than four influences keep the four heaviest, rescaled to sum 1; shorter lists stay as
// they are.
void LimitBoneWeights(BoneWeightList& list);

// One sampled transform of a bone relative to its bind pose; times in ticks.
struct BoneKeyframe {
    int time = 0;
    float translation[3] = {0.0f, 0.0f, 0.0f};
    // x, y, z, w.
    float rotation[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f};
};

// Bones, their hierarchy and the weights of every host vertex of one skinned mesh.
class MeshSkeletonBase {
public:
    struct BoneAnimation {
        // Borrowed from the skeleton's bone list.
        MeshBone* bone = nullptr;
        std::vector<BoneKeyframe> keyframes;
        // The bone node's world transform at each key, in export axes with the scale, mirrors and shears
        // as the host has them, without the animated root's motion: the keys are fitted to them
        // whenever the binds change (FitBoneKeyframes).
        std::vector<Matrix3> poses;
        // The keys whose motion OGRE's bones cannot play, and the bone whose uneven scale makes it so
        // (this one, an ancestor, or none found), as the last fitting found them.
        int unplayableKeys = 0;
        const MeshBone* unevenlyScaled = nullptr;
    };
    struct Animation {
        wxString name;
        bool exportToSeparateFile = false;
        bool linkToMainObject = false;
        // At most one per bone, in the order of the bone list.
        std::vector<Ogre::SharedPtr<BoneAnimation>> boneAnimations;
        // Where the mesh stands at each key, as the OGRE node that shows it holds it: the object's world
        // transform without its mirror, or the identity once the node's transform is baked in.
        std::vector<Matrix3> frames;
    };

    // Without an owner no weights are gathered: the skeleton only lists bones.
    explicit MeshSkeletonBase(GeometryStateBase* owner);
    virtual ~MeshSkeletonBase();
    MeshSkeletonBase(const MeshSkeletonBase&) = delete;
    MeshSkeletonBase& operator=(const MeshSkeletonBase&) = delete;

    // Drops the bones and the weights; the owner and the skin transform stay.
    void Clear();
    void AddBone(MeshBonePtr bone);
    bool HasBone(ObjectAccessor node) const;
    // The first bone of the node; null when there is none.
    MeshBonePtr GetBone(ObjectAccessor node) const;
    // The list's pointer that holds this very bone; null when it is not in the list.
    MeshBonePtr GetBone(const MeshBone* bone) const;
    MeshBone* FindBone(ObjectAccessor node) const;
    // The position of the node's first bone in the list; -1 when none.
    int GetBoneIndex(ObjectAccessor node) const;
    // Whether some node above this one (the root excluded) is a bone.
    bool HasBoneAncestor(ObjectAccessor node) const;
    // Whether some node below this one is a bone.
    bool HasBoneDescendant(ObjectAccessor node) const;
    // Whether some vertex is weighted to the node.
    bool IsBoneUsed(ObjectAccessor node) const;
    void CollectBoneNodes(std::set<ObjectAccessor>& nodes) const;

    // Finishes a filled skeleton: prunes unused bones when the geometry flags ask for it
    // (RemoveUnusedBones, 0x40; only with an owner), then limits every vertex to four weights.
    void FinishCreate(unsigned createFlags);
    // Takes over the other skeleton's bones whose nodes this one lacks, and appends its vertex lists
    // after this one's; the other is emptied. The two world transforms are the owners' node
    // transforms in export axes, which relate the two skin transforms.
    void Merge(MeshSkeletonBase& other, const Matrix3& ownerWorld, const Matrix3& otherOwnerWorld);
    // Re-bases the root bones when the owner bakes its node transform (given) into its vertices; the
    // skin transform becomes the root bones' new reference.
    void ApplyNodeTransform(const Matrix3& ownerWorld);
    // The skin transform becomes the reference given, and the root bones' local binds are taken from it.
    void SetRootReference(const Matrix3& reference);
    // Removes the bones no vertex is weighted to; their children move up to the next remaining
    // ancestor, or become roots, with their local bind poses computed again.
    void PruneUnusedBones();
    // Appends the bone node's children that are not bones of this skeleton, in child order.
    void GetBoneAttachments(const MeshBone& bone, std::vector<ObjectAccessor>& attachments) const;

    GeometryStateBase* owner;
    // The skinned mesh's bind transform in export axes, translation scaled: the reference of roots, and
    // the frame the skin's vertices are placed in.
    Matrix3 skinTransform{1};
    AffineParts skinParts;
    // Discovery order until the geometry state's finish puts parents before children.
    std::vector<MeshBonePtr> bones;
    // One list per host vertex, by the mesh's vertex index.
    std::vector<BoneWeightList> vertexWeights;
};

// The skeleton a geometry state gathers from the node's Skin or Physique modifier.
class MeshSkeleton : public MeshSkeletonBase {
public:
    explicit MeshSkeleton(GeometryStateBase* owner);

    // Reads the node's Physique modifier, else its Skin modifier: bones, weights with an owner, bind
    // transforms in export axes with the scale, and the bones' hierarchy from the node tree. Ends with
    // the modifier as it found it. True when there is a bone.
    bool Create(INode* meshNode, const MaxUpAxisConversion& conversion, float scale);
    // Switches the modifier between deforming and the bind pose and notifies its dependents.
    void EnableDeformation(bool enable);
    void DisableDeformation() { EnableDeformation(false); }
    // Places one bone: its parent chain first, then its bind pose, then the children that are bones or
    // lead to bones.
    void ProcessBone(MeshBone* bone, const MaxUpAxisConversion& conversion, float scale);

    Modifier* physiqueModifier = nullptr;
    // Used only while there is no Physique modifier.
    Modifier* skinModifier = nullptr;
    // The Skin modifier's enabled state when it was found, restored after reading.
    int skinModifierEnabled = 0;

private:
    void ReadPhysique(INode* meshNode, Matrix3& bindTransform, bool& haveBindTransform);
    void ReadSkin(INode* meshNode, Matrix3& bindTransform, bool& haveBindTransform);
    // The bone's bind transform in host axes as the modifier gives it, else the node at time 0.
    Matrix3 GetBoneBindTransform(INode* boneNode) const;
    // Appends a bone for the node unless it has one already; the node's bone either way.
    MeshBone* AddBoneOnce(INode* boneNode);

    // The node being read, whose ancestors never become bones.
    INode* m_meshNode = nullptr;
};

}  // namespace Quorvel
