#pragma once

#include <OgrePrerequisites.h>

#include <map>

namespace Quorvel {

// One folder or archive that a scene asks OGRE to search for its meshes, materials and textures.
// Named apart from the exporter's resource location record, a different type that shares programs
// with this one.
struct SceneResourceLocation {
    Ogre::String name;  // absolute path; the key of the table
    Ogre::String type;  // OGRE archive type, such as "FileSystem" or "Zip"
    bool recursive = false;
    bool added = false;  // already handed to OGRE's resource group manager
};

// Ordered by absolute name, one entry per name.
using ResourceLocations = std::map<Ogre::String, SceneResourceLocation>;

}  // namespace Quorvel
