/*
 * Describes published interfaces and finds them again. A descriptor adds itself to its owning
 * class when built, and GetCOREInterface later searches the classes in the directory for it.
 */
#include "MaxSdk/FunctionPublishing.h"

#include <strings.h>

FPInterfaceDesc::FPInterfaceDesc(Interface_ID id, const TCHAR* internalName, StringResID descriptionId, ClassDesc2* owner,
                                 USHORT interfaceFlags, std::vector<FPFunctionDef> published)
    : ID(id), internal_name(internalName), description(descriptionId), cd(owner), flags(interfaceFlags),
      functions(std::move(published)) {
    // Runs after all members are set, so the owner receives a filled descriptor; without an owner
    // it is not registered.
    if (cd) cd->AddInterface(this);
}

// Ignores case; the first match wins.
const FPFunctionDef* FPInterfaceDesc::FindFunction(const std::string& internalName) const {
    for (const FPFunctionDef& function : functions)
        if (function.internal_name && strcasecmp(function.internal_name, internalName.c_str()) == 0) return &function;
    return nullptr;
}

const FPFunctionDef* FPInterfaceDesc::FindFunction(FunctionID id) const {
    for (const FPFunctionDef& function : functions)
        if (function.ID == id) return &function;
    return nullptr;
}

FPInterface* GetCOREInterface(Interface_ID id) {
    ClassDirectory& classes = GetClassDirectory();
    for (int c = 0; c < classes.Count(); ++c) {
        // Plain ClassDesc entries give null here and are skipped.
        auto* published = dynamic_cast<ClassDesc2*>(classes.Get(c));
        for (int i = 0; published && i < published->NumInterfaces(); ++i) {
            FPInterface* fp = published->GetInterfaceAt(i);
            FPInterfaceDesc* desc = fp ? fp->GetDesc() : nullptr;
            // An interface with the right id but no FP_CORE flag is passed over.
            if (desc && (desc->flags & FP_CORE) && desc->ID == id) return fp;
        }
    }
    return nullptr;
}
