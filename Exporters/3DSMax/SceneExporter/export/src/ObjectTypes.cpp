/*
 * Defines the object types a scene node can be exported as: their descriptors, settings pages,
 * detection rules and dependencies. Detect methods offer candidates to the context that
 * ObjectTypeDetector prepares, and mark them as preferred only when the settings name no type.
 * Types are compared by address, so the code relies on the one instance that GetInstance returns.
 * RegisterTypes fills the shared registry, whose order decides between equally preferred types.
 * The root type starts an export by listing the scene-level nodes and handing the tree to the
 * handler in use.
 */
#include "export/ObjectTypes.h"

#include "MaxSdk/ClassId.h"
#include "MaxSdk/HostClassIds.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Object.h"
#include "export/ExportableObject.h"
#include "export/ExportedScenes.h"
#include "export/ExporterHandler.h"
#include "export/QuorvelSceneExporterContext.h"
#include "export/ExporterContext.h"
#include "export/ObjectTypeDetector.h"
#include "export/SceneSettingsType.h"
#include "export/SettingsPageMakers.h"

namespace Quorvel {

namespace {

// The plug-in's helper classes, recognised by their class ids.
const Class_ID staticGeometryClassID(0x1b123ee3, 0x6aabe311);
const Class_ID instancedGeometryClassID(0x4be08ee2, 0x5c3be332);
const Class_ID cubeMapHelperClassID(0x3ab08ee1, 0x4c3eb331);
const Class_ID customDummyClassID(0x3ab08ed8, 0x4c3eb329);

using D = DetectableObjectTypeDescriptor;

// With a type name set, detected types are still listed as candidates but can't outrank the named
// one, which the detector itself marks as preferred.
bool Preferred(const ObjectTypeDetectionContext& context)
{
    return context.typeName.empty();
}

bool IsClass(const ObjectTypeDetectionContext& context, const Class_ID& id)
{
    // The evaluated object is null for the root and for a missing node, so the test must come
    // before the class id is read.
    return context.evaluatedObject && context.evaluatedObject->ClassID() == id;
}

bool IsSuperClass(const ObjectTypeDetectionContext& context, SClass_ID id)
{
    return context.evaluatedObject && context.evaluatedObject->SuperClassID() == id;
}

void AddWhenClass(ObjectTypeDetectionContext& context, const Class_ID& id, const DetectableObjectType& type)
{
    if (IsClass(context, id))
        context.AddCandidate(&type, Preferred(context));
}

// Geometry that can become a mesh: not a helper, not a bone, and a geometric object, a shape or
// something that converts to a triangle mesh.
bool IsMeshGeometry(const ObjectTypeDetectionContext& context)
{
    Object* object = context.evaluatedObject;
    // Helpers and bones are turned away before the tests below, because one that converts to a
    // triangle mesh would otherwise pass the last of them.
    if (!object || object->SuperClassID() == HELPER_CLASS_ID || ObjectAccessor::IsBone(context.node))
        return false;
    return object->SuperClassID() == GEOMOBJECT_CLASS_ID || object->SuperClassID() == SHAPE_CLASS_ID ||
           object->CanConvertToType(triObjectClassID);
}

void AddWhenTopLevel(ObjectTypeDetectionContext& context, const Class_ID& id, const DetectableObjectType& type)
{
    // A top-level node is a direct child of the scene root. The root itself never gets this far,
    // since its evaluated object is null.
    if (context.evaluatedObject && context.node.GetParent().node && context.node.GetParent().node->IsRootNode())
        AddWhenClass(context, id, type);
}

void AddLookAtTarget(ExportableObject& object)
{
    // Makes the node that the object looks at part of the export too. An object without a target
    // gives a null node and adds nothing.
    ObjectAccessor target = object.node.GetTarget();
    if (target.node)
        object.AddDependency(target, "");
}

}  // namespace

// The descriptor is built on the first call and lives until the program ends, so callers may keep
// the reference. The last argument joins property flags with |, and 0 means none.
#define QUORVEL_DESCRIPTOR(Name, typeName, displayName, properties)                            \
    const DetectableObjectTypeDescriptor& Name##ObjectType::GetDescriptor() const              \
    {                                                                                          \
        static const DetectableObjectTypeDescriptor descriptor(typeName, displayName, properties); \
        return descriptor;                                                                     \
    }

// The first string is what the type name in the settings is compared with, ignoring case, so
// changing one leaves settings with the old name matching no type. The second is the text that
// candidates are sorted by.
QUORVEL_DESCRIPTOR(Empty, "empty", "Empty", D::EXPLICIT_ONLY | D::NODE_OBJECT)
QUORVEL_DESCRIPTOR(Ignore, "ignore", "Ignore", D::EXPLICIT_ONLY)
QUORVEL_DESCRIPTOR(ModelInstance, "modelInstance", "Model Instance", D::EXPLICIT_ONLY | D::NODE_OBJECT)
QUORVEL_DESCRIPTOR(External, "external", "External", D::EXPLICIT_ONLY | D::HAS_MESH)
QUORVEL_DESCRIPTOR(ParticleSystemFile, "particleSystem", "Particle System File",
                   D::EXPLICIT_ONLY | D::NODE_OBJECT | D::MOVABLE_OBJECT)
QUORVEL_DESCRIPTOR(TerrainFile, "terrain", "Terrain File", D::EXPLICIT_ONLY | D::OWNS_CHILDREN)
QUORVEL_DESCRIPTOR(StaticGeometry, "staticGeometry", "Static Geometry", D::OBJECT_CONTAINER | D::OWNS_CHILDREN)
QUORVEL_DESCRIPTOR(InstancedGeometry, "instancedGeometry", "Instanced Geometry",
                   D::OBJECT_CONTAINER | D::OWNS_CHILDREN)
QUORVEL_DESCRIPTOR(CubeMapHelper, "cubeMapHelper", "Cube Map Helper", 0)
QUORVEL_DESCRIPTOR(CustomDummy, "customDummy", "Custom Dummy", 0)
QUORVEL_DESCRIPTOR(Plane, "plane", "Plane", D::NODE_OBJECT | D::MOVABLE_OBJECT)
QUORVEL_DESCRIPTOR(Billboard, "billboard", "Billboard", D::OWNS_CHILDREN)
QUORVEL_DESCRIPTOR(BillboardSet, "billboardSet", "Billboard Set", D::NODE_OBJECT | D::MOVABLE_OBJECT)
QUORVEL_DESCRIPTOR(Mesh, "entity", "Entity/Mesh", D::NODE_OBJECT | D::MOVABLE_OBJECT | D::HAS_MESH)
QUORVEL_DESCRIPTOR(Submesh, "submesh", "Submesh", D::HAS_MESH | D::SUBMESH)
QUORVEL_DESCRIPTOR(SkyBox, "skyBox", "Sky Box", D::SKY | D::OWNS_CHILDREN)
QUORVEL_DESCRIPTOR(SkyDome, "skyDome", "Sky Dome", D::SKY | D::OWNS_CHILDREN)
QUORVEL_DESCRIPTOR(SkyPlane, "skyPlane", "Sky Plane", D::SKY | D::OWNS_CHILDREN)
QUORVEL_DESCRIPTOR(Light, "light", "Light", D::NODE_OBJECT | D::LIGHT | D::MOVABLE_OBJECT)
QUORVEL_DESCRIPTOR(Camera, "camera", "Camera", D::NODE_OBJECT | D::CAMERA | D::MOVABLE_OBJECT)
QUORVEL_DESCRIPTOR(Root, "root", "Root", D::OBJECT_CONTAINER)

// The pages each type shows after "General", in tab order, with the sizes they are made with (the
// user data page takes its own).
namespace {

const ObjectSettingsTab userDataPage{"User Data", wxDefaultSize};
const ObjectSettingsTab nodeAnimationsPage{"Node Animations", wxSize(500, 515)};
const ObjectSettingsTab meshAnimationsPage{"Mesh Animations", wxSize(500, 515)};
const wxSize largePage(494, 573);
const wxSize smallPage(500, 300);

}  // namespace

// The preprocessor splits a braced page such as {"Light", smallPage} at its comma, but __VA_ARGS__
// puts the pieces back together, so each type can list as many pages as it needs.
#define QUORVEL_PAGES(Name, ...)                                                                                 \
    void Name##ObjectType::CreateSettingsPages(TabbedPages& pages, ObjectAccessor node,                          \
                                               QuorvelObjectSettingsAccessor settings) const                     \
    {                                                                                                            \
        SettingsPageMakers::AddObjectPages(pages, node, settings, {__VA_ARGS__});                               \
    }

QUORVEL_PAGES(Empty, userDataPage, nodeAnimationsPage)
QUORVEL_PAGES(Camera, userDataPage, nodeAnimationsPage)
QUORVEL_PAGES(Light, userDataPage, nodeAnimationsPage, {"Light", smallPage})
QUORVEL_PAGES(Billboard, {"Billboard", smallPage})
QUORVEL_PAGES(BillboardSet, userDataPage, nodeAnimationsPage, {"Billboard Set", smallPage})
QUORVEL_PAGES(Mesh, userDataPage, nodeAnimationsPage, {"Entity", largePage}, {"Mesh", largePage},
              {"Mesh LOD", largePage}, meshAnimationsPage)
QUORVEL_PAGES(Submesh, {"Mesh", largePage}, meshAnimationsPage)
QUORVEL_PAGES(Plane, userDataPage, nodeAnimationsPage, {"Plane", largePage})
QUORVEL_PAGES(SkyBox, userDataPage, nodeAnimationsPage, {"Sky Box", largePage})
QUORVEL_PAGES(SkyDome, userDataPage, nodeAnimationsPage, {"Sky Dome", largePage})
QUORVEL_PAGES(SkyPlane, userDataPage, nodeAnimationsPage, {"Sky Plane", largePage})
QUORVEL_PAGES(External, userDataPage, {"External", smallPage})
QUORVEL_PAGES(ModelInstance, userDataPage, nodeAnimationsPage, {"Model Instance", smallPage})
QUORVEL_PAGES(ParticleSystemFile, userDataPage, nodeAnimationsPage, {"Particle System File", smallPage})
QUORVEL_PAGES(TerrainFile, userDataPage, {"Terrain File", smallPage})

#undef QUORVEL_PAGES

#undef QUORVEL_DESCRIPTOR

void IgnoreObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    // Ignore is explicit-only and therefore already near the front of the candidate list. Marking
    // it as preferred makes an internal object ignored even when it would also pass as a mesh.
    if (ObjectAccessor::IsInternalObject(context.node))
        context.AddCandidate(this, Preferred(context));
}

void StaticGeometryObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    AddWhenClass(context, staticGeometryClassID, *this);
}

void InstancedGeometryObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    AddWhenClass(context, instancedGeometryClassID, *this);
}

void CubeMapHelperObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    AddWhenClass(context, cubeMapHelperClassID, *this);
}

void CustomDummyObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    // A custom dummy is written as an empty node; the type itself is only chosen by name.
    AddWhenClass(context, customDummyClassID, EmptyObjectType::GetInstance());
}

void PlaneObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    // A host plane also fits the billboard, billboard set, mesh and submesh types, and sky plane
    // at top level. Plane is registered before these, so it wins when no type is named, and the
    // others remain as choices.
    AddWhenClass(context, planeObjectClassID, *this);
}

void PlaneObjectType::AddDependencies(ExportableObject& object, ExporterContext&) const
{
    AddLookAtTarget(object);
}

void BillboardObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    AddWhenClass(context, planeObjectClassID, *this);
}

void BillboardSetObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    AddWhenClass(context, planeObjectClassID, *this);
}

void BillboardSetObjectType::AddDependencies(ExportableObject& object, ExporterContext&) const
{
    AddLookAtTarget(object);
}

bool BillboardSetObjectType::OwnsChild(const ExportableObject& child) const
{
    // Only children typed as billboards belong to the set. Others below it are not claimed here.
    return child.type == &BillboardObjectType::GetInstance();
}

void MeshObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    if (!IsMeshGeometry(context))
        return;
    // The target of a camera or light has geometry of its own but is just a point to look at, so
    // it is offered as an empty node. Empty is already at the front of the candidates as an
    // explicit-only type, which puts it ahead of the sky types a top-level target might match.
    const bool isTarget = context.node.node && context.node.node->IsTarget();
    // The cast gives both branches a common pointer type, which the conditional operator can't
    // find between two unrelated classes.
    context.AddCandidate(isTarget ? static_cast<const DetectableObjectType*>(&EmptyObjectType::GetInstance()) : this,
                         Preferred(context));
}

void MeshObjectType::AddDependencies(ExportableObject& object, ExporterContext& context) const
{
    // The look-at target is added here for whole meshes only; a submesh adds just its mesh
    // dependencies.
    AddLookAtTarget(object);
    context.AddMeshDependencies(object);
}

void MeshObjectType::ResolveDependencies(ExportableObject& object, ExporterContext& context) const
{
    context.ResolveMeshDependencies(object);
}

void SubmeshObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    INode* node = context.node.node;
    // Targets are refused outright here, where the mesh type turns them into empty nodes. An
    // ordinary mesh passes both tests, and the mesh type wins by being registered first.
    if (node && !node->IsRootNode() && !node->IsTarget() && IsMeshGeometry(context))
        context.AddCandidate(this, Preferred(context));
}

void SubmeshObjectType::AddDependencies(ExportableObject& object, ExporterContext& context) const
{
    context.AddMeshDependencies(object);
}

void SubmeshObjectType::ResolveDependencies(ExportableObject& object, ExporterContext& context) const
{
    context.ResolveMeshDependencies(object);
}

void SkyBoxObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    // A top-level box is also a mesh, and mesh is registered earlier. Without a type name it is
    // therefore exported as a mesh, with the sky box as an alternative. The same holds for the sky
    // dome and a sphere.
    AddWhenTopLevel(context, boxObjectClassID, *this);
}

void SkyDomeObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    AddWhenTopLevel(context, sphereObjectClassID, *this);
}

void SkyPlaneObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    AddWhenTopLevel(context, planeObjectClassID, *this);
}

void LightObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    // Tests the super class rather than a class id, so every kind of host light is accepted,
    // whichever plug-in provides it. Cameras are detected in the same way.
    if (IsSuperClass(context, LIGHT_CLASS_ID))
        context.AddCandidate(this, Preferred(context));
}

void LightObjectType::AddDependencies(ExportableObject& object, ExporterContext&) const
{
    AddLookAtTarget(object);
}

void CameraObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    if (IsSuperClass(context, CAMERA_CLASS_ID))
        context.AddCandidate(this, Preferred(context));
}

void CameraObjectType::AddDependencies(ExportableObject& object, ExporterContext&) const
{
    AddLookAtTarget(object);
}

void RootObjectType::Detect(ObjectTypeDetectionContext& context) const
{
    if (context.node.node && context.node.node->IsRootNode())
        context.AddCandidate(this, Preferred(context));
}

void RootObjectType::AddDependencies(ExportableObject& object, ExporterContext& context) const
{
    // Scene-level nodes are listed as they come, without the duplicate test of AddDependency.
    for (SceneSettingsType* type : SceneSettingsType::GetRegisteredTypes()) {
        // A fresh list for each settings type keeps the nodes in the order of the registered
        // types. A node that two of them report is entered twice.
        std::vector<ObjectAccessor> nodes;
        type->AddDependencies(nodes, context.GetSceneSettingsAccessor());
        for (const ObjectAccessor& node : nodes)
            object.dependencies.push_back({node, ""});
    }
}

ExportedObject* RootObjectType::CreateExportedObject(const Ogre::SharedPtr<ExportableObject>& root,
                                                    ExporterContext& context) const
{
    // The handlers need the scene exporter's context, so with another kind of context nothing is
    // exported and the result is null.
    auto* sceneContext = dynamic_cast<QuorvelSceneExporterContext*>(&context);
    if (!sceneContext)
        return nullptr;
    // The kind of handler decides what is produced. The scene handler is tried first, so a handler
    // that is both kinds exports a scene document. A null handler fails both casts and ends in the
    // null result below.
    if (auto* handler = dynamic_cast<QuorvelSceneExporterHandler*>(context.handler)) {
        // The new document goes straight into the exported object, and the handler then fills it
        // in place through that object.
        auto* exported = new ExportedQuorvelScene(new QuorvelSceneDocument);
        handler->ExportScene(root, *exported->document, *sceneContext);
        return exported;
    }
    if (auto* handler = dynamic_cast<QuorvelMeshExporterHandler*>(context.handler)) {
        // The mesh handler gets no document to fill, so the object returned carries no scene data
        // from here.
        handler->ExportScene(*root, *sceneContext);
        return new ExportedQuorvelMeshScene;
    }
    return nullptr;
}

void DetectableObjectType::RegisterTypes()
{
    // The order matters: among equally preferred candidates the detector takes the first, and
    // detection runs in this order. Moving SkyBox before Mesh, for example, would turn every
    // untyped top-level box into a sky box.
    for (DetectableObjectType* type : std::initializer_list<DetectableObjectType*>{
             &EmptyObjectType::GetInstance(), &IgnoreObjectType::GetInstance(),
             &ModelInstanceObjectType::GetInstance(), &ExternalObjectType::GetInstance(),
             &ParticleSystemFileObjectType::GetInstance(), &TerrainFileObjectType::GetInstance(),
             &StaticGeometryObjectType::GetInstance(), &InstancedGeometryObjectType::GetInstance(),
             &CubeMapHelperObjectType::GetInstance(), &CustomDummyObjectType::GetInstance(),
             &PlaneObjectType::GetInstance(), &BillboardObjectType::GetInstance(),
             &BillboardSetObjectType::GetInstance(), &MeshObjectType::GetInstance(),
             &SubmeshObjectType::GetInstance(), &SkyBoxObjectType::GetInstance(), &SkyDomeObjectType::GetInstance(),
             &SkyPlaneObjectType::GetInstance(), &LightObjectType::GetInstance(), &CameraObjectType::GetInstance(),
             &RootObjectType::GetInstance()})
        RegisterType(type);
}

namespace {
std::vector<DetectableObjectType*>& Registry()
{
    // Built on first use, so a type can be registered during static initialisation of another
    // source file without finding the list unconstructed.
    static std::vector<DetectableObjectType*> types;
    return types;
}
}  // namespace

void DetectableObjectType::RegisterType(DetectableObjectType* type)
{
    // Registering a type again does nothing and keeps its first position, so RegisterTypes can be
    // called more than once.
    std::vector<DetectableObjectType*>& types = Registry();
    if (std::find(types.begin(), types.end(), type) == types.end())
        types.push_back(type);
}

const std::vector<DetectableObjectType*>& DetectableObjectType::GetRegisteredTypes()
{
    // This is the live list, not a copy. Registering a new type while a caller loops over it may
    // move the elements and invalidate the loop's iterators.
    return Registry();
}

}  // namespace Quorvel
