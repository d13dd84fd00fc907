#pragma once

#include <set>

#include "MaxSdk/BoneDeformer.h"

#define I_PHYINTERFACE 0x00100100

#define RIGID_TYPE 1
#define RIGID_BLENDED_TYPE 5

// Results of GetInitNodeTM: 0 means the matrix was given, the opposite of Skin's convention.
#define MATRIX_RETURNED 0
#define NODE_NOT_FOUND 1

class IPhyVertexExport {
public:
    virtual ~IPhyVertexExport() = default;
    virtual int GetVertexType() = 0;
};

class IPhyRigidVertex : public IPhyVertexExport {
public:
    virtual INode* GetNode() = 0;
};

class IPhyBlendedRigidVertex : public IPhyVertexExport {
public:
    virtual int GetNumberNodes() = 0;
    virtual INode* GetNode(int i) = 0;
    virtual float GetWeight(int i) = 0;
};

class IPhyContextExport {
public:
    virtual ~IPhyContextExport() = default;
    virtual void ConvertToRigid(BOOL on) = 0;
    virtual void AllowBlending(BOOL on) = 0;
    virtual int GetNumberVertices() = 0;
    // A new vertex interface, released with ReleaseVertexInterface; null for a vertex without data.
    virtual IPhyVertexExport* GetVertexInterface(int i) = 0;
    // Accepts null.
    virtual void ReleaseVertexInterface(IPhyVertexExport* vertex) = 0;
};

class IPhysiqueExport {
public:
    virtual ~IPhysiqueExport() = default;
    virtual int GetInitNodeTM(INode* node, Matrix3& tm) = 0;
    virtual IPhyContextExport* GetContextInterface(INode* node) = 0;
    virtual void ReleaseContextInterface(IPhyContextExport* context) = 0;
    // True shows the initial pose, false the animation.
    virtual int SetInitialPose(bool initialPose) = 0;
};

// The Physique modifier (0x100, 0). A vertex with one bone is rigid (type 1), one with several is
// rigid blended (type 5).
class PhysiqueModifier : public BoneDeformer, public IPhysiqueExport {
public:
    Class_ID ClassID() override { return physiqueModifierClassID; }
    void GetClassName(TSTR& name) override { name = "Physique"; }
    void* GetInterface(ULONG id) override;
    using BoneDeformer::GetInterface;

    int GetInitNodeTM(INode* node, Matrix3& tm) override;
    IPhyContextExport* GetContextInterface(INode* node) override;
    void ReleaseContextInterface(IPhyContextExport* context) override;
    int SetInitialPose(bool initialPose) override;
    bool InInitialPose() const { return initialPose_; }

    // Fixtures: make a vertex answer no interface, as damaged data does.
    void SetVertexWithoutData(int vertex) { withoutData_.insert(vertex); }
    bool HasVertexData(int vertex) const { return withoutData_.count(vertex) == 0; }

protected:
    bool Deforms() const override { return !initialPose_; }

private:
    bool initialPose_ = false;
    std::set<int> withoutData_;
};
