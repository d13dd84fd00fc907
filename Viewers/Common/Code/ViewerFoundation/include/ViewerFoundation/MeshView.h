#pragma once

#include "SceneLoader/UpAxis.h"

#include <OgreAxisAlignedBox.h>
#include <OgreVector.h>

namespace Quorvel {

// Where a viewer puts its camera to show a single mesh: in front of it, four times its average size
// away, at half its height along the up axis. An infinite box gives an infinite distance.
Ogre::Vector3 GetMeshViewingPosition(const Ogre::AxisAlignedBox& bounds, UpAxis upAxis);

}  // namespace Quorvel
