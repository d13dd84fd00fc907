/*
 * Maintains an axis-aligned box that grows to hold points and other boxes, with an inverted range
 * standing for empty.
 */
#include "MaxSdk/Box3.h"

#include <algorithm>
#include <limits>

#include "MaxSdk/Matrix3.h"

void Box3::Init() {
    // With the limits inverted, the first point added becomes both minimum and maximum.
    const float big = std::numeric_limits<float>::max();
    pmin = Point3(big, big, big);
    pmax = Point3(-big, -big, -big);
}

Box3& Box3::operator+=(const Point3& p) {
    for (int i = 0; i < 3; ++i) {
        pmin[i] = std::min(pmin[i], p[i]);
        pmax[i] = std::max(pmax[i], p[i]);
    }
    return *this;
}

Box3& Box3::operator+=(const Box3& b) {
    // An empty box's corners are extreme values, and adding them would stretch this box without
    // bound.
    if (!b.IsEmpty()) {
        *this += b.pmin;
        *this += b.pmax;
    }
    return *this;
}

void Box3::EnlargeBy(float s) {
    if (IsEmpty()) return;
    pmin -= Point3(s, s, s);
    pmax += Point3(s, s, s);
}

bool Box3::Contains(const Point3& p) const {
    for (int i = 0; i < 3; ++i)
        if (p[i] < pmin[i] || p[i] > pmax[i]) return false;
    return true;
}

Box3 Box3::operator*(const Matrix3& tm) const {
    Box3 result;
    if (IsEmpty()) return result;
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks one axis: 5 takes pmax.x, pmin.y and pmax.z.
        Point3 p((corner & 1) ? pmax.x : pmin.x, (corner & 2) ? pmax.y : pmin.y, (corner & 4) ? pmax.z : pmin.z);
        result += p * tm;
    }
    return result;
}
