#pragma once

#include <SceneLoader/ObjectParameters.h>

#include <OgrePlane.h>
#include <OgreString.h>

namespace Quorvel {

// Creates the plane mesh of a plane record under the name in the group. A mesh of that name left by
// an earlier load (OGRE keeps it until its group is cleared) is replaced, so loading a scene twice
// works and the plane has this load's dimensions; entities made from the old mesh keep it.
void CreatePlaneMesh(const Ogre::String& meshName, const Ogre::String& groupName, const Ogre::Plane& plane,
                     const Types::PlaneParameters& record);

}  // namespace Quorvel
