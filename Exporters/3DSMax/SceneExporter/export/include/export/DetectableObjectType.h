#pragma once

#include <OgreSharedPtr.h>

#include <vector>

#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

class ExportableObject;
class ExportedObject;
class ExporterContext;
class ObjectTypeDetectionContext;
class TabbedPages;

// The two names and the yes/no properties of one object type that the rest of the exporter asks.
class DetectableObjectTypeDescriptor {
public:
    enum Property : unsigned {
        EXPLICIT_ONLY = 1u << 0,    // a candidate in every detection, chosen only through "Type"
        NODE_OBJECT = 1u << 1,      // written as a node of the scene document
        SKY = 1u << 2,              // filed at its container instead of its parent
        CAMERA = 1u << 3,
        LIGHT = 1u << 4,
        MOVABLE_OBJECT = 1u << 5,   // an OGRE movable object; only these may be attached to bones
        HAS_MESH = 1u << 6,
        SUBMESH = 1u << 7,          // merged into its parent's mesh
        OBJECT_CONTAINER = 1u << 8, // the objects below belong to it
        OWNS_CHILDREN = 1u << 9     // writes its children itself
    };

    DetectableObjectTypeDescriptor(const char* name, const char* displayName, unsigned properties)
        : name_(name), displayName_(displayName), properties_(properties) {}
    virtual ~DetectableObjectTypeDescriptor() = default;
    DetectableObjectTypeDescriptor(const DetectableObjectTypeDescriptor&) = delete;
    DetectableObjectTypeDescriptor& operator=(const DetectableObjectTypeDescriptor&) = delete;

    // The word by which the object setting "Type" names the type.
    const char* GetName() const { return name_; }
    // The name the type choice of the object settings dialog shows.
    const char* GetDisplayName() const { return displayName_; }

    bool IsExplicitOnly() const { return Has(EXPLICIT_ONLY); }
    bool IsNodeObject() const { return Has(NODE_OBJECT); }
    bool IsSky() const { return Has(SKY); }
    bool IsCamera() const { return Has(CAMERA); }
    bool IsLight() const { return Has(LIGHT); }
    bool IsMovableObject() const { return Has(MOVABLE_OBJECT); }
    bool HasMesh() const { return Has(HAS_MESH); }
    bool IsSubmesh() const { return Has(SUBMESH); }
    bool IsObjectContainer() const { return Has(OBJECT_CONTAINER); }
    bool OwnsChildren() const { return Has(OWNS_CHILDREN); }

private:
    bool Has(Property property) const { return (properties_ & property) != 0; }

    const char* name_;
    const char* displayName_;
    unsigned properties_;
};

// One kind of thing a host node can become in the export. Each type is a process-wide singleton,
// compared by identity; the registry holds them in the order that decides detection ties.
class DetectableObjectType {
public:
    virtual ~DetectableObjectType() = default;
    DetectableObjectType(const DetectableObjectType&) = delete;
    DetectableObjectType& operator=(const DetectableObjectType&) = delete;

    // Adds a candidate to the context when the node passes the type's test.
    virtual void Detect(ObjectTypeDetectionContext& context) const {}
    virtual const DetectableObjectTypeDescriptor& GetDescriptor() const = 0;
    // Appends the type's pages to the object settings dialog.
    virtual void CreateSettingsPages(TabbedPages& pages, ObjectAccessor node,
                                     QuorvelObjectSettingsAccessor settings) const {}
    // Whether an object of this type writes the child itself.
    virtual bool OwnsChild(const ExportableObject& child) const { return GetDescriptor().OwnsChildren(); }
    // Called once when an exportable object of this type is created.
    virtual void AddDependencies(ExportableObject& object, ExporterContext& context) const {}
    // Called when the object's recorded dependencies have been resolved.
    virtual void ResolveDependencies(ExportableObject& object, ExporterContext& context) const {}
    // The exported object of an export whose root has this type; the caller owns it. Null by default.
    virtual ExportedObject* CreateExportedObject(const Ogre::SharedPtr<ExportableObject>& root,
                                                 ExporterContext& context) const { return nullptr; }

    // Registers the 21 types in their fixed order; a second call adds none.
    static void RegisterTypes();
    // Appends a type unless it is registered already.
    static void RegisterType(DetectableObjectType* type);
    static const std::vector<DetectableObjectType*>& GetRegisteredTypes();

protected:
    DetectableObjectType() = default;
};

}  // namespace Quorvel
