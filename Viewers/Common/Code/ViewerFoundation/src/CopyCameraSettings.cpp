#include "ViewerFoundation/CopyCameraSettings.h"

#include "FlyingCamera/CameraOwnTransform.h"

#include <OgreCamera.h>
#include <OgreSceneNode.h>

#include <vector>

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

// A camera's own tracking is the older per-object one, which scenes still use.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

void CopySceneCameraSettings(Ogre::Camera* destination, Ogre::Camera* sceneCamera)
{
    // From the root down: a node aims from where its tracking parents put it.
    std::vector<Ogre::SceneNode*> nodes;
    for (Ogre::SceneNode* node = sceneCamera->getParentSceneNode(); node; node = node->getParentSceneNode())
        nodes.push_back(node);
    for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {
        if ((*node)->getAutoTrackTarget())
            (*node)->_autoTrack();
    }
    sceneCamera->_autoTrack();
    CopyCameraSettings(destination, sceneCamera);
}

#pragma GCC diagnostic pop

}  // namespace Quorvel
