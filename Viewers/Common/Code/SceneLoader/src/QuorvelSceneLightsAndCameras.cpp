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
    if (!QuorvelUtilities::GetStringAttribute(element, name).empty())
        value = QuorvelUtilities::GetRealAttribute(element, name, value);
}

void LoadLightRange(const TiXmlElement* element, Ogre::Light* light)
{
    if (light->getType() != Ogre::Light::LT_SPOTLIGHT)
        return;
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

void LoadLightAttenuation(const TiXmlElement* element, Ogre::Light* light)
{
    float range = light->getAttenuationRange();
    float constant = light->getAttenuationConstant();
    float linear = light->getAttenuationLinear();
    float quadric = light->getAttenuationQuadric();
    ReadRealIfGiven(element, "range", range);
    ReadRealIfGiven(element, "constant", constant);
    ReadRealIfGiven(element, "linear", linear);
    ReadRealIfGiven(element, "quadric", quadric);
    light->setAttenuation(range, constant, linear, quadric);
}

}  // namespace

// A light or camera keeps its own position and direction, also when it hangs on a bone or on nothing;
// OGRE still honours the older per-object transform for that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

void QuorvelScene::LoadLight(const TiXmlElement* lightElement, const Types::AttachmentTarget& target)
{
    Types::ObjectExtraDataPtr extraData(new Types::ObjectExtraData);
    const Ogre::String name = GetNewObjectName(lightElement, target.node);
    QuorvelUtilities::LoadId(lightElement, extraData->id);
    Types::ObjectParameters flags;
    LoadObjectFlags(lightElement, flags);
    const Ogre::String type = QuorvelUtilities::GetStringAttribute(lightElement, "type", "point");
    const bool castShadows = QuorvelUtilities::GetBoolAttribute(lightElement, "castShadows", true);
    const float power = QuorvelUtilities::GetRealAttribute(lightElement, "power", 1);

    Ogre::Light* light = sceneManager->createLight(name);
    ApplyObjectFlags(light, flags);
    // The type comes before the children, so a light range applies wherever it stands.
    light->setType(QuorvelUtilities::ParseLightType(type));
    light->setCastShadows(castShadows);
    light->setPowerScale(power);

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
    AddObjectName(name, light);
    HandleObjectExtraData(extraData);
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
    const float fov = QuorvelUtilities::GetRealAttribute(cameraElement, "fov", Ogre::Math::HALF_PI);
    const float aspectRatio = QuorvelUtilities::GetRealAttribute(cameraElement, "aspectRatio", 1.33f);
    const Ogre::String projectionType =
        QuorvelUtilities::GetStringAttribute(cameraElement, "projectionType", "perspective");
    const float orthoWidth = QuorvelUtilities::GetRealAttribute(cameraElement, "orthoWidth", 50);
    const float orthoHeight = QuorvelUtilities::GetRealAttribute(cameraElement, "orthoHeight", 50);

    Ogre::Camera* camera = sceneManager->createCamera(name);
    ApplyObjectFlags(camera, flags);
    camera->setFOVy(Ogre::Radian(fov));
    camera->setAspectRatio(aspectRatio);
    camera->setProjectionType(QuorvelUtilities::ParseProjectionType(projectionType));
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
            camera->setOrientation(QuorvelUtilities::LoadRotation(child));
        } else if (childName == "normal") {
            camera->setDirection(QuorvelUtilities::LoadXYZ(child));
        } else if (childName == "lookTarget") {
            LoadLookTarget(child, nullptr, camera);
        } else if (childName == "trackTarget") {
            LoadTrackTarget(child, nullptr, camera);
        } else {
            LoadObjectUserDataElement(child, *extraData);
        }
    }

    extraData->object = camera;
    target.Attach(camera);
    AddObjectName(name, camera);
    HandleObjectExtraData(extraData);
    if (callback)
        callback->CreatedCamera(this, camera);
}

#pragma GCC diagnostic pop

}  // namespace Quorvel
