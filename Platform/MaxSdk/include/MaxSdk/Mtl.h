#pragma once

#include <vector>

#include "MaxSdk/Color.h"
#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/ISubMap.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Reference.h"
#include "MaxSdk/ShadeContext.h"

class IMtlParams;
class ParamDlg;

// The base of materials and texture maps: a named reference target with sub-map slots.
class MtlBase : public ReferenceTarget, public ISubMap {
public:
    virtual TSTR GetName() { return name_; }
    virtual void SetName(const TSTR& name) { name_ = name; }
    // The name with the class's suffix, as the host's browsers show it.
    virtual TSTR GetFullName() { return name_; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
    ReferenceTarget* GetRefTarget() override { return this; }
    using ReferenceTarget::GetInterface;
    void* GetInterface(ULONG id) override { return id == I_SUBMAP ? static_cast<ISubMap*>(this) : nullptr; }

    virtual void Update(TimeValue, Interval&) {}
    virtual Interval Validity(TimeValue) { return FOREVER; }
    virtual void Reset() {}
    // The reshading channels a material asks for; 0 without any.
    virtual ULONG Requirements(int) { return 0; }
    // The Material Editor's rollups for this object; by default its class's automatic dialog.
    virtual ParamDlg* CreateParamDlg(HWND hwMtlEdit, IMtlParams* imp);

private:
    TSTR name_;
};

class Mtl : public MtlBase {
public:
    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    virtual int NumSubMtls() { return 0; }
    virtual Mtl* GetSubMtl(int) { return nullptr; }
    virtual void SetSubMtl(int, Mtl*) {}
    virtual TSTR GetSubMtlSlotName(int) { return TSTR(); }
    virtual int VPDisplaySubMtl() { return -1; }
    virtual Color GetAmbient(int = 0, BOOL = FALSE) { return Color(0.0f, 0.0f, 0.0f); }
    virtual Color GetDiffuse(int = 0, BOOL = FALSE) { return Color(0.5f, 0.5f, 0.5f); }
    virtual Color GetSpecular(int = 0, BOOL = FALSE) { return Color(0.0f, 0.0f, 0.0f); }
    virtual float GetShininess(int = 0, BOOL = FALSE) { return 0.0f; }
    virtual float GetShinStr(int = 0, BOOL = FALSE) { return 0.0f; }
    virtual float GetXParency(int = 0, BOOL = FALSE) { return 0.0f; }
    virtual float WireSize(int = 0, BOOL = FALSE) { return 1.0f; }
    virtual void SetAmbient(Color, TimeValue) {}
    virtual void SetDiffuse(Color, TimeValue) {}
    virtual void SetSpecular(Color, TimeValue) {}
    virtual void SetShininess(float, TimeValue) {}
    virtual void Shade(ShadeContext&) {}
    virtual float EvalDisplacement(ShadeContext&) { return 0.0f; }
    virtual Interval DisplacementValidity(TimeValue) { return FOREVER; }
    // The map or material the viewports show for this material (ActivateTexture displays it).
    virtual void SetActiveTexmap(MtlBase* map) { activeTexmap_ = map; }
    MtlBase* GetActiveTexmap() const { return activeTexmap_; }

private:
    MtlBase* activeTexmap_ = nullptr;
};

// Texture map tiling flags.
#define U_WRAP 0x0001
#define V_WRAP 0x0002
#define U_MIRROR 0x0004
#define V_MIRROR 0x0008

class Texmap : public MtlBase {
public:
    SClass_ID SuperClassID() override { return TEXMAP_CLASS_ID; }
    virtual AColor EvalColor(ShadeContext&) { return AColor(0.0f, 0.0f, 0.0f, 0.0f); }
    virtual float EvalMono(ShadeContext& sc) {
        AColor c = EvalColor(sc);
        return (c.r + c.g + c.b) / 3.0f;
    }
    virtual Point3 EvalNormalPerturb(ShadeContext&) { return Point3(0.0f, 0.0f, 0.0f); }
    virtual BOOL HandleOwnViewPerturb() { return FALSE; }
    virtual void GetUVTransform(Matrix3& uvtrans) { uvtrans.IdentityMatrix(); }
    virtual int GetTextureTiling() { return U_WRAP | V_WRAP; }
    virtual int GetMapChannel() { return 1; }
};

// The host's Bitmap map: one image file on a map channel.
#define BMTEX_CLASS_ID 0x240
const Class_ID bitmapTexClassID(BMTEX_CLASS_ID, 0);

// The standard UV generator of a map: tiling, offsets, the W angle (radians) and the tiling bits.
class StdUVGen {
public:
    float GetUScl(TimeValue) const { return uScale; }
    float GetVScl(TimeValue) const { return vScale; }
    float GetUOffs(TimeValue) const { return uOffset; }
    float GetVOffs(TimeValue) const { return vOffset; }
    float GetWAng(TimeValue) const { return wAngle; }
    int GetTextureTiling() const { return tiling; }

    float uScale = 1.0f, vScale = 1.0f, uOffset = 0.0f, vOffset = 0.0f, wAngle = 0.0f;
    int tiling = U_WRAP | V_WRAP;
};

class BitmapTex : public Texmap {
public:
    explicit BitmapTex(const TSTR& fileName = TSTR(), int mapChannel = 1) : file_(fileName), channel_(mapChannel) {}
    Class_ID ClassID() override { return bitmapTexClassID; }
    void GetClassName(TSTR& name) override { name = "Bitmap"; }
    const TCHAR* GetMapName() const { return file_.data(); }
    void SetMapName(const TCHAR* name) { file_ = name ? name : ""; }
    int GetMapChannel() override { return channel_; }
    void SetMapChannel(int channel) { channel_ = channel; }
    int GetTextureTiling() override { return uvGen_.tiling; }
    StdUVGen* GetUVGen() { return &uvGen_; }
    // The loaded image's storage flags (has alpha 2, premultiplied alpha 4); -1 while no image is
    // loaded, as when the file was never found.
    int GetBitmapFlags(TimeValue) const { return bitmapFlags_; }
    void SetBitmapFlags(int flags) { bitmapFlags_ = flags; }
    // Its file, declared as a bitmap asset when accessors are asked for.
    void EnumAuxFiles(AssetEnumCallback& callback, DWORD flags) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

private:
    TSTR file_;
    int channel_;
    StdUVGen uvGen_;
    int bitmapFlags_ = -1;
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
    void GetClassName(TSTR& name) override { name = "Multi/Sub-Object"; }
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
