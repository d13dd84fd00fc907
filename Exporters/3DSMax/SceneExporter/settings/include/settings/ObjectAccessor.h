#pragma once

#include <wx/string.h>

class INode;

namespace Quorvel {

// The two replacement names the export gives a node whose own name is already used; empty means
// the node's own name.
class ObjectAccessorBase {
public:
    virtual ~ObjectAccessorBase() = default;
    wxString fullName;
    wxString name;
};

// A host scene node as the exporter passes it around: a value holding the node, not owning it.
class ObjectAccessor : public ObjectAccessorBase {
public:
    // The scene's root node.
    ObjectAccessor();
    // The node, which may be null.
    explicit ObjectAccessor(INode* objectNode);
    // The node the host finds by the name, or a null node.
    static ObjectAccessor FromName(const wxString& nodeName);

    // The full or short replacement name, else the node's own name; empty without a node.
    wxString GetName(bool full) const;
    wxString GetFullName() const { return GetName(true); }

    // The plug-in's own hidden nodes: the scene settings node, the internal class and Biped
    // footsteps (as object or as transform controller). The root is never internal.
    static bool IsInternalObject(const ObjectAccessor& object);
    // Biped slave or body transform controllers, or the two bone object classes.
    static bool IsBone(const ObjectAccessor& object);

    INode* node = nullptr;
};

}  // namespace Quorvel
