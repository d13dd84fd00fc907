#pragma once

#include <OgreVector.h>

#include <array>
#include <cstdint>
#include <vector>

namespace Quorvel {
namespace Types {

enum BoundingVolumeType : std::int32_t
{
    BOUNDING_VOLUME_NONE = 0,
    BOUNDING_VOLUME_SPHERE = 1,
    BOUNDING_VOLUME_BOX = 2,
    BOUNDING_VOLUME_CYLINDER = 3,
    BOUNDING_VOLUME_CAPSULE = 4,
    BOUNDING_VOLUME_MESH = 5
};

struct BoundingVolume
{
    struct Face
    {
        std::array<Ogre::Vector3, 3> vertices = {{Ogre::Vector3::ZERO, Ogre::Vector3::ZERO, Ogre::Vector3::ZERO}};
    };

    BoundingVolumeType type = BOUNDING_VOLUME_NONE;
    float radius = 0;
    // The extent of a box; a cylinder or capsule keeps its height in x.
    Ogre::Vector3 size = Ogre::Vector3::ZERO;
    std::vector<Face> faces;
};

}  // namespace Types
}  // namespace Quorvel
