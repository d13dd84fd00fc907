/*
 * Builds OGRE lights and cameras from their XML elements. Both loaders take the same path: they
 * read the name, id, flags and attributes, create the object in sceneManager, set it up, walk its
 * children in document order, and only then attach it to the target, register its name, hand over
 * its extra data and tell the callback. Loading a light also clears LOAD_DEFAULT_LIGHT from
 * loadOptions, which loading a camera does not.
 */
#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"

#include <OgreCamera.h>
#include <OgreLight.h>
#include <OgreMath.h>

#include <tinyxml.h>

namespace Quorvel {

namespace {

// An attribute that is present and not empty replaces the value; otherwise the value stays.
void ReadRealIfGiven(const TiXmlElement* element, const char* name, float& value)
{
    // The text is looked at first, so that an attribute written as an empty string counts as
    // absent.
    if (!QuorvelUtilities::GetStringAttribute(element, name).empty())
        value = QuorvelUtilities::GetRealAttribute(element, name, value);
}

// Relies on the light's type being set already: for a light that is not a spotlight the element is
// ignored.
void LoadLightRange(const TiXmlElement* element, Ogre::Light* light)
{
    if (light->getType() != Ogre::Light::LT_SPOTLIGHT)
        return;
    // The light's present values serve as defaults. An element with only outer="1" sets the outer
    // angle to 1 radian and writes the inner angle and falloff back as they were.
    float inner = light->getSpotlightInnerAngle().valueRadians();
    float outer = light->getSpotlightOuterAngle().valueRadians();
    float falloff = light->getSpotlightFalloff();
    ReadRealIfGiven(element, "inner", inner);
    ReadRealIfGiven(element, "outer", outer);
    ReadRealIfGiven(element, "falloff", falloff);
    light->setSpotlightInnerAngle(Ogre::Radian(inner));
    light->setSpotlightOuterAngle(Ogre::Radian(outer));
    light->setSpotlightFalloff(falloff);
}

// "quadratic" is OGRE's own scene format's spelling of "quadric"; ours wins.
const char* const AttenuationAttributeNames[] = {"range", "constant", "linear", "quadric", "quadratic"};
// The enumerators index the values read for AttenuationAttributeNames, so both lists must keep the
// same order: "quadratic" is the fifth name and ATTENUATION_QUADRATIC is 4. The last enumerator is
// the array size, here 5, so a new one goes before it.
enum AttenuationAttribute {
    ATTENUATION_RANGE,
    ATTENUATION_CONSTANT,
    ATTENUATION_LINEAR,
    ATTENUATION_QUADRIC,
    ATTENUATION_QUADRATIC,
    ATTENUATION_ATTRIBUTE_COUNT
};

void LoadLightAttenuation(const TiXmlElement* element, Ogre::Light* light)
{
    const char* values[ATTENUATION_ATTRIBUTE_COUNT];
    QuorvelUtilities::ReadAttributes(element, AttenuationAttributeNames, values, ATTENUATION_ATTRIBUTE_COUNT);
    // The choice depends on whether "quadric" is present, so "quadratic" is used only when
    // "quadric" is missing.
    const char* quadric = values[ATTENUATION_QUADRIC] ? values[ATTENUATION_QUADRIC] : values[ATTENUATION_QUADRATIC];
    // OGRE takes all four values in one call, so the light's own values fill the gaps. With
    // range="100" and quadratic="0.01", the constant and linear parts stay as they are.
    light->setAttenuation(QuorvelUtilities::RealValue(values[ATTENUATION_RANGE], light->getAttenuationRange()),
                          QuorvelUtilities::RealValue(values[ATTENUATION_CONSTANT], light->getAttenuationConstant()),
                          QuorvelUtilities::RealValue(values[ATTENUATION_LINEAR], light->getAttenuationLinear()),
                          QuorvelUtilities::RealValue(quadric, light->getAttenuationQuadric()));
}

// The attributes of a light element; the name, id, flags and visibility are read by the readers every
// object shares. "powerScale" is OGRE's own scene format's spelling of "power"; ours wins.
const char* const LightAttributeNames[] = {"type", "castShadows", "power", "powerScale"};
// Same order as LightAttributeNames, with the array size last.
enum LightAttribute { LIGHT_TYPE, LIGHT_CAST_SHADOWS, LIGHT_POWER, LIGHT_POWER_SCALE, LIGHT_ATTRIBUTE_COUNT };

// The same for a camera.
const char* const CameraAttributeNames[] = {"fov", "aspectRatio", "projectionType", "orthoWidth", "orthoHeight"};
// Same order as CameraAttributeNames, with the array size last.
enum CameraAttribute {
    CAMERA_FOV,
    CAMERA_ASPECT_RATIO,
    CAMERA_PROJECTION_TYPE,
    CAMERA_ORTHO_WIDTH,
    CAMERA_ORTHO_HEIGHT,
    CAMERA_ATTRIBUTE_COUNT
};

}  // namespace

// A light or camera keeps its own position and direction, also when it hangs on a bone or on nothing;
// OGRE still honours the older per-object transform for that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

void QuorvelScene::LoadLight(const TiXmlElement* lightElement, const Types::AttachmentTarget& target)
{
    // The record is shared: the child loop fills in its user data, and HandleObjectExtraData
    // receives it once the light is known.
    Types::ObjectExtraDataPtr extraData(new Types::ObjectExtraData);
    const Ogre::String name = GetNewObjectName(lightElement, target.node);
    QuorvelUtilities::LoadId(lightElement, extraData->id);
    Types::ObjectParameters flags;
    LoadObjectFlags(lightElement, flags);
    const char* values[LIGHT_ATTRIBUTE_COUNT];
    QuorvelUtilities::ReadAttributes(lightElement, LightAttributeNames, values, LIGHT_ATTRIBUTE_COUNT);
    const Ogre::String type = QuorvelUtilities::NonEmptyValue(values[LIGHT_TYPE], "point");
    const bool castShadows = QuorvelUtilities::BoolValue(values[LIGHT_CAST_SHADOWS], true);
    // A light that gives neither spelling gets a power of 1.
    const float power =
        QuorvelUtilities::RealValue(values[LIGHT_POWER] ? values[LIGHT_POWER] : values[LIGHT_POWER_SCALE], 1);

    Ogre::Light* light = sceneManager->createLight(name);
    // Flags the element does not set leave the new light with OGRE's defaults.
    ApplyObjectFlags(light, flags);
    // The type comes before the children, so a light range applies wherever it stands.
    light->setType(QuorvelUtilities::ParseLightType(type));
    light->setCastShadows(castShadows);
    light->setPowerScale(power);

    // Where an element is repeated, the later one wins. A name that matches nothing here goes to
    // LoadObjectUserDataElement, whose answer is not checked, so an unknown element is passed over
    // without an error.
    for (const TiXmlElement* child = lightElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String childName = child->Value();
        if (childName == "colourDiffuse")
            light->setDiffuseColour(QuorvelUtilities::LoadColor(child));
        else if (childName == "colourSpecular")
            light->setSpecularColour(QuorvelUtilities::LoadColor(child));
        else if (childName == "lightRange")
            LoadLightRange(child, light);
        else if (childName == "lightAttenuation")
            LoadLightAttenuation(child, light);
        else if (childName == "position")
            light->setPosition(QuorvelUtilities::LoadXYZ(child));
        else if (childName == "normal")
            light->setDirection(QuorvelUtilities::LoadXYZ(child));
        else
            LoadObjectUserDataElement(child, *extraData);
    }

    extraData->object = light;
    target.Attach(light);
    // The name is registered only now, so an exception thrown while the light is being set up
    // leaves it unregistered.
    AddObjectName(name);
    HandleObjectExtraData(extraData);
    // By now the light is configured and attached, so changes the callback makes to it are not
    // overwritten by the steps above.
    if (callback)
        callback->CreatedLight(this, light);
    // The document lights the scene itself, wherever its lights hang.
    loadOptions &= ~LOAD_DEFAULT_LIGHT;
}

void QuorvelScene::LoadCamera(const TiXmlElement* cameraElement, const Types::AttachmentTarget& target)
{
    Types::ObjectExtraDataPtr extraData(new Types::ObjectExtraData);
    const Ogre::String name = GetNewObjectName(cameraElement, target.node);
    QuorvelUtilities::LoadId(cameraElement, extraData->id);
    Types::ObjectParameters flags;
    LoadObjectFlags(cameraElement, flags);
    const char* values[CAMERA_ATTRIBUTE_COUNT];
    QuorvelUtilities::ReadAttributes(cameraElement, CameraAttributeNames, values, CAMERA_ATTRIBUTE_COUNT);
    // The angle is the vertical field of view in radians; the default of half pi is 90 degrees.
    const float fov = QuorvelUtilities::RealValue(values[CAMERA_FOV], Ogre::Math::HALF_PI);
    const float aspectRatio = QuorvelUtilities::RealValue(values[CAMERA_ASPECT_RATIO], 1.33f);
    const Ogre::String projectionType =
        QuorvelUtilities::NonEmptyValue(values[CAMERA_PROJECTION_TYPE], "perspective");
    const float orthoWidth = QuorvelUtilities::RealValue(values[CAMERA_ORTHO_WIDTH], 50);
    const float orthoHeight = QuorvelUtilities::RealValue(values[CAMERA_ORTHO_HEIGHT], 50);

    Ogre::Camera* camera = sceneManager->createCamera(name);
    ApplyObjectFlags(camera, flags);
    camera->setFOVy(Ogre::Radian(fov));
    camera->setAspectRatio(aspectRatio);
    camera->setProjectionType(QuorvelUtilities::ParseProjectionType(projectionType));
    // The type is read back from the camera, so it must be set before this test. In OGRE the
    // window also fixes the aspect ratio as width over height, which replaces the one set above:
    // the default 50 by 50 gives 1, not 1.33.
    if (camera->getProjectionType() == Ogre::PT_ORTHOGRAPHIC)
        camera->setOrthoWindow(orthoWidth, orthoHeight);

    for (const TiXmlElement* child = cameraElement->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const Ogre::String childName = child->Value();
        if (childName == "clipping") {
            float nearDistance = 0;
            float farDistance = 0;
            QuorvelUtilities::LoadClipping(child, nearDistance, farDistance);
            camera->setNearClipDistance(nearDistance);
            camera->setFarClipDistance(farDistance);
        } else if (childName == "position") {
            camera->setPosition(QuorvelUtilities::LoadXYZ(child));
        } else if (childName == "rotation") {
            // "rotation" and "normal" both set the camera's orientation, so the one that stands
            // later in the element wins.
            camera->setOrientation(QuorvelUtilities::LoadRotation(child));
        } else if (childName == "normal") {
            camera->setDirection(QuorvelUtilities::LoadXYZ(child));
        } else if (childName == "lookTarget") {
            // The target loaders serve nodes and cameras alike: a node element passes its node and
            // a null camera, and a camera passes itself and a null node.
            LoadLookTarget(child, nullptr, camera);
        } else if (childName == "trackTarget") {
            LoadTrackTarget(child, nullptr, camera);
        } else {
            LoadObjectUserDataElement(child, *extraData);
        }
    }

    extraData->object = camera;
    // The children have been read while the camera was still unattached, so their values went
    // straight to the camera and not to the node it hangs on.
    target.Attach(camera);
    AddObjectName(name);
    HandleObjectExtraData(extraData);
    if (callback)
        callback->CreatedCamera(this, camera);
}

#pragma GCC diagnostic pop

}  // namespace Quorvel
