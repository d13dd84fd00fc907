#pragma once

#include <OgrePrerequisites.h>

namespace Quorvel {

// Carries one camera's view over to another: the source's world position and orientation (without
// reflection), then its near and far clip distances, projection type, vertical field of view and
// orthographic window height. The destination keeps its aspect ratio and its parent node. A
// destination that hangs from a scene node is placed by moving that node, as OGRE places cameras;
// one without a node takes the view as its own transform.
void CopyCameraSettings(Ogre::Camera* destination, const Ogre::Camera* source);

// The view of a scene camera as OGRE would render it: the auto-tracking of the nodes it hangs from and
// its own (a "trackTarget" of the scene) brought up to date first, since OGRE tracks only while it
// renders and the viewers never render through a scene camera; then CopyCameraSettings.
void CopySceneCameraSettings(Ogre::Camera* destination, Ogre::Camera* sceneCamera);

}  // namespace Quorvel
