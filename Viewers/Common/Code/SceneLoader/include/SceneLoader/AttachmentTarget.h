#pragma once

#include <OgreEntity.h>
#include <OgreMovableObject.h>
#include <OgreQuaternion.h>
#include <OgreSceneNode.h>
#include <OgreString.h>
#include <OgreVector.h>

namespace Quorvel {
namespace Types {

// Where a created movable object goes: a scene node, or a bone of an entity with an offset.
struct AttachmentTarget
{
    Ogre::SceneNode* node;
    Ogre::Entity* entity = nullptr;
    Ogre::String boneName;
    Ogre::Vector3 attachPosition = Ogre::Vector3::ZERO;
    Ogre::Vector3 attachScale = Ogre::Vector3::UNIT_SCALE;
    Ogre::Quaternion attachRotation = Ogre::Quaternion::IDENTITY;

    explicit AttachmentTarget(Ogre::SceneNode* targetNode) : node(targetNode) {}

    // Attaches the object to the node, else to the entity's bone; with neither the object stays
    // unattached. OGRE's exceptions (already attached, no such bone) pass through.
    void Attach(Ogre::MovableObject* object) const;
    // The scene node the object hangs from: the node, else the node of the bone's entity; or null.
    Ogre::SceneNode* GetSceneNode() const;
};

}  // namespace Types
}  // namespace Quorvel
