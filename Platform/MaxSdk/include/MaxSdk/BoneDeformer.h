#pragma once

#include <utility>
#include <vector>

#include "MaxSdk/INode.h"
#include "MaxSdk/Modifier.h"

// What Skin and Physique share: bones (references), their init transforms, the mesh's init transform
// and weights per vertex. When it deforms, each vertex goes from object space to the world at bind
// time, then through every weighted bone's motion from its init transform to its node transform at t,
// and back into the node's object space (linear blend skinning).
class BoneDeformer : public Modifier {
public:
    struct Influence {
        int bone;
        float weight;
    };

    int BoneCount() const { return static_cast<int>(bones_.size()); }
    INode* Bone(int i) const { return i >= 0 && i < BoneCount() ? bones_[i] : nullptr; }
    int BoneIndex(INode* bone) const;
    // Adds a bone with the node transform it had when it was bound; gives its index.
    int AddBone(INode* bone, const Matrix3& initTM);
    bool BoneInitTM(INode* bone, Matrix3& tm) const;
    // The skinned node's object transform at bind time, which places its vertices in the world.
    const Matrix3& MeshInitTM() const { return meshInitTM_; }
    void SetMeshInitTM(const Matrix3& tm) { meshInitTM_ = tm; }

    void SetInfluences(int vertex, const std::vector<Influence>& influences);
    int VertexCount() const { return static_cast<int>(influences_.size()); }
    const std::vector<Influence>& Influences(int vertex) const { return influences_[vertex]; }

    void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) override;

    // Fixtures: the modifier answers no export interface, as one from a damaged plug-in does.
    void WithholdInterface(bool withhold) { withholdsInterface_ = withhold; }
    bool WithholdsInterface() const { return withholdsInterface_; }

    int NumRefs() override { return BoneCount(); }
    RefTargetHandle GetReference(int i) override { return Bone(i); }
    void SetReference(int i, RefTargetHandle target) override;

protected:
    // False while the deformer shows the bind pose (Skin disabled is handled by the stack itself).
    virtual bool Deforms() const { return true; }

private:
    std::vector<INode*> bones_;
    std::vector<Matrix3> boneInitTMs_;
    Matrix3 meshInitTM_{1};
    std::vector<std::vector<Influence>> influences_;
    bool withholdsInterface_ = false;
};
