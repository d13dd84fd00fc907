#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/QuorvelModel.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"
#include "SceneLoader/SceneModelInstanceCallback.h"

#include <tinyxml.h>

namespace Quorvel {

namespace {

// Applies a "position", "rotation" or "scale" child; answers whether the element was one of them.
bool LoadTransformElement(const Ogre::String& name, const TiXmlElement* element, Ogre::SceneNode* node)
{
    if (name == "position")
        node->setPosition(QuorvelUtilities::LoadXYZ(element));
    else if (name == "rotation")
        node->setOrientation(QuorvelUtilities::LoadRotation(element));
    else if (name == "scale")
        node->setScale(QuorvelUtilities::LoadXYZ(element));
    else
        return false;
    return true;
}

// "Unnamed_" and a number no scene node has yet.
Ogre::String NewUnnamedNodeName(const Ogre::SceneManager* sceneManager)
{
    static unsigned count = 0;
    Ogre::String name;
    do
        name = "Unnamed_" + std::to_string(++count);
    while (sceneManager->hasSceneNode(name));
    return name;
}

bool IsNodeElement(const Ogre::String& name)
{
    return name == "node" || name == "modelInstance";
}

}  // namespace

void QuorvelScene::LoadNodes(const TiXmlElement* nodesElement)
{
    if (loadOptions & LOAD_NO_NODES)
        return;
    // The element itself is not a "node", so the count is of its descendants alone.
    loadProgress.GetNodesCalculator()->SetRange(
        static_cast<float>(QuorvelUtilities::GetElementCount(nodesElement, "node")));
    for (const TiXmlElement* child = nodesElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String& name = child->ValueStr();
        if (IsNodeElement(name))
            LoadNode(child, rootNode);
        else
            LoadTransformElement(name, child, rootNode);
    }
    rootNode->setInitialState();
}

void QuorvelScene::LoadNode(const TiXmlElement* nodeElement, Ogre::SceneNode* parentNode)
{
    const Ogre::String nodeName = QuorvelUtilities::GetStringAttribute(nodeElement, "name");
    Ogre::String modelFile = QuorvelUtilities::GetStringAttribute(nodeElement, "modelFile");
    if (modelFile.empty())
        modelFile = QuorvelUtilities::GetStringAttribute(nodeElement, "modelName");
    const QuorvelModel* model = modelFile.empty() ? nullptr : GetModel(modelFile);
    Types::ObjectExtraDataPtr extraData(std::make_shared<Types::ObjectExtraData>());
    QuorvelUtilities::LoadId(nodeElement, extraData->id);

    // OGRE names no node by itself, and a model instance is named after its node: an unnamed node
    // that instances a model gets a name of its own, so two of them do not clash.
    Ogre::SceneNode* node = !nodeName.empty() ? parentNode->createChildSceneNode(nodeName)
                            : model           ? parentNode->createChildSceneNode(NewUnnamedNodeName(sceneManager))
                                              : parentNode->createChildSceneNode();
    if (callback)
        callback->CreatedNode(this, node);
    if (model)
        InstanceModel(*model, node);

    bool animated = false;

    for (const TiXmlElement* child = nodeElement->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const Ogre::String& name = child->ValueStr();
        if (name == "userDataReference")
            QuorvelUtilities::LoadId(child, extraData->userDataReference);
        else if (name == "userData")
            extraData->userData = QuorvelUtilities::GetElementText(child);
        else if (LoadTransformElement(name, child, node))
            continue;
        else if (name == "lookTarget")
            LoadLookTarget(child, node, nullptr);
        else if (name == "trackTarget")
            LoadTrackTarget(child, node, nullptr);
        else if (IsNodeElement(name))
            LoadNode(child, node);
        else if (LoadMovableObject(child, Types::AttachmentTarget(node)))
            continue;
        else if (name == "animations") {
            LoadNodeAnimations(child, node);
            // OGRE resets an animated node to its initial state before applying the tracks, and
            // the keyframes hold the node's whole transform.
            QuorvelUtilities::SetInitialStateToIdentity(node);
            animated = true;
        }
    }
    if (!animated)
        node->setInitialState();

    QuorvelUtilities::SetNodeVisibility(node, QuorvelUtilities::GetNodeVisibilityAttribute(nodeElement, "visibility"));

    if (extraData->HasUserData()) {
        extraData->node = node;
        HandleObjectExtraData(extraData);
    }
    if (callback)
        callback->FinishedCreatingNode(this, node);
    UpdateLoadProgress(loadProgress.GetNodesCalculator(), 1);
}

// The instance hangs on a child of the node, so the node keeps the transform the document gives it.
// The node's full name prefixes the instance.
void QuorvelScene::InstanceModel(const QuorvelModel& model, Ogre::SceneNode* node)
{
    Ogre::SceneNode* instanceRoot = node->createChildSceneNode();
    std::uint32_t flags = QuorvelModel::INSTANCE_KEEP_ROOT_TRANSFORM;
    if (loadOptions & LOAD_NO_ANIMATION_STATES)
        flags |= QuorvelModel::INSTANCE_NO_ANIMATION_STATES;
    SceneModelInstanceCallback forwarding(this, callback);
    model.CreateInstance(sceneManager, node->getName(), callback ? &forwarding : nullptr, flags, node, resourceGroupName,
                         instanceRoot, this);
}

void QuorvelScene::LoadNodeAnimations(const TiXmlElement* animationsElement, Ogre::SceneNode* node)
{
    for (const TiXmlElement* child = animationsElement->FirstChildElement("animation"); child;
         child = child->NextSiblingElement("animation"))
        LoadNodeAnimation(child, node);
}

}  // namespace Quorvel
