/*
 * Keeps one object open for editing, following the node selection when asked to. A selection
 * change leads to Edit, which closes the previous object and then opens the new one, telling each
 * about the other. A BaseObject gets the calls itself and by default passes them to its class
 * descriptor; for other objects the descriptor is called directly.
 */
#include "MaxSdk/ModifyPanel.h"

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Notify.h"
#include "MaxSdk/Object.h"

namespace MaxSdk {

namespace {

// Null when the object is null, its class is not in the directory, or its descriptor is not a
// ClassDesc2.
ClassDesc2* DescriptorOf(ReferenceMaker* object) {
    if (!object) return nullptr;
    return dynamic_cast<ClassDesc2*>(GetClassDirectory().FindClass(object->SuperClassID(), object->ClassID()));
}

}  // namespace

ClassDesc2* EditDescriptorOf(ReferenceMaker* object) { return DescriptorOf(object); }

// Ends the registration, which holds this pointer and must not outlive the panel.
ModifyPanelModel::~ModifyPanelModel() { Follow(false); }

void ModifyPanelModel::Follow(bool follow) {
    if (follow == following_) return;
    following_ = follow;
    if (follow)
        RegisterNotification(&ModifyPanelModel::SelectionChanged, this, NOTIFY_SELECTIONSET_CHANGED);
    else
        UnRegisterNotification(&ModifyPanelModel::SelectionChanged, this, NOTIFY_SELECTIONSET_CHANGED);
}

void ModifyPanelModel::Edit(ReferenceMaker* object) {
    // Selecting the same object again does not close and reopen it.
    if (object == edited_) return;
    ReferenceMaker* previous = edited_;
    Interface* host = GetCOREInterface();
    if (auto* base = dynamic_cast<BaseObject*>(previous))
        base->EndEditParams(host, 0, object);
    else if (ClassDesc2* descriptor = DescriptorOf(previous))
        descriptor->EndEditParams(host, previous, 0, object);
    // Changed between the two calls, so edited_ still names the old object while that one closes
    // and already names the new one when it opens.
    edited_ = object;
    if (auto* base = dynamic_cast<BaseObject*>(object))
        base->BeginEditParams(host, 0, previous);
    else if (ClassDesc2* descriptor = DescriptorOf(object))
        descriptor->BeginEditParams(host, object, 0, previous);
}

void ModifyPanelModel::SelectionChanged(void* param, NotifyInfo*) {
    auto* panel = static_cast<ModifyPanelModel*>(param);
    Interface* host = GetCOREInterface();
    // Anything but exactly one selected node closes the current object and opens none.
    INode* node = host->GetSelNodeCount() == 1 ? host->GetSelNode(0) : nullptr;
    panel->Edit(node ? node->GetObjectRef() : nullptr);
}

ModifyPanelModel& ModifyPanel() {
    static ModifyPanelModel panel;
    return panel;
}

}  // namespace MaxSdk

void BaseObject::BeginEditParams(Interface* ip, ULONG flags, Animatable* prev) {
    if (ClassDesc2* descriptor = MaxSdk::EditDescriptorOf(this)) descriptor->BeginEditParams(ip, this, flags, prev);
}

void BaseObject::EndEditParams(Interface* ip, ULONG flags, Animatable* next) {
    if (ClassDesc2* descriptor = MaxSdk::EditDescriptorOf(this)) descriptor->EndEditParams(ip, this, flags, next);
}
