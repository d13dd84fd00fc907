#pragma once

#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Point3.h"

namespace Quorvel {

// The box that exactly encloses the points (reset) or the box widened to them; a reset with no
// points gives the zero box.
void ExtendBounds(Point3& boundsMin, Point3& boundsMax, const Point3* points, int count, bool reset);
// The plane (unit normal, d) through three points, n . p + d = 0; degenerate points give all zeros.
Point4 CalculatePlane(const Point3& p0, const Point3& p1, const Point3& p2);

// OGRE nodes hold no mirror. A node whose world transform mirrors (a negative determinant) is written
// with this reflection across its own X axis taken out, and the node's geometry takes it over
// (GeometryStateBase::MirrorFrame); the X axis stays the same through the up-axis conversion.
const Matrix3& NodeMirror();
// The world transform as an OGRE node holds it: a mirroring one with the node mirror taken out, so it
// is a rotation with a positive scale; any other unchanged.
Matrix3 WithoutMirror(const Matrix3& world);

}  // namespace Quorvel
