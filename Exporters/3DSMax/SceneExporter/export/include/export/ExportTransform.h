#pragma once

#include <OgreColourValue.h>
#include <OgreQuaternion.h>
#include <OgreVector.h>

#include "MaxSdk/Color.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Point3.h"
#include "MaxSdk/Quat.h"

namespace Quorvel {

struct MaxUpAxisConversion;

// A host transform as the exported files hold it: in export axes and units, with the rotation in
// OGRE's handedness (the host's quaternion inverted). The rotation stays a host quaternion so that
// camera and light orientation conversions can still apply to it.
struct ExportTransform {
    Point3 position;
    Quat rotation;
    Point3 scale{1.0f, 1.0f, 1.0f};
};

// conversion * transform * inverse, its translation multiplied by the scale, decomposed; the
// rotation inverted. Scale factors are not multiplied.
ExportTransform ConvertExportTransform(const Matrix3& transform, const MaxUpAxisConversion& conversion, float scale);

inline Ogre::Vector3 ToOgreVector(const Point3& point) { return Ogre::Vector3(point.x, point.y, point.z); }
inline Ogre::Quaternion ToOgreQuaternion(const Quat& rotation)
{
    return Ogre::Quaternion(rotation.w, rotation.x, rotation.y, rotation.z);
}
// The colour's red, green and blue with the alpha given (Color or AColor).
template <class HostColour>
Ogre::ColourValue ToOgreColour(const HostColour& colour, float alpha = 1.0f)
{
    return Ogre::ColourValue(colour.r, colour.g, colour.b, alpha);
}

}  // namespace Quorvel
