#include "MaxSdk/Point3.h"

#include <cmath>

const Point3 Point3::Origin(0.0f, 0.0f, 0.0f);
const Point3 Point3::XAxis(1.0f, 0.0f, 0.0f);
const Point3 Point3::YAxis(0.0f, 1.0f, 0.0f);
const Point3 Point3::ZAxis(0.0f, 0.0f, 1.0f);

float Point3::Length() const { return std::sqrt(LengthSquared()); }

Point3 Point3::Normalize() const {
    float length = Length();
    return length == 0.0f ? *this : *this / length;
}

Point3 CrossProd(const Point3& a, const Point3& b) {
    return Point3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
