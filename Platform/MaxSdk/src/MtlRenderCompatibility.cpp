/*
 * Lets a material class say, through an interface on its class descriptor, which renderers it
 * works with; the check finds that interface by id and asks it.
 */
#include "MaxSdk/MtlRenderCompatibility.h"

// The host's own internal name for the interface, spelling included.
IMtlRender_Compatibility_MtlBase::IMtlRender_Compatibility_MtlBase(ClassDesc2& descriptor)
    : FPStaticInterface(IMTLRENDER_COMPATIBILITY_MTLBASE_INTERFACEID, "IMtlRender_Compability_MtlBase", 0, &descriptor,
                        0, {}) {}

// Null when the descriptor is not a ClassDesc2 or carries no such interface.
IMtlRender_Compatibility_MtlBase* GetMtlRenderCompatibility(ClassDesc& mtlBaseClassDesc) {
    auto* descriptor = dynamic_cast<ClassDesc2*>(&mtlBaseClassDesc);
    if (!descriptor) return nullptr;
    for (int i = 0; i < descriptor->NumInterfaces(); ++i) {
        FPInterface* found = descriptor->GetInterfaceAt(i);
        if (found && found->GetID() == IMTLRENDER_COMPATIBILITY_MTLBASE_INTERFACEID)
            return dynamic_cast<IMtlRender_Compatibility_MtlBase*>(found);
    }
    return nullptr;
}

bool IsMtlRenderCompatible(ClassDesc& mtlBaseClassDesc, ClassDesc& rendererClassDesc) {
    IMtlRender_Compatibility_MtlBase* compatibility = GetMtlRenderCompatibility(mtlBaseClassDesc);
    // A class without the interface counts as compatible with every renderer; only the interface
    // can refuse one.
    return !compatibility || compatibility->IsCompatibleWithRenderer(rendererClassDesc);
}
