#include "FlyingCamera/CameraOwnTransform.h"

#include <OgreCamera.h>

// A camera without a scene node has no other placement in OGRE 1.12 than these deprecated calls.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace Quorvel {
namespace CameraOwnTransform {

Ogre::Vector3 GetPosition(const Ogre::Camera& camera) { return camera.getPosition(); }

Ogre::Quaternion GetOrientation(const Ogre::Camera& camera) { return camera.getOrientation(); }

void Set(Ogre::Camera& camera, const Ogre::Vector3& position, const Ogre::Quaternion& orientation)
{
    camera.setPosition(position);
    camera.setOrientation(orientation);
}

}  // namespace CameraOwnTransform
}  // namespace Quorvel
