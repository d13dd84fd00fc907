/*
 * Reads a model document into a tree of node records and builds scene nodes from that tree as
 * often as asked. Load parses the file and LoadNode fills the records recursively; CreateInstance
 * then walks them through CreateNode without changing them, so Load has to come first. The
 * instance context goes down the recursion with the name prefix, the callback, the scene and the
 * chain of models being built, which is how nested models are found and endless nesting is
 * stopped.
 */
#include <SceneLoader/QuorvelModel.h>

#include <SceneLoader/QuorvelModelInstanceCallback.h>
#include <SceneLoader/QuorvelScene.h>
#include <SceneLoader/QuorvelUtilities.h>

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreAnimationTrack.h>
#include <OgreException.h>
#include <OgreKeyFrame.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <tinyxml.h>

#include <algorithm>

namespace Quorvel {

// Parse errors and a missing root raise before rootNode is touched, so a failed parse leaves the
// model as it was.
void QuorvelModel::Load(const Ogre::String& fileName, const Ogre::String& resourceGroupName)
{
    TiXmlDocument document;
    QuorvelUtilities::LoadXmlDocument(fileName, document, resourceGroupName);
    // A file of only a declaration or comments parses, yet holds no node to read.
    const TiXmlElement* rootElement = document.RootElement();
    if (rootElement == nullptr)
        OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                    "There was an error with the XML file: " + fileName + ": the document has no root element",
                    "QuorvelModel::Load");
    // Any root element name is read as a node.
    LoadNode(rootElement, rootNode);
}

void QuorvelModel::LoadNode(const TiXmlElement* element, Types::NodeParameters& node)
{
    node.name = QuorvelUtilities::GetStringAttribute(element, "name");
    node.modelFile = QuorvelUtilities::GetStringAttribute(element, "modelFile");
    // The "modelName" attribute counts only when "modelFile" is absent or empty.
    if (node.modelFile.empty())
        node.modelFile = QuorvelUtilities::GetStringAttribute(element, "modelName");
    node.visibility = QuorvelUtilities::GetNodeVisibilityAttribute(element, "visibility");
    // Sized before the loop so that child records are filled in place; nextChild cannot pass the
    // end because both count the direct "node" children.
    node.childNodes.resize(QuorvelUtilities::GetChildElementCount(element, "node"));

    Types::ObjectExtraData extraData;
    extraData.id = QuorvelUtilities::GetStringAttribute(element, "id");
    std::size_t nextChild = 0;
    // Children are taken in document order, so a repeated "position" or "scale" overrides the
    // earlier one. A name that matches no branch goes to LoadObject, and the element is skipped
    // when that returns null.
    for (const TiXmlElement* child = QuorvelUtilities::GetChildElement(element, nullptr); child != nullptr;
         child = QuorvelUtilities::GetChildElement(element, child))
    {
        const Ogre::String& childName = child->ValueStr();
        if (childName == "userDataReference")
            QuorvelUtilities::LoadId(child, extraData.userDataReference);
        else if (childName == "userData")
            extraData.userData = QuorvelUtilities::GetElementText(child);
        else if (childName == "position")
            node.position = QuorvelUtilities::LoadXYZ(child);
        else if (childName == "rotation")
            node.orientation = QuorvelUtilities::LoadRotation(child);
        else if (childName == "scale")
            node.scale = QuorvelUtilities::LoadXYZ(child);
        else if (childName == "node")
            LoadNode(child, node.childNodes[nextChild++]);
        else if (childName == "animations")
            LoadNodeAnimations(child, node);
        else if (std::unique_ptr<Types::ObjectParameters> object = LoadObject(child))
            node.objects.push_back(std::move(object));
    }
    // Nodes without user data keep a null pointer, which CreateNode tests for.
    if (extraData.HasUserData())
        node.extraData = Types::ObjectExtraDataPtr(new Types::ObjectExtraData(extraData));
}

Ogre::SceneNode* QuorvelModel::CreateInstance(Ogre::SceneManager* sceneManager, const Ogre::String& namePrefix,
                                              QuorvelModelInstanceCallback* callback, std::uint32_t flags,
                                              Ogre::SceneNode* parentNode,
                                              const Ogre::String& defaultResourceGroupName,
                                              Ogre::SceneNode* startNode, QuorvelScene* scene) const
{
    // The chain of models starts with this one, so a nested reference back to it is caught.
    const InstanceContext context{sceneManager, namePrefix, callback, defaultResourceGroupName, scene, {this}};
    Ogre::SceneNode* parent = parentNode != nullptr ? parentNode : sceneManager->getRootSceneNode();
    return CreateNode(context, flags, rootNode, parent, startNode);
}

// Builds one record and its subtree. A null node makes a new child of parentNode; a given node is
// filled instead, which serves both the caller's start node and the root of a nested model.
Ogre::SceneNode* QuorvelModel::CreateNode(const InstanceContext& context, std::uint32_t flags,
                                          const Types::NodeParameters& record, Ogre::SceneNode* parentNode,
                                          Ogre::SceneNode* node) const
{
    const bool createdHere = node == nullptr;
    // The callback hears of a new node while it still has the default transform and no objects or
    // children.
    if (createdHere)
    {
        node = parentNode->createChildSceneNode(context.namePrefix + record.name);
        if (context.callback != nullptr)
            context.callback->CreatedNode(this, node);
    }
    // Skipped when the node already has a transform that must stay, such as the one set by the
    // record that refers to a nested model.
    if ((flags & INSTANCE_KEEP_ROOT_TRANSFORM) == 0)
    {
        node->setPosition(record.position);
        node->setOrientation(record.orientation);
        node->setScale(record.scale);
    }

    // Without a scene there is nowhere to look up models, so the reference is ignored.
    if (!record.modelFile.empty() && context.scene != nullptr)
    {
        if (const QuorvelModel* nested = context.scene->GetModel(record.modelFile))
        {
            // A model that holds itself, directly or through others, would be instanced without end.
            if (std::find(context.models.begin(), context.models.end(), nested) != context.models.end())
                OGRE_EXCEPT(Ogre::Exception::ERR_INVALIDPARAMS,
                            "The model file " + record.modelFile + " is already being loaded: a model cannot "
                                "contain itself (node " + node->getName() + ")",
                            "QuorvelModel::CreateInstance");
            // The node's name already contains the outer prefix and becomes the nested one: a
            // child "wheel" under node "car1" is named "car1wheel". The chain is copied, so two
            // sibling nodes may use the same model; only a model within itself is refused.
            InstanceContext nestedContext{context.sceneManager, node->getName(), context.callback,
                                          context.defaultResourceGroupName, context.scene, context.models};
            nestedContext.models.push_back(nested);
            // The nested root is merged into this node instead of getting its own, and the flag
            // keeps its transform from replacing the one set above.
            nested->CreateNode(nestedContext, flags | INSTANCE_KEEP_ROOT_TRANSFORM, nested->rootNode, parentNode,
                               node);
        }
    }

    const Types::AttachmentTarget target(node);
    for (const std::unique_ptr<Types::ObjectParameters>& object : record.objects)
        CreateMovableObject(context, *object, target);

    CreateNodeAnimations(context, flags, record, node);

    // The flag holds for the root alone; child nodes take the transforms of their records.
    for (const Types::NodeParameters& child : record.childNodes)
        CreateNode(context, flags & ~INSTANCE_KEEP_ROOT_TRANSFORM, child, node, nullptr);

    // For a record with animations, CreateNodeAnimations has set the initial state to the
    // identity, and this call would overwrite it.
    if (record.animations.empty())
        node->setInitialState();
    QuorvelUtilities::SetNodeVisibility(node, record.visibility);

    if (record.extraData && record.extraData->HasUserData())
    {
        // A fresh copy per instance: the record is shared by all instances, while the node pointer
        // belongs to this one.
        Types::ObjectExtraDataPtr extraData(new Types::ObjectExtraData(*record.extraData));
        extraData->node = node;
        HandleObjectExtraData(context.callback, extraData);
    }
    // A node passed in is not reported here. Children were built above, so they are reported
    // finished before their parent.
    if (createdHere && context.callback != nullptr)
        context.callback->FinishedCreatingNode(this, node);
    return node;
}

void QuorvelModel::CreateNodeAnimations(const InstanceContext& context, std::uint32_t flags,
                                        const Types::NodeParameters& record, Ogre::SceneNode* node) const
{
    for (const Types::NodeAnimationParameters& parameters : record.animations)
    {
        const Ogre::String animationName = context.namePrefix + parameters.name;
        // OGRE raises an exception for a second animation of the same name, so a name already
        // taken is passed over together with its key frames and callbacks.
        if (context.sceneManager->hasAnimation(animationName))
            continue;
        Ogre::Animation* animation = context.sceneManager->createAnimation(animationName, parameters.length);
        animation->setInterpolationMode(parameters.interpolationMode);
        animation->setRotationInterpolationMode(parameters.rotationInterpolationMode);
        // The animation was just created and has no tracks, so the handle is 1.
        Ogre::NodeAnimationTrack* track =
            animation->createNodeTrack(static_cast<unsigned short>(animation->getNumNodeTracks() + 1), node);
        for (const Types::NodeAnimationKeyFrame& keyFrame : parameters.keyFrames)
        {
            Ogre::TransformKeyFrame* frame = track->createNodeKeyFrame(keyFrame.time);
            frame->setTranslate(keyFrame.translation);
            frame->setRotation(keyFrame.rotation);
            frame->setScale(keyFrame.scale);
        }
        if (context.callback != nullptr)
            context.callback->CreatedNodeAnimationTrack(this, node, track, parameters.enable, parameters.loop);
        // With the flag set no state is made, but the track callback has already received the
        // enable and loop settings.
        if ((flags & INSTANCE_NO_ANIMATION_STATES) == 0)
        {
            Ogre::AnimationState* state = context.sceneManager->createAnimationState(animationName);
            state->setEnabled(parameters.enable);
            state->setLoop(parameters.loop);
            if (context.callback != nullptr)
                context.callback->CreatedNodeAnimationState(this, node, state);
        }
    }
    // Key frames then act as the node's whole transform.
    if (!record.animations.empty())
        QuorvelUtilities::SetInitialStateToIdentity(node);
}

}  // namespace Quorvel
