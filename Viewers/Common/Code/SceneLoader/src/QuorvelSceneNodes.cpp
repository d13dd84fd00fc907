#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/QuorvelModel.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"
#include "SceneLoader/SceneModelInstanceCallback.h"

#include <OgreException.h>

#include <tinyxml.h>

#include <string_view>

namespace Quorvel {

// Element names are compared by length first: most children of a node are told apart at once.
using namespace std::string_view_literals;

namespace {

// Applies a "position", "rotation" or "scale" child; answers whether the element was one of them.
bool LoadTransformElement(const Ogre::String& name, const TiXmlElement* element, Ogre::SceneNode* node)
{
    if (name == "position"sv)
        node->setPosition(QuorvelUtilities::LoadXYZ(element));
    else if (name == "rotation"sv)
        node->setOrientation(QuorvelUtilities::LoadRotation(element));
    else if (name == "scale"sv)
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
    return name == "node"sv || name == "modelInstance"sv;
}

// The "node" elements that LoadNode will reach below the element, to size the progress. Only node
// elements can hold nodes, so the walk stays out of everything else a node carries.
int CountNodesBelow(const TiXmlElement* element)
{
    int count = 0;
    for (const TiXmlNode* child = element->FirstChild(); child != nullptr; child = child->NextSibling()) {
        // Most children are transforms and objects: their first letter already tells them apart.
        const Ogre::String& name = child->ValueStr();
        if (child->Type() != TiXmlNode::TINYXML_ELEMENT || (name[0] != 'n' && name[0] != 'm') || !IsNodeElement(name))
            continue;
        if (name[0] == 'n')
            ++count;
        count += CountNodesBelow(static_cast<const TiXmlElement*>(child));
    }
    return count;
}

// The attributes of a node element, read together.
const char* const NodeAttributeNames[] = {"name", "modelFile", "modelName", "id", "visibility"};
enum NodeAttribute { NODE_NAME, NODE_MODEL_FILE, NODE_MODEL_NAME, NODE_ID, NODE_VISIBILITY, NODE_ATTRIBUTE_COUNT };

}  // namespace

void QuorvelScene::LoadNodes(const TiXmlElement* nodesElement)
{
    if (loadOptions & LOAD_NO_NODES)
        return;
    const int nodeCount = CountNodesBelow(nodesElement);
    loadProgress.GetNodesCalculator()->SetRange(static_cast<float>(nodeCount));
    // Most nodes carry an object: sized once, the tables of large scenes are not regrown on the way.
    namesInUse.Reserve(static_cast<std::size_t>(nodeCount));
    objectExtraData.reserve(objectExtraData.size() + static_cast<std::size_t>(nodeCount));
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
    const char* attributes[NODE_ATTRIBUTE_COUNT];
    QuorvelUtilities::ReadAttributes(nodeElement, NodeAttributeNames, attributes, NODE_ATTRIBUTE_COUNT);
    const Ogre::String nodeName = QuorvelUtilities::StringValue(attributes[NODE_NAME]);
    Ogre::String modelFile = QuorvelUtilities::StringValue(attributes[NODE_MODEL_FILE]);
    if (modelFile.empty())
        modelFile = QuorvelUtilities::StringValue(attributes[NODE_MODEL_NAME]);
    const QuorvelModel* model = nullptr;
    if (!modelFile.empty()) {
        // A node whose model file is missing is still made, with its own children.
        try {
            model = GetModel(modelFile);
        } catch (const Ogre::Exception& error) {
            LeaveOut(nodeElement, "model instance", "model file \"" + modelFile + "\"", nodeName, error);
        }
    }
    // Most nodes carry no user data, so their record is only made when there is something to keep.
    Types::ObjectExtraData extraData;
    extraData.id = QuorvelUtilities::StringValue(attributes[NODE_ID]);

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
        if (name == "userDataReference"sv)
            QuorvelUtilities::LoadId(child, extraData.userDataReference);
        else if (name == "userData"sv)
            extraData.userData = QuorvelUtilities::GetElementText(child);
        else if (LoadTransformElement(name, child, node))
            continue;
        else if (name == "lookTarget"sv)
            LoadLookTarget(child, node, nullptr);
        else if (name == "trackTarget"sv)
            LoadTrackTarget(child, node, nullptr);
        else if (IsNodeElement(name))
            LoadNode(child, node);
        else if (LoadMovableObject(child, Types::AttachmentTarget(node)))
            continue;
        else if (name == "animations"sv) {
            LoadNodeAnimations(child, node);
            // OGRE resets an animated node to its initial state before applying the tracks, and
            // the keyframes hold the node's whole transform.
            QuorvelUtilities::SetInitialStateToIdentity(node);
            animated = true;
        }
    }
    if (!animated)
        node->setInitialState();

    if (attributes[NODE_VISIBILITY])
        QuorvelUtilities::SetNodeVisibility(node, QuorvelUtilities::ParseNodeVisibility(attributes[NODE_VISIBILITY]));

    if (extraData.HasUserData()) {
        Types::ObjectExtraDataPtr record(std::make_shared<Types::ObjectExtraData>(extraData));
        record->node = node;
        HandleObjectExtraData(record);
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
