#pragma once

#include <wx/string.h>

#include <vector>

#include "MaxSdk/AffineParts.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/TimeValue.h"
#include "foundation/DecomposedTransform.h"

class INode;
class wxCriticalSection;

namespace Quorvel {

struct MaxUpAxisConversion;

// The two replacement names the export gives a node whose own name is already used; empty means
// the node's own name.
class ObjectAccessorBase {
public:
    virtual ~ObjectAccessorBase() = default;
    wxString fullName;
    wxString name;
};

// A host scene node as the exporter passes it around: a value holding the node, not owning it.
// Accessors order and compare by node alone, so sets and maps of them key on the node.
class ObjectAccessor : public ObjectAccessorBase {
public:
    struct NoteTrackKey {
        int time = 0;
        wxString text;
    };
    struct NoteTrack {
        wxString name;
        std::vector<NoteTrackKey> keys;
    };

    // The scene's root node.
    ObjectAccessor();
    // The node, which may be null.
    explicit ObjectAccessor(INode* objectNode);
    // The node the host finds by the name, or a null node.
    static ObjectAccessor FromName(const wxString& nodeName);

    // The full or short replacement name, else the node's own name; empty without a node.
    wxString GetName(bool full) const;
    wxString GetFullName() const { return GetName(true); }

    // The parent node (null for the root or without a node).
    ObjectAccessor GetParent() const;
    // The direct children in the host's order, internal ones left out.
    void GetChildren(std::vector<ObjectAccessor>& children) const;
    // Appends every descendant depth first in the host's child order, each child before its own
    // children; an internal child is left out with everything below it.
    void CollectDescendants(std::vector<ObjectAccessor>& descendants) const;
    // Whether this node lies above the other one; the root and the node itself never do.
    bool IsAncestorOf(const ObjectAccessor& other) const;
    // The object's transform relative to the node at t; identity without a node.
    DecomposedTransform GetLocalTransform(TimeValue t) const;
    // The node's world transform at t; identity without a node and for the root.
    DecomposedTransform GetWorldTransform(TimeValue t, bool unused = false) const;
    // One entry per note track, named by its index, with its keys in order.
    void GetNoteTracks(std::vector<NoteTrack>& tracks) const;
    // The node's own target, else the first target of a look-at constraint, else a null node.
    ObjectAccessor GetTarget() const;

    // The selected nodes in selection order, internal ones left out.
    static void GetSelectedObjects(std::vector<ObjectAccessor>& objects);
    // Selects exactly the listed nodes; an empty list clears the selection.
    static void SelectObjects(const std::vector<ObjectAccessor>& objects);
    // The lock around every reading and changing of the selection; recursive, always taken alone.
    static wxCriticalSection& SelectionLock();

    // Biped slave or body transform controllers, or the two bone object classes.
    static bool IsBone(ObjectAccessor object);
    // The plug-in's own hidden nodes: the scene settings node, the internal class and Biped
    // footsteps (as object or as transform controller). The root is never internal.
    static bool IsInternalObject(ObjectAccessor object);

    // conversion * transform * inverse, its translation scaled.
    static DecomposedTransform ConvertTransform(const DecomposedTransform& transform,
                                                const MaxUpAxisConversion& conversion, float scale);
    static void ConvertMatrix(DecomposedTransform& result, const DecomposedTransform& transform,
                              const MaxUpAxisConversion& conversion, float scale);
    // The constant Z-up to Y-up axis swap.
    static DecomposedTransform GetAxisConversionTransform();

    bool operator==(const ObjectAccessor& other) const { return node == other.node; }
    bool operator!=(const ObjectAccessor& other) const { return node != other.node; }
    bool operator<(const ObjectAccessor& other) const;

    INode* node = nullptr;
};

}  // namespace Quorvel
