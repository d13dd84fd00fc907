#pragma once

#include <SceneLoader/BoundingVolume.h>
#include <SceneLoader/ObjectExtraData.h>

#include <OgreQuaternion.h>
#include <OgreString.h>
#include <OgreVector.h>

#include <cstdint>
#include <vector>

namespace Quorvel {
namespace Types {

// A named bit of the query or visibility flags.
struct FlagAlias
{
    Ogre::String name;
    std::uint32_t bit = 0;
};

typedef std::vector<FlagAlias> FlagAliases;

// User data that belongs to no object of the scene.
struct ExternalUserData
{
    Ogre::String type;
    Ogre::String name;
    Ogre::String id;
    Ogre::String userDataReference;
    Ogre::String userData;
};

// A reference to a file of another kind, placed in the scene.
struct ExternalItem
{
    Ogre::String name;
    Ogre::String type;
    Ogre::String file;
    Ogre::String userDataReference;
    Ogre::String userData;
    Ogre::Vector3 position = Ogre::Vector3::ZERO;
    Ogre::Quaternion rotation = Ogre::Quaternion::IDENTITY;
    Ogre::Vector3 scale = Ogre::Vector3::UNIT_SCALE;
    BoundingVolume boundingVolume;
    NoteTracks noteTracks;
};

}  // namespace Types
}  // namespace Quorvel
