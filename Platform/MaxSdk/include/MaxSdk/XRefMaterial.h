#pragma once

#include "MaxSdk/Mtl.h"

// A material that stands for a material of another scene file (class (0x272c0d4b, 0x432a414b)). Its
// source, reference 0, may itself be an XRef material.
class XRefMtl : public Mtl {
public:
    Class_ID ClassID() override { return Class_ID(0x272c0d4b, 0x432a414b); }
    void GetClassName(TSTR& name) override { name = "XRef Material"; }
    // The source; with resolveNested the last material of a chain of XRef materials. Null without.
    Mtl* GetSourceMaterial(bool resolveNested) {
        Mtl* found = source_;
        for (int depth = 0; resolveNested && depth < 64; ++depth) {
            auto* nested = dynamic_cast<XRefMtl*>(found);
            if (!nested) break;
            found = nested->source_;
        }
        return resolveNested && dynamic_cast<XRefMtl*>(found) ? nullptr : found;
    }
    void SetSourceMaterial(Mtl* source) { ReplaceReference(0, source); }
    ReferenceTarget* Clone(RemapDir& remap) override {
        auto* clone = new XRefMtl();
        clone->SetName(GetName());
        clone->ReplaceReference(0, remap.CloneRef(source_));
        BaseClone(this, clone, remap);
        return clone;
    }

    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? source_ : nullptr; }
    void SetReference(int i, RefTargetHandle target) override {
        if (i == 0) source_ = dynamic_cast<Mtl*>(target);
    }

private:
    Mtl* source_ = nullptr;
};
