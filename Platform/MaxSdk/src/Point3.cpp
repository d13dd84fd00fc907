/*
 * Defines the origin and axis constants, vector length and normalization.
 */
#include "MaxSdk/Point3.h"

#include <cmath>

const Point3 Point3::Origin(0.0f, 0.0f, 0.0f);
const Point3 Point3::XAxis(1.0f, 0.0f, 0.0f);
const Point3 Point3::YAxis(0.0f, 1.0f, 0.0f);
const Point3 Point3::ZAxis(0.0f, 0.0f, 1.0f);

float Point3::Length() const { return std::sqrt(LengthSquared()); }

Point3 Point3::Normalize() const {
    float length = Length();
    // A zero vector comes back unchanged instead of being divided by zero.
    return length == 0.0f ? *this : *this / length;
}

