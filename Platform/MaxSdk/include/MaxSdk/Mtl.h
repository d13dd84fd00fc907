#pragma once

#include <vector>

#include "MaxSdk/Color.h"
#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/Reference.h"

// The base of materials and texture maps: a named reference target.
class MtlBase : public ReferenceTarget {
public:
    virtual TSTR GetName() { return name_; }
    virtual void SetName(const TSTR& name) { name_ = name; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }

private:
    TSTR name_;
};

class Mtl : public MtlBase {
public:
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    virtual int NumSubMtls() { return 0; }
    virtual Mtl* GetSubMtl(int) { return nullptr; }
    virtual void SetSubMtl(int, Mtl*) {}
    virtual Color GetDiffuse(int = 0, BOOL = FALSE) { return Color(0.5f, 0.5f, 0.5f); }
};

class Texmap : public MtlBase {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
};

// A plain material of the stand-in's own class, for fixtures that only need a named material.
class StandInMtl : public Mtl {
public:
    explicit StandInMtl(const TSTR& name = TSTR(), Class_ID classId = standInMaterialClassID);
    Class_ID ClassID() override { return classId_; }
    ReferenceTarget* Clone(RemapDir& remap) override;

private:
    Class_ID classId_;
};

// The Multi/Sub-Object material (0x200, 0): a list of sub-material slots, each possibly empty.
class MultiMtl : public Mtl {
public:
    Class_ID ClassID() override { return multiMaterialClassID; }
    int NumSubMtls() override { return static_cast<int>(subs_.size()); }
    Mtl* GetSubMtl(int i) override { return i >= 0 && i < NumSubMtls() ? subs_[i] : nullptr; }
    void SetSubMtl(int i, Mtl* m) override;
    void SetNumSubMtls(int n);

    int NumRefs() override { return NumSubMtls(); }
    RefTargetHandle GetReference(int i) override { return GetSubMtl(i); }
    void SetReference(int i, RefTargetHandle target) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

private:
    std::vector<Mtl*> subs_;
};

MultiMtl* NewDefaultMultiMtl();
