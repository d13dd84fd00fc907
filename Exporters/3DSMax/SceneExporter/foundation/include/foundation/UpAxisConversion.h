#pragma once

#include <OgreMatrix4.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

namespace Quorvel {

// The scene's up-axis choice as OGRE matrices and vectors, for code that works in OGRE types. The
// host works with Z up; an exported scene is either Z up (up axis 1) or Y up (any other value).
struct UpAxisConversion {
    // Takes directions from the exported space back to the host's space.
    Ogre::Matrix4 conversion;
    // From the host's space to the exported space.
    Ogre::Matrix4 inverseConversion;
    int upAxis = 0;
    // The exported axes that stand for the host's X, Y and Z axes.
    Ogre::Vector3 axes[3];
    // The host's positive Y direction in the exported space.
    Ogre::Vector3 forward;

    // A new conversion is Y up.
    UpAxisConversion();

    // Sets every field for the up axis.
    void SetUpAxis(int upAxis);
    // In place: an orientation in the host's axes becomes the same rotation in the exported axes.
    void ConvertTransform(Ogre::Quaternion& orientation) const;
};

}  // namespace Quorvel
