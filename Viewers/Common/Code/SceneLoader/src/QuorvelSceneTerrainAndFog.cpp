#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"

#include <OgreException.h>
#include <OgreLogManager.h>

#include <tinyxml.h>

namespace Quorvel {

namespace {

// OGRE's own scene managers refuse world geometry from their base class; terrain is optional, so the
// rest of the scene still loads. Failures of a scene manager that does read world geometry pass on.
bool SetWorldGeometry(Ogre::SceneManager* sceneManager, const Ogre::String& dataFile)
{
    try {
        sceneManager->setWorldGeometry(dataFile);
        return true;
    } catch (const Ogre::Exception& exception) {
        if (exception.getSource() != "SceneManager::setWorldGeometry")
            throw;
        if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
            log->logMessage("Terrain \"" + dataFile + "\" skipped: the scene manager of type \"" +
                                sceneManager->getTypeName() + "\" does not support terrain",
                            Ogre::LML_CRITICAL);
        return false;
    }
}

}  // namespace

void QuorvelScene::LoadTerrain(const TiXmlElement* terrainElement)
{
    if (loadOptions & LOAD_NO_TERRAIN)
        return;
    const Ogre::String renderQueue = QuorvelUtilities::GetStringAttribute(terrainElement, "renderQueue");
    const Ogre::String dataFile = QuorvelUtilities::GetStringAttribute(terrainElement, "dataFile");
    if (!dataFile.empty() && SetWorldGeometry(sceneManager, dataFile) && !renderQueue.empty())
        sceneManager->setWorldGeometryRenderQueue(QuorvelUtilities::ParseRenderQueue(renderQueue));

    for (const TiXmlElement* child = terrainElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String name = child->Value();
        if (name == "userDataReference")
            QuorvelUtilities::LoadId(child, terrainExtraData.userDataReference);
        else if (name == "userData")
            terrainExtraData.userData = QuorvelUtilities::GetElementText(child);
    }

    if (sceneManager->hasSceneNode("Terrain"))
        sceneManager->getSceneNode("Terrain")->setOrientation(QuorvelUtilities::GetUpAxisRotation(upAxis));
    if (callback)
        callback->CreatedTerrain(this, dataFile);
}

void QuorvelScene::LoadFog(const TiXmlElement* fogElement)
{
    fogDensity = QuorvelUtilities::GetRealAttribute(fogElement, "expDensity", fogDensity);
    fogLinearStart = QuorvelUtilities::GetRealAttribute(fogElement, "linearStart", fogLinearStart);
    fogLinearEnd = QuorvelUtilities::GetRealAttribute(fogElement, "linearEnd", fogLinearEnd);
    fogMode = QuorvelUtilities::ParseFogMode(QuorvelUtilities::GetStringAttribute(fogElement, "mode", "none"));
    if (const TiXmlElement* colorElement = fogElement->FirstChildElement("colourDiffuse"))
        fogColor = QuorvelUtilities::LoadColor(colorElement);
}

}  // namespace Quorvel
