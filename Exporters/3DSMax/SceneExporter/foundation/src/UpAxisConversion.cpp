/*
 * Holds the matrices and axes for a chosen up axis and uses them to re-express orientations.
 * SetUpAxis keeps all these fields in step, so the axis should be changed through it; an axis
 * other than ZUp gets the rotated set.
 */
#include "foundation/UpAxisConversion.h"

#include <OgreMath.h>

namespace Quorvel {

namespace {
constexpr int ZUp = 1;
}  // namespace

UpAxisConversion::UpAxisConversion() { SetUpAxis(0); }

void UpAxisConversion::SetUpAxis(int newUpAxis) {
    upAxis = newUpAxis;
    if (upAxis == ZUp) {
        conversion = Ogre::Matrix4::IDENTITY;
        inverseConversion = Ogre::Matrix4::IDENTITY;
        axes[0] = Ogre::Vector3::UNIT_X;
        axes[1] = Ogre::Vector3::UNIT_Y;
        axes[2] = Ogre::Vector3::UNIT_Z;
        forward = Ogre::Vector3::UNIT_Y;
        return;
    }
    // A quarter turn about X takes Y to Z and negative Z to Y.
    conversion.makeTransform(Ogre::Vector3::ZERO, Ogre::Vector3::UNIT_SCALE,
                             Ogre::Quaternion(Ogre::Radian(Ogre::Math::HALF_PI), Ogre::Vector3::UNIT_X));
    inverseConversion = conversion.inverse();
    axes[0] = Ogre::Vector3::UNIT_X;
    axes[1] = Ogre::Vector3::UNIT_Z;
    axes[2] = Ogre::Vector3::UNIT_Y;
    forward = Ogre::Vector3::NEGATIVE_UNIT_Z;
}

void UpAxisConversion::ConvertTransform(Ogre::Quaternion& orientation) const {
    Ogre::Matrix3 rotation;
    orientation.ToRotationMatrix(rotation);
    // A change of basis, applied from right to left: a turn about Z becomes the same turn about Y.
    const Ogre::Matrix4 converted = inverseConversion * Ogre::Matrix4(rotation) * conversion;
    orientation = Ogre::Quaternion(converted.linear());
}

}  // namespace Quorvel
