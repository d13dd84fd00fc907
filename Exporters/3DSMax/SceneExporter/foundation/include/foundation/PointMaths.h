#pragma once

#include "MaxSdk/Point3.h"

namespace Quorvel {

// The box that exactly encloses the points (reset) or the box widened to them; a reset with no
// points gives the zero box.
void ExtendBounds(Point3& boundsMin, Point3& boundsMax, const Point3* points, int count, bool reset);
// The plane (unit normal, d) through three points, n . p + d = 0; degenerate points give all zeros.
Point4 CalculatePlane(const Point3& p0, const Point3& p1, const Point3& p2);

}  // namespace Quorvel
