/*
 * Holds the content that scene views show, keyed by host node: objects with their meshes and
 * skeletons, shared materials, shadow materials, the camera list and the selection. AddObject
 * filters a node, detects its type, builds its resources and stores it; RemoveObject undoes this.
 * Materials are shared between nodes, and each records its users so that it can go with the last
 * one. The camera list and the selection have separate locks, and a changed selection is copied
 * under its lock and sent to the host after the lock is released. ReleaseOgreResources has to run
 * while the OGRE root still exists.
 */
#include "views/QuorvelSceneViewContent.h"

#include <OgreException.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreSkeletonManager.h>
#include <wx/thread.h>

#include <algorithm>
#include <memory>

#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "export/DetectableObjectType.h"
#include "export/ObjectTypeDetector.h"
#include "export/ObjectTypes.h"
#include "foundation/Logging.h"
#include "materials/MaterialExporterHandler.h"
#include "materials/QuorvelMaterial.h"

namespace Quorvel {

const char* const SceneViewResourceGroup = "QuorvelSceneViewResources";
const char* const SceneViewMorphAnimationName = "__morphOrPoseAnimation";
const char* const SceneViewShadowCasterMaterialName = "__viewportShadowCasterMaterial";
const char* const SceneViewShadowReceiverMaterialName = "__viewportShadowReceiverMaterial";

namespace {

// Both only move forward, so a name once given to an OGRE resource is never given again.
std::int32_t objectCounter = 0;
std::int32_t materialCounter = 0;

// Number 7 with a type named Mesh gives "__viewportObject_7_Mesh". The type must not be null.
std::string ObjectName(std::int32_t number, const DetectableObjectType* type) {
    return "__viewportObject_" + std::to_string(number) + "_" + type->GetDescriptor().GetName();
}

void RemoveMesh(Ogre::MeshPtr& mesh) {
    if (!mesh) return;
    // The name and group are copied out first, because dropping the reference may free the mesh.
    // The manager is then asked to forget it by name, and the step is skipped when no manager
    // exists any more.
    const std::string name = mesh->getName();
    const std::string group = mesh->getGroup();
    mesh.reset();
    if (Ogre::MeshManager* meshes = Ogre::MeshManager::getSingletonPtr()) meshes->remove(name, group);
}

void RemoveSkeleton(Ogre::SkeletonPtr& skeleton) {
    if (!skeleton) return;
    const std::string name = skeleton->getName();
    const std::string group = skeleton->getGroup();
    skeleton.reset();
    if (Ogre::SkeletonManager* skeletons = Ogre::SkeletonManager::getSingletonPtr()) skeletons->remove(name, group);
}

void RemoveMaterialResource(Ogre::MaterialPtr& material) {
    if (!material) return;
    const std::string name = material->getName();
    const std::string group = material->getGroup();
    material.reset();
    if (Ogre::MaterialManager* materials = Ogre::MaterialManager::getSingletonPtr()) materials->remove(name, group);
}

// A connector whose OGRE material goes away: its records go with it.
void DisconnectConnector(QuorvelMaterialConnector& connector) {
    // This is a raw pointer, so it is cleared before the owner drops the material; otherwise the
    // connector could write to freed memory.
    connector.ogreMaterial = nullptr;
    connector.techniques.clear();
}

// OGRE throws if the group already has a material of this name, so callers use a counted name or
// first check that they hold none.
Ogre::MaterialPtr CreateViewOgreMaterial(const std::string& name) {
    return Ogre::MaterialManager::getSingleton().create(name, SceneViewResourceGroup);
}

// The excluded types never show in a view: a model instance or terrain file has no view form.
const DetectableObjectType* DetectViewType(ObjectAccessor node, QuorvelObjectSettingsAccessor settings) {
    ObjectTypeDetector detector;
    detector.excludedTypes.insert(&ModelInstanceObjectType::GetInstance());
    detector.excludedTypes.insert(&TerrainFileObjectType::GetInstance());
    return detector.DetectNodeType(node, settings);
}

// A node without a layer is judged by its own flag alone. The node must not be null.
bool IsNodeOrLayerHidden(INode* node) {
    return node->IsNodeHidden() || (node->GetLayer() && node->GetLayer()->IsHidden());
}

}  // namespace

QuorvelSceneViewContent::ViewMaterial::ViewMaterial() = default;

QuorvelSceneViewContent::QuorvelSceneViewContent() { exportSettings.Reset(); }

QuorvelSceneViewContent::~QuorvelSceneViewContent() = default;

std::int32_t QuorvelSceneViewContent::GetObjectCounter() { return objectCounter; }
std::int32_t QuorvelSceneViewContent::GetMaterialCounter() { return materialCounter; }

ULONG QuorvelSceneViewContent::HandleOf(ObjectAccessor node) { return node.node ? node.node->GetHandle() : 0; }

// Compares the pointer without following it, so it can be asked about a node that has since been
// deleted. The handle must have been taken while the node was alive, and a handle that now finds a
// different node gives false.
bool QuorvelSceneViewContent::NodeExists(ObjectAccessor node, ULONG handle) {
    return node.node && INode::FindByHandle(handle) == node.node;
}

// Returns true only when the node was newly stored. With notified set, nothing is built: a camera
// or light without a target is stored, and the other types return false.
bool QuorvelSceneViewContent::AddObject(ObjectAccessor node, bool notified) {
    if (!node.node || ObjectAccessor::IsInternalObject(node) || ObjectAccessor::IsBone(node)) return false;
    QuorvelObjectSettingsAccessor settings = sceneSettings.GetObjectSettings(node, true);
    if (!settings.GetUseInQuorvelViewports()) return false;
    if (sceneSettings.GetIgnoreHiddenObjects() && IsNodeOrLayerHidden(node.node)) return false;
    // A node already present keeps its entry untouched; to rebuild it, it has to be removed first.
    if (objects.count(node)) return false;

    ContentObject object;
    object.node = node;
    object.nodeHandle = HandleOf(node);
    object.objectSettings = settings;
    object.type = DetectViewType(node, settings);
    if (!object.type) return false;
    // The counter moves on only once the object is stored or OGRE has thrown, so a node that is
    // merely not kept leaves its number to the next one.
    object.name = ObjectName(objectCounter, object.type);
    ReadSceneMeshOptions();
    UpdateObject(object);
    boneTransforms_.clear();

    const DetectableObjectTypeDescriptor& descriptor = object.type->GetDescriptor();
    const DetectableObjectType* type = object.type;
    bool kept = false;
    bool refused = false;
    try {
        if (type == &MeshObjectType::GetInstance() || type == &SubmeshObjectType::GetInstance()) {
            kept = !notified && CreateMesh(object);
        } else if (descriptor.IsCamera() || descriptor.IsLight()) {
            // A camera or light that has a target is turned away only when notified; an ordinary
            // call takes it.
            kept = !(notified && node.GetTarget().node);
        } else if (type == &PlaneObjectType::GetInstance()) {
            kept = !notified && CreatePlane(object);
        } else if (descriptor.IsSky()) {
            kept = !notified && CreateSky(object);
        } else if (type == &ParticleSystemFileObjectType::GetInstance()) {
            // Nothing is built here for a particle system; the content only notes which file it
            // comes from.
            if (!notified) object.fileName = settings.GetFileName();
            kept = !notified;
        } else if (type == &BillboardSetObjectType::GetInstance()) {
            kept = !notified && CreateBillboardSet(object);
        }
    } catch (const Ogre::Exception& e) {
        // One node that OGRE refuses (too many bones, say) leaves the rest of the scene shown.
        LogMessage(0, "The scene views could not show %s: %s", node.GetFullName().utf8_string().c_str(),
                   e.getDescription().c_str());
        refused = true;
    }
    if (!kept) {
        // What a failed build made under the name goes. A name OGRE refused may still be held by it,
        // so it is never offered again.
        RemoveMesh(object.mesh);
        RemoveSkeleton(object.skeleton);
        // Drops this node from materials the unfinished build had already asked for. Those that
        // other nodes use stay.
        ReleaseMaterials(node);
        if (refused) ++objectCounter;
        return false;
    }
    if (descriptor.IsCamera()) AddCamera(node);
    objects.emplace(node, std::move(object));
    ++objectCounter;
    return true;
}

// With notified set, the node also leaves the selection and the camera list, while the host's own
// selection is left alone. Without it both keep the node, and only its resources and its entry go.
void QuorvelSceneViewContent::RemoveObject(ObjectAccessor node, bool notified) {
    if (notified) {
        Deselect(node, true);
        std::lock_guard<std::recursive_mutex> guard(cameraLock);
        cameras.erase(std::remove(cameras.begin(), cameras.end(), node), cameras.end());
    }
    // Comes before the lookup, so material use is released even for a node that has no entry.
    ReleaseMaterials(node);
    const auto found = objects.find(node);
    if (found == objects.end()) {
        // A deleted bone is no longer posed.
        for (auto& entry : objects) entry.second.bones.erase(node);
        return;
    }
    RemoveMesh(found->second.mesh);
    RemoveSkeleton(found->second.skeleton);
    objects.erase(found);
}

// Gives the name of the OGRE material for a host material, creating it on first use and recording
// the user each time. If the counter stands at 4, the first caller gets "__viewportMaterial4", and
// a second node with the same reference gets that name again. A reference without a material gives
// false and an empty name.
bool QuorvelSceneViewContent::GetViewMaterial(const MaterialReference& reference, ObjectAccessor user,
                                              std::string& name) {
    if (!reference.material) {
        name.clear();
        return false;
    }
    const auto found = materials.find(reference);
    if (found != materials.end()) {
        name = found->second.material->getName();
        found->second.users.insert(user);
        return true;
    }
    name = "__viewportMaterial" + std::to_string(materialCounter++);
    ViewMaterial& view = materials[reference];
    view.material = CreateViewOgreMaterial(name);
    // The plugin's own materials stay joined to their OGRE material through the connector, which
    // is given the scale and both ends before its first update.
    if (QuorvelMaterial* plugin = AsQuorvelMaterial(reference.material)) {
        view.connector.scale = exportSettings.scaleFactor;
        view.connector.ogreMaterial = view.material.get();
        view.connector.materialReference.parent = reference.parent;
        view.connector.materialReference.material = reference.material;
        view.connector.SetMaxMaterial(plugin);
        // Runs last, once the connector knows its scale, its OGRE material and its host material.
        view.connector.Update(true);
    } else if (MaterialExporterHandlerFactory* factory = MaterialExporterHandlerFactory::FindFactory(reference)) {
        // Other materials are converted once, as the export converts them.
        std::unique_ptr<MaterialExporterHandler> handler(factory->CreateHandler());
        handler->Initialize(reference, sceneSettings, &exportSettings, 0, std::string());
        handler->RunExport(*view.material);
    }
    // Recorded even when no handler was found and the material stays as OGRE created it. A
    // material without users would be removed by the next ReleaseMaterials call, whichever node
    // that was for.
    view.users.insert(user);
    return true;
}

// Takes the node out of every material's users and removes each material left with none. If A and
// B share one, releasing A keeps it and releasing B then removes it.
void QuorvelSceneViewContent::ReleaseMaterials(ObjectAccessor user) {
    for (auto entry = materials.begin(); entry != materials.end();) {
        ViewMaterial& view = entry->second;
        view.users.erase(user);
        if (!view.users.empty()) {
            ++entry;
            continue;
        }
        DisconnectConnector(view.connector);
        RemoveMaterialResource(view.material);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
        // advances by hand only where the entry stays.
        entry = materials.erase(entry);
    }
}

// Adds to the given set without clearing it, which lets CollectMaterialUsers gather over several
// references. A node that uses two of them still appears once.
void QuorvelSceneViewContent::GetMaterialUsers(const MaterialReference& reference,
                                               std::set<ObjectAccessor>& users) const {
    const auto found = materials.find(reference);
    if (found != materials.end()) users.insert(found->second.users.begin(), found->second.users.end());
}

void QuorvelSceneViewContent::CollectMaterialUsers(const std::vector<MaterialReference>& references,
                                                   std::set<ObjectAccessor>& users) const {
    for (const MaterialReference& reference : references) GetMaterialUsers(reference, users);
}

// Removes the material however many users it still has. If a shadow connector follows it, that
// connector is detached first, while the shadow's own OGRE material remains.
void QuorvelSceneViewContent::RemoveMaterial(const MaterialReference& reference) {
    if (casterReference == reference) {
        casterReference = MaterialReference();
        casterConnector.SetMaxMaterial(nullptr);
    }
    if (receiverReference == reference) {
        receiverReference = MaterialReference();
        receiverConnector.SetMaxMaterial(nullptr);
    }
    const auto found = materials.find(reference);
    if (found == materials.end()) return;
    DisconnectConnector(found->second.connector);
    RemoveMaterialResource(found->second.material);
    materials.erase(found);
}

void QuorvelSceneViewContent::CreateShadowMaterials() {
    const auto create = [](Ogre::MaterialPtr& material, QuorvelMaterialConnector& connector,
                           MaterialReference& reference, const char* name) {
        // The shadow materials have fixed names, so one that is still held is left alone and not
        // created a second time.
        if (material) return;
        material = CreateViewOgreMaterial(name);
        connector.scale = 1.0f;
        connector.ogreMaterial = material.get();
        // Both start without a host material, and the empty reference below records that.
        connector.SetMaxMaterial(nullptr);
        connector.Update(true);
        reference = MaterialReference();
    };
    create(casterMaterial, casterConnector, casterReference, SceneViewShadowCasterMaterialName);
    create(receiverMaterial, receiverConnector, receiverReference, SceneViewShadowReceiverMaterialName);
}

// Forgets the scene settings, the cameras and the shadow materials. The stored objects and the
// shared materials are not touched.
void QuorvelSceneViewContent::ClearEnvironment() {
    sceneSettings = QuorvelSceneSettingsAccessor();
    {
        std::lock_guard<std::recursive_mutex> guard(cameraLock);
        cameras.clear();
    }
    // Each connector loses its OGRE pointer before the material it points to is released.
    DisconnectConnector(casterConnector);
    casterConnector.SetMaxMaterial(nullptr);
    casterMaterial.reset();
    DisconnectConnector(receiverConnector);
    receiverConnector.SetMaxMaterial(nullptr);
    receiverMaterial.reset();
    casterReference = receiverReference = MaterialReference();
    environmentLoaded = false;
}

// Only drops the references held here, without asking OGRE's managers to remove each resource by
// name as RemoveObject does. The selection stays as it is.
void QuorvelSceneViewContent::ReleaseOgreResources() {
    // A resource pointer released after the root has gone would crash OGRE: every one goes now.
    objects.clear();
    missing.clear();
    for (auto& entry : materials) {
        DisconnectConnector(entry.second.connector);
        entry.second.material.reset();
    }
    materials.clear();
    ClearEnvironment();
}

// --- cameras

void QuorvelSceneViewContent::AddCamera(ObjectAccessor node) {
    std::lock_guard<std::recursive_mutex> guard(cameraLock);
    // Adding a camera twice keeps a single entry.
    if (std::find(cameras.begin(), cameras.end(), node) == cameras.end()) cameras.push_back(node);
}

// Hands out a copy, so the caller can walk it without the lock. The order is by node address:
// stable while the nodes live, but unrelated to their names.
void QuorvelSceneViewContent::GetCameras(std::vector<ObjectAccessor>& out) {
    std::lock_guard<std::recursive_mutex> guard(cameraLock);
    out = cameras;
    std::sort(out.begin(), out.end(), [](const ObjectAccessor& a, const ObjectAccessor& b) { return a.node < b.node; });
}

// --- selection

void QuorvelSceneViewContent::ReadSelection() {
    // Both locks are held here, the content's own first and the host's second. Code that took them
    // the other way round could deadlock with this.
    std::lock_guard<std::recursive_mutex> guard(selectionLock);
    wxCriticalSectionLocker hostLock(ObjectAccessor::SelectionLock());
    selected.clear();
    std::vector<ObjectAccessor> nodes;
    ObjectAccessor::GetSelectedObjects(nodes);
    selected.insert(nodes.begin(), nodes.end());
}

namespace {

void SelectInHost(const std::vector<ObjectAccessor>& nodes) {
    wxCriticalSectionLocker hostLock(ObjectAccessor::SelectionLock());
    ObjectAccessor::SelectObjects(nodes);
}

}  // namespace

// Either list may be null. Removal comes after adding, so a node in both lists ends up deselected.
// The host is given the whole resulting selection, not just the difference, and only after
// selectionLock is released.
void QuorvelSceneViewContent::ChangeSelection(const std::vector<ObjectAccessor>* add,
                                              const std::vector<ObjectAccessor>* remove) {
    std::vector<ObjectAccessor> copy;
    {
        std::lock_guard<std::recursive_mutex> guard(selectionLock);
        if (add) selected.insert(add->begin(), add->end());
        if (remove)
            for (const ObjectAccessor& node : *remove) selected.erase(node);
        copy.assign(selected.begin(), selected.end());
    }
    SelectInHost(copy);
}

// With keepMaxSelection only the content's own set changes; RemoveObject uses this for a node it
// was notified about.
void QuorvelSceneViewContent::Deselect(ObjectAccessor node, bool keepMaxSelection) {
    std::vector<ObjectAccessor> copy;
    {
        std::lock_guard<std::recursive_mutex> guard(selectionLock);
        selected.erase(node);
        copy.assign(selected.begin(), selected.end());
    }
    if (!keepMaxSelection) SelectInHost(copy);
}

// Duplicates in the list collapse, because the host receives what the set holds and not the list
// itself.
void QuorvelSceneViewContent::SetSelection(const std::vector<ObjectAccessor>& nodes) {
    std::vector<ObjectAccessor> copy;
    {
        std::lock_guard<std::recursive_mutex> guard(selectionLock);
        selected.clear();
        selected.insert(nodes.begin(), nodes.end());
        copy.assign(selected.begin(), selected.end());
    }
    SelectInHost(copy);
}

void QuorvelSceneViewContent::ClearSelection() {
    {
        std::lock_guard<std::recursive_mutex> guard(selectionLock);
        selected.clear();
    }
    // The host is told even when the set was already empty, since its own selection may differ.
    SelectInHost({});
}

bool QuorvelSceneViewContent::IsSelected(ObjectAccessor node) {
    std::lock_guard<std::recursive_mutex> guard(selectionLock);
    return selected.count(node) != 0;
}

bool QuorvelSceneViewContent::SelectionCastsShadows() {
    std::lock_guard<std::recursive_mutex> guard(selectionLock);
    // all_of is true for an empty range, so without this test an empty selection would count as
    // casting shadows. A null node, or one node of three that casts none, also makes the answer
    // false.
    if (selected.empty()) return false;
    return std::all_of(selected.begin(), selected.end(),
                       [](const ObjectAccessor& node) { return node.node && node.node->CastShadows(); });
}

// Changes the selected host nodes themselves and leaves the selection as it is. The lock is held
// throughout, so the set can't change during the loop.
void QuorvelSceneViewContent::SetSelectionCastShadows(bool castShadows) {
    std::lock_guard<std::recursive_mutex> guard(selectionLock);
    for (const ObjectAccessor& node : selected)
        if (node.node) node.node->SetCastShadows(castShadows);
}

}  // namespace Quorvel
