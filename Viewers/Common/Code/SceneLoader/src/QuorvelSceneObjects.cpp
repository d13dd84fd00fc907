#include "SceneLoader/QuorvelScene.h"

#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/QuorvelUtilities.h"

#include <OgreException.h>

#include <tinyxml.h>

namespace Quorvel {

// One name space for every kind of object of a scene, although OGRE keeps one per kind: the viewers
// find objects by name alone.
Ogre::String QuorvelScene::GetNewObjectName(const TiXmlElement* element, Ogre::SceneNode* node) const
{
    Ogre::String name = QuorvelUtilities::GetStringAttribute(element, "name");
    if (name.empty() && node)
        name = node->getName();
    if (namesInUse.Contains(name))
        OGRE_EXCEPT(Ogre::Exception::ERR_DUPLICATE_ITEM, "Duplicate object name: " + name,
                    "QuorvelScene::GetNewObjectName");
    return name;
}

void QuorvelScene::AddObjectName(const Ogre::String& name)
{
    namesInUse.Insert(name);
}

void QuorvelScene::HandleObjectExtraData(Types::ObjectExtraDataPtr extraData)
{
    if (!extraData->object && !extraData->node)
        return;
    if (callback)
        callback->HandleObjectExtraData(extraData);
    // The record is moved in: one less count taken and given back per object.
    if (Ogre::MovableObject* object = extraData->object) {
        objectExtraData[object] = std::move(extraData);
    } else {
        Ogre::Node* node = extraData->node;
        nodeExtraData[node] = std::move(extraData);
    }
}

Types::ObjectExtraDataPtr QuorvelScene::GetObjectExtraData(Ogre::MovableObject* object) const
{
    const auto found = objectExtraData.find(object);
    return found == objectExtraData.end() ? Types::ObjectExtraDataPtr() : found->second;
}

Types::ObjectExtraDataPtr QuorvelScene::GetNodeExtraData(Ogre::Node* node) const
{
    const auto found = nodeExtraData.find(node);
    return found == nodeExtraData.end() ? Types::ObjectExtraDataPtr() : found->second;
}

}  // namespace Quorvel
