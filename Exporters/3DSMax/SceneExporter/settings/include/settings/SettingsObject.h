#pragma once

#include <wx/string.h>

#include "MaxSdk/Object.h"
#include "settings/SettingsParameter.h"

namespace Quorvel {

// What the plug-in's six settings classes share: they live in the scene as objects whose only data is
// one parameter block (reference 0), so the host saves, loads, merges, clones and undoes them.
class SettingsObject : public Object {
public:
    IParamBlock2* GetBlock() const { return pblock; }
    // The text of a string parameter (an element of a string table); empty when it holds none.
    wxString GetText(ParamID id, int tabIndex = 0) const;

    void GetClassName(TSTR& name) override { name = Info().displayName; }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    Class_ID ClassID() override { return Info().classId; }
    void InitNodeName(TSTR& name) override { name = Info().nodeName; }

    int NumSubs() override { return 1; }
    Animatable* SubAnim(int i) override { return i == 0 ? pblock : nullptr; }
    TSTR SubAnimName(int i) override { return i == 0 ? TSTR("Parameters") : TSTR(); }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int i) override { return i == 0 ? pblock : nullptr; }
    void SetReference(int i, RefTargetHandle target) override;
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? pblock : nullptr; }
    IParamBlock2* GetParamBlockByID(short id) override { return pblock && pblock->ID() == id ? pblock : nullptr; }
    using Object::GetParamBlock;

    // Keeps parallel tables paired when an element's target is deleted.
    RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                               RefMessage message) override;
    // A new object of the same class holding the remap's clone of this block.
    ReferenceTarget* Clone(RemapDir& remap) override;

protected:
    // Told when the object gets a new block, for what a class keeps beside it.
    virtual void BlockChanged() {}
    virtual const SettingsClassInfo& Info() const = 0;
    virtual ClassDesc2& Descriptor() const = 0;

private:
    IParamBlock2* pblock = nullptr;
};

// The descriptor of one settings class: not public, created with its automatic block.
template <class SettingsClass>
class SettingsObjectClassDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL) override {
        auto* object = new SettingsClass();
        MakeAutoParamBlocks(object);
        return object;
    }
    const TCHAR* ClassName() override { return SettingsClass::ClassInfo().displayName; }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    Class_ID ClassID() override { return SettingsClass::ClassInfo().classId; }
    const TCHAR* Category() override { return "Quorvel"; }
    const TCHAR* InternalName() override { return SettingsClass::ClassInfo().internalName; }
    HINSTANCE HInstance() override;
};

// The descriptor of the class with its block descriptor, both built on first use and kept for the process.
template <class Descriptor, class SettingsClass>
Descriptor& SettingsDescriptor() {
    static Descriptor descriptor;
    static ParamBlockDesc2* block = BuildSettingsBlock(&descriptor, SettingsClass::ClassInfo());
    (void)block;
    return descriptor;
}

// A new object of the class with its block's defaults.
template <class SettingsClass>
SettingsClass* CreateSettingsObject() {
    return static_cast<SettingsClass*>(SettingsClass::ClassDescriptor().Create(FALSE));
}

// The table's element as an object of the class; null for an empty element or another class.
template <class SettingsClass>
SettingsClass* SettingsObjectAt(IParamBlock2* block, ParamID table, int index) {
    ReferenceTarget* target = block ? block->GetReferenceTarget(table, 0, index) : nullptr;
    return target && target->ClassID() == SettingsClass::ClassInfo().classId ? dynamic_cast<SettingsClass*>(target)
                                                                              : nullptr;
}

HINSTANCE SettingsModule();

template <class SettingsClass>
HINSTANCE SettingsObjectClassDesc<SettingsClass>::HInstance() {
    return SettingsModule();
}

}  // namespace Quorvel
