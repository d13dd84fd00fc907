/*
 * Builds OGRE entities from their XML elements and hangs them on a scene node or on a bone of
 * another entity. LoadMovableObject picks the loader by element name; LoadEntity gathers
 * attributes and children into one parameter struct, shows it to the callback, loads the mesh,
 * then creates, sets up and attaches the entity. Bone attachments close a circle:
 * LoadBoneAttachment calls LoadMovableObject again with a target that names the entity and bone,
 * so objects nest as deep as the XML does. The target carries the parent and the offsets down this
 * path. An entity whose mesh fails to load is left out together with the objects on its bones.
 */
#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/ObjectParameters.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreMeshManager.h>
#include <OgreSkeletonInstance.h>
#include <OgreSubEntity.h>
#include <OgreTagPoint.h>

#include <algorithm>

#include <tinyxml.h>

#include <string_view>

namespace Quorvel {

// Element names are compared by length first: most children of a node are told apart at once.
using namespace std::string_view_literals;

namespace {

// Sets a "position", "rotation" or "scale" child as the target's offset on its bone; answers whether
// the element was one of them.
bool LoadAttachmentOffset(const Ogre::String& name, const TiXmlElement* element, Types::AttachmentTarget& target)
{
    // A match writes one field and leaves the other two alone, so an offset that is not given
    // keeps the target's default and a repeated one replaces the earlier value.
    if (name == "position"sv)
        target.attachPosition = QuorvelUtilities::LoadXYZ(element);
    else if (name == "rotation"sv)
        target.attachRotation = QuorvelUtilities::LoadRotation(element);
    else if (name == "scale"sv)
        target.attachScale = QuorvelUtilities::LoadXYZ(element);
    else
        return false;
    return true;
}

// The attributes of an entity element, read together; the name, flags and visibility are read by the
// readers every object shares. "material" is OGRE's own scene format's spelling of "materialFile".
const char* const EntityAttributeNames[] = {"meshFile",    "materialFile", "skeletonAnimationBlendMode",
                                            "castShadows", "renderQueue",  "renderingDistance",
                                            "id",          "receiveShadows", "material"};
// These values index both EntityAttributeNames and the array read from it, so the two lists must
// keep the same order: ENTITY_ID is 6 and "id" is the seventh name. A new attribute goes into
// both, with its enumerator before ENTITY_ATTRIBUTE_COUNT, which gives the array its size.
enum EntityAttribute {
    ENTITY_MESH_FILE,
    ENTITY_MATERIAL_FILE,
    ENTITY_BLEND_MODE,
    ENTITY_CAST_SHADOWS,
    ENTITY_RENDER_QUEUE,
    ENTITY_RENDERING_DISTANCE,
    ENTITY_ID,
    ENTITY_RECEIVE_SHADOWS,
    ENTITY_MATERIAL,
    ENTITY_ATTRIBUTE_COUNT
};

void LoadEntityAttributes(const TiXmlElement* element, Types::EntityParameters& parameters,
                          Types::ObjectExtraData& extraData)
{
    // The slots start uninitialised and are tested for null below, so ReadAttributes has to fill
    // each of them, also for attributes the element lacks.
    const char* values[ENTITY_ATTRIBUTE_COUNT];
    QuorvelUtilities::ReadAttributes(element, EntityAttributeNames, values, ENTITY_ATTRIBUTE_COUNT);
    parameters.meshFile = QuorvelUtilities::StringValue(values[ENTITY_MESH_FILE]);
    // The choice is made on presence, not on content: materialFile="" still wins over a filled
    // "material", and the entity then keeps the materials of its mesh.
    parameters.materialFile =
        QuorvelUtilities::StringValue(values[ENTITY_MATERIAL_FILE] ? values[ENTITY_MATERIAL_FILE] : values[ENTITY_MATERIAL]);
    const Ogre::String blendMode = QuorvelUtilities::StringValue(values[ENTITY_BLEND_MODE]);
    // An empty mode is not parsed, which leaves the default of EntityParameters in place; the
    // render queue below is treated the same way.
    if (!blendMode.empty())
        parameters.skeletonAnimationBlendMode = QuorvelUtilities::ParseSkeletonAnimationBlendMode(blendMode);
    parameters.castShadows = QuorvelUtilities::BoolValue(values[ENTITY_CAST_SHADOWS], true);
    const Ogre::String renderQueue = QuorvelUtilities::StringValue(values[ENTITY_RENDER_QUEUE]);
    if (!renderQueue.empty())
        parameters.renderQueue = QuorvelUtilities::ParseRenderQueue(renderQueue);
    parameters.renderingDistance = QuorvelUtilities::RealValue(values[ENTITY_RENDERING_DISTANCE], 0);
    extraData.id = QuorvelUtilities::StringValue(values[ENTITY_ID]);
    // OGRE takes shadow receiving from the material and not from the entity, so this value is just
    // recorded in the extra data, and ApplyEntitySettings does not use it.
    extraData.receiveShadows = QuorvelUtilities::BoolValue(values[ENTITY_RECEIVE_SHADOWS], true);
}

void ApplyEntitySettings(Ogre::Entity* entity, const Types::EntityParameters& parameters)
{
    entity->setCastShadows(parameters.castShadows);
    entity->setRenderQueueGroup(parameters.renderQueue);
    entity->setRenderingDistance(parameters.renderingDistance);
    QuorvelUtilities::SetCustomParameters(entity, parameters.customParameters);

    // Setting a material on an entity sets it on all its sub-entities, so this must run before
    // ApplySubentityMaterials or it would wipe out the single ones. Without a name the mesh's own
    // materials stay.
    if (!parameters.materialFile.empty())
        entity->setMaterialName(parameters.materialFile, Ogre::RGN_AUTODETECT);
    // A mesh without a skeleton gives the entity no skeleton instance to set the mode on.
    if (entity->hasSkeleton())
        entity->getSkeleton()->setBlendMode(parameters.skeletonAnimationBlendMode);
}

// Named sub-entities get their own material after the whole-entity one; indices the entity lacks
// are passed over.
void ApplySubentityMaterials(Ogre::Entity* entity, const std::vector<Ogre::String>& materials)
{
    // The shorter of the two lists sets the limit: with 2 sub-entities and 3 names the third name
    // is ignored. An empty name skips its index, so {"", "Red"} changes sub-entity 1 and leaves 0
    // as it was.
    const size_t count = std::min<size_t>(entity->getNumSubEntities(), materials.size());
    for (size_t index = 0; index < count; ++index) {
        if (!materials[index].empty())
            entity->getSubEntity(index)->setMaterialName(materials[index], Ogre::RGN_AUTODETECT);
    }
}

}  // namespace

// The answer says whether the element name is a known kind of object, not whether an object was
// made: LoadEntity may give up on its mesh and the result is still true. Callers can therefore
// offer it children of other kinds and go on when it answers false.
bool QuorvelScene::LoadMovableObject(const TiXmlElement* element, const Types::AttachmentTarget& target)
{
    const Ogre::String& name = element->ValueStr();
    if (name == "entity"sv)
        LoadEntity(element, target);
    else if (name == "light"sv)
        LoadLight(element, target);
    else if (name == "camera"sv)
        LoadCamera(element, target);
    else if (name == "particleSystem"sv)
        LoadParticleSystem(element, target);
    else if (name == "billboardSet"sv)
        LoadBillboardSet(element, target);
    else if (name == "plane"sv)
        LoadPlane(element, target);
    else
        return false;
    return true;
}

void QuorvelScene::LoadEntity(const TiXmlElement* entityElement, const Types::AttachmentTarget& target)
{
    Types::ObjectExtraDataPtr extraData(std::make_shared<Types::ObjectExtraData>());
    Types::EntityParameters parameters;
    parameters.resourceGroupName = resourceGroupName;
    parameters.name = GetNewObjectName(entityElement, target.node);
    LoadObjectFlags(entityElement, parameters);
    LoadEntityAttributes(entityElement, parameters, *extraData);

    // Attachments need the finished entity, so the loop just remembers their element. If there are
    // several, the last one is used.
    const TiXmlElement* boneAttachmentsElement = nullptr;
    for (const TiXmlElement* child = entityElement->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        // LoadObjectUserDataElement both recognises and reads its element, which is why it stands
        // as a condition in the chain. A child that matches no test is ignored.
        const Ogre::String& name = child->ValueStr();
        if (name == "vertexBuffer"sv)
            QuorvelUtilities::LoadBufferUsage(child, parameters.vertexBufferUsage, parameters.vertexShadowBuffer);
        else if (name == "indexBuffer"sv)
            QuorvelUtilities::LoadBufferUsage(child, parameters.indexBufferUsage, parameters.indexShadowBuffer);
        else if (LoadObjectUserDataElement(child, *extraData))
            continue;
        else if (name == "customParameters"sv)
            QuorvelUtilities::LoadCustomParameters(child, parameters.customParameters);
        else if (name == "subentities"sv)
            QuorvelUtilities::LoadSubentities(child, parameters.subentityMaterials);
        else if (name == "boneAttachments"sv)
            boneAttachmentsElement = child;
    }

    parameters.extraData = extraData;
    if (callback)
        callback->CreatingEntity(this, parameters);

    Ogre::MeshManager& meshes = Ogre::MeshManager::getSingleton();
    // This has to be asked before the load, which itself puts the mesh into the manager. Two
    // entities sharing a new mesh thus report CreatedMesh once, for the first of them.
    const bool meshKnown = bool(meshes.getByName(parameters.meshFile, Ogre::RGN_AUTODETECT));
    Ogre::MeshPtr mesh;
    try {
        mesh = meshes.load(parameters.meshFile, parameters.resourceGroupName, parameters.vertexBufferUsage,
                           parameters.indexBufferUsage, parameters.vertexShadowBuffer, parameters.indexShadowBuffer);
    } catch (const Ogre::Exception& error) {
        // No entity exists and its name is not registered yet, so returning leaves nothing to undo
        // here.
        LeaveOut(entityElement, "entity \"" + parameters.name + "\"", "mesh \"" + parameters.meshFile + "\"",
                 target.GetSceneNode(), error);
        return;
    }
    if (!meshKnown && callback)
        callback->CreatedMesh(this, mesh.get());

    // The mesh just loaded, so OGRE need not look it up again by name.
    Ogre::Entity* entity = sceneManager->createEntity(parameters.name, mesh);
    ApplyObjectFlags(entity, parameters);
    ApplyEntitySettings(entity, parameters);
    // The pointer is set before HandleObjectExtraData receives the extra data further down.
    parameters.extraData->object = entity;
    ApplySubentityMaterials(entity, parameters.subentityMaterials);

    target.Attach(entity);
    if (boneAttachmentsElement)
        LoadBoneAttachments(boneAttachmentsElement, entity);

    // Nested loads have finished by now, so the callback hears of entities on the bones before it
    // hears of the one that carries them.
    AddObjectName(parameters.name);
    HandleObjectExtraData(parameters.extraData);
    if (callback)
        callback->CreatedEntity(this, entity);
}

void QuorvelScene::LoadBoneAttachments(const TiXmlElement* boneAttachmentsElement, Ogre::Entity* entity)
{
    // The element name of a child is not checked: each one is taken as an attachment.
    for (const TiXmlElement* child = boneAttachmentsElement->FirstChildElement(); child;
         child = child->NextSiblingElement())
        LoadBoneAttachment(child, entity);
}

void QuorvelScene::LoadBoneAttachment(const TiXmlElement* boneAttachmentElement, Ogre::Entity* entity)
{
    Types::AttachmentTarget target(nullptr);
    target.entity = entity;
    target.boneName = QuorvelUtilities::GetStringAttribute(boneAttachmentElement, "bone");

    // An object takes the offsets read before it: a later offset element does not move it.
    bool objectLoaded = false;
    for (const TiXmlElement* child = boneAttachmentElement->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        // The test order matters: an offset element is consumed by the first call and never
        // reaches LoadMovableObject. With position 1, entity A, position 2, entity B, A is
        // attached at 1 and B at 2, while a rotation read before A holds for both.
        if (!LoadAttachmentOffset(child->ValueStr(), child, target) && LoadMovableObject(child, target))
            objectLoaded = true;
    }

    // An attachment that holds offsets but no object still gets a tag point, as otherwise its
    // offsets would be lost. An entity left out for its mesh counts as an object here, so it gets
    // no such tag point.
    if (!objectLoaded && !target.boneName.empty() && entity->hasSkeleton()) {
        Ogre::SkeletonInstance* skeleton = entity->getSkeleton();
        Ogre::TagPoint* tagPoint = skeleton->createTagPointOnBone(skeleton->getBone(target.boneName));
        tagPoint->setPosition(target.attachPosition);
        tagPoint->setScale(target.attachScale);
        tagPoint->setOrientation(target.attachRotation);
    }
}

}  // namespace Quorvel
