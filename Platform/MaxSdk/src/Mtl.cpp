/*
 * Implements cloning for materials and a bitmap texture, and the slot list of a multi-material.
 * Each clone copies its own data first and then passes through BaseClone. In a multi-material the
 * reference index is the slot index.
 */
#include "MaxSdk/Mtl.h"

StandInMtl::StandInMtl(const TSTR& name, Class_ID classId) : classId_(classId) { SetName(name); }

ReferenceTarget* StandInMtl::Clone(RemapDir& remap) {
    auto* clone = new StandInMtl(GetName(), classId_);
    BaseClone(this, clone, remap);
    return clone;
}

void MultiMtl::SetSubMtl(int i, Mtl* m) {
    if (i < 0) return;
    // Setting slot 4 of a two-slot material grows it to 5 and leaves slots 2 and 3 null.
    if (i >= NumSubMtls()) SetNumSubMtls(i + 1);
    ReplaceReference(i, m);
}

void MultiMtl::SetNumSubMtls(int n) {
    if (n < 0) n = 0;
    // References are dropped before the resize, while SetReference can still reach their slots.
    for (int i = n; i < NumSubMtls(); ++i) DeleteReference(i);
    subs_.resize(n, nullptr);
}

void MultiMtl::SetReference(int i, RefTargetHandle target) {
    if (i >= 0 && i < NumSubMtls()) subs_[i] = static_cast<Mtl*>(target);
}

ReferenceTarget* MultiMtl::Clone(RemapDir& remap) {
    auto* clone = new MultiMtl();
    clone->SetName(GetName());
    // The slots must exist before the loop, or SetReference would ignore the cloned sub-materials.
    clone->SetNumSubMtls(NumSubMtls());
    for (int i = 0; i < NumSubMtls(); ++i) clone->ReplaceReference(i, remap.CloneRef(subs_[i]));
    BaseClone(this, clone, remap);
    return clone;
}

MultiMtl* NewDefaultMultiMtl() { return new MultiMtl(); }

ReferenceTarget* BitmapTex::Clone(RemapDir& remap) {
    auto* clone = new BitmapTex(file_, channel_);
    clone->SetName(GetName());
    clone->uvGen_ = uvGen_;
    clone->bitmapFlags_ = bitmapFlags_;
    BaseClone(this, clone, remap);
    return clone;
}
