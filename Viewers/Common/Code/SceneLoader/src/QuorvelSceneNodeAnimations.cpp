/*
 * Turns the "animation" elements of a node into OGRE animations, tracks, keyframes and states.
 * Nodes that name the same animation share it: the first creates it, and each of them adds a track
 * of its own. The animation state is also made once per name and kept in animationStates, unless
 * LOAD_NO_ANIMATION_STATES is set. The callback is told at each stage, and before creation it may
 * still change the parameters.
 */
#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/NodeAnimationParameters.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreAnimationTrack.h>
#include <OgreKeyFrame.h>

#include <tinyxml.h>

namespace Quorvel {

namespace {

// An animation is scene-wide: the first node that names it decides its length and modes.
Types::NodeAnimationParameters LoadNodeAnimationParameters(const TiXmlElement* element, const Ogre::String& name)
{
    Types::NodeAnimationParameters parameters;
    parameters.name = name;
    parameters.length = QuorvelUtilities::GetRealAttribute(element, "length", 0);
    const Ogre::String interpolationMode = QuorvelUtilities::GetStringAttribute(element, "interpolationMode");
    // Without the attribute the mode keeps the default that NodeAnimationParameters gives it.
    if (!interpolationMode.empty())
        parameters.interpolationMode = QuorvelUtilities::ParseAnimationInterpolationMode(interpolationMode);
    const Ogre::String rotationMode = QuorvelUtilities::GetStringAttribute(element, "rotationInterpolationMode");
    if (!rotationMode.empty())
        parameters.rotationInterpolationMode = QuorvelUtilities::ParseAnimationRotationInterpolationMode(rotationMode);
    return parameters;
}

}  // namespace

void QuorvelScene::LoadNodeAnimation(const TiXmlElement* animationElement, Ogre::SceneNode* node)
{
    const bool enabled = QuorvelUtilities::GetBoolAttribute(animationElement, "enable", true);
    const bool looped = QuorvelUtilities::GetBoolAttribute(animationElement, "loop", true);
    const Ogre::String name = QuorvelUtilities::GetStringAttribute(animationElement, "name");

    Ogre::Animation* animation = nullptr;
    // If two nodes both name "Walk", the second finds the animation here: its length and modes are
    // not read, and its track gets handle 2.
    if (sceneManager->hasAnimation(name)) {
        animation = sceneManager->getAnimation(name);
    } else {
        Types::NodeAnimationParameters parameters = LoadNodeAnimationParameters(animationElement, name);
        parameters.enable = enabled;
        parameters.loop = looped;
        if (callback)
            callback->CreatingNodeAnimation(this, parameters);
        // Everything is taken from parameters, not from the element, so that the callback's
        // changes count.
        animation = sceneManager->createAnimation(parameters.name, parameters.length);
        animation->setInterpolationMode(parameters.interpolationMode);
        animation->setRotationInterpolationMode(parameters.rotationInterpolationMode);
        if (callback)
            callback->CreatedNodeAnimation(this, node, animation);
    }

    // Handles count from 1 in the order the nodes are read.
    Ogre::NodeAnimationTrack* track =
        animation->createNodeTrack(static_cast<unsigned short>(animation->getNumNodeTracks() + 1), node);
    for (const TiXmlElement* child = animationElement->FirstChildElement("keyframe"); child;
         child = child->NextSiblingElement("keyframe"))
        LoadKeyFrame(child, track);
    if (callback)
        callback->CreatedNodeAnimationTrack(this, node, track, enabled, looped);

    // The state is named after the animation, which a callback may have renamed.
    const Ogre::String& stateName = animation->getName();
    // OGRE refuses a second state of the same name, so later nodes stop here. Their track is
    // already made, and their own "enable" and "loop" values reach only the track callback.
    if ((loadOptions & LOAD_NO_ANIMATION_STATES) || animationStates.count(stateName))
        return;
    Ogre::AnimationState* state = sceneManager->createAnimationState(stateName);
    animationStates[stateName] = state;
    state->setEnabled(enabled);
    state->setLoop(looped);
    if (callback)
        callback->CreatedNodeAnimationState(this, node, state);
}

// A new OGRE keyframe starts with no translation, no rotation and a scale of 1, so a part that has
// no child element keeps that value and is not taken from the keyframe before it.
void QuorvelScene::LoadKeyFrame(const TiXmlElement* keyFrameElement, Ogre::NodeAnimationTrack* track)
{
    static const char* const attributeNames[] = {"time"};
    const char* time = nullptr;
    QuorvelUtilities::ReadAttributes(keyFrameElement, attributeNames, &time, 1);
    // A keyframe without a time is placed at 0.
    Ogre::TransformKeyFrame* keyFrame = track->createNodeKeyFrame(QuorvelUtilities::RealValue(time, 0));
    // "position" is OGRE's own scene format's spelling of "translation", which wins.
    bool translated = false;
    // The order of the two spellings does not matter: a "translation" after a "position"
    // overwrites it, and a "position" after a "translation" is skipped.
    for (const TiXmlElement* child = keyFrameElement->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        const Ogre::String& name = child->ValueStr();
        if (name == "translation") {
            keyFrame->setTranslate(QuorvelUtilities::LoadXYZ(child));
            translated = true;
        } else if (name == "position") {
            if (!translated)
                keyFrame->setTranslate(QuorvelUtilities::LoadXYZ(child));
        } else if (name == "rotation") {
            keyFrame->setRotation(QuorvelUtilities::LoadRotation(child));
        } else if (name == "scale") {
            keyFrame->setScale(QuorvelUtilities::LoadXYZ(child));
        }
    }
}

}  // namespace Quorvel
