/*
 * Hangs an object on a scene node or, when there is none, on an entity's bone, where the tag point
 * takes the offset. With neither, Attach does nothing.
 */
#include <SceneLoader/AttachmentTarget.h>

#include <OgreTagPoint.h>

namespace Quorvel {
namespace Types {

void AttachmentTarget::Attach(Ogre::MovableObject* object) const
{
    if (node != nullptr)
    {
        node->attachObject(object);
    }
    else if (entity != nullptr && !boneName.empty())
    {
        Ogre::TagPoint* tagPoint = entity->attachObjectToBone(boneName, object);
        tagPoint->setPosition(attachPosition);
        tagPoint->setScale(attachScale);
        tagPoint->setOrientation(attachRotation);
    }
}

Ogre::SceneNode* AttachmentTarget::GetSceneNode() const
{
    if (node != nullptr || entity == nullptr)
    {
        return node;
    }
    // Null as long as the entity is not attached to anything.
    return entity->getParentSceneNode();
}

}  // namespace Types
}  // namespace Quorvel
