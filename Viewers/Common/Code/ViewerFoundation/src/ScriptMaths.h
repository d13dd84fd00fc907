#pragma once

#include <OgreColourValue.h>
#include <OgreMatrix3.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

// The script module's maths where its meaning differs from OGRE 1.12's own operation of that name.
namespace Quorvel {
namespace ScriptMaths {

// Divides in place only when the length exceeds 1e-8; returns the length either way.
float Normalize(Ogre::Vector2& vector);
float Normalize(Ogre::Vector3& vector);
// The cross product with the X axis, or with the Y axis when that one is (nearly) zero, normalised.
Ogre::Vector3 Perpendicular(const Ogre::Vector3& vector);
// Returns the sum of the squares and scales the quaternion to unit length.
float Normalize(Ogre::Quaternion& quaternion);
// The inverse, or the zero quaternion when the sum of squares is not above 0.
Ogre::Quaternion Inverse(const Ogre::Quaternion& quaternion);
// (b - a) x (c - a), normalised when its length exceeds 1e-8.
Ogre::Vector3 FaceNormal(const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c);
// The C library's generator divided by its maximum.
float UnitRandom();
// Column 0, 1 or 2; any other index throws std::out_of_range.
Ogre::Vector3 Column(const Ogre::Matrix3& matrix, int index);
// Hue, saturation and brightness in x, y and z.
Ogre::Vector3 HueSaturationBrightness(const Ogre::ColourValue& colour);

}  // namespace ScriptMaths
}  // namespace Quorvel
