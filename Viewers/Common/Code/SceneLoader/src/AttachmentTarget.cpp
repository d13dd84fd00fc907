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

}  // namespace Types
}  // namespace Quorvel
