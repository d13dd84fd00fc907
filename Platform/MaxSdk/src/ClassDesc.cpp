/*
 * Looks up class descriptors by super class and class ID, and parameter block descriptors by index
 * or block ID, with linear searches in order of registration. A class's descriptors then drive the
 * creation and resetting of the blocks held by an owner object.
 */
#include "MaxSdk/ClassDesc.h"

#include "MaxSdk/IParamBlock2.h"

ParamBlockDesc2* ClassDesc2::GetParamBlockDesc(int i) {
    return i >= 0 && i < NumParamBlockDescs() ? blocks_[i] : nullptr;
}

ParamBlockDesc2* ClassDesc2::GetParamBlockDescByID(BlockID id) {
    for (ParamBlockDesc2* desc : blocks_)
        if (desc->ID == id) return desc;
    return nullptr;
}

void ClassDesc2::MakeAutoParamBlocks(ReferenceMaker* owner) {
    if (!owner) return;
    // Only blocks flagged P_AUTO_CONSTRUCT are built; each goes into the owner's reference slot
    // ref_no.
    for (ParamBlockDesc2* desc : blocks_)
        if (desc->flags & P_AUTO_CONSTRUCT) owner->ReplaceReference(desc->ref_no, CreateParameterBlock2(desc, owner));
}

void ClassDesc2::Reset(ReferenceMaker* owner, BOOL updateUI, BOOL callSetHandlers) {
    if (!owner) return;
    // A block the owner does not hold is skipped.
    for (ParamBlockDesc2* desc : blocks_)
        if (IParamBlock2* block = owner->GetParamBlockByID(desc->ID)) block->ResetAll(updateUI, callSetHandlers);
}

void ClassDesc2::AddParamBlockDesc(ParamBlockDesc2* desc) {
    if (desc) blocks_.push_back(desc);
}

void ClassDirectory::AddClass(ClassDesc* desc) {
    // The first descriptor registered for an ID pair stays; later duplicates are ignored.
    if (desc && !FindClass(desc->SuperClassID(), desc->ClassID())) classes_.push_back(desc);
}

ClassDesc* ClassDirectory::FindClass(SClass_ID superClass, const Class_ID& id) const {
    for (ClassDesc* desc : classes_)
        if (desc->SuperClassID() == superClass && desc->ClassID() == id) return desc;
    return nullptr;
}

void* ClassDirectory::CreateInstance(SClass_ID superClass, const Class_ID& id, BOOL loading) const {
    ClassDesc* desc = FindClass(superClass, id);
    return desc ? desc->Create(loading) : nullptr;
}

ClassDirectory& GetClassDirectory() {
    // Built on the first call, so classes can be registered while other static objects are still
    // being initialised.
    static ClassDirectory directory;
    return directory;
}

void* CreateInstance(SClass_ID superClass, Class_ID id) { return GetClassDirectory().CreateInstance(superClass, id); }
