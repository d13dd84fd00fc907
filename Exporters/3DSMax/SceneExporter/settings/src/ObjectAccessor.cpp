#include "settings/ObjectAccessor.h"

#include "MaxSdk/Interface.h"

namespace Quorvel {

namespace {

// The plug-in's scene settings object and its internal class: nodes holding them are the plug-in's.
const Class_ID sceneSettingsClassID(0x89AB12DD, 0xA12AA234);
const Class_ID internalObjectClassID(0x74F93B07, 0x1EB34300);

bool ObjectHasClass(INode* node, const Class_ID& id) {
    Object* object = node->GetObjectRef();
    return object && object->ClassID() == id;
}

bool ControllerHasClass(INode* node, const Class_ID& id) {
    Control* control = node->GetTMController();
    return control && control->ClassID() == id;
}

}  // namespace

ObjectAccessor::ObjectAccessor() : node(GetCOREInterface()->GetRootNode()) {}

ObjectAccessor::ObjectAccessor(INode* objectNode) : node(objectNode) {}

ObjectAccessor ObjectAccessor::FromName(const wxString& nodeName) {
    return ObjectAccessor(GetCOREInterface()->GetINodeByName(nodeName.ToStdString(wxConvUTF8).c_str()));
}

wxString ObjectAccessor::GetName(bool full) const {
    if (!node) return wxString();
    const wxString& replacement = full ? fullName : name;
    return replacement.empty() ? wxString::FromUTF8(node->GetName()) : replacement;
}

bool ObjectAccessor::IsInternalObject(const ObjectAccessor& object) {
    INode* node = object.node;
    if (!node || node->IsRootNode()) return false;
    if (ObjectHasClass(node, sceneSettingsClassID) || ObjectHasClass(node, internalObjectClassID) ||
        ObjectHasClass(node, footstepsClassID))
        return true;
    return ControllerHasClass(node, footstepsClassID);
}

bool ObjectAccessor::IsBone(const ObjectAccessor& object) {
    INode* node = object.node;
    if (!node) return false;
    return ControllerHasClass(node, bipedSlaveControlClassID) || ControllerHasClass(node, bipedBodyControlClassID) ||
           ObjectHasClass(node, oldBoneObjectClassID) || ObjectHasClass(node, boneObjectClassID);
}

}  // namespace Quorvel
