/*
 * Look-at and auto-tracking requests of a scene are handled in two phases here. While the XML is
 * read, LoadLookTarget and LoadTrackTarget only queue what an element asks for and keep the node
 * aimed at as a name. ApplyTargets later resolves those names against the scene's nodes and
 * empties both queues, so it must run once the named nodes exist. A name that finds no node drops
 * that one target and leaves the others alone.
 */
#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/QuorvelUtilities.h"

#include <OgreCamera.h>
#include <OgreLogManager.h>

#include <tinyxml.h>

namespace Quorvel {

namespace {

Ogre::SceneNode* FindTargetNode(const QuorvelScene& scene, const Ogre::String& nodeName, const char* kind)
{
    Ogre::SceneNode* target = scene.GetSceneNode(nodeName);
    // The log is optional: without a LogManager the missing node goes unreported, but the caller
    // still gets null and skips the target.
    if (!target && Ogre::LogManager::getSingletonPtr())
        Ogre::LogManager::getSingleton().logMessage(Ogre::String("Skipping ") + kind + " target \"" + nodeName +
                                                    "\": the scene has no node of that name");
    return target;
}

}  // namespace

void QuorvelScene::LoadLookTarget(const TiXmlElement* element, Ogre::SceneNode* node, Ogre::Camera* camera)
{
    LookTarget target;
    target.node = node;
    target.camera = camera;
    target.nodeName = QuorvelUtilities::GetStringAttribute(element, "nodeName");
    const Ogre::String relativeTo = QuorvelUtilities::GetStringAttribute(element, "relativeTo");
    // An absent attribute keeps the default of LookTarget. An unknown word throws out of
    // ParseTransformSpace before the target is queued.
    if (!relativeTo.empty())
        target.relativeTo = QuorvelUtilities::ParseTransformSpace(relativeTo);
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String name = child->Value();
        if (name == "position") {
            target.position = QuorvelUtilities::LoadXYZ(child);
            target.hasPosition = true;
        } else if (name == "localDirection") {
            target.localDirection = QuorvelUtilities::LoadXYZ(child);
        }
    }
    lookTargets.push_back(target);
}

void QuorvelScene::LoadTrackTarget(const TiXmlElement* element, Ogre::SceneNode* node, Ogre::Camera* camera)
{
    TrackTarget target;
    target.node = node;
    target.camera = camera;
    target.nodeName = QuorvelUtilities::GetStringAttribute(element, "nodeName");
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String name = child->Value();
        if (name == "offset")
            target.offset = QuorvelUtilities::LoadXYZ(child);
        else if (name == "localDirection")
            target.localDirection = QuorvelUtilities::LoadXYZ(child);
    }
    trackTargets.push_back(target);
}

// Cameras turn and track through their own (older) operations, as scenes have always relied on.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

void QuorvelScene::ApplyTargets()
{
    for (const LookTarget& target : lookTargets) {
        Ogre::Vector3 point = target.position;
        Ogre::Node::TransformSpace relativeTo = target.relativeTo;
        if (!target.hasPosition) {
            // A target without a point of its own looks at the node; a missing node is never handed to OGRE.
            Ogre::SceneNode* targetNode = FindTargetNode(*this, target.nodeName, "look");
            if (!targetNode)
                continue;
            // The derived position is in world space, so the space read from the element no longer
            // applies and is replaced below.
            point = targetNode->_getDerivedPosition();
            relativeTo = Ogre::Node::TS_WORLD;
        }
        // The node takes precedence when both a node and a camera are set.
        if (target.node)
            target.node->lookAt(point, relativeTo, target.localDirection);
        else if (target.camera)
            target.camera->lookAt(point);
    }
    // Emptied so that a later call does not apply the same targets again.
    lookTargets.clear();

    // A track target has no fixed point to fall back on: it needs a node to follow.
    for (const TrackTarget& target : trackTargets) {
        Ogre::SceneNode* targetNode = FindTargetNode(*this, target.nodeName, "track");
        if (!targetNode)
            continue;
        if (target.node)
            target.node->setAutoTracking(true, targetNode, target.localDirection, target.offset);
        else if (target.camera)
            target.camera->setAutoTracking(true, targetNode, target.offset);
    }
    trackTargets.clear();
}

#pragma GCC diagnostic pop

}  // namespace Quorvel
