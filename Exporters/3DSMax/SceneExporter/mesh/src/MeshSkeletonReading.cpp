/*
 * Reads a skeleton from a node's Physique or Skin modifier and completes it with the scene nodes
 * that link its bones. The modifier supplies the mesh's bind transform, the weighted bones and, if
 * there is an owner, the weights of each vertex. Deformation is then switched off while each bone
 * is given its parent, its bind transform and any related children, and the modifier's state is
 * set again afterwards. The skeleton's own bind transform must be ready before the bones are
 * processed, because bones without a parent are measured against it.
 */
#include "mesh/MeshSkeleton.h"

#include "MaxSdk/Control.h"
#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Physique.h"
#include "MaxSdk/Skin.h"
#include "foundation/Logging.h"
#include "foundation/MaxSceneQueries.h"
#include "settings/ObjectAccessor.h"
#include "foundation/MaxUpAxisConversion.h"

namespace Quorvel {

namespace {

const PartID physiqueChangeParts = 0x800037FF;
const PartID skinChangeParts = 0x80003FFF;

// The export interfaces, handed back to their modifier when the holder goes.
template <class Interface, ULONG id>
class ModifierInterface {
public:
    // A null modifier gives an empty holder. Test the holder before using the arrow, which returns
    // the pointer unchecked.
    explicit ModifierInterface(Modifier* modifier)
        : m_modifier(modifier),
          m_interface(modifier != nullptr ? static_cast<Interface*>(modifier->GetInterface(id)) : nullptr)
    {
    }
    ~ModifierInterface()
    {
        if (m_interface != nullptr)
            m_modifier->ReleaseInterface(id, m_interface);
    }
    // A copy would release the same interface twice.
    ModifierInterface(const ModifierInterface&) = delete;
    ModifierInterface& operator=(const ModifierInterface&) = delete;

    Interface* operator->() const { return m_interface; }
    explicit operator bool() const { return m_interface != nullptr; }

private:
    Modifier* m_modifier;
    Interface* m_interface;
};

using PhysiqueInterface = ModifierInterface<IPhysiqueExport, I_PHYINTERFACE>;
using SkinInterface = ModifierInterface<ISkin, I_SKIN>;

bool HasBipedController(INode* node)
{
    Control* control = node->GetTMController();
    if (control == nullptr)
        return false;
    const Class_ID id = control->ClassID();
    return id == bipedSlaveControlClassID || id == bipedBodyControlClassID;
}

bool HasBoneObject(INode* node)
{
    Object* object = node->GetObjectRef();
    if (object == nullptr)
        return false;
    const Class_ID id = object->ClassID();
    return id == oldBoneObjectClassID || id == boneObjectClassID || id == boneLikeObjectClassID;
}

// Neither the node itself nor the scene root counts as an ancestor.
bool IsAncestor(INode* candidate, INode* node)
{
    for (INode* above = node->GetParentNode(); above != nullptr && !above->IsRootNode();
         above = above->GetParentNode())
        if (above == candidate)
            return true;
    return false;
}

void ConvertBind(Matrix3& result, AffineParts& parts, const Matrix3& transform,
                 const MaxUpAxisConversion& conversion, float scale)
{
    // Matrix and parts are taken from the same conversion, so they cannot disagree.
    DecomposedTransform converted;
    ObjectAccessor::ConvertMatrix(converted, DecomposedTransform(transform), conversion, scale);
    result = converted.matrix;
    parts = converted.parts;
}

void ResizeWeightLists(std::vector<BoneWeightList>& lists, int count)
{
    // Replaces lists left from an earlier read; a negative count gives none. The reserve below
    // matches the limit that LimitBoneWeights applies later.
    lists.assign(count > 0 ? static_cast<size_t>(count) : 0, BoneWeightList());
    for (BoneWeightList& list : lists)
        list.reserve(4);
}

}  // namespace

bool MeshSkeleton::Create(INode* meshNode, const MaxUpAxisConversion& conversion, float scale)
{
    Clear();
    m_meshNode = meshNode;
    physiqueModifier = FindModifier(meshNode, physiqueModifierClassID);
    // A Physique modifier that offers no export interface has nothing to read: it counts as absent.
    if (physiqueModifier != nullptr && !PhysiqueInterface(physiqueModifier))
        physiqueModifier = nullptr;
    skinModifier = FindSkinOrPhysiqueModifier(meshNode);
    // Noted before deformation is switched off, so that the end of this method can put the
    // modifier back as it was.
    skinModifierEnabled = skinModifier != nullptr && skinModifier->IsEnabled() ? 1 : 0;
    if (physiqueModifier == nullptr && skinModifier == nullptr)
        return false;

    // Physique is preferred when both modifiers are present. The flag, not the matrix, tells
    // whether the modifier supplied a bind transform; otherwise the node's transform at time 0
    // stands in.
    Matrix3 bindTransform(1);
    bool haveBindTransform = false;
    if (physiqueModifier != nullptr)
        ReadPhysique(meshNode, bindTransform, haveBindTransform);
    else
        ReadSkin(meshNode, bindTransform, haveBindTransform);
    if (!haveBindTransform)
        bindTransform = meshNode->GetNodeTM(0);
    // Physique's init transform of the mesh is its object transform: the object offset comes first in
    // it, so the node's own transform is what is left after taking the offset off the front.
    if (physiqueModifier != nullptr) {
        // An object transform is offset * node transform. With translations only, an object at 15
        // on a node at 10 has an offset of 5, and an init transform of 15 becomes 10.
        const Matrix3 objectOffset = meshNode->GetObjectTM(0) * Inverse(meshNode->GetNodeTM(0));
        bindTransform = Inverse(objectOffset) * bindTransform;
    }
    // Has to come before the bones are processed, as it is the reference for those without a
    // parent.
    ConvertBind(skinTransform, skinParts, bindTransform, conversion, scale);

    DisableDeformation();
    // ProcessBone can append bones, so this goes by index and reads the size each time; iterators
    // could become invalid. Bones that were finished through a relative return at once.
    for (size_t i = 0; i < bones.size(); ++i)
        ProcessBone(bones[i].get(), conversion, scale);

    if (!bones.empty()) {
        if (physiqueModifier != nullptr) {
            PhysiqueInterface physique(physiqueModifier);
            if (physique)
                physique->SetInitialPose(false);
        } else if (skinModifier != nullptr) {
            // Goes back to the recorded state, so a modifier that was off before the export does
            // not end up switched on.
            if (skinModifierEnabled)
                skinModifier->EnableMod();
            else
                skinModifier->DisableMod();
            skinModifier->NotifyDependents(FOREVER, skinChangeParts, REFMSG_CHANGE);
        }
    }
    // A modifier that yields no bones counts as failure, too.
    return !bones.empty();
}

void MeshSkeleton::ReadPhysique(INode* meshNode, Matrix3& bindTransform, bool& haveBindTransform)
{
    // Create has already made sure that the modifier offers this interface, so it is used untested
    // here.
    PhysiqueInterface physique(physiqueModifier);
    haveBindTransform = physique->GetInitNodeTM(meshNode, bindTransform) == MATRIX_RETURNED;
    IPhyContextExport* context = physique->GetContextInterface(meshNode);
    if (context == nullptr)
        return;
    // Conversion to rigid lets every vertex be read as bones with weights, and blending allows
    // more than one bone per vertex. The two vertex types handled below rely on this.
    context->ConvertToRigid(TRUE);
    context->AllowBlending(TRUE);
    const int count = context->GetNumberVertices();
    // Without an owner the bones are still gathered, but vertexWeights stays empty and must not be
    // indexed.
    if (owner != nullptr)
        ResizeWeightLists(vertexWeights, count);
    // Limits the message to one per mesh, however many vertices fail.
    bool reported = false;
    for (int i = 0; i < count; ++i) {
        IPhyVertexExport* vertex = context->GetVertexInterface(i);
        if (vertex == nullptr) {
            if (!reported)
                LogMessage(2, "Physique data cannot be exported for this object, probably because it is not a mesh. "
                              "Try performing a 'Convert to Mesh' before applying the Physique modifier.");
            reported = true;
        } else if (vertex->GetVertexType() == RIGID_TYPE) {
            INode* bone = static_cast<IPhyRigidVertex*>(vertex)->GetNode();
            if (AddBoneOnce(bone) != nullptr && owner != nullptr)
                AddBoneWeight(vertexWeights[i], ObjectAccessor(bone), 1.0f);
        } else if (vertex->GetVertexType() == RIGID_BLENDED_TYPE) {
            auto* blended = static_cast<IPhyBlendedRigidVertex*>(vertex);
            for (int j = 0; j < blended->GetNumberNodes(); ++j) {
                INode* bone = blended->GetNode(j);
                // A missing node is skipped. A bone with weight 0 still joins the skeleton, but
                // AddBoneWeight stores no entry for it.
                if (AddBoneOnce(bone) != nullptr && owner != nullptr)
                    AddBoneWeight(vertexWeights[i], ObjectAccessor(bone), blended->GetWeight(j));
            }
        }
        context->ReleaseVertexInterface(vertex);
    }
    // The context goes back before the holder releases the interface it came from, at the end of
    // the scope.
    physique->ReleaseContextInterface(context);
}

void MeshSkeleton::ReadSkin(INode* meshNode, Matrix3& bindTransform, bool& haveBindTransform)
{
    SkinInterface skin(skinModifier);
    if (!skin || skin->GetNumBones() <= 0) {
        // Without the interface or bones the modifier is treated as absent.
        skinModifier = nullptr;
        // The holder keeps its own modifier pointer, so clearing the member does not stop it from
        // releasing the interface.
        skinModifierEnabled = 0;
        haveBindTransform = false;
        return;
    }
    haveBindTransform = skin->GetSkinInitTM(meshNode, bindTransform, false) == 1;
    ISkinContextData* context = skin->GetContextInterface(meshNode);
    // A deleted bone leaves no node, and a node listed twice is still one bone.
    for (int i = 0; i < skin->GetNumBones(); ++i)
        AddBoneOnce(skin->GetBone(i));
    // The bones are already gathered at this point; only the weights need an owner and a context.
    if (owner == nullptr || context == nullptr)
        return;
    const int count = context->GetNumPoints();
    ResizeWeightLists(vertexWeights, count);
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < context->GetNumAssignedBones(i); ++j) {
            // The assigned index counts in the modifier's bone list, not in bones, which leaves
            // out deleted and repeated nodes. The node is therefore the link between the two.
            INode* bone = skin->GetBone(context->GetAssignedBone(i, j));
            if (bone != nullptr)
                AddBoneWeight(vertexWeights[i], ObjectAccessor(bone), context->GetBoneWeight(i, j));
        }
    }
}

// Returns null only for a null node. The pointer survives growth of the list, because the list
// holds pointers to bones and not the bones themselves.
MeshBone* MeshSkeleton::AddBoneOnce(INode* boneNode)
{
    if (boneNode == nullptr)
        return nullptr;
    if (MeshBone* bone = FindBone(ObjectAccessor(boneNode)))
        return bone;
    AddBone(MeshBonePtr(new MeshBone(ObjectAccessor(boneNode))));
    return bones.back().get();
}

// The result is in the host's axes and units, and ProcessBone converts it. If the modifier has no
// matrix for the bone, the node's transform at time 0 is used, so boneNode must not be null.
Matrix3 MeshSkeleton::GetBoneBindTransform(INode* boneNode) const
{
    Matrix3 transform(1);
    if (physiqueModifier != nullptr) {
        PhysiqueInterface physique(physiqueModifier);
        if (physique && physique->GetInitNodeTM(boneNode, transform) == MATRIX_RETURNED)
            return transform;
    } else if (skinModifier != nullptr) {
        SkinInterface skin(skinModifier);
        if (skin && skin->GetBoneInitTM(boneNode, transform, false) == 1)
            return transform;
    }
    return boneNode->GetNodeTM(0);
}

// Works upwards first, then on the bone itself, then downwards, since a local transform needs the
// parent's finished world bind.
void MeshSkeleton::ProcessBone(MeshBone* bone, const MaxUpAxisConversion& conversion, float scale)
{
    // Ends the recursion for bones already reached through a parent or child.
    if (bone->localComputed)
        return;
    bone->usesPhysique = physiqueModifier != nullptr;
    INode* boneNode = bone->node.node;

    INode* parentNode = boneNode->GetParentNode();
    // Fills gaps in the chain: if an upper arm and a hand are bones, the forearm between them is
    // added even without weights. A Biped parent is added in any case, while the scene root never
    // is.
    if (parentNode != nullptr && !parentNode->IsRootNode() &&
        (HasBipedController(parentNode) || HasBoneAncestor(bone->node))) {
        MeshBone* parent = AddBoneOnce(parentNode);
        bone->parent = parent;
        // This also visits the parent's children, but passes over the current bone because it is
        // already in the list.
        ProcessBone(parent, conversion, scale);
    }

    ConvertBind(bone->worldBind, bone->worldBindParts, GetBoneBindTransform(boneNode), conversion, scale);
    // skinTransform takes effect only if no parent was set above.
    bone->CalculateLocalTransform(skinTransform);

    // The count is read at every step: processing a child may not change it, but the host allows it.
    for (int i = 0; i < boneNode->NumberOfChildren(); ++i) {
        INode* child = boneNode->GetChildNode(i);
        // Children that are already bones are left to their own call, which finds this bone as
        // their parent.
        if (child == nullptr || HasBone(ObjectAccessor(child)))
            continue;
        // Keeps the branch that leads to the skinned mesh itself from being pulled in as bones.
        if (owner != nullptr && m_meshNode != nullptr && IsAncestor(child, m_meshNode))
            continue;
        // A plain node is taken only if a known bone lies somewhere below it, so that this bone
        // stays connected to it.
        if (HasBipedController(child) || HasBoneObject(child) || HasBoneDescendant(ObjectAccessor(child))) {
            MeshBone* childBone = AddBoneOnce(child);
            childBone->parent = bone;
            ProcessBone(childBone, conversion, scale);
        }
    }
}

// Physique is switched by holding it in its initial pose, Skin by turning the modifier on or off.
// Dependents are notified in both cases, so that the mesh is evaluated again in the new state.
void MeshSkeleton::EnableDeformation(bool enable)
{
    if (bones.empty())
        return;
    if (physiqueModifier != nullptr) {
        PhysiqueInterface physique(physiqueModifier);
        if (!physique)
            return;
        physique->SetInitialPose(!enable);
        physiqueModifier->NotifyDependents(FOREVER, physiqueChangeParts, REFMSG_CHANGE);
    } else if (skinModifier != nullptr) {
        if (enable)
            skinModifier->EnableMod();
        else
            skinModifier->DisableMod();
        skinModifier->NotifyDependents(FOREVER, skinChangeParts, REFMSG_CHANGE);
    }
}

}  // namespace Quorvel
