/*
 * Computes the vector, quaternion, matrix and colour helpers offered to scripts. The vector
 * overloads of Normalize share one template, and FaceNormal relies on it to leave a degenerate
 * triangle's tiny normal undivided.
 */
#include "ScriptMaths.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Quorvel {
namespace ScriptMaths {

namespace {
constexpr float MinimumLength = 1e-8f;

template <int Dimensions>
float NormalizeVector(Ogre::Vector<Dimensions, float>& vector) {
    const float length = vector.length();
    // Avoids dividing by zero: (3,0,4) becomes (0.6,0,0.8) and returns 5, while (0,0,0) stays and
    // returns 0.
    if (length > MinimumLength)
        vector /= length;
    return length;
}
}  // namespace

float Normalize(Ogre::Vector2& vector) { return NormalizeVector(vector); }
float Normalize(Ogre::Vector3& vector) { return NormalizeVector(vector); }

Ogre::Vector3 Perpendicular(const Ogre::Vector3& vector) {
    Ogre::Vector3 perpendicular = vector.crossProduct(Ogre::Vector3::UNIT_X);
    // A vector along X has no cross product with X; (2,0,0) then goes through Y, giving (0,0,2)
    // and finally (0,0,1).
    if (perpendicular.squaredLength() < 1e-12f)
        perpendicular = vector.crossProduct(Ogre::Vector3::UNIT_Y);
    perpendicular.normalise();
    return perpendicular;
}

float Normalize(Ogre::Quaternion& q) {
    // The result is this sum, not the length: (2,0,0,0) returns 4 and becomes (1,0,0,0).
    const float sumOfSquares = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    if (sumOfSquares > 0) {
        const float scale = 1.0f / std::sqrt(sumOfSquares);
        q = Ogre::Quaternion(q.w * scale, q.x * scale, q.y * scale, q.z * scale);
    }
    return sumOfSquares;
}

Ogre::Quaternion Inverse(const Ogre::Quaternion& q) {
    const float sumOfSquares = q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z;
    // Written as a negation so that NaN also ends here.
    if (!(sumOfSquares > 0))
        return Ogre::Quaternion(0, 0, 0, 0);
    const float inverse = 1.0f / sumOfSquares;
    return Ogre::Quaternion(q.w * inverse, -q.x * inverse, -q.y * inverse, -q.z * inverse);
}

Ogre::Vector3 FaceNormal(const Ogre::Vector3& a, const Ogre::Vector3& b, const Ogre::Vector3& c) {
    Ogre::Vector3 normal = (b - a).crossProduct(c - a);
    Normalize(normal);
    return normal;
}

// Both 0 and 1 can occur.
float UnitRandom() { return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX); }

Ogre::Vector3 Column(const Ogre::Matrix3& matrix, int index) {
    // Checked before the cast, which would turn -1 into a huge index.
    if (index < 0 || index > 2)
        throw std::out_of_range("Matrix3 column index must be 0, 1 or 2");
    return matrix.GetColumn(static_cast<size_t>(index));
}

Ogre::Vector3 HueSaturationBrightness(const Ogre::ColourValue& colour) {
    float hue = 0, saturation = 0, brightness = 0;
    colour.getHSB(hue, saturation, brightness);
    return Ogre::Vector3(hue, saturation, brightness);
}

}  // namespace ScriptMaths
}  // namespace Quorvel
