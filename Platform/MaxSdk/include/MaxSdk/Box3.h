#pragma once

#include "MaxSdk/Point3.h"

class Matrix3;

// An axis-aligned box; a new box is empty (pmin above pmax).
class Box3 {
public:
    Point3 pmin, pmax;

    Box3() { Init(); }
    Box3(const Point3& low, const Point3& high) : pmin(low), pmax(high) {}

    void Init();
    bool IsEmpty() const { return pmin.x > pmax.x || pmin.y > pmax.y || pmin.z > pmax.z; }
    Box3& operator+=(const Point3& p);
    Box3& operator+=(const Box3& b);
    Point3 Width() const { return pmax - pmin; }
    Point3 Center() const { return (pmin + pmax) * 0.5f; }
    // Grows the box by s on every side; an empty box stays empty.
    void EnlargeBy(float s);
    bool Contains(const Point3& p) const;
    // The box around the eight transformed corners.
    Box3 operator*(const Matrix3& tm) const;
};
