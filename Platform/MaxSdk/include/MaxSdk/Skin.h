#pragma once

#include "MaxSdk/BoneDeformer.h"

#define I_SKIN 0x00010000

class ISkinContextData {
public:
    virtual ~ISkinContextData() = default;
    virtual int GetNumPoints() = 0;
    virtual int GetNumAssignedBones(int vertex) = 0;
    // A skin bone index.
    virtual int GetAssignedBone(int vertex, int j) = 0;
    virtual float GetBoneWeight(int vertex, int j) = 0;
};

class ISkin {
public:
    virtual ~ISkin() = default;
    virtual int GetNumBones() = 0;
    // May be null for a bone whose node was deleted.
    virtual INode* GetBone(int i) = 0;
    // 1 on success. Without objOffset the transform is the node transform at bind time; with it, the
    // object transform (the object offset first).
    virtual int GetBoneInitTM(INode* bone, Matrix3& tm, bool objOffset = false) = 0;
    virtual int GetSkinInitTM(INode* node, Matrix3& tm, bool objOffset = false) = 0;
    virtual ISkinContextData* GetContextInterface(INode* node) = 0;
};

// The Skin modifier (0x0095C723, 0x00015666).
class SkinModifier : public BoneDeformer, public ISkin, private ISkinContextData {
public:
    Class_ID ClassID() override { return skinModifierClassID; }
    void GetClassName(TSTR& name) override { name = "Skin"; }
    void* GetInterface(ULONG id) override;
    using BoneDeformer::GetInterface;

    int GetNumBones() override { return BoneCount(); }
    INode* GetBone(int i) override { return Bone(i); }
    int GetBoneInitTM(INode* bone, Matrix3& tm, bool objOffset = false) override;
    int GetSkinInitTM(INode* node, Matrix3& tm, bool objOffset = false) override;
    ISkinContextData* GetContextInterface(INode* node) override;

private:
    int GetNumPoints() override { return VertexCount(); }
    int GetNumAssignedBones(int vertex) override;
    int GetAssignedBone(int vertex, int j) override;
    float GetBoneWeight(int vertex, int j) override;
};
