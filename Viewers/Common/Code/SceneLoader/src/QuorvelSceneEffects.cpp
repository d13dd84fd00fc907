/*
 * Creates particle systems, billboard sets and planes from their XML elements. The three object
 * loaders share one path: attributes go into a parameter structure, the OGRE object is made and
 * given its settings, then it is attached to the target, its name and extra data are recorded, and
 * the callback is told last, when the object is complete. The plane loader adds a callback and a
 * check before creation, and uses one plane for the mesh and for an optional movable plane. They
 * rely on the scene manager, resource group and callback that the scene holds while loading.
 */
#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/ObjectParameters.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"

#include "PlaneMesh.h"

#include <OgreBillboard.h>
#include <OgreBillboardSet.h>
#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreLogManager.h>
#include <OgreMeshManager.h>
#include <OgreMovablePlane.h>
#include <OgreParticleSystem.h>

#include <tinyxml.h>

namespace Quorvel {

namespace {

// The attributes every effect object shares. The render queue is parsed here, before anything is
// created, so a bad queue text leaves no stray object in the scene manager.
void LoadEffectAttributes(const TiXmlElement* element, Types::ObjectParameters& parameters)
{
    parameters.queryFlags = QuorvelUtilities::GetUIntAttribute(element, "queryFlags", 0);
    parameters.visibilityFlags = QuorvelUtilities::GetUIntAttribute(element, "visibilityFlags", 0);
    parameters.visibility = QuorvelUtilities::GetObjectVisibilityAttribute(element, "visible");
    parameters.renderQueue = QuorvelUtilities::ParseRenderQueue(QuorvelUtilities::GetStringAttribute(element, "renderQueue"));
    parameters.renderingDistance = QuorvelUtilities::GetRealAttribute(element, "renderingDistance", 0);
}

void ApplyObjectSettings(Ogre::MovableObject* object, const Types::ObjectParameters& parameters)
{
    // Zero stands for "not given" in both flag fields, so the object then keeps the flags it was
    // created with.
    if (parameters.queryFlags != 0)
        object->setQueryFlags(parameters.queryFlags);
    if (parameters.visibilityFlags != 0)
        object->setVisibilityFlags(parameters.visibilityFlags);
    // Visibility has three states: the default one leaves the object as created, and any value
    // other than OBJECT_VISIBLE hides it.
    if (parameters.visibility != Types::OBJECT_VISIBILITY_DEFAULT)
        object->setVisible(parameters.visibility == Types::OBJECT_VISIBLE);
    object->setRenderQueueGroup(parameters.renderQueue);
    // Set without a test, because 0 already means "no distance limit" to OGRE.
    object->setRenderingDistance(parameters.renderingDistance);
}

}  // namespace

void QuorvelScene::LoadParticleSystem(const TiXmlElement* particleSystemElement, const Types::AttachmentTarget& target)
{
    Types::ObjectExtraDataPtr extraData(new Types::ObjectExtraData);
    Types::ParticleSystemParameters parameters;
    // The name is only chosen here. AddObjectName records it after the object exists, so a
    // particle system that is left out never gets that far.
    parameters.name = GetNewObjectName(particleSystemElement, target.node);
    QuorvelUtilities::LoadId(particleSystemElement, extraData->id);
    LoadEffectAttributes(particleSystemElement, parameters);
    // "template" is OGRE's own scene format's spelling of the template name; ours wins.
    parameters.file = QuorvelUtilities::GetStringAttribute(particleSystemElement, "file");
    if (parameters.file.empty())
        parameters.file = QuorvelUtilities::GetStringAttribute(particleSystemElement, "template");

    Ogre::ParticleSystem* particleSystem = nullptr;
    // OGRE throws here if, for instance, the template is unknown. Only its own exception type is
    // caught, and the function then returns with nothing attached, recorded or reported as
    // created.
    try {
        particleSystem = sceneManager->createParticleSystem(parameters.name, parameters.file);
    } catch (const Ogre::Exception& error) {
        LeaveOut(particleSystemElement, "particle system \"" + parameters.name + "\"",
                 "template \"" + parameters.file + "\"", target.GetSceneNode(), error);
        return;
    }
    ApplyObjectSettings(particleSystem, parameters);

    for (const TiXmlElement* child = particleSystemElement->FirstChildElement(); child;
         child = child->NextSiblingElement())
        LoadObjectUserDataElement(child, *extraData);

    // The record is tied to its object before HandleObjectExtraData takes it over; the billboard
    // set and plane loaders keep the same order.
    extraData->object = particleSystem;
    target.Attach(particleSystem);
    AddObjectName(parameters.name);
    HandleObjectExtraData(extraData);
    if (callback)
        callback->CreatedParticleSystem(this, particleSystem);
}

void QuorvelScene::LoadBillboardSet(const TiXmlElement* billboardSetElement, const Types::AttachmentTarget& target)
{
    Types::ObjectExtraDataPtr extraData(new Types::ObjectExtraData);
    Types::BillboardSetParameters parameters;
    parameters.name = GetNewObjectName(billboardSetElement, target.node);
    QuorvelUtilities::LoadId(billboardSetElement, extraData->id);
    LoadEffectAttributes(billboardSetElement, parameters);
    parameters.material = QuorvelUtilities::GetStringAttribute(billboardSetElement, "material");
    // The size for billboards that bring none of their own; LoadBillboard overrides it one
    // billboard at a time.
    parameters.defaultWidth = QuorvelUtilities::GetRealAttribute(billboardSetElement, "width", 10);
    parameters.defaultHeight = QuorvelUtilities::GetRealAttribute(billboardSetElement, "height", 10);
    parameters.billboardType =
        QuorvelUtilities::ParseBillboardType(QuorvelUtilities::GetStringAttribute(billboardSetElement, "type", "point"));
    parameters.billboardOrigin = QuorvelUtilities::ParseBillboardOrigin(
        QuorvelUtilities::GetStringAttribute(billboardSetElement, "origin", "center"));
    parameters.billboardRotationType = QuorvelUtilities::ParseBillboardRotationType(
        QuorvelUtilities::GetStringAttribute(billboardSetElement, "rotationType", "vertex"));
    parameters.poolSize =
        QuorvelUtilities::GetCountAttribute(billboardSetElement, "poolSize", 0, QuorvelUtilities::BillboardPoolSizes);
    parameters.autoExtendPool = QuorvelUtilities::GetBoolAttribute(billboardSetElement, "autoExtendPool", true);
    parameters.cullIndividual = QuorvelUtilities::GetBoolAttribute(billboardSetElement, "cullIndividual", false);
    parameters.sort = QuorvelUtilities::GetBoolAttribute(billboardSetElement, "sort", false);
    parameters.accurateFacing = QuorvelUtilities::GetBoolAttribute(billboardSetElement, "accurateFacing", false);

    // The pool starts at 20 and keeps that size when poolSize is absent or 0. With autoExtendPool
    // false and no poolSize, the 21st billboard of the document therefore finds no room and is
    // left out by LoadBillboard.
    Ogre::BillboardSet* billboardSet = sceneManager->createBillboardSet(parameters.name, 20);
    ApplyObjectSettings(billboardSet, parameters);
    // Without a material name the set keeps the material it was created with; with one, OGRE
    // searches the resource groups for it.
    if (!parameters.material.empty())
        billboardSet->setMaterialName(parameters.material, Ogre::RGN_AUTODETECT);
    billboardSet->setDefaultWidth(parameters.defaultWidth);
    billboardSet->setDefaultHeight(parameters.defaultHeight);
    billboardSet->setBillboardType(parameters.billboardType);
    billboardSet->setBillboardOrigin(parameters.billboardOrigin);
    billboardSet->setBillboardRotationType(parameters.billboardRotationType);
    // Before the billboards are read, so they fill the pool the document asks for.
    if (parameters.poolSize != 0)
        billboardSet->setPoolSize(parameters.poolSize);
    // Like the pool size, this has to be set before the children are read, because it decides
    // whether a billboard beyond the pool is created or dropped.
    billboardSet->setAutoextend(parameters.autoExtendPool);
    billboardSet->setCullIndividually(parameters.cullIndividual);
    billboardSet->setSortingEnabled(parameters.sort);
    billboardSet->setUseAccurateFacing(parameters.accurateFacing);

    for (const TiXmlElement* child = billboardSetElement->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const Ogre::String name = child->Value();
        if (name == "billboard")
            LoadBillboard(child, billboardSet);
        else if (name == "commonDirection")
            billboardSet->setCommonDirection(QuorvelUtilities::LoadXYZ(child));
        else if (name == "commonUpVector")
            billboardSet->setCommonUpVector(QuorvelUtilities::LoadXYZ(child));
        else if (name == "customParameters") {
            // Emptied first, so if the element occurs twice only the last one counts. The values
            // are applied once, after the loop.
            parameters.customParameters.clear();
            QuorvelUtilities::LoadCustomParameters(child, parameters.customParameters);
        } else
            LoadObjectUserDataElement(child, *extraData);
    }
    QuorvelUtilities::SetCustomParameters(billboardSet, parameters.customParameters);

    extraData->object = billboardSet;
    target.Attach(billboardSet);
    AddObjectName(parameters.name);
    HandleObjectExtraData(extraData);
    if (callback)
        callback->CreatedBillboardSet(this, billboardSet);
}

void QuorvelScene::LoadBillboard(const TiXmlElement* billboardElement, Ogre::BillboardSet* billboardSet)
{
    Types::Billboard billboard;
    billboard.width = QuorvelUtilities::GetRealAttribute(billboardElement, "width", 0);
    billboard.height = QuorvelUtilities::GetRealAttribute(billboardElement, "height", 0);
    // The attribute is an angle in radians. A rotation child element, if there is one, replaces it
    // below.
    billboard.rotation = Ogre::Radian(QuorvelUtilities::GetRealAttribute(billboardElement, "rotation", 0));

    for (const TiXmlElement* child = billboardElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String name = child->Value();
        if (name == "position")
            billboard.position = QuorvelUtilities::LoadXYZ(child);
        else if (name == "rotation") {
            // A billboard's rotation is a single angle, so only the angle of the full rotation is
            // kept and the axis is discarded. A quarter turn gives about 1.571.
            Ogre::Vector3 axis;
            QuorvelUtilities::LoadRotation(child).ToAngleAxis(billboard.rotation, axis);
        } else if (name == "colourDiffuse")
            billboard.colour = QuorvelUtilities::LoadColor(child);
        else if (name == "texCoordRectangle")
            billboard.texCoordRectangle = QuorvelUtilities::LoadRectangle(child);
    }

    // A full pool that may not grow yields no billboard; the billboard is then left out.
    Ogre::Billboard* created = billboardSet->createBillboard(billboard.position, billboard.colour);
    if (!created)
        return;
    if (billboard.rotation != Ogre::Radian(0))
        created->setRotation(billboard.rotation);
    // Both values are needed: a width of 5 with a height of 0 leaves the billboard at the default
    // size of its set.
    if (billboard.width != 0 && billboard.height != 0)
        created->setDimensions(billboard.width, billboard.height);
    const Ogre::FloatRect& rectangle = billboard.texCoordRectangle;
    // An empty rectangle means that no texture area was given. Only zero is ruled out, so a
    // mirrored one with left 1 and right 0 has a width of -1 and is still applied.
    if (rectangle.width() != 0 && rectangle.height() != 0)
        created->setTexcoordRect(rectangle);
}

void QuorvelScene::LoadPlane(const TiXmlElement* planeElement, const Types::AttachmentTarget& target)
{
    Types::ObjectExtraDataPtr extraData(new Types::ObjectExtraData);
    Types::PlaneParameters parameters;
    parameters.name = GetNewObjectName(planeElement, target.node);
    LoadEffectAttributes(planeElement, parameters);
    // The two names start out equal but serve different things: name is for the entity, while
    // planeName is for the mesh and, through GetMovablePlaneName, for the movable plane.
    parameters.planeName = parameters.name;
    parameters.distance = QuorvelUtilities::GetRealAttribute(planeElement, "distance", 0);
    parameters.width = QuorvelUtilities::GetRealAttribute(planeElement, "width", 10);
    parameters.height = QuorvelUtilities::GetRealAttribute(planeElement, "height", 10);
    parameters.xSegments =
        QuorvelUtilities::GetCountAttribute(planeElement, "xSegments", 1, QuorvelUtilities::PlaneSegments);
    parameters.ySegments =
        QuorvelUtilities::GetCountAttribute(planeElement, "ySegments", 1, QuorvelUtilities::PlaneSegments);
    parameters.numTexCoordSets = QuorvelUtilities::GetCountAttribute(planeElement, "numTexCoordSets", 1,
                                                                     QuorvelUtilities::TextureCoordinateSets);
    parameters.uTile = QuorvelUtilities::GetRealAttribute(planeElement, "uTile", 1);
    parameters.vTile = QuorvelUtilities::GetRealAttribute(planeElement, "vTile", 1);
    parameters.material = QuorvelUtilities::GetStringAttribute(planeElement, "material");
    parameters.normals = QuorvelUtilities::GetBoolAttribute(planeElement, "normals", true);
    parameters.movablePlane = QuorvelUtilities::GetBoolAttribute(planeElement, "movablePlane", true);
    parameters.castShadows = QuorvelUtilities::GetBoolAttribute(planeElement, "castShadows", true);
    parameters.resourceGroupName = resourceGroupName;
    QuorvelUtilities::LoadId(planeElement, extraData->id);
    // OGRE sets shadow receiving on materials and not on entities, so this value travels in the
    // extra data, while castShadows is applied to the entity directly.
    extraData->receiveShadows = QuorvelUtilities::GetBoolAttribute(planeElement, "receiveShadows", true);

    // The children are only collected here and nothing is created until the loop has ended, so
    // their order does not matter.
    for (const TiXmlElement* child = planeElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String name = child->Value();
        if (name == "normal")
            parameters.normal = QuorvelUtilities::LoadXYZ(child);
        else if (name == "upVector")
            parameters.upVector = QuorvelUtilities::LoadXYZ(child);
        else if (name == "vertexBuffer")
            QuorvelUtilities::LoadBufferUsage(child, parameters.vertexBufferUsage, parameters.vertexShadowBuffer);
        else if (name == "indexBuffer")
            QuorvelUtilities::LoadBufferUsage(child, parameters.indexBufferUsage, parameters.indexShadowBuffer);
        else if (name == "customParameters")
            QuorvelUtilities::LoadCustomParameters(child, parameters.customParameters);
        else
            LoadObjectUserDataElement(child, *extraData);
    }

    // Linked before the callback, so CreatingPlane gets the complete description, user data
    // included.
    parameters.extraData = extraData;
    if (callback)
        callback->CreatingPlane(this, parameters);
    // Checked before any mesh or movable plane exists, so a plane that cannot be built leaves
    // neither behind. A callback may therefore see CreatingPlane without a CreatedPlane after it.
    if (!IsBuildablePlane(parameters))
        return;

    // One plane serves the mesh and the movable plane, so reflections and clipping happen where the
    // plane is drawn.
    const Ogre::Plane plane(parameters.normal, parameters.distance);
    // Stays null unless a movable plane is wanted and GetRenderTexturePlane sets created; in the
    // other cases only the entity is attached further down.
    Ogre::MovablePlane* movablePlane = nullptr;
    if (parameters.movablePlane) {
        bool created = false;
        Ogre::MovablePlane* kept = GetRenderTexturePlane(QuorvelUtilities::GetMovablePlaneName(parameters.planeName), &created);
        if (created) {
            // Copies the stored fields because OGRE keeps the distance negated: a distance of 5
            // along the normal becomes d = -5, and passing on d as it stands keeps both planes
            // equal.
            kept->normal = plane.normal;
            kept->d = plane.d;
            movablePlane = kept;
        }
    }

    // The mesh has to exist before the entity, which finds it by planeName.
    CreatePlaneMesh(parameters.planeName, parameters.resourceGroupName, plane, parameters);

    Ogre::Entity* entity = sceneManager->createEntity(parameters.name, parameters.planeName, Ogre::RGN_AUTODETECT);
    ApplyObjectSettings(entity, parameters);
    entity->setCastShadows(parameters.castShadows);
    QuorvelUtilities::SetCustomParameters(entity, parameters.customParameters);
    if (!parameters.material.empty())
        entity->setMaterialName(parameters.material, Ogre::RGN_AUTODETECT);

    extraData->object = entity;
    // The entity and the movable plane go to the same target, so when that moves, the plane used
    // for reflection or clipping moves along with the visible one.
    target.Attach(entity);
    if (movablePlane)
        target.Attach(movablePlane);
    AddObjectName(parameters.name);
    HandleObjectExtraData(extraData);
    // The plane passed here is a local variable, so a callback that needs it later has to copy it.
    if (callback)
        callback->CreatedPlane(this, plane, entity);
}

}  // namespace Quorvel
