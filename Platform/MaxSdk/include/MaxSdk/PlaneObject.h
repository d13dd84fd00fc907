#pragma once

#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Object.h"

// Plane parameter ids.
enum PlaneParam { plane_length, plane_width, plane_lengthsegs, plane_widthsegs };

// The plane primitive (0x081F1DFC, 0x77566F65): its first parameter block is a descriptor-built block
// with "length", "width", "lengthsegs" and "widthsegs".
class PlaneObject : public BuiltMeshObject {
public:
    PlaneObject();
    Class_ID ClassID() override { return planeObjectClassID; }
    void InitNodeName(TSTR& name) override { name = "Plane"; }

    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pblock2_ : nullptr; }
    IParamBlock2* GetParamBlockByID(short id) override { return pblock2_ && pblock2_->ID() == id ? pblock2_ : nullptr; }
    using Object::GetParamBlock;

    void BuildMesh(TimeValue t, Mesh& mesh) override;

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? pblock2_ : nullptr; }
    void SetReference(int i, RefTargetHandle target) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

    static ClassDesc2* GetClassDesc();

private:
    IParamBlock2* pblock2_ = nullptr;
};
