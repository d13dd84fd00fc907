#pragma once

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Modifier.h"
#include "MaxSdk/ParamMap2.h"

namespace Quorvel {

// What one application of the modifier last applied to a polygon input's normals.
class MeshScaleModData : public LocalModData {
public:
    explicit MeshScaleModData(int flippedValue = 0) : flipped(flippedValue) {}
    LocalModData* Clone() override { return new MeshScaleModData(flipped); }
    int flipped;
};

// Scales a mesh or polygon object by a percentage on each axis of the modifier's space, and can flip
// its normals, so a node's scale can move into its geometry.
class MeshScaleModifier : public Modifier {
public:
    enum Parameter { X, Y, Z, FlipNormals };
    MeshScaleModifier();
    static ClassDesc2& ClassDescriptor();

    void GetClassName(TSTR& name) override { name = "Mesh Scale"; }
    Class_ID ClassID() override;
    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override { return i == 0 ? pblock_ : nullptr; }
    TSTR SubAnimName(int i) override { return i == 0 ? TSTR("Parameters") : TSTR(); }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? pblock_ : nullptr; }
    void SetReference(int i, RefTargetHandle target) override {
        if (i == 0) pblock_ = static_cast<IParamBlock2*>(target);
    }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int) override { return pblock_; }
    IParamBlock2* GetParamBlockByID(short id) override { return pblock_ && pblock_->ID() == id ? pblock_ : nullptr; }
    using Modifier::GetParamBlock;
    ReferenceTarget* Clone(RemapDir& remap) override;

    ULONG ChannelsUsed() override { return GEOM_CHANNEL; }
    ULONG ChannelsChanged() override { return GEOM_CHANNEL; }
    Class_ID InputType() override;
    Interval LocalValidity(TimeValue t) override;
    void BeginEditParams(IObjParam* ip, ULONG flags, Animatable* prev) override;
    void EndEditParams(IObjParam* ip, ULONG flags, Animatable* next) override;
    IOResult SaveLocalData(ISave* isave, LocalModData* ld) override;
    IOResult LoadLocalData(ILoad* iload, LocalModData** pld) override;
    // A context without a transform scales in the object's own space.
    void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) override;

private:
    void Notify(RefMessage first, RefMessage second);
    IParamBlock2* pblock_ = nullptr;
};

}  // namespace Quorvel
