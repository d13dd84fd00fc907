/*
 * Turns the parsed records of a model into live OGRE objects in one scene. CreateMovableObject
 * picks the creator for the record's type; the creator makes the object, copies the record's
 * settings onto it and hands it to PlaceObject, which attaches it and reports its extra data. The
 * type's own notice to the callback comes last, so a handler sees a configured object that is
 * already attached. CreateEntity calls back into CreateMovableObject for objects hung on bones.
 * Records are only read, and a null callback turns off the notices alone.
 */
#include <SceneLoader/QuorvelModel.h>

#include <SceneLoader/QuorvelModelInstanceCallback.h>
#include <SceneLoader/QuorvelUtilities.h>

#include "PlaneMesh.h"

#include <OgreBillboard.h>
#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMeshManager.h>
#include <OgreParticleSystem.h>
#include <OgreSceneManager.h>
#include <OgreSkeletonInstance.h>
#include <OgreSubEntity.h>
#include <OgreTagPoint.h>

#include <algorithm>

namespace Quorvel {
namespace {

// Lets OGRE find a resource's group from its name; used for materials, and for meshes that are
// already registered when their entity is created.
const Ogre::String& AutodetectGroup()
{
    return Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME;
}

// The settings every created object takes from its record; zero flags leave OGRE's.
void ApplyCommonSettings(Ogre::MovableObject* object, const Types::ObjectParameters& record)
{
    if (record.queryFlags != 0)
        object->setQueryFlags(record.queryFlags);
    if (record.visibilityFlags != 0)
        object->setVisibilityFlags(record.visibilityFlags);
    // Only the two explicit values act; any other visibility leaves the object as OGRE created it.
    if (record.visibility == Types::OBJECT_VISIBLE)
        object->setVisible(true);
    else if (record.visibility == Types::OBJECT_HIDDEN)
        object->setVisible(false);
}

// Kept apart from the common settings because lights and cameras are created without these. A
// rendering distance of 0 means no limit in OGRE.
void ApplyRenderingSettings(Ogre::MovableObject* object, const Types::ObjectParameters& record)
{
    object->setRenderQueueGroup(record.renderQueue);
    object->setRenderingDistance(record.renderingDistance);
}

// A group named in the record wins; an empty one falls back to the group chosen for the whole
// instance.
const Ogre::String& GroupOrDefault(const Ogre::String& group, const Ogre::String& defaultGroup)
{
    return group.empty() ? defaultGroup : group;
}

}  // namespace

// Builds one object and, for an entity, everything attached to its bones. The static_casts are
// unchecked, so record.objectType must name the record's real class. A type without a case creates
// nothing and reports nothing.
void QuorvelModel::CreateMovableObject(const InstanceContext& context, const Types::ObjectParameters& record,
                                       const Types::AttachmentTarget& target) const
{
    // The prefix keeps instances of one model apart, since OGRE rejects a second object of the
    // same type and name in a scene manager. With prefix "a/" a record named "lamp" becomes
    // "a/lamp".
    const Ogre::String name = context.namePrefix + record.name;
    // Each instance gets its own copy, because PlaceObject writes the object's pointer into it;
    // sharing the record's data would let a second instance overwrite the first. A record without
    // extra data gets a fresh one, so PlaceObject can dereference the pointer without a check.
    Types::ObjectExtraDataPtr extraData(record.extraData ? new Types::ObjectExtraData(*record.extraData)
                                                         : new Types::ObjectExtraData);
    switch (record.objectType)
    {
    case Types::OBJECT_TYPE_ENTITY:
        CreateEntity(context, name, static_cast<const Types::EntityParameters&>(record), target, extraData);
        break;
    case Types::OBJECT_TYPE_LIGHT:
        CreateLight(context, name, static_cast<const Types::LightParameters&>(record), target, extraData);
        break;
    case Types::OBJECT_TYPE_CAMERA:
        CreateCamera(context, name, static_cast<const Types::CameraParameters&>(record), target, extraData);
        break;
    case Types::OBJECT_TYPE_PARTICLE_SYSTEM:
        CreateParticleSystem(context, name, static_cast<const Types::ParticleSystemParameters&>(record), target,
                             extraData);
        break;
    case Types::OBJECT_TYPE_BILLBOARD_SET:
        CreateBillboardSet(context, name, static_cast<const Types::BillboardSetParameters&>(record), target,
                           extraData);
        break;
    case Types::OBJECT_TYPE_PLANE:
        CreatePlane(context, name, static_cast<const Types::PlaneParameters&>(record), target, extraData);
        break;
    default:
        break;
    }
}

void QuorvelModel::PlaceObject(const InstanceContext& context, Ogre::MovableObject* object,
                               const Types::AttachmentTarget& target, Types::ObjectExtraDataPtr extraData) const
{
    // Has to be set before the report below, since HandleObjectExtraData skips data that names
    // neither an object nor a node.
    extraData->object = object;
    target.Attach(object);
    HandleObjectExtraData(context.callback, extraData);
}

// Reports extra data once it is bound to an object or a node; unbound data or a null callback ends
// here silently.
void QuorvelModel::HandleObjectExtraData(QuorvelModelInstanceCallback* callback, Types::ObjectExtraDataPtr extraData)
{
    if (callback != nullptr && (extraData->object != nullptr || extraData->node != nullptr))
        callback->HandleObjectExtraData(extraData);
}

// A model's light or camera keeps its own position and direction within the node it hangs on; OGRE
// 1.12 still honours that older per-object transform.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

void QuorvelModel::CreateLight(const InstanceContext& context, const Ogre::String& name,
                               const Types::LightParameters& record, const Types::AttachmentTarget& target,
                               Types::ObjectExtraDataPtr extraData) const
{
    Ogre::Light* light = context.sceneManager->createLight(name);
    ApplyCommonSettings(light, record);
    light->setType(record.lightType);
    light->setCastShadows(record.castShadows);
    light->setPowerScale(record.power);
    light->setDiffuseColour(record.diffuseColour);
    light->setSpecularColour(record.specularColour);
    // OGRE uses the three spotlight values only for spotlights, so they can be set whatever the
    // light type is.
    light->setSpotlightInnerAngle(record.spotlightInnerAngle);
    light->setSpotlightOuterAngle(record.spotlightOuterAngle);
    light->setSpotlightFalloff(record.spotlightFalloff);
    light->setAttenuation(record.attenuationRange, record.attenuationConstant, record.attenuationLinear,
                          record.attenuationQuadric);
    light->setPosition(record.position);
    light->setDirection(record.direction);
    // Attached only now that type, colours and transform are set, so the extra-data handler sees
    // the finished light; CreatedLight follows as the second notice.
    PlaceObject(context, light, target, extraData);
    if (context.callback != nullptr)
        context.callback->CreatedLight(this, light);
}

void QuorvelModel::CreateCamera(const InstanceContext& context, const Ogre::String& name,
                                const Types::CameraParameters& record, const Types::AttachmentTarget& target,
                                Types::ObjectExtraDataPtr extraData) const
{
    Ogre::Camera* camera = context.sceneManager->createCamera(name);
    ApplyCommonSettings(camera, record);
    camera->setFOVy(record.fovY);
    camera->setAspectRatio(record.aspectRatio);
    camera->setProjectionType(record.projectionType);
    // Must follow setAspectRatio: OGRE derives a new aspect ratio from the window, so an
    // orthographic camera of 100 by 50 ends with a ratio of 2 whatever the record says. Other
    // cameras skip this and keep the record's ratio.
    if (record.projectionType == Ogre::PT_ORTHOGRAPHIC)
        camera->setOrthoWindow(record.orthoWidth, record.orthoHeight);
    camera->setNearClipDistance(record.nearClipDistance);
    camera->setFarClipDistance(record.farClipDistance);
    camera->setPosition(record.position);
    camera->setOrientation(record.orientation);
    // Last, so that the direction decides where the camera faces.
    camera->setDirection(record.direction);
    PlaceObject(context, camera, target, extraData);
    if (context.callback != nullptr)
        context.callback->CreatedCamera(this, camera);
}

#pragma GCC diagnostic pop

void QuorvelModel::CreateParticleSystem(const InstanceContext& context, const Ogre::String& name,
                                        const Types::ParticleSystemParameters& record,
                                        const Types::AttachmentTarget& target,
                                        Types::ObjectExtraDataPtr extraData) const
{
    // OGRE takes record.file as the name of a particle template to look up, not as a path to open.
    Ogre::ParticleSystem* particleSystem = context.sceneManager->createParticleSystem(name, record.file);
    ApplyCommonSettings(particleSystem, record);
    ApplyRenderingSettings(particleSystem, record);
    PlaceObject(context, particleSystem, target, extraData);
    if (context.callback != nullptr)
        context.callback->CreatedParticleSystem(this, particleSystem);
}

void QuorvelModel::CreateBillboardSet(const InstanceContext& context, const Ogre::String& name,
                                      const Types::BillboardSetParameters& record,
                                      const Types::AttachmentTarget& target,
                                      Types::ObjectExtraDataPtr extraData) const
{
    // The 20 is the initial pool size; it stands unless the record gives a nonzero one below.
    Ogre::BillboardSet* set = context.sceneManager->createBillboardSet(name, 20);
    ApplyCommonSettings(set, record);
    ApplyRenderingSettings(set, record);
    QuorvelUtilities::SetCustomParameters(set, record.customParameters);
    // An empty name keeps the material that OGRE gave the set at creation.
    if (!record.material.empty())
        set->setMaterialName(record.material, AutodetectGroup());
    set->setDefaultWidth(record.defaultWidth);
    set->setDefaultHeight(record.defaultHeight);
    set->setBillboardType(record.billboardType);
    set->setBillboardOrigin(record.billboardOrigin);
    set->setBillboardRotationType(record.billboardRotationType);
    set->setCommonDirection(record.commonDirection);
    set->setCommonUpVector(record.commonUpVector);
    if (record.poolSize != 0)
        set->setPoolSize(record.poolSize);
    set->setAutoextend(record.autoExtendPool);
    set->setCullIndividually(record.cullIndividual);
    set->setSortingEnabled(record.sort);
    set->setUseAccurateFacing(record.accurateFacing);
    for (const Types::Billboard& parameters : record.billboards)
    {
        Ogre::Billboard* billboard = set->createBillboard(parameters.position, parameters.colour);
        // Comparisons written as "not equal" so that a value that is not a number counts as set.
        if (parameters.rotation.valueRadians() != 0)
            billboard->setRotation(parameters.rotation);
        // Both sizes have to be nonzero to override the set's defaults: a billboard of width 5 and
        // height 0 is drawn at the default width and height set above.
        if (parameters.width != 0 && parameters.height != 0)
            billboard->setDimensions(parameters.width, parameters.height);
        const Ogre::FloatRect& rectangle = parameters.texCoordRectangle;
        // A rectangle without width or height counts as not given: left 0.25 with right 0.25
        // leaves the billboard's texture coordinates as they were.
        if (rectangle.right - rectangle.left != 0 && rectangle.bottom - rectangle.top != 0)
            billboard->setTexcoordRect(rectangle);
    }
    PlaceObject(context, set, target, extraData);
    if (context.callback != nullptr)
        context.callback->CreatedBillboardSet(this, set);
}

void QuorvelModel::CreatePlane(const InstanceContext& context, const Ogre::String& name,
                               const Types::PlaneParameters& record, const Types::AttachmentTarget& target,
                               Types::ObjectExtraDataPtr extraData) const
{
    // A rejected plane ends here before a mesh or an entity is made, so neither its extra data nor
    // CreatedPlane is reported.
    if (!IsBuildablePlane(record))
        return;
    // The mesh name carries the instance prefix too, so instances with different prefixes use
    // different plane meshes. LoadPlane sets planeName to the object's name; mesh and entity may
    // share a name because OGRE keeps them in separate managers.
    const Ogre::String meshName = context.namePrefix + record.planeName;
    // OGRE's constructor stores the negated distance, so normal (0, 1, 0) with distance 5
    // describes the plane y = 5.
    const Ogre::Plane plane(record.normal, record.distance);
    CreatePlaneMesh(meshName, GroupOrDefault(record.resourceGroupName, context.defaultResourceGroupName), plane,
                    record);
    // Finds the mesh by name, so it has to run after CreatePlaneMesh.
    Ogre::Entity* entity = context.sceneManager->createEntity(name, meshName, AutodetectGroup());
    ApplyCommonSettings(entity, record);
    entity->setCastShadows(record.castShadows);
    ApplyRenderingSettings(entity, record);
    QuorvelUtilities::SetCustomParameters(entity, record.customParameters);
    if (!record.material.empty())
        entity->setMaterialName(record.material, AutodetectGroup());
    PlaceObject(context, entity, target, extraData);
    if (context.callback != nullptr)
        context.callback->CreatedPlane(this, plane, entity);
}

void QuorvelModel::CreateEntity(const InstanceContext& context, const Ogre::String& name,
                                const Types::EntityParameters& record, const Types::AttachmentTarget& target,
                                Types::ObjectExtraDataPtr extraData) const
{
    Ogre::MeshManager& meshManager = Ogre::MeshManager::getSingleton();
    // A mesh that OGRE already holds is neither loaded nor reported again.
    const bool meshExisted = meshManager.resourceExists(record.meshFile);
    // The check above has to come before this load, since afterwards the mesh exists in either
    // case.
    Ogre::MeshPtr mesh =
        meshManager.load(record.meshFile, GroupOrDefault(record.resourceGroupName, context.defaultResourceGroupName),
                         record.vertexBufferUsage, record.indexBufferUsage, record.vertexShadowBuffer,
                         record.indexShadowBuffer);
    // Sent before the entity is made, so this is the first notice for the record.
    if (!meshExisted && context.callback != nullptr)
        context.callback->CreatedMesh(this, mesh.get());

    Ogre::Entity* entity = context.sceneManager->createEntity(name, record.meshFile, AutodetectGroup());
    ApplyCommonSettings(entity, record);
    entity->setCastShadows(record.castShadows);
    ApplyRenderingSettings(entity, record);
    QuorvelUtilities::SetCustomParameters(entity, record.customParameters);
    // Sets the material of all sub-entities at once, so it has to run before the names for single
    // sub-entities below, which it would otherwise overwrite.
    if (!record.materialFile.empty())
        entity->setMaterialName(record.materialFile, AutodetectGroup());
    // An entity without a skeleton returns null from getSkeleton, so the blend mode is skipped for
    // it.
    if (entity->hasSkeleton())
        entity->getSkeleton()->setBlendMode(record.skeletonAnimationBlendMode);
    // The shorter of the two lists decides. With three sub-entities and the materials "" and
    // "Red", the count is 2: the first keeps its material, the second becomes "Red" and the third
    // is not touched.
    const std::size_t materialCount = std::min<std::size_t>(entity->getNumSubEntities(), record.subentityMaterials.size());
    for (std::size_t index = 0; index < materialCount; ++index)
    {
        if (!record.subentityMaterials[index].empty())
            entity->getSubEntity(index)->setMaterialName(record.subentityMaterials[index], AutodetectGroup());
    }

    if (!record.boneAttachments.empty())
    {
        // One target is reused for all attachments, so the bone name and the whole transform are
        // assigned afresh in each turn; a field left out would carry over from the previous bone.
        Types::AttachmentTarget boneTarget(nullptr);
        boneTarget.entity = entity;
        for (const Types::BoneAttachment& attachment : record.boneAttachments)
        {
            boneTarget.boneName = attachment.boneName;
            boneTarget.attachPosition = attachment.attachPosition;
            boneTarget.attachScale = attachment.attachScale;
            boneTarget.attachRotation = attachment.attachRotation;
            // A nested object takes the full creation path, with the same name prefix and its own
            // notices, and may itself be an entity with bone attachments. Without an object, a
            // bare tag point is made instead, provided that the entity has a skeleton and a bone
            // is named.
            if (attachment.object)
                CreateMovableObject(context, *attachment.object, boneTarget);
            else if (entity->hasSkeleton() && !attachment.boneName.empty())
            {
                // OGRE throws here if the skeleton has no bone of that name.
                Ogre::Bone* bone = entity->getSkeleton()->getBone(attachment.boneName);
                Ogre::TagPoint* tagPoint = entity->getSkeleton()->createTagPointOnBone(bone);
                tagPoint->setPosition(attachment.attachPosition);
                tagPoint->setScale(attachment.attachScale);
                tagPoint->setOrientation(attachment.attachRotation);
            }
        }
    }
    // Runs after the bone loop, so nested objects are attached to this entity, and reported,
    // before the entity joins its own target.
    PlaceObject(context, entity, target, extraData);
    if (context.callback != nullptr)
        context.callback->CreatedEntity(this, entity);
}

}  // namespace Quorvel
