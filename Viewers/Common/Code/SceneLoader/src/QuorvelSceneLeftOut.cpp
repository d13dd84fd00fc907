/*
 * Records objects that a scene load had to skip because a resource failed, and turns the records
 * into text for the user. Both LeaveOut overloads end in the one that takes a node name, which
 * logs the object at once and appends it to leftOutObjects. GetLeftOutReport later joins those
 * records in the order they were added.
 */
#include "SceneLoader/QuorvelScene.h"

#include <OgreException.h>
#include <OgreLogManager.h>
#include <OgreSceneNode.h>

#include <tinyxml.h>

namespace Quorvel {

Ogre::String QuorvelScene::LeftOutObject::Describe() const
{
    Ogre::String text = "Scene line " + std::to_string(line) + ": the " + object;
    if (!node.empty())
        text += " of node \"" + node + "\"";
    return text + " is left out: its " + resource + " cannot be loaded (" + reason + ")";
}

Ogre::String QuorvelScene::GetLeftOutReport() const
{
    if (leftOutObjects.empty())
        return Ogre::String();
    Ogre::String report = "Objects of the scene were left out:";
    for (const LeftOutObject& leftOut : leftOutObjects)
        report += "\n" + leftOut.Describe();
    return report;
}

// OGRE's scene plug-in also builds the rest of a scene when one object's resource is missing: the
// object's own element is where the user looks for the fault.
void QuorvelScene::LeaveOut(const TiXmlElement* element, const Ogre::String& object, const Ogre::String& resource,
                            const Ogre::SceneNode* node, const Ogre::Exception& reason)
{
    LeaveOut(element, object, resource, node ? node->getName() : Ogre::String(), reason);
}

void QuorvelScene::LeaveOut(const TiXmlElement* element, const Ogre::String& object, const Ogre::String& resource,
                            const Ogre::String& nodeName, const Ogre::Exception& reason)
{
    LeftOutObject leftOut;
    leftOut.object = object;
    leftOut.resource = resource;
    leftOut.node = nodeName;
    leftOut.line = element->Row();
    leftOut.reason = reason.getDescription();
    // Without a log manager the record is still kept. The logging must come before the move below,
    // which empties leftOut.
    if (Ogre::LogManager* log = Ogre::LogManager::getSingletonPtr())
        log->logMessage(leftOut.Describe(), Ogre::LML_CRITICAL);
    leftOutObjects.push_back(std::move(leftOut));
}

}  // namespace Quorvel
