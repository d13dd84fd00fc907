/*
 * Holds a material's shading values as public fields and its maps in a private vector, and answers
 * the material interface straight from them. Map slots and references share one numbering, so slot
 * i is reference i, and both ways of reading end in the same bounds check. Cloning copies the
 * plain values one by one, then passes each map through the remap.
 */
#pragma once

#include <vector>

#include "MaxSdk/Mtl.h"

// The host's Standard material: class (2, 0), or (3, 0) for the later one with a faceted switch.
// Colours and amounts are plain values; its twelve map slots hold references (1 is diffuse).
class StdMat : public Mtl {
public:
    explicit StdMat(Class_ID classId = Class_ID(2, 0)) : classId_(classId), maps_(12, nullptr) {}
    Class_ID ClassID() override { return classId_; }
    void GetClassName(TSTR& name) override { name = "Standard"; }

    // The unnamed arguments are ignored: the same value comes back whatever is passed.
    Color GetAmbient(int = 0, BOOL = FALSE) override { return ambient; }
    Color GetDiffuse(int = 0, BOOL = FALSE) override { return diffuse; }
    Color GetSpecular(int = 0, BOOL = FALSE) override { return specular; }
    float GetShininess(int = 0, BOOL = FALSE) override { return shininess; }
    float GetShinStr(int = 0, BOOL = FALSE) override { return shininessStrength; }
    BOOL GetSelfIllumColorOn(int = 0, BOOL = FALSE) { return selfIllumColorOn; }
    Color GetSelfIllumColor(int = 0, BOOL = FALSE) { return selfIllumColor; }
    float GetSelfIllum(TimeValue) { return selfIllum; }
    BOOL GetTwoSided() { return twoSided; }
    BOOL GetWire() { return wire; }
    BOOL GetFaceted() { return faceted; }

    int NumSubTexmaps() override { return static_cast<int>(maps_.size()); }
    // An index outside 0 to 11 gives null, just as an empty slot does, so callers cannot tell the
    // two apart.
    Texmap* GetSubTexmap(int i) override { return i >= 0 && i < NumSubTexmaps() ? maps_[i] : nullptr; }
    void SetSubTexmap(int i, Texmap* map) override {
        // Goes through ReplaceReference rather than writing maps_ directly; an index out of range
        // is silently ignored.
        if (i >= 0 && i < NumSubTexmaps()) ReplaceReference(i, map);
    }
    ReferenceTarget* Clone(RemapDir& remap) override {
        // Passing classId_ on keeps a (3, 0) material from turning into the default (2, 0). A
        // field added to the class must also be copied below, or clones keep its default.
        auto* clone = new StdMat(classId_);
        clone->SetName(GetName());
        clone->ambient = ambient;
        clone->diffuse = diffuse;
        clone->specular = specular;
        clone->shininess = shininess;
        clone->shininessStrength = shininessStrength;
        clone->selfIllum = selfIllum;
        clone->selfIllumColor = selfIllumColor;
        clone->selfIllumColorOn = selfIllumColorOn;
        clone->twoSided = twoSided;
        clone->wire = wire;
        clone->faceted = faceted;
        for (int i = 0; i < NumSubTexmaps(); ++i) clone->ReplaceReference(i, remap.CloneRef(maps_[i]));
        BaseClone(this, clone, remap);
        return clone;
    }
    int NumRefs() override { return NumSubTexmaps(); }
    RefTargetHandle GetReference(int i) override { return GetSubTexmap(i); }
    void SetReference(int i, RefTargetHandle target) override {
        // A target that is not a Texmap casts to null and so empties the slot.
        if (i >= 0 && i < NumSubTexmaps()) maps_[i] = dynamic_cast<Texmap*>(target);
    }

    Color ambient{0.0f, 0.0f, 0.0f}, diffuse{0.5f, 0.5f, 0.5f}, specular{0.9f, 0.9f, 0.9f};
    float shininess = 0.1f, shininessStrength = 0.0f, selfIllum = 0.0f;
    Color selfIllumColor{0.0f, 0.0f, 0.0f};
    BOOL selfIllumColorOn = FALSE, twoSided = FALSE, wire = FALSE, faceted = FALSE;

private:
    Class_ID classId_;
    std::vector<Texmap*> maps_;
};
