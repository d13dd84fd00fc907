#pragma once

#include <OgrePrerequisites.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Quorvel {

// A camera's own placement, relative to the node it hangs from (or to the world without one).
// OGRE 1.12 offers it only through deprecated calls, kept here so that nothing else uses them.
namespace CameraOwnTransform {

Ogre::Vector3 GetPosition(const Ogre::Camera& camera);
Ogre::Quaternion GetOrientation(const Ogre::Camera& camera);
void Set(Ogre::Camera& camera, const Ogre::Vector3& position, const Ogre::Quaternion& orientation);

}  // namespace CameraOwnTransform
}  // namespace Quorvel
