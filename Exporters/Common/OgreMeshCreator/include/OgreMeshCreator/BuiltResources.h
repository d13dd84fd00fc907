#pragma once

#include <OgreMesh.h>
#include <OgreSkeleton.h>

namespace Quorvel {

// Meshes and skeletons that code builds by hand. OGRE frees what a resource holds (submeshes, buffers,
// poses, bones, animations) only when it unloads a loaded one, and a hand-built resource is never
// loaded from anywhere. These are made manual with a loader that keeps them as built and are marked
// loaded at once, so that dropping the last reference frees everything built into them.
// Both throw OGRE's exception when the name is taken in the group.
Ogre::MeshPtr CreateBuiltMesh(const Ogre::String& name, const Ogre::String& group);
Ogre::SkeletonPtr CreateBuiltSkeleton(const Ogre::String& name, const Ogre::String& group);

}  // namespace Quorvel
