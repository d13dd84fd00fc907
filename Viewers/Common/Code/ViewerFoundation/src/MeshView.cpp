#include "ViewerFoundation/MeshViewingPosition.h"

#include <limits>

namespace Quorvel {

Ogre::Vector3 GetMeshViewingPosition(const Ogre::AxisAlignedBox& bounds, UpAxis upAxis)
{
    Ogre::Vector3 size = Ogre::Vector3::ZERO;
    if (bounds.isInfinite())
        size = Ogre::Vector3(std::numeric_limits<Ogre::Real>::infinity());
    else if (bounds.isFinite())
        size = bounds.getSize();
    const Ogre::Real average = (size.x + size.y + size.z) / 3;
    return upAxis == UP_AXIS_Z ? Ogre::Vector3(0, average * -4, size.z * 0.5f)
                               : Ogre::Vector3(0, size.y * 0.5f, average * 4);
}

}  // namespace Quorvel
