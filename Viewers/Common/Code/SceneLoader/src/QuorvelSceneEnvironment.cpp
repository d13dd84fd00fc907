/*
 * Applies the environment element of a scene: fog, skies, clip distances, ambient and background
 * colour, and shadows. The three sky loaders follow one path: read attributes over the struct's
 * defaults, read the shared children, show the parameters to the callback, check the material,
 * hand the sky to OGRE, then turn its node through SetSkyNode. The sky box and dome also use
 * upAxis, which must hold the scene's value before they load. All skies share the one skyNode
 * member, so it refers to the sky that was set last.
 */
#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/EnvironmentParameters.h"
#include "SceneLoader/QuorvelRenderWindowIterator.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"

#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreRenderWindow.h>
#include <OgreViewport.h>

#include <tinyxml.h>

namespace Quorvel {

namespace {

// Reads the children every sky shares: its rotation and user data; answers the last "animations"
// child, which the caller reads onto the sky's node once OGRE made it.
const TiXmlElement* LoadSkyChildren(const TiXmlElement* skyElement, Ogre::Quaternion& rotation,
                                    Types::ObjectExtraData& extraData)
{
    // The outputs are written only when their element is present, so a sky without "rotation"
    // keeps the value its parameters came with. A repeated element replaces the earlier value.
    const TiXmlElement* animationsElement = nullptr;
    for (const TiXmlElement* child = skyElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String name = child->Value();
        if (name == "rotation")
            rotation = QuorvelUtilities::LoadRotation(child);
        else if (name == "userDataReference")
            QuorvelUtilities::LoadId(child, extraData.userDataReference);
        else if (name == "userData")
            extraData.userData = QuorvelUtilities::GetElementText(child);
        else if (name == "animations")
            animationsElement = child;
    }
    return animationsElement;
}

// OGRE refuses an enabled sky whose material it cannot find, which would end the whole load: such a
// sky is left out with a log line and the rest of the scene loads.
bool HasSkyMaterial(const char* sky, bool enabled, const Ogre::String& materialName, const Ogre::String& group)
{
    // A disabled sky passes without a lookup, because switching a sky off needs no material. An
    // enabled one with an empty name fails before the manager is asked and is logged with '' as
    // its material.
    if (!enabled || (!materialName.empty() && Ogre::MaterialManager::getSingleton().getByName(materialName, group)))
        return true;
    Ogre::LogManager::getSingleton().logMessage(Ogre::String(sky) + " left out: its material '" + materialName +
                                                "' is not found");
    return false;
}

}  // namespace

void QuorvelScene::LoadEnvironment(const TiXmlElement* environmentElement)
{
    // This option drops the whole element, fog, colours, clipping and shadows included, whereas
    // LOAD_NO_SKIES is tested inside the sky loaders and leaves the rest in force.
    if (loadOptions & LOAD_NO_ENVIRONMENT)
        return;
    // Children take effect in file order, so with two "colourAmbient" elements the second one
    // stands.
    for (const TiXmlElement* child = environmentElement->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const Ogre::String name = child->Value();
        if (name == "fog")
            LoadFog(child);
        else if (name == "skyBox")
            LoadSkyBox(child);
        else if (name == "skyDome")
            LoadSkyDome(child);
        else if (name == "skyPlane")
            LoadSkyPlane(child);
        else if (name == "clipping")
            QuorvelUtilities::LoadClipping(child, nearClipDistance, farClipDistance);
        else if (name == "colourAmbient")
            sceneManager->setAmbientLight(QuorvelUtilities::LoadColor(child));
        else if (name == "colourBackground")
            SetBackgroundColor(QuorvelUtilities::LoadColor(child));
        else if (name == "shadows")
            LoadShadows(child);
    }
}

void QuorvelScene::SetBackgroundColor(const Ogre::ColourValue& color)
{
    // The colour is stored before the windows are looked at, so it is kept even when there is no
    // window to show it.
    backgroundColor = color;
    if (!renderWindows || !renderWindows->Start())
        return;
    // Start already stands on the first window, so the body must run before MoveNext; testing
    // MoveNext first would skip that window.
    do {
        // A position without a window is passed over, and the walk goes on to the next.
        if (Ogre::RenderWindow* window = renderWindows->GetCurrent()) {
            for (unsigned short index = 0; index < window->getNumViewports(); ++index)
                window->getViewport(index)->setBackgroundColour(color);
        }
    } while (renderWindows->MoveNext());
}

void QuorvelScene::LoadSkyBox(const TiXmlElement* skyBoxElement)
{
    if (loadOptions & LOAD_NO_SKIES)
        return;
    Types::SkyBoxParameters parameters;
    parameters.resourceGroupName = resourceGroupName;
    // The current field value is passed as the fallback, so the defaults live in SkyBoxParameters
    // alone. The dome and plane loaders do the same with their structs.
    parameters.enabled = QuorvelUtilities::GetBoolAttribute(skyBoxElement, "enable", parameters.enabled);
    parameters.materialName = QuorvelUtilities::GetStringAttribute(skyBoxElement, "material");
    parameters.distance = QuorvelUtilities::GetRealAttribute(skyBoxElement, "distance", parameters.distance);
    parameters.drawFirst = QuorvelUtilities::GetBoolAttribute(skyBoxElement, "drawFirst", parameters.drawFirst);
    const TiXmlElement* animationsElement = LoadSkyChildren(skyBoxElement, parameters.rotation, parameters.extraData);

    // The callback runs ahead of the material check, so it also hears of a sky that is then left
    // out.
    if (callback)
        callback->CreatingSkyBox(this, parameters);
    // Leaving here changes nothing: an earlier sky box, its extra data and skyNode stay as they
    // were.
    if (!HasSkyMaterial("Sky box", parameters.enabled, parameters.materialName, parameters.resourceGroupName))
        return;
    skyBoxExtraData = parameters.extraData;
    // Two turns are kept apart: the up-axis rotation goes into the box geometry, and the rotation
    // from the file goes onto the node afterwards.
    sceneManager->setSkyBox(parameters.enabled, parameters.materialName, parameters.distance, parameters.drawFirst,
                            QuorvelUtilities::GetUpAxisRotation(upAxis), parameters.resourceGroupName);
    // OGRE makes the node while setting the sky, so it can be asked for only after that call. It
    // may be null for a sky that was never enabled, which SetSkyNode accepts.
    SetSkyNode(sceneManager->getSkyBoxNode(), parameters.rotation, animationsElement);
}

void QuorvelScene::LoadSkyDome(const TiXmlElement* skyDomeElement)
{
    if (loadOptions & LOAD_NO_SKIES)
        return;
    Types::SkyDomeParameters parameters;
    parameters.resourceGroupName = resourceGroupName;
    parameters.enabled = QuorvelUtilities::GetBoolAttribute(skyDomeElement, "enable", parameters.enabled);
    parameters.materialName = QuorvelUtilities::GetStringAttribute(skyDomeElement, "material");
    parameters.curvature = QuorvelUtilities::GetRealAttribute(skyDomeElement, "curvature", parameters.curvature);
    parameters.tiling = QuorvelUtilities::GetRealAttribute(skyDomeElement, "tiling", parameters.tiling);
    parameters.distance = QuorvelUtilities::GetRealAttribute(skyDomeElement, "distance", parameters.distance);
    parameters.drawFirst = QuorvelUtilities::GetBoolAttribute(skyDomeElement, "drawFirst", parameters.drawFirst);
    parameters.xSegments = QuorvelUtilities::GetCountAttribute(skyDomeElement, "xSegments", parameters.xSegments,
                                                              QuorvelUtilities::PlaneSegments);
    parameters.ySegments = QuorvelUtilities::GetCountAttribute(skyDomeElement, "ySegments", parameters.ySegments,
                                                              QuorvelUtilities::PlaneSegments);
    const TiXmlElement* animationsElement = LoadSkyChildren(skyDomeElement, parameters.rotation, parameters.extraData);

    // The parameters are complete at this point, rotation and user data included, and nothing has
    // been passed to OGRE yet.
    if (callback)
        callback->CreatingSkyDome(this, parameters);
    if (!HasSkyMaterial("Sky dome", parameters.enabled, parameters.materialName, parameters.resourceGroupName))
        return;
    // Extra data is stored for a disabled dome too, since HasSkyMaterial lets that through.
    skyDomeExtraData = parameters.extraData;
    // The -1 is OGRE's count of vertical segments to keep and means all of them, so the sides of
    // the dome are not cut short at the bottom.
    sceneManager->setSkyDome(parameters.enabled, parameters.materialName, parameters.curvature, parameters.tiling,
                             parameters.distance, parameters.drawFirst, QuorvelUtilities::GetUpAxisRotation(upAxis),
                             parameters.xSegments, parameters.ySegments, -1, parameters.resourceGroupName);
    SetSkyNode(sceneManager->getSkyDomeNode(), parameters.rotation, animationsElement);
}

void QuorvelScene::LoadSkyPlane(const TiXmlElement* skyPlaneElement)
{
    if (loadOptions & LOAD_NO_SKIES)
        return;
    Types::SkyPlaneParameters parameters;
    parameters.resourceGroupName = resourceGroupName;
    parameters.enabled = QuorvelUtilities::GetBoolAttribute(skyPlaneElement, "enable", parameters.enabled);
    parameters.materialName = QuorvelUtilities::GetStringAttribute(skyPlaneElement, "material");
    // Normal and distance fall back one by one: if the element gives just the distance, the normal
    // of the default plane stays.
    parameters.plane = QuorvelUtilities::GetPlaneAttributes(skyPlaneElement, parameters.plane.normal.x,
                                                            parameters.plane.normal.y, parameters.plane.normal.z,
                                                            parameters.plane.d);
    parameters.scale = QuorvelUtilities::GetRealAttribute(skyPlaneElement, "scale", parameters.scale);
    parameters.bow = QuorvelUtilities::GetRealAttribute(skyPlaneElement, "bow", parameters.bow);
    parameters.tiling = QuorvelUtilities::GetRealAttribute(skyPlaneElement, "tiling", parameters.tiling);
    parameters.drawFirst = QuorvelUtilities::GetBoolAttribute(skyPlaneElement, "drawFirst", parameters.drawFirst);
    // The segment counts matter most together with "bow", as a bowed plane gets its curve from
    // them.
    parameters.xSegments = QuorvelUtilities::GetCountAttribute(skyPlaneElement, "xSegments", parameters.xSegments,
                                                              QuorvelUtilities::PlaneSegments);
    parameters.ySegments = QuorvelUtilities::GetCountAttribute(skyPlaneElement, "ySegments", parameters.ySegments,
                                                              QuorvelUtilities::PlaneSegments);
    const TiXmlElement* animationsElement = LoadSkyChildren(skyPlaneElement, parameters.rotation, parameters.extraData);

    if (callback)
        callback->CreatingSkyPlane(this, parameters);
    // As with the other skies, a missing material leaves the earlier plane, its extra data and
    // skyNode untouched.
    if (!HasSkyMaterial("Sky plane", parameters.enabled, parameters.materialName, parameters.resourceGroupName))
        return;
    skyPlaneExtraData = parameters.extraData;
    // The plane is given in world terms already, so it takes no up-axis turn.
    sceneManager->setSkyPlane(parameters.enabled, parameters.plane, parameters.materialName, parameters.scale,
                              parameters.tiling, parameters.drawFirst, parameters.bow, parameters.xSegments,
                              parameters.ySegments, parameters.resourceGroupName);
    SetSkyNode(sceneManager->getSkyPlaneNode(), parameters.rotation, animationsElement);
}

void QuorvelScene::SetSkyNode(Ogre::SceneNode* node, const Ogre::Quaternion& rotation,
                              const TiXmlElement* animationsElement)
{
    // The member is overwritten even with null, so after a sky without a node it no longer refers
    // to the node of an earlier sky.
    skyNode = node;
    if (!node)
        return;
    // The orientation comes before the initial state is taken below; in the other order a reset of
    // the node would lose the rotation.
    node->setOrientation(rotation);
    // OGRE applies node tracks on top of the initial state. If that held a 90 degree rotation, a
    // key frame of 90 would show as 180, so an animated sky starts from identity and its key
    // frames give the whole turn. A still sky keeps its rotation as the initial state.
    if (animationsElement) {
        LoadNodeAnimations(animationsElement, node);
        QuorvelUtilities::SetInitialStateToIdentity(node);
    } else
        node->setInitialState();
}

}  // namespace Quorvel
