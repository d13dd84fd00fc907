/*
 * Builds the OGRE objects that one view shows for the nodes of its content, and takes them down
 * again. CreateObject chooses the way by object type, and the result is kept as a SceneViewObject
 * in objects_, keyed by node, which DestroyObject later reads to free what was made. Skies work
 * differently: the scene manager shows one box, one dome and one plane at a time, so other skies
 * of a kind wait in objects_ with a null skyNode until they are activated. Sky materials are kept
 * in skyMaterials_, whose connectors pass on later material edits.
 */
#include "views/QuorvelSceneView.h"

#include <OgreBillboard.h>
#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreLight.h>
#include <OgreMaterialManager.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSkeletonInstance.h>

#include "export/ObjectTypes.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelMaterialMessage.h"

namespace Quorvel {

namespace {

using ContentObject = QuorvelSceneViewContent::ContentObject;

// A Z-up scene turns its skies a quarter about X, as its camera.
const Ogre::Quaternion ZUpSkyOrientation(0.707107f, 0.707107f, 0.0f, 0.0f);

// A sky's segment count that the export leaves unwritten (0: the node is no sphere or plane) is
// OGRE's default, as our scene loader reads the scene; OGRE itself would divide by it and abort.
int SkySegments(int count, int unwritten) { return count > 0 ? count : unwritten; }

// Only the node and name are filled in. The pointers set later by the Create methods also tell
// DestroyObject what there is to free, so a member left at its default means nothing to clean up.
SceneViewObject NewRecord(const ContentObject& object) {
    SceneViewObject record;
    record.node = object.node;
    record.name = object.name;
    return record;
}

// Gives the object its query flags for picking and hangs it from the record's node.
void Attach(SceneViewObject& record, Ogre::MovableObject* movable, unsigned queryFlags) {
    // The record's sceneNode must already be set, which is why callers run CreateSceneNode before
    // they attach anything.
    movable->setQueryFlags(queryFlags);
    record.sceneNode->attachObject(movable);
}

}  // namespace

// Does nothing without a render target or a type, and in a view limited to the selection it passes
// over nodes that are not in shownObjects_. A type that matches none of the branches leaves no
// record, so DestroyObject later treats its node like an unknown one.
void QuorvelSceneView::CreateObject(const ContentObject& object) {
    if (!renderTarget_ || !object.type) return;
    if (selectedOnly_ && !shownObjects_.count(object.node)) return;
    const DetectableObjectType* type = object.type;
    const DetectableObjectTypeDescriptor& descriptor = type->GetDescriptor();
    if (type == &MeshObjectType::GetInstance() || type == &SubmeshObjectType::GetInstance()) {
        CreateEntity(object);
    } else if (descriptor.IsCamera()) {
        CreateCamera(object);
    } else if (descriptor.IsLight()) {
        CreateLight(object);
    } else if (descriptor.IsSky()) {
        CreateSky(object);
    } else if (type == &ParticleSystemFileObjectType::GetInstance()) {
        CreateParticleSystem(object);
    } else if (type == &BillboardSetObjectType::GetInstance()) {
        CreateBillboardSet(object);
    } else if (type == &PlaneObjectType::GetInstance()) {
        CreatePlane(object);
    }
}

// The nodes hang directly below the root whatever the parents in the scene are, so a transform set
// on one does not carry over to another. DestroyObject removes the node by this same name, so
// record.name must not change in between.
Ogre::SceneNode* QuorvelSceneView::CreateSceneNode(const SceneViewObject& record) {
    return sceneManager_->getRootSceneNode()->createChildSceneNode(record.name);
}

void QuorvelSceneView::CreateEntity(const ContentObject& object) {
    SceneViewObject record = NewRecord(object);
    record.sceneNode = CreateSceneNode(record);
    // The object's name serves both as the entity's name and as the name of the mesh to load, so a
    // mesh must be available under it by now.
    record.entity = sceneManager_->createEntity(object.name, object.name, Ogre::RGN_AUTODETECT);
    Attach(record, record.entity, QUERY_ENTITY);
    if (Ogre::SkeletonInstance* skeleton = record.entity->getSkeleton()) {
        for (const auto& bone : object.bones) {
            // A bone index from the content may lie beyond the loaded skeleton: with 3 bones, 0 to
            // 2 are taken and 3 is passed over, since getBone needs an existing index.
            if (bone.second.index >= skeleton->getNumBones()) continue;
            Ogre::Bone* ogreBone = skeleton->getBone(bone.second.index);
            // Manual control keeps OGRE's animation from resetting the bone, so a transform set
            // from outside stays. The pointer belongs to the entity's skeleton and is valid only
            // as long as that entity lives.
            ogreBone->setManuallyControlled(true);
            record.bones[bone.first] = ogreBone;
        }
    }
    // Meshes without morphs have no such state, and asking for a missing one throws, hence the
    // test first. Once enabled, the state takes part in the entity's animation.
    if (record.entity->hasAnimationState(SceneViewMorphAnimationName)) {
        record.entity->getAnimationState(SceneViewMorphAnimationName)->setEnabled(true);
    }
    objects_[object.node] = record;
}

void QuorvelSceneView::CreateCamera(const ContentObject& object) {
    SceneViewObject record = NewRecord(object);
    record.sceneNode = CreateSceneNode(record);
    record.camera = sceneManager_->createCamera(object.name);
    Attach(record, record.camera, QUERY_CAMERA);
    objects_[object.node] = record;
}

void QuorvelSceneView::CreateLight(const ContentObject& object) {
    SceneViewObject record = NewRecord(object);
    record.sceneNode = CreateSceneNode(record);
    record.light = sceneManager_->createLight(object.name);
    Attach(record, record.light, QUERY_LIGHT);
    objects_[object.node] = record;
}

void QuorvelSceneView::CreatePlane(const ContentObject& object) {
    SceneViewObject record = NewRecord(object);
    record.sceneNode = CreateSceneNode(record);
    record.entity = sceneManager_->createEntity(object.name, object.name, Ogre::RGN_AUTODETECT);
    // Without a material name the entity keeps the material that its mesh brings along.
    if (!object.materialName.empty()) record.entity->setMaterialName(object.materialName, Ogre::RGN_AUTODETECT);
    Attach(record, record.entity, QUERY_ENTITY);
    objects_[object.node] = record;
}

// Builds the set step by step inside a try block, so a value or material that OGRE rejects ends
// the setup but still leaves a record. That record is needed either way, because DestroyObject
// finds the scene node through it.
void QuorvelSceneView::CreateBillboardSet(const ContentObject& object) {
    SceneViewObject record = NewRecord(object);
    record.sceneNode = CreateSceneNode(record);
    try {
        Ogre::BillboardSet* set = sceneManager_->createBillboardSet(object.name, 20);
        // Stored before the calls that may throw, so that a half-configured set is still attached
        // below and destroyed with the record.
        record.billboardSet = set;
        if (!object.materialName.empty()) set->setMaterialName(object.materialName, Ogre::RGN_AUTODETECT);
        const SceneViewBillboardSetValues& values = object.billboardSet;
        set->setDefaultWidth(values.defaultWidth);
        set->setDefaultHeight(values.defaultHeight);
        set->setBillboardType(static_cast<Ogre::BillboardType>(values.billboardType));
        set->setBillboardOrigin(static_cast<Ogre::BillboardOrigin>(values.billboardOrigin));
        set->setBillboardRotationType(static_cast<Ogre::BillboardRotationType>(values.billboardRotationType));
        set->setCommonDirection(values.commonDirection);
        set->setCommonUpVector(values.commonUpVector);
        // The clamp comes before the cast because a negative int would turn into a huge size_t: -1
        // becomes 0 here instead of the largest possible pool. Pool size and auto-extension must
        // both be set before the loop below creates billboards.
        set->setPoolSize(static_cast<size_t>(std::max(0, values.poolSize)));
        set->setAutoextend(values.autoExtendPool);
        set->setCullIndividually(values.cullIndividually);
        set->setSortingEnabled(values.sortBillboards);
        set->setUseAccurateFacing(values.accurateFacing);
        for (const SceneViewBillboardInfo& info : object.billboards) {
            Ogre::Billboard* billboard = set->createBillboard(info.position, Ogre::ColourValue::White);
            // OGRE returns null when the pool is full and may not grow. With room for 20 and
            // auto-extension off, a 21st billboard is dropped and the first 20 stay.
            if (!billboard) continue;
            billboard->setDimensions(info.width, info.height);
            billboard->setColour(info.colour);
            billboard->setRotation(Ogre::Radian(info.rotation));
        }
    } catch (const Ogre::Exception&) {
        // The set stays as far as it came; the node is shown without what failed.
    }
    if (record.billboardSet) Attach(record, record.billboardSet, QUERY_BILLBOARD_SET);
    objects_[object.node] = record;
}

// particleSystem stays null when creation throws, and the attach step is then skipped. The record
// is stored all the same so that the scene node can be removed later.
void QuorvelSceneView::CreateParticleSystem(const ContentObject& object) {
    SceneViewObject record = NewRecord(object);
    record.sceneNode = CreateSceneNode(record);
    try {
        record.particleSystem = sceneManager_->createParticleSystem(object.name, object.fileName.utf8_string());
    } catch (const Ogre::Exception&) {
        // A template OGRE does not know: the node stays without a system, and picking never finds it.
    }
    if (record.particleSystem) Attach(record, record.particleSystem, QUERY_PARTICLE_SYSTEM);
    objects_[object.node] = record;
}

// Makes this sky the shown one of its kind, displacing the current one, and returns whether that
// worked. It serves new skies as well as waiting ones: ActivatePendingSky calls it for a node that
// already has a record, and then the existing sky material is used again.
bool QuorvelSceneView::CreateSky(const ContentObject& object) {
    auto found = objects_.find(object.node);
    const bool newRecord = found == objects_.end();
    SceneViewObject record = newRecord ? NewRecord(object) : found->second;
    const DetectableObjectType* type = object.type;
    // A sky type that is neither box nor dome is handled as a plane, here and in the default
    // branches of SetSky and DisableSky.
    const int kind = type == &SkyBoxObjectType::GetInstance()    ? SKY_BOX
                     : type == &SkyDomeObjectType::GetInstance() ? SKY_DOME
                                                                 : SKY_PLANE;
    // Has to run before the new sky is set, so that at most one record per kind holds a skyNode.
    // The displaced record keeps its skyKind and thereby joins the waiting ones.
    DeactivateSky(kind);
    record.skyKind = kind;
    // The record is a copy taken before DeactivateSky cleared the stored one, so it may still
    // carry the old pointer. If setting the sky fails, it must be null for the record to count as
    // waiting.
    record.skyNode = nullptr;
    const Ogre::Quaternion orientation =
        content_.exportSettings.upAxisConversion.upAxis == UP_AXIS_Z ? ZUpSkyOrientation : Ogre::Quaternion::IDENTITY;
    // The kind is the index, so the order of the names must match the values of SKY_BOX, SKY_DOME
    // and SKY_PLANE.
    static const char* const KindNames[] = {"", "SkyBox", "SkyDome", "SkyPlane"};
    try {
        const std::string material = CreateSkyMaterial(object, KindNames[kind], newRecord);
        SetSky(kind, object, material, orientation);
        record.skyNode = kind == SKY_BOX    ? sceneManager_->getSkyBoxNode()
                         : kind == SKY_DOME ? sceneManager_->getSkyDomeNode()
                                            : sceneManager_->getSkyPlaneNode();
    } catch (const Ogre::Exception&) {
        // The record waits with the others of its kind; another one may take its place, never itself
        // again at once, as it would only fail again.
        objects_[object.node] = record;
        // The failed record is already stored with a null skyNode, so it would match the search
        // itself; passing its node as the one to skip prevents that.
        ActivatePendingSky(kind, object.node);
        return false;
    }
    objects_[object.node] = record;
    // Replaces the orientation of the node that OGRE made for the sky, so this must come after
    // SetSky. The stored record holds the same pointer and needs no second update.
    if (record.skyNode) record.skyNode->setOrientation(object.sky.rotation);
    return true;
}

// Returns the name of the sky's own material, creating it for a new record. The name joins view,
// kind and object: a view \"View1\" with a sky box \"Sky\" gives \"View1SkyBoxSky\", which keeps
// equal sky names in differently named views apart.
std::string QuorvelSceneView::CreateSkyMaterial(const ContentObject& object, const char* kindName, bool newRecord) {
    const std::string name = name_ + kindName + object.name;
    // A known record already has its material and its connector. Going on would add a second
    // connector for the same material to the entry.
    if (!newRecord) return name;
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    Ogre::MaterialPtr material = materials.getByName(name, SceneViewResourceGroup);
    if (!material) material = materials.create(name, SceneViewResourceGroup);
    auto connector = std::make_unique<QuorvelMaterialConnector>();
    // This is a plain pointer and holds no reference. The material manager keeps the material
    // alive, so the connector must not be used once ReleaseSkyMaterials has removed it there.
    connector->ogreMaterial = material.get();
    connector->materialReference.parent = object.materialReference.parent;
    connector->materialReference.material = object.materialReference.material;
    connector->scale = content_.exportSettings.scaleFactor;
    QuorvelMaterial* plugin = AsQuorvelMaterial(object.materialReference.material);
    connector->SetMaxMaterial(plugin);
    connector->Update(true);
    // Another kind of material follows no live edits: the sky shows it as the content converted it,
    // as the export does.
    if (!plugin) {
        // Runs after Update so that the copied details replace what the connector wrote. The
        // material keeps its own name, and SetSky can still find it.
        if (Ogre::MaterialPtr converted = materials.getByName(object.materialName, SceneViewResourceGroup))
            converted->copyDetailsTo(material);
    }
    // The key is the material reference, not the sky. Two skies with the same reference share one
    // entry holding two connectors and two users, so one message reaches both of their materials.
    SkyMaterial& entry = skyMaterials_[object.materialReference];
    entry.reference = object.materialReference;
    entry.connectors.push_back(std::move(connector));
    entry.users.insert(object.node);
    return name;
}

// Passes the content's values to the scene manager and may throw, which CreateSky handles. The
// orientation is used for box and dome only, since a sky plane gets its direction from sky.plane.
void QuorvelSceneView::SetSky(int skyKind, const ContentObject& object, const std::string& material,
                              const Ogre::Quaternion& orientation) {
    const SceneViewSkyValues& sky = object.sky;
    switch (skyKind) {
    case SKY_BOX:
        sceneManager_->setSkyBox(sky.enabled, material, sky.distance, sky.drawFirst, orientation, SceneViewResourceGroup);
        break;
    case SKY_DOME:
        // An unwritten segment count of 0 becomes 16, while 24 stays 24. The -1 tells OGRE to keep
        // all rows of the dome.
        sceneManager_->setSkyDome(sky.enabled, material, sky.curvature, sky.tiling, sky.distance, sky.drawFirst,
                                  orientation, SkySegments(sky.xSegments, 16), SkySegments(sky.ySegments, 16), -1,
                                  SceneViewResourceGroup);
        break;
    default:
        sceneManager_->setSkyPlane(sky.enabled, sky.plane, material, sky.scale, sky.tiling, sky.drawFirst, sky.bow,
                                   SkySegments(sky.xSegments, 1), SkySegments(sky.ySegments, 1), SceneViewResourceGroup);
        break;
    }
}

// The leading false is what switches the sky off. The other arguments merely complete the call,
// because OGRE builds no sky geometry from them when it is disabled.
void QuorvelSceneView::DisableSky(int skyKind) {
    switch (skyKind) {
    case SKY_BOX: sceneManager_->setSkyBox(false, "", 5000, true, Ogre::Quaternion::IDENTITY, Ogre::RGN_DEFAULT); break;
    case SKY_DOME:
        sceneManager_->setSkyDome(false, "", 10, 8, 4000, true, Ogre::Quaternion::IDENTITY, 16, 16, -1, Ogre::RGN_DEFAULT);
        break;
    default:
        sceneManager_->setSkyPlane(false, Ogre::Plane(Ogre::Vector3::ZERO, 0), "", 1000, 10, true, 0, 1, 1,
                                   Ogre::RGN_DEFAULT);
        break;
    }
}

void QuorvelSceneView::DeactivateSky(int skyKind) {
    for (auto& entry : objects_) {
        SceneViewObject& record = entry.second;
        if (record.skyKind == skyKind && record.skyNode) {
            record.skyNode = nullptr;
            // Stopping at the first match relies on CreateSky keeping at most one shown record per
            // kind.
            break;
        }
    }
    DisableSky(skyKind);
}

// Shows one waiting sky of the kind, if the content still has its object. The values come from the
// content rather than the record, so changes made while the sky was waiting take effect.
void QuorvelSceneView::ActivatePendingSky(int skyKind, const ObjectAccessor& skip) {
    for (const auto& entry : objects_) {
        const SceneViewObject& record = entry.second;
        if (record.skyKind != skyKind || record.skyNode || record.node == skip) continue;
        auto object = content_.objects.find(record.node);
        if (object != content_.objects.end()) CreateSky(object->second);
        return;
    }
}

// Frees what the Create methods made for the node and lets a waiting sky take over if a shown one
// goes. Without a notification the node stays in shownObjects_, so a later CreateObject still lets
// it into a view limited to the selection.
void QuorvelSceneView::DestroyObject(const ObjectAccessor& node, bool notified) {
    if (!renderTarget_) return;
    {
        // Comparison and unlocking share one lock, so another thread that takes cameraLock_ cannot
        // change the locked camera in between.
        std::lock_guard<std::recursive_mutex> lock(cameraLock_);
        if (lockedCamera_ == node) UnlockCamera();
    }
    if (selectedOnly_ && notified) shownObjects_.erase(node);
    auto found = objects_.find(node);
    if (found == objects_.end()) {
        // A node without a record may be a bone of some entity. Dropping it from the bone maps
        // ends its use there, while the OGRE bone itself stays with its skeleton.
        for (auto& entry : objects_) entry.second.bones.erase(node);
        return;
    }
    const SceneViewObject& record = found->second;
    if (record.camera) sceneManager_->destroyCamera(record.camera);
    if (record.light) sceneManager_->destroyLight(record.light);
    if (record.entity) sceneManager_->destroyEntity(record.entity);
    if (record.particleSystem) sceneManager_->destroyParticleSystem(record.particleSystem);
    if (record.billboardSet) sceneManager_->destroyBillboardSet(record.billboardSet);
    // Sky records have no sceneNode of their own; their skyNode belongs to the scene manager and
    // must not be destroyed here.
    if (record.sceneNode) sceneManager_->destroySceneNode(record.name);
    int pendingKind = SKY_NONE;
    if (record.skyKind != SKY_NONE) {
        // Only the shown sky switches its kind off. With box A shown and box B waiting, removing B
        // leaves A as it is, while removing A disables the box and lets B follow.
        if (record.skyNode) {
            DisableSky(record.skyKind);
            pendingKind = record.skyKind;
        }
        // Comes after DisableSky, so a shown sky is switched off before its material leaves the
        // manager.
        ReleaseSkyMaterials(node);
    }
    // Ends the life of the record reference, which is why the kind was copied to pendingKind.
    // Erasing before the activation keeps the search and DeactivateSky from meeting the removed
    // sky.
    objects_.erase(found);
    if (pendingKind != SKY_NONE) ActivatePendingSky(pendingKind);
}

// Takes the node out of the users of the sky materials and frees entries left without any. If two
// skies share an entry, removing the first keeps both materials, and removing the second frees
// both.
void QuorvelSceneView::ReleaseSkyMaterials(const ObjectAccessor& node) {
    for (auto entry = skyMaterials_.begin(); entry != skyMaterials_.end();) {
        entry->second.users.erase(node);
        if (!entry->second.users.empty()) {
            ++entry;
            continue;
        }
        for (const auto& connector : entry->second.connectors) {
            // The handle is read through the connector's plain pointer, so this must happen before
            // the entry and its connectors are erased.
            if (connector->ogreMaterial) Ogre::MaterialManager::getSingleton().remove(connector->ogreMaterial->getHandle());
        }
        entry = skyMaterials_.erase(entry);
    }
}

void QuorvelSceneView::OnMaterialMessage(const QuorvelMaterialMessage& message) {
    for (auto& entry : skyMaterials_) {
        // The null test matters: a material of another kind yields null from AsQuorvelMaterial and
        // would otherwise equal a message without a material. Entries whose reference has a parent
        // do not follow messages here.
        if (entry.first.parent || !message.material || AsQuorvelMaterial(entry.first.material) != message.material) continue;
        // Mode 1: only the connected material follows, as every live view's material does.
        for (const auto& connector : entry.second.connectors) connector->OnMaterialMessage(message, 1);
    }
}

}  // namespace Quorvel
