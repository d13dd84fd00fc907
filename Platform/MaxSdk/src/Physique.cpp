/*
 * Exposes a Physique modifier's bone weights through export interfaces. A caller asks the modifier
 * for its interface, opens a context for a node, takes vertex objects from it by index, hands them
 * back, then releases the context. Contexts and vertex objects are made with new and deleted by
 * the matching release call. They refer to the modifier rather than copy it, so it has to outlive
 * them.
 */
#include "MaxSdk/Physique.h"

namespace {

class RigidVertex : public IPhyRigidVertex {
public:
    explicit RigidVertex(INode* node) : node_(node) {}
    int GetVertexType() override { return RIGID_TYPE; }
    INode* GetNode() override { return node_; }

private:
    INode* node_;
};

class BlendedRigidVertex : public IPhyBlendedRigidVertex {
public:
    BlendedRigidVertex(const BoneDeformer& deformer, const std::vector<BoneDeformer::Influence>& influences)
        : deformer_(deformer), influences_(influences) {}
    int GetVertexType() override { return RIGID_BLENDED_TYPE; }
    int GetNumberNodes() override { return static_cast<int>(influences_.size()); }
    INode* GetNode(int i) override {
        // An index outside the influences gives no node here and a weight of 0 in GetWeight.
        return i >= 0 && i < GetNumberNodes() ? deformer_.Bone(influences_[i].bone) : nullptr;
    }
    float GetWeight(int i) override { return i >= 0 && i < GetNumberNodes() ? influences_[i].weight : 0.0f; }

private:
    const BoneDeformer& deformer_;
    std::vector<BoneDeformer::Influence> influences_;
};

class PhysiqueContext : public IPhyContextExport {
public:
    explicit PhysiqueContext(const PhysiqueModifier& physique) : physique_(physique) {}
    // The stand-in's vertices are rigid already; the switches are accepted.
    void ConvertToRigid(BOOL) override {}
    void AllowBlending(BOOL) override {}
    int GetNumberVertices() override { return physique_.VertexCount(); }
    IPhyVertexExport* GetVertexInterface(int i) override {
        if (i < 0 || i >= physique_.VertexCount() || !physique_.HasVertexData(i)) return nullptr;
        const auto& influences = physique_.Influences(i);
        // A single influence is reported as rigid, which drops its stored weight. Two or more give
        // a blended vertex, and so would an empty list, with zero nodes.
        if (influences.size() == 1) return new RigidVertex(physique_.Bone(influences[0].bone));
        return new BlendedRigidVertex(physique_, influences);
    }
    void ReleaseVertexInterface(IPhyVertexExport* vertex) override { delete vertex; }

private:
    const PhysiqueModifier& physique_;
};

}  // namespace

void* PhysiqueModifier::GetInterface(ULONG id) {
    return id == I_PHYINTERFACE && !WithholdsInterface() ? static_cast<IPhysiqueExport*>(this) : nullptr;
}

// Bones are tried first. Otherwise the search climbs two levels, from this modifier to the derived
// objects that depend on it and from those to their own dependents, looking for the node.
int PhysiqueModifier::GetInitNodeTM(INode* node, Matrix3& tm) {
    if (BoneInitTM(node, tm)) return MATRIX_RETURNED;
    // The skinned node itself answers with the mesh's init transform.
    for (ReferenceMaker* dependent : Dependents()) {
        if (dependent->SuperClassID() != GEN_DERIVOB_CLASS_ID) continue;
        for (ReferenceMaker* owner : dependent->AsTarget()->Dependents())
            if (owner == node) {
                tm = MeshInitTM();
                return MATRIX_RETURNED;
            }
    }
    return NODE_NOT_FOUND;
}

IPhyContextExport* PhysiqueModifier::GetContextInterface(INode* node) {
    return node ? new PhysiqueContext(*this) : nullptr;
}

void PhysiqueModifier::ReleaseContextInterface(IPhyContextExport* context) { delete context; }

int PhysiqueModifier::SetInitialPose(bool initialPose) {
    initialPose_ = initialPose;
    // The flag is set before the message goes out, so a dependent that reacts to it finds the new
    // pose state.
    NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
    return 1;
}
