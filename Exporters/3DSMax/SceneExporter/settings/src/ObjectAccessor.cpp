/*
 * Wraps a pointer to a scene node, without owning it, and answers for its names, family,
 * transforms, note tracks and target; static functions handle the selection and axis conversion. A
 * null node means no object and gives empty names and lists. Child and selection lists are
 * filtered through IsInternalObject, and since CollectDescendants walks by way of GetChildren,
 * whatever hangs below an internal node is left out with it.
 */
#include "settings/ObjectAccessor.h"

#include <algorithm>

#include <wx/thread.h>

#include <functional>

#include "MaxSdk/Interface.h"
#include "MaxSdk/NoteTrack.h"
#include "foundation/MaxSceneQueries.h"
#include "foundation/MaxUpAxisConversion.h"

namespace Quorvel {

namespace {

bool ObjectHasClass(INode* node, const Class_ID& id) {
    Object* object = node->GetObjectRef();
    return object && object->ClassID() == id;
}

bool ControllerHasClass(INode* node, const Class_ID& id) {
    Control* control = node->GetTMController();
    return control && control->ClassID() == id;
}

}  // namespace

// Without an argument the accessor stands for the scene's root node; passing nullptr makes one
// that holds nothing.
ObjectAccessor::ObjectAccessor() : node(GetCOREInterface()->GetRootNode()) {}

ObjectAccessor::ObjectAccessor(INode* objectNode) : node(objectNode) {}

ObjectAccessor ObjectAccessor::FromName(const wxString& nodeName) {
    return ObjectAccessor(GetCOREInterface()->GetINodeByName(nodeName.ToStdString(wxConvUTF8).c_str()));
}

bool ObjectAccessor::operator<(const ObjectAccessor& other) const { return std::less<INode*>()(node, other.node); }

// A replacement name, if set for the form asked for, wins over the node's own; otherwise the name
// is read from the node on each call.
wxString ObjectAccessor::GetName(bool full) const {
    if (!node) return wxString();
    const wxString& replacement = full ? fullName : name;
    return replacement.empty() ? wxString::FromUTF8(node->GetName()) : replacement;
}

ObjectAccessor ObjectAccessor::GetParent() const { return ObjectAccessor(node ? node->GetParentNode() : nullptr); }

// Skipped internal nodes leave no gap, so an index here can differ from the host's child index.
void ObjectAccessor::GetChildren(std::vector<ObjectAccessor>& children) const {
    children.clear();
    if (!node) return;
    children.reserve(node->NumberOfChildren());
    for (int i = 0; i < node->NumberOfChildren(); ++i) {
        ObjectAccessor child(node->GetChildNode(i));
        if (!IsInternalObject(child)) children.push_back(child);
    }
}

// Walks depth first with its own stack, so a deep hierarchy does not use up the call stack.
// Children are pushed in reverse: for A and B, B goes in first, so A comes out first and its whole
// branch precedes B. Results are appended to what the list already holds, and the starting object
// is not among them.
void ObjectAccessor::CollectDescendants(std::vector<ObjectAccessor>& descendants) const {
    std::vector<ObjectAccessor> pending;
    GetChildren(pending);
    std::reverse(pending.begin(), pending.end());
    std::vector<ObjectAccessor> children;
    while (!pending.empty()) {
        // A copy is needed here, as pop_back destroys the element and the insert below may move
        // the rest.
        const ObjectAccessor object = pending.back();
        pending.pop_back();
        descendants.push_back(object);
        object.GetChildren(children);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

// The climb starts at the parent, so an object is not its own ancestor, and ends before the root,
// which therefore counts as nobody's ancestor.
bool ObjectAccessor::IsAncestorOf(const ObjectAccessor& other) const {
    if (!node || !other.node) return false;
    for (INode* parent = other.node->GetParentNode(); parent && !parent->IsRootNode();
         parent = parent->GetParentNode())
        if (parent == node) return true;
    return false;
}

DecomposedTransform ObjectAccessor::GetLocalTransform(TimeValue t) const {
    if (!node) return DecomposedTransform();
    // Multiplying by the inverse node matrix leaves the object's offset from its pivot: unrotated,
    // an object at x = 12 on a node at x = 10 gives 2.
    return DecomposedTransform(node->GetObjectTM(t) * Inverse(node->GetNodeTM(t)));
}

DecomposedTransform ObjectAccessor::GetWorldTransform(TimeValue t, bool) const {
    if (!node || node->IsRootNode()) return DecomposedTransform();
    return DecomposedTransform(node->GetNodeTM(t));
}

// Tracks are named by their index, and a missing one keeps its place with no keys, so positions
// match the host's.
void ObjectAccessor::GetNoteTracks(std::vector<NoteTrack>& tracks) const {
    tracks.clear();
    if (!node) return;
    tracks.resize(node->NumNoteTracks());
    for (int i = 0; i < node->NumNoteTracks(); ++i) {
        tracks[i].name = wxString::Format("%d", i);
        ::NoteTrack* track = node->GetNoteTrack(i);
        if (!track) continue;
        for (const auto& key : track->keys)
            tracks[i].keys.push_back({key->time, wxString::FromUTF8(key->note.data())});
    }
}

// The node's own target comes first, then the first target of a look-at constraint in the rotation
// controller. With neither, the accessor returned holds nothing.
ObjectAccessor ObjectAccessor::GetTarget() const {
    if (!node) return ObjectAccessor(nullptr);
    if (INode* target = node->GetTarget()) return ObjectAccessor(target);
    Control* transform = node->GetTMController();
    Control* rotation = transform ? transform->GetRotationController() : nullptr;
    if (rotation && rotation->ClassID() == lookAtConstraintClassID) {
        auto* constraint = dynamic_cast<LookAtControl*>(rotation);
        if (constraint && constraint->GetNumTargets() > 0) return ObjectAccessor(constraint->GetNode(0));
    }
    return ObjectAccessor(nullptr);
}

// A static inside the function is built on first use, so the lock is ready whatever the order in
// which other statics are set up.
wxCriticalSection& ObjectAccessor::SelectionLock() {
    static wxCriticalSection lock;
    return lock;
}

void ObjectAccessor::GetSelectedObjects(std::vector<ObjectAccessor>& objects) {
    wxCriticalSectionLocker locker(SelectionLock());
    Interface* host = GetCOREInterface();
    objects.clear();
    objects.reserve(host->GetSelNodeCount());
    for (int i = 0; i < host->GetSelNodeCount(); ++i) {
        ObjectAccessor selected(host->GetSelNode(i));
        if (!IsInternalObject(selected)) objects.push_back(selected);
    }
}

void ObjectAccessor::SelectObjects(const std::vector<ObjectAccessor>& objects) {
    wxCriticalSectionLocker locker(SelectionLock());
    Interface* host = GetCOREInterface();
    if (objects.empty()) {
        host->ClearNodeSelection(TRUE);
        return;
    }
    bool first = true;
    for (const ObjectAccessor& object : objects) {
        // The first call clears the former selection, the later ones add to it.
        host->SelectNode(object.node, first ? 1 : 0);
        first = false;
    }
    if (objects.size() >= 2) host->RedrawViews(host->GetTime(), REDRAW_NORMAL);
}

bool ObjectAccessor::IsInternalObject(ObjectAccessor object) {
    return IsInternalNode(object.node);
}

// Biped parts are recognised by their transform controller, other bones by the class of their
// object.
bool ObjectAccessor::IsBone(ObjectAccessor object) {
    INode* node = object.node;
    if (!node) return false;
    return ControllerHasClass(node, bipedSlaveControlClassID) || ControllerHasClass(node, bipedBodyControlClassID) ||
           ObjectHasClass(node, oldBoneObjectClassID) || ObjectHasClass(node, boneObjectClassID);
}

DecomposedTransform ObjectAccessor::ConvertTransform(const DecomposedTransform& transform,
                                                     const MaxUpAxisConversion& conversion, float scale) {
    DecomposedTransform result;
    ConvertMatrix(result, transform, conversion, scale);
    return result;
}

void ObjectAccessor::ConvertMatrix(DecomposedTransform& result, const DecomposedTransform& transform,
                                   const MaxUpAxisConversion& conversion, float scale) {
    // Placing the matrix between the conversion and its inverse expresses the same movement in the
    // other axes; an identity stays an identity.
    result.matrix = conversion.conversion * transform.matrix * conversion.inverse;
    // Only the position is scaled: at scale 0.5 a translation of (10, 0, 0) becomes (5, 0, 0),
    // while rotation and size stay.
    result.matrix.SetTrans(result.matrix.GetTrans() * scale);
    // The flag marks the translation as zero, which lets matrix operations skip it, so it must not
    // remain set beside a new position.
    result.matrix.ClearIdentFlag(POS_IDENT);
    result.Decompose();
}

// Mirroring Y and then swapping rows 1 and 2 gives a pure rotation about X: with row vectors (1,
// 2, 3) becomes (1, -3, 2), so Y up turns into Z up.
DecomposedTransform ObjectAccessor::GetAxisConversionTransform() {
    Matrix3 swap = ScaleMatrix(Point3(1.0f, -1.0f, 1.0f));
    Point3 row1 = swap.GetRow(1);
    swap.SetRow(1, swap.GetRow(2));
    swap.SetRow(2, row1);
    return DecomposedTransform(swap);
}

}  // namespace Quorvel
