/*
 * Declares the object types that a host node can be classified as, one class per type, each
 * stamped out by a macro that derives it from a singleton template over itself. The template
 * supplies the shared instance and the macro the descriptor override, while the helper macros add
 * just the overrides a type needs. Types are told apart by the address of their instance, as the
 * detector's sets and maps of type pointers do.
 */
#pragma once

#include "export/DetectableObjectType.h"

namespace Quorvel {

// Gives each type class its one instance, built on first use.
template <class Type>
class ObjectTypeSingleton : public DetectableObjectType {
public:
    // Returns the derived class itself, so a caller needs no cast from DetectableObjectType.
    static Type& GetInstance()
    {
        // Each Type gets its own static, since the template is instantiated per class; C++11 makes
        // its first construction happen once even with concurrent callers.
        static Type instance;
        return instance;
    }
};

// The 21 object types, declared in registration order; what each overrides is what it does
// differently from the defaults.
#define QUORVEL_OBJECT_TYPE(Name, ...)                                                 \
    class Name##ObjectType : public ObjectTypeSingleton<Name##ObjectType> {            \
    public:                                                                            \
        const DetectableObjectTypeDescriptor& GetDescriptor() const override;          \
        __VA_ARGS__                                                                    \
    };

// The test returns nothing and is const on a shared instance, so a match goes into the context,
// where AddCandidate applies exclusions and substitutions.
#define QUORVEL_DETECTS void Detect(ObjectTypeDetectionContext& context) const override;
#define QUORVEL_ADDS_DEPENDENCIES void AddDependencies(ExportableObject& object, ExporterContext& context) const override;
#define QUORVEL_HAS_PAGES \
    void CreateSettingsPages(TabbedPages& pages, ObjectAccessor node, QuorvelObjectSettingsAccessor settings) const override;
// Mesh and Submesh use this, both together with AddDependencies.
#define QUORVEL_RESOLVES_DEPENDENCIES \
    void ResolveDependencies(ExportableObject& object, ExporterContext& context) const override;

// Expands to EmptyObjectType with GetDescriptor and CreateSettingsPages; without Detect it keeps
// the inherited test. Separate several helpers with spaces, because a comma would land in the
// class body.
QUORVEL_OBJECT_TYPE(Empty, QUORVEL_HAS_PAGES)
QUORVEL_OBJECT_TYPE(Ignore, QUORVEL_DETECTS)
QUORVEL_OBJECT_TYPE(ModelInstance, QUORVEL_HAS_PAGES)
QUORVEL_OBJECT_TYPE(External, QUORVEL_HAS_PAGES)
QUORVEL_OBJECT_TYPE(ParticleSystemFile, QUORVEL_HAS_PAGES)
QUORVEL_OBJECT_TYPE(TerrainFile, QUORVEL_HAS_PAGES)
QUORVEL_OBJECT_TYPE(StaticGeometry, QUORVEL_DETECTS)
QUORVEL_OBJECT_TYPE(InstancedGeometry, QUORVEL_DETECTS)
QUORVEL_OBJECT_TYPE(CubeMapHelper, QUORVEL_DETECTS)
QUORVEL_OBJECT_TYPE(CustomDummy, QUORVEL_DETECTS)
QUORVEL_OBJECT_TYPE(Plane, QUORVEL_HAS_PAGES QUORVEL_DETECTS QUORVEL_ADDS_DEPENDENCIES)
QUORVEL_OBJECT_TYPE(Billboard, QUORVEL_HAS_PAGES QUORVEL_DETECTS)
QUORVEL_OBJECT_TYPE(BillboardSet, QUORVEL_HAS_PAGES QUORVEL_DETECTS QUORVEL_ADDS_DEPENDENCIES
                    bool OwnsChild(const ExportableObject& child) const override;)
QUORVEL_OBJECT_TYPE(Mesh, QUORVEL_HAS_PAGES QUORVEL_DETECTS QUORVEL_ADDS_DEPENDENCIES QUORVEL_RESOLVES_DEPENDENCIES)
QUORVEL_OBJECT_TYPE(Submesh, QUORVEL_HAS_PAGES QUORVEL_DETECTS QUORVEL_ADDS_DEPENDENCIES QUORVEL_RESOLVES_DEPENDENCIES)
QUORVEL_OBJECT_TYPE(SkyBox, QUORVEL_HAS_PAGES QUORVEL_DETECTS)
QUORVEL_OBJECT_TYPE(SkyDome, QUORVEL_HAS_PAGES QUORVEL_DETECTS)
QUORVEL_OBJECT_TYPE(SkyPlane, QUORVEL_HAS_PAGES QUORVEL_DETECTS)
QUORVEL_OBJECT_TYPE(Light, QUORVEL_HAS_PAGES QUORVEL_DETECTS QUORVEL_ADDS_DEPENDENCIES)
QUORVEL_OBJECT_TYPE(Camera, QUORVEL_HAS_PAGES QUORVEL_DETECTS QUORVEL_ADDS_DEPENDENCIES)
QUORVEL_OBJECT_TYPE(Root, QUORVEL_DETECTS QUORVEL_ADDS_DEPENDENCIES
                    ExportedObject* CreateExportedObject(const Ogre::SharedPtr<ExportableObject>& root,
                                                         ExporterContext& context) const override;)

#undef QUORVEL_DETECTS
#undef QUORVEL_HAS_PAGES
#undef QUORVEL_ADDS_DEPENDENCIES
#undef QUORVEL_RESOLVES_DEPENDENCIES
#undef QUORVEL_OBJECT_TYPE

}  // namespace Quorvel
