/*
 * Reads the object and node animation elements of a model's XML into plain parameter records,
 * without touching the scene. LoadObject chooses a reader by tag name; a reader takes the
 * attributes first, creates the extra data, and then walks the children, where later elements
 * replace what earlier ones or attributes set. CreateMovableObject later builds OGRE objects from
 * records of these types. Entities can hold objects on their bones, so LoadObject and LoadEntity
 * may call each other to the depth of the document. Elements with unknown names are passed over.
 */
#include <SceneLoader/QuorvelModel.h>

#include <SceneLoader/QuorvelUtilities.h>

#include <tinyxml.h>

#include <functional>

namespace Quorvel {
namespace {

// Receives the tag name next to the element, so that handlers can compare it directly.
typedef std::function<void(const Ogre::String& childName, const TiXmlElement* child)> ChildHandler;

// Calls the handler for every child element in document order.
void ForEachChild(const TiXmlElement* element, const ChildHandler& handler)
{
    // A null previous child asks for the first element; after that, each child is passed back in
    // to get the one behind it.
    for (const TiXmlElement* child = QuorvelUtilities::GetChildElement(element, nullptr); child != nullptr;
         child = QuorvelUtilities::GetChildElement(element, child))
    {
        handler(child->ValueStr(), child);
    }
}

// Treats an empty attribute like a missing one. Readers use it where a missing value has to leave
// the record's initial value alone instead of replacing it with a fallback given here.
bool HasValue(const TiXmlElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    return value != nullptr && *value != '\0';
}

// The attributes every object element shares.
void LoadObjectAttributes(const TiXmlElement* element, Types::ObjectParameters& record)
{
    record.name = QuorvelUtilities::GetStringAttribute(element, "name");
    // Zero stands for "not given": ApplyCommonSettings skips zero flags, so OGRE's own defaults
    // stay in force.
    record.queryFlags = QuorvelUtilities::GetUIntAttribute(element, "queryFlags", 0);
    record.visibilityFlags = QuorvelUtilities::GetUIntAttribute(element, "visibilityFlags", 0);
    record.visibility = QuorvelUtilities::GetObjectVisibilityAttribute(element, "visible");
}

// Creates the record's extra data, and therefore has to run before LoadObjectChildren, whose
// common children are written into it. Lights and cameras pass false for the last argument, which
// leaves receiveShadows at its initial value.
void LoadExtraDataId(const TiXmlElement* element, Types::ObjectParameters& record, bool readsReceiveShadows)
{
    record.extraData = Types::ObjectExtraDataPtr(new Types::ObjectExtraData);
    record.extraData->id = QuorvelUtilities::GetStringAttribute(element, "id");
    if (readsReceiveShadows)
    {
        record.extraData->receiveShadows = QuorvelUtilities::GetBoolAttribute(element, "receiveShadows", false);
    }
}

// For the kinds that are drawn: particle systems, billboard sets, planes and entities. The values
// end up in ApplyRenderingSettings.
void LoadRenderingAttributes(const TiXmlElement* element, Types::ObjectParameters& record)
{
    record.renderQueue = QuorvelUtilities::ParseRenderQueue(QuorvelUtilities::GetStringAttribute(element, "renderQueue"));
    // The fallback 0 means that OGRE draws the object at any distance.
    record.renderingDistance = QuorvelUtilities::GetRealAttribute(element, "renderingDistance", 0);
}

// The children every object element accepts; false for another child.
bool LoadCommonChild(const Ogre::String& childName, const TiXmlElement* child, Types::ObjectParameters& record)
{
    // Dereferenced before the name is even looked at, so a record without extra data would fail on
    // its first child of whatever kind.
    Types::ObjectExtraData& extraData = *record.extraData;
    if (childName == "userDataReference")
        QuorvelUtilities::LoadId(child, extraData.userDataReference);
    else if (childName == "userData")
        extraData.userData = QuorvelUtilities::GetElementText(child);
    else if (childName == "noteTracks")
    {
        // A fresh list for each element: if noteTracks occurs twice, the second replaces the first
        // and the two are not joined.
        extraData.noteTracks = Ogre::SharedPtr<Types::NoteTracks>(new Types::NoteTracks);
        QuorvelUtilities::LoadNoteTracks(child, *extraData.noteTracks);
    }
    else
        return false;
    return true;
}

// Walks the children: the common ones first, then the reader's own.
void LoadObjectChildren(const TiXmlElement* element, Types::ObjectParameters& record, const ChildHandler& ownChild)
{
    // A child taken as a common one never reaches ownChild, so a reader cannot give userData,
    // userDataReference or noteTracks a meaning of its own.
    ForEachChild(element, [&](const Ogre::String& childName, const TiXmlElement* child) {
        if (!LoadCommonChild(childName, child, record))
            ownChild(childName, child);
    });
}

// Shared by planes and entities, which both end in a mesh with a vertex and an index buffer.
// Returns false for other tags; the two callers ignore the result because they try this last, so
// an unknown child simply has no effect.
bool LoadBufferChild(const Ogre::String& childName, const TiXmlElement* child, Ogre::HardwareBuffer::Usage& vertexUsage,
                     bool& vertexShadow, Ogre::HardwareBuffer::Usage& indexUsage, bool& indexShadow)
{
    if (childName == "vertexBuffer")
        QuorvelUtilities::LoadBufferUsage(child, vertexUsage, vertexShadow);
    else if (childName == "indexBuffer")
        QuorvelUtilities::LoadBufferUsage(child, indexUsage, indexShadow);
    else
        return false;
    return true;
}

}  // namespace

// Maps a tag name to its reader; the comparison is exact, including case. Null means that the
// element is not an object, which LoadBoneAttachment relies on to tell objects from other
// children. The caller owns the returned record.
std::unique_ptr<Types::ObjectParameters> QuorvelModel::LoadObject(const TiXmlElement* element)
{
    const Ogre::String& name = element->ValueStr();
    if (name == "entity")
        return LoadEntity(element);
    if (name == "light")
        return LoadLight(element);
    if (name == "camera")
        return LoadCamera(element);
    if (name == "particleSystem")
        return LoadParticleSystem(element);
    if (name == "billboardSet")
        return LoadBillboardSet(element);
    if (name == "plane")
        return LoadPlane(element);
    return nullptr;
}

// The type has to be read before the children, because LoadLightRange consults it while they are
// being walked. A light without a type attribute is a point light.
std::unique_ptr<Types::LightParameters> QuorvelModel::LoadLight(const TiXmlElement* element)
{
    std::unique_ptr<Types::LightParameters> light(new Types::LightParameters);
    LoadObjectAttributes(element, *light);
    light->lightType = QuorvelUtilities::ParseLightType(QuorvelUtilities::GetStringAttribute(element, "type", "point"));
    light->castShadows = QuorvelUtilities::GetBoolAttribute(element, "castShadows", false);
    light->power = QuorvelUtilities::GetRealAttribute(element, "power", 1.0f);
    LoadExtraDataId(element, *light, false);
    // Colours, position and direction without an element keep the initial values of the record.
    LoadObjectChildren(element, *light, [&](const Ogre::String& childName, const TiXmlElement* child) {
        if (childName == "colourDiffuse")
            light->diffuseColour = QuorvelUtilities::LoadColor(child);
        else if (childName == "colourSpecular")
            light->specularColour = QuorvelUtilities::LoadColor(child);
        else if (childName == "lightRange")
            LoadLightRange(child, *light);
        else if (childName == "lightAttenuation")
            LoadLightAttenuation(child, *light);
        else if (childName == "position")
            light->position = QuorvelUtilities::LoadXYZ(child);
        else if (childName == "normal")
            light->direction = QuorvelUtilities::LoadXYZ(child);
    });
    return light;
}

// Fills in the cone of a spotlight. For other light types the element is ignored, even if it has
// values.
void QuorvelModel::LoadLightRange(const TiXmlElement* element, Types::LightParameters& light)
{
    if (light.lightType != Ogre::Light::LT_SPOTLIGHT)
        return;
    // The values are taken as radians, so inner="0.5" is about 28.6 degrees. An absent or empty
    // attribute leaves the angle as it was, where reading it regardless would set it to 0.
    if (HasValue(element, "inner"))
        light.spotlightInnerAngle = Ogre::Radian(QuorvelUtilities::GetRealAttribute(element, "inner", 0));
    if (HasValue(element, "outer"))
        light.spotlightOuterAngle = Ogre::Radian(QuorvelUtilities::GetRealAttribute(element, "outer", 0));
    if (HasValue(element, "falloff"))
        light.spotlightFalloff = QuorvelUtilities::GetRealAttribute(element, "falloff", 0);
}

// The current value serves as the fallback, so an element with only range="200" changes the range
// and keeps the three factors.
void QuorvelModel::LoadLightAttenuation(const TiXmlElement* element, Types::LightParameters& light)
{
    light.attenuationRange = QuorvelUtilities::GetRealAttribute(element, "range", light.attenuationRange);
    light.attenuationConstant = QuorvelUtilities::GetRealAttribute(element, "constant", light.attenuationConstant);
    light.attenuationLinear = QuorvelUtilities::GetRealAttribute(element, "linear", light.attenuationLinear);
    light.attenuationQuadric = QuorvelUtilities::GetRealAttribute(element, "quadric", light.attenuationQuadric);
}

std::unique_ptr<Types::CameraParameters> QuorvelModel::LoadCamera(const TiXmlElement* element)
{
    std::unique_ptr<Types::CameraParameters> camera(new Types::CameraParameters);
    LoadObjectAttributes(element, *camera);
    // The angle is in radians; without the attribute it is half pi, that is 90 degrees.
    camera->fovY = Ogre::Radian(QuorvelUtilities::GetRealAttribute(element, "fov", Ogre::Math::HALF_PI));
    camera->aspectRatio = QuorvelUtilities::GetRealAttribute(element, "aspectRatio", 1.33f);
    // Both ortho sizes are read for every camera, but CreateCamera applies them only to an
    // orthographic one, where 50 by 50 gives a square window.
    camera->orthoWidth = QuorvelUtilities::GetRealAttribute(element, "orthoWidth", 50);
    camera->orthoHeight = QuorvelUtilities::GetRealAttribute(element, "orthoHeight", 50);
    camera->projectionType = QuorvelUtilities::ParseProjectionType(
        QuorvelUtilities::GetStringAttribute(element, "projectionType", "perspective"));
    LoadExtraDataId(element, *camera, false);
    LoadObjectChildren(element, *camera, [&](const Ogre::String& childName, const TiXmlElement* child) {
        if (childName == "clipping")
        {
            // These fallbacks apply only when a clipping element is present: with near="5" alone
            // the far distance becomes 100000. Without the element, both distances keep the
            // record's initial values.
            camera->nearClipDistance = QuorvelUtilities::GetRealAttribute(child, "near", 1.0f);
            camera->farClipDistance = QuorvelUtilities::GetRealAttribute(child, "far", 100000);
        }
        else if (childName == "position")
            camera->position = QuorvelUtilities::LoadXYZ(child);
        else if (childName == "rotation")
            camera->orientation = QuorvelUtilities::LoadRotation(child);
        else if (childName == "normal")
            camera->direction = QuorvelUtilities::LoadXYZ(child);
    });
    return camera;
}

std::unique_ptr<Types::ParticleSystemParameters> QuorvelModel::LoadParticleSystem(const TiXmlElement* element)
{
    std::unique_ptr<Types::ParticleSystemParameters> particleSystem(new Types::ParticleSystemParameters);
    LoadObjectAttributes(element, *particleSystem);
    particleSystem->file = QuorvelUtilities::GetStringAttribute(element, "file");
    LoadRenderingAttributes(element, *particleSystem);
    // True because a particle system reads receiveShadows, unlike lights and cameras.
    LoadExtraDataId(element, *particleSystem, true);
    // The empty handler is deliberate in effect: only the common children count here, and other
    // elements are skipped.
    LoadObjectChildren(element, *particleSystem, [](const Ogre::String&, const TiXmlElement*) {});
    return particleSystem;
}

std::unique_ptr<Types::BillboardSetParameters> QuorvelModel::LoadBillboardSet(const TiXmlElement* element)
{
    std::unique_ptr<Types::BillboardSetParameters> set(new Types::BillboardSetParameters);
    LoadObjectAttributes(element, *set);
    set->material = QuorvelUtilities::GetStringAttribute(element, "material");
    set->defaultWidth = QuorvelUtilities::GetRealAttribute(element, "width", 10);
    set->defaultHeight = QuorvelUtilities::GetRealAttribute(element, "height", 10);
    set->billboardType =
        QuorvelUtilities::ParseBillboardType(QuorvelUtilities::GetStringAttribute(element, "type", "point"));
    set->billboardOrigin =
        QuorvelUtilities::ParseBillboardOrigin(QuorvelUtilities::GetStringAttribute(element, "origin", "center"));
    set->billboardRotationType = QuorvelUtilities::ParseBillboardRotationType(
        QuorvelUtilities::GetStringAttribute(element, "rotationType", "vertex"));
    // The fallback 0 tells CreateBillboardSet to keep the pool size it created the set with.
    set->poolSize =
        QuorvelUtilities::GetCountAttribute(element, "poolSize", 0, QuorvelUtilities::BillboardPoolSizes);
    set->autoExtendPool = QuorvelUtilities::GetBoolAttribute(element, "autoExtendPool", true);
    set->cullIndividual = QuorvelUtilities::GetBoolAttribute(element, "cullIndividual", false);
    set->sort = QuorvelUtilities::GetBoolAttribute(element, "sort", false);
    set->accurateFacing = QuorvelUtilities::GetBoolAttribute(element, "accurateFacing", false);
    LoadRenderingAttributes(element, *set);
    LoadExtraDataId(element, *set, true);
    // Makes one slot for each billboard child before the walk, so that the index below stays in
    // range and the vector does not move while it is filled. Three children give the slots 0, 1
    // and 2, in document order, whatever other elements stand between them.
    set->billboards.resize(QuorvelUtilities::GetChildElementCount(element, "billboard"));
    std::size_t nextBillboard = 0;
    LoadObjectChildren(element, *set, [&](const Ogre::String& childName, const TiXmlElement* child) {
        if (childName == "billboard")
            LoadBillboard(child, set->billboards[nextBillboard++]);
        else if (childName == "commonDirection")
            set->commonDirection = QuorvelUtilities::LoadXYZ(child);
        else if (childName == "commonUpVector")
            set->commonUpVector = QuorvelUtilities::LoadXYZ(child);
        else if (childName == "customParameters")
            QuorvelUtilities::LoadCustomParameters(child, set->customParameters);
    });
    return set;
}

// Fills a slot that LoadBillboardSet has already made. Position, colour and texture rectangle keep
// their initial values when their elements are missing.
void QuorvelModel::LoadBillboard(const TiXmlElement* element, Types::Billboard& billboard)
{
    // Zero means "use the set's size". CreateBillboardSet needs both values, so width="5" without
    // a height also ends with the set's defaults.
    billboard.width = QuorvelUtilities::GetRealAttribute(element, "width", 0);
    billboard.height = QuorvelUtilities::GetRealAttribute(element, "height", 0);
    // This angle in radians is provisional: a rotation child is read later and replaces it.
    billboard.rotation = Ogre::Radian(QuorvelUtilities::GetRealAttribute(element, "rotation", 0));
    ForEachChild(element, [&](const Ogre::String& childName, const TiXmlElement* child) {
        if (childName == "position")
            billboard.position = QuorvelUtilities::LoadXYZ(child);
        else if (childName == "rotation")
        {
            // A billboard turns by a single angle, so only the angle of the rotation is kept and
            // the axis is discarded.
            Ogre::Radian angle;
            Ogre::Vector3 axis;
            QuorvelUtilities::LoadRotation(child).ToAngleAxis(angle, axis);
            billboard.rotation = angle;
        }
        else if (childName == "colourDiffuse")
            billboard.colour = QuorvelUtilities::LoadColor(child);
        else if (childName == "texCoordRectangle")
            billboard.texCoordRectangle = QuorvelUtilities::LoadRectangle(child);
    });
}

std::unique_ptr<Types::PlaneParameters> QuorvelModel::LoadPlane(const TiXmlElement* element)
{
    std::unique_ptr<Types::PlaneParameters> plane(new Types::PlaneParameters);
    LoadObjectAttributes(element, *plane);
    // CreatePlane names the mesh after planeName, so the mesh takes the object's own name. The
    // line has to stay behind LoadObjectAttributes, which reads that name.
    plane->planeName = plane->name;
    plane->distance = QuorvelUtilities::GetRealAttribute(element, "distance", 0);
    plane->width = QuorvelUtilities::GetRealAttribute(element, "width", 10);
    plane->height = QuorvelUtilities::GetRealAttribute(element, "height", 10);
    // Without the attributes the plane is a single segment each way, with one set of texture
    // coordinates and each tile factor at 1.
    plane->xSegments = QuorvelUtilities::GetCountAttribute(element, "xSegments", 1, QuorvelUtilities::PlaneSegments);
    plane->ySegments = QuorvelUtilities::GetCountAttribute(element, "ySegments", 1, QuorvelUtilities::PlaneSegments);
    plane->numTexCoordSets = QuorvelUtilities::GetCountAttribute(element, "numTexCoordSets", 1,
                                                                 QuorvelUtilities::TextureCoordinateSets);
    plane->uTile = QuorvelUtilities::GetRealAttribute(element, "uTile", 1.0f);
    plane->vTile = QuorvelUtilities::GetRealAttribute(element, "vTile", 1.0f);
    plane->material = QuorvelUtilities::GetStringAttribute(element, "material");
    plane->normals = QuorvelUtilities::GetBoolAttribute(element, "normals", true);
    plane->movablePlane = QuorvelUtilities::GetBoolAttribute(element, "movablePlane", true);
    plane->castShadows = QuorvelUtilities::GetBoolAttribute(element, "castShadows", true);
    LoadRenderingAttributes(element, *plane);
    LoadExtraDataId(element, *plane, true);
    // Buffer elements are tried last, through LoadBufferChild; a plane without them keeps the
    // record's initial usage and shadow settings.
    LoadObjectChildren(element, *plane, [&](const Ogre::String& childName, const TiXmlElement* child) {
        if (childName == "normal")
            plane->normal = QuorvelUtilities::LoadXYZ(child);
        else if (childName == "upVector")
            plane->upVector = QuorvelUtilities::LoadXYZ(child);
        else if (childName == "customParameters")
            QuorvelUtilities::LoadCustomParameters(child, plane->customParameters);
        else
            LoadBufferChild(childName, child, plane->vertexBufferUsage, plane->vertexShadowBuffer,
                            plane->indexBufferUsage, plane->indexShadowBuffer);
    });
    return plane;
}

std::unique_ptr<Types::EntityParameters> QuorvelModel::LoadEntity(const TiXmlElement* element)
{
    std::unique_ptr<Types::EntityParameters> entity(new Types::EntityParameters);
    LoadObjectAttributes(element, *entity);
    entity->meshFile = QuorvelUtilities::GetStringAttribute(element, "meshFile");
    entity->materialFile = QuorvelUtilities::GetStringAttribute(element, "materialFile");
    // Checked first so that a missing mode keeps the record's initial value and the parser is not
    // handed an empty string.
    if (HasValue(element, "skeletonAnimationBlendMode"))
    {
        entity->skeletonAnimationBlendMode = QuorvelUtilities::ParseSkeletonAnimationBlendMode(
            QuorvelUtilities::GetStringAttribute(element, "skeletonAnimationBlendMode"));
    }
    entity->castShadows = QuorvelUtilities::GetBoolAttribute(element, "castShadows", true);
    LoadRenderingAttributes(element, *entity);
    LoadExtraDataId(element, *entity, true);
    // Only remembered during the walk and read after it, so when several boneAttachments elements
    // occur, the last one alone counts. Reading each on the spot would reuse the slots of the
    // earlier one, and values the later one does not give would survive.
    const TiXmlElement* boneAttachments = nullptr;
    LoadObjectChildren(element, *entity, [&](const Ogre::String& childName, const TiXmlElement* child) {
        if (childName == "customParameters")
            QuorvelUtilities::LoadCustomParameters(child, entity->customParameters);
        else if (childName == "subentities")
            QuorvelUtilities::LoadSubentities(child, entity->subentityMaterials);
        else if (childName == "boneAttachments")
            boneAttachments = child;
        else
            LoadBufferChild(childName, child, entity->vertexBufferUsage, entity->vertexShadowBuffer,
                            entity->indexBufferUsage, entity->indexShadowBuffer);
    });
    // An entity without the element keeps an empty list, and CreateEntity then skips its bone
    // loop.
    if (boneAttachments != nullptr)
        LoadBoneAttachments(boneAttachments, *entity);
    return entity;
}

// Sizes the list from the number of boneAttachment children first, then fills the slots in
// document order; other children do not advance the index.
void QuorvelModel::LoadBoneAttachments(const TiXmlElement* element, Types::EntityParameters& entity)
{
    entity.boneAttachments.resize(QuorvelUtilities::GetChildElementCount(element, "boneAttachment"));
    std::size_t next = 0;
    ForEachChild(element, [&](const Ogre::String& childName, const TiXmlElement* child) {
        if (childName == "boneAttachment")
            LoadBoneAttachment(child, entity.boneAttachments[next++]);
    });
}

// Reads one attachment: the bone, the offset from it, and at most one object. The object is
// optional, and CreateEntity makes a bare tag point when there is none.
void QuorvelModel::LoadBoneAttachment(const TiXmlElement* element, Types::BoneAttachment& attachment)
{
    attachment.name = QuorvelUtilities::GetStringAttribute(element, "name");
    attachment.boneName = QuorvelUtilities::GetStringAttribute(element, "bone");
    // Tags that are not part of the transform go to LoadObject, which returns null for anything
    // that is not an object. Each object found replaces the one before it, so with a light
    // followed by an entity only the entity is kept.
    ForEachChild(element, [&](const Ogre::String& childName, const TiXmlElement* child) {
        if (childName == "position")
            attachment.attachPosition = QuorvelUtilities::LoadXYZ(child);
        else if (childName == "rotation")
            attachment.attachRotation = QuorvelUtilities::LoadRotation(child);
        else if (childName == "scale")
            attachment.attachScale = QuorvelUtilities::LoadXYZ(child);
        else if (std::unique_ptr<Types::ObjectParameters> object = LoadObject(child))
            attachment.object = std::move(object);
    });
}

// Replaces nothing that the node already holds beyond resizing its list, so it expects a node
// whose animations have not been read yet. Two animation children give two entries, in document
// order.
void QuorvelModel::LoadNodeAnimations(const TiXmlElement* element, Types::NodeParameters& node)
{
    node.animations.resize(QuorvelUtilities::GetChildElementCount(element, "animation"));
    std::size_t next = 0;
    ForEachChild(element, [&](const Ogre::String& childName, const TiXmlElement* child) {
        if (childName == "animation")
            LoadNodeAnimation(child, node.animations[next++]);
    });
}

// Reads one animation with its key frames. Unless the attributes say otherwise, it is enabled, it
// loops, and its length is 0.
void QuorvelModel::LoadNodeAnimation(const TiXmlElement* element, Types::NodeAnimationParameters& animation)
{
    animation.name = QuorvelUtilities::GetStringAttribute(element, "name");
    animation.length = QuorvelUtilities::GetRealAttribute(element, "length", 0);
    // Both interpolation modes are touched only when given, so the record's initial modes stand
    // for an absent or empty attribute.
    if (HasValue(element, "interpolationMode"))
    {
        animation.interpolationMode = QuorvelUtilities::ParseAnimationInterpolationMode(
            QuorvelUtilities::GetStringAttribute(element, "interpolationMode"));
    }
    if (HasValue(element, "rotationInterpolationMode"))
    {
        animation.rotationInterpolationMode = QuorvelUtilities::ParseAnimationRotationInterpolationMode(
            QuorvelUtilities::GetStringAttribute(element, "rotationInterpolationMode"));
    }
    animation.enable = QuorvelUtilities::GetBoolAttribute(element, "enable", true);
    animation.loop = QuorvelUtilities::GetBoolAttribute(element, "loop", true);
    // Counted under the same tag name that the handler below tests, which gives each key frame
    // exactly one slot; changing one name without the other would break the indexing.
    animation.keyFrames.resize(QuorvelUtilities::GetChildElementCount(element, "keyframe"));
    std::size_t next = 0;
    // Key frames are stored in document order and are not sorted by time here.
    ForEachChild(element, [&](const Ogre::String& childName, const TiXmlElement* child) {
        if (childName == "keyframe")
            LoadNodeAnimationKeyFrame(child, animation.keyFrames[next++]);
    });
}

// The transform parts are independent: a key frame with only a rotation element keeps the initial
// translation and scale of its record. The time falls back to 0, the start of the animation.
void QuorvelModel::LoadNodeAnimationKeyFrame(const TiXmlElement* element, Types::NodeAnimationKeyFrame& keyFrame)
{
    keyFrame.time = QuorvelUtilities::GetRealAttribute(element, "time", 0);
    ForEachChild(element, [&](const Ogre::String& childName, const TiXmlElement* child) {
        if (childName == "translation")
            keyFrame.translation = QuorvelUtilities::LoadXYZ(child);
        else if (childName == "rotation")
            keyFrame.rotation = QuorvelUtilities::LoadRotation(child);
        else if (childName == "scale")
            keyFrame.scale = QuorvelUtilities::LoadXYZ(child);
    });
}

}  // namespace Quorvel
