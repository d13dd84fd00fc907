#pragma once

#include <OgreMeshSerializer.h>
#include <OgreSkeletonSerializer.h>

namespace Quorvel {

// The binary formats exported .mesh and .skeleton files are written in: the oldest forms every OGRE
// the exported files meet reads, the current one with a single "old format" log line per load.
constexpr Ogre::MeshVersion ExportedMeshVersion = Ogre::MESH_VERSION_1_7;
constexpr Ogre::SkeletonVersion ExportedSkeletonVersion = Ogre::SKELETON_VERSION_1_0;

}  // namespace Quorvel
