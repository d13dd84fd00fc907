#include "ViewerFoundation/CopyCameraSettings.h"

#include "FlyingCamera/CameraOwnTransform.h"

#include <OgreCamera.h>
#include <OgreSceneNode.h>

namespace Quorvel {

void CopyCameraSettings(Ogre::Camera* destination, const Ogre::Camera* source)
{
    const Ogre::Vector3 position = source->getRealPosition();
    const Ogre::Quaternion orientation = source->getRealOrientation();
    if (Ogre::SceneNode* node = destination->getParentSceneNode()) {
        node->_setDerivedPosition(position);
        node->_setDerivedOrientation(orientation);
    } else {
        CameraOwnTransform::Set(*destination, position, orientation);
    }

    destination->setNearClipDistance(source->getNearClipDistance());
    destination->setFarClipDistance(source->getFarClipDistance());
    destination->setProjectionType(source->getProjectionType());
    destination->setFOVy(source->getFOVy());
    // OGRE derives the window's width from its height and the aspect ratio; setting the width too
    // would overwrite the destination's aspect ratio with the source's.
    destination->setOrthoWindowHeight(source->getOrthoWindowHeight());
}

}  // namespace Quorvel
