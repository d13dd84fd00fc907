#pragma once

#include "SceneLoader/UpAxis.h"

#include <OgreAxisAlignedBox.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Ogre {
class Camera;
class SceneManager;
}  // namespace Ogre

namespace Quorvel {

// Where a viewer first shows a single mesh from.
struct MeshView {
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion orientation = Ogre::Quaternion::IDENTITY;
};

// Looks at the centre of the mesh's box from above and to the side, so that a flat mesh is not seen
// edge-on and a box shows three faces, from as far as the camera's narrower field of view needs to
// hold the whole box. The view stays upright about the up axis. A box that is not finite is looked at
// from the origin.
MeshView GetMeshView(const Ogre::AxisAlignedBox& bounds, UpAxis upAxis, const Ogre::Camera& camera);

// Turns the scene manager's default light to fall from above and over the viewer's shoulder, at a
// different slant on each of the three faces the mesh view shows, so that they can be told apart.
// Nothing happens without a default light.
void LightMeshView(Ogre::SceneManager& sceneManager, UpAxis upAxis);

}  // namespace Quorvel
