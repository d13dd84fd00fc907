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

// The fog's attributes. "density", "start" and "end" are OGRE's own scene format's spellings, whose
// start and end are distances where ours are fractions of the far clipping distance; ours win.
const char* const FogAttributeNames[] = {"mode", "expDensity", "linearStart", "linearEnd", "density", "start", "end"};
enum FogAttribute {
    FOG_MODE,
    FOG_EXP_DENSITY,
    FOG_LINEAR_START,
    FOG_LINEAR_END,
    FOG_DENSITY,
    FOG_START,
    FOG_END,
    FOG_ATTRIBUTE_COUNT
};

void ReadFogLimit(const char* fraction, const char* distance, float& fractionValue, std::optional<float>& distanceValue)
{
    if (fraction || !distance) {
        fractionValue = QuorvelUtilities::RealValue(fraction, fractionValue);
        distanceValue.reset();
    } else {
        distanceValue = QuorvelUtilities::RealValue(distance, 0);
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
    const char* values[FOG_ATTRIBUTE_COUNT];
    QuorvelUtilities::ReadAttributes(fogElement, FogAttributeNames, values, FOG_ATTRIBUTE_COUNT);
    fogDensity = QuorvelUtilities::RealValue(values[FOG_EXP_DENSITY] ? values[FOG_EXP_DENSITY] : values[FOG_DENSITY],
                                             fogDensity);
    ReadFogLimit(values[FOG_LINEAR_START], values[FOG_START], fogLinearStart, fogStartDistance);
    ReadFogLimit(values[FOG_LINEAR_END], values[FOG_END], fogLinearEnd, fogEndDistance);
    fogMode = QuorvelUtilities::ParseFogMode(QuorvelUtilities::NonEmptyValue(values[FOG_MODE], "none"));
    // "colour" is OGRE's own scene format's spelling of the fog colour; "colourDiffuse" wins.
    const TiXmlElement* diffuseElement = nullptr;
    const TiXmlElement* colourElement = nullptr;
    for (const TiXmlElement* child = fogElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String& name = child->ValueStr();
        if (name == "colourDiffuse")
            diffuseElement = diffuseElement ? diffuseElement : child;
        else if (name == "colour")
            colourElement = colourElement ? colourElement : child;
    }
    if (diffuseElement)
        colourElement = diffuseElement;
    if (colourElement)
        fogColor = QuorvelUtilities::LoadColor(colourElement);
}

}  // namespace Quorvel
