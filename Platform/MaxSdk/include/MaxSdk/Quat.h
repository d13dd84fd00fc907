#pragma once

#include "MaxSdk/Point3.h"

class Matrix3;
class Quat;

// Axis and angle. Angles are left-handed as in the host: Quat(AngAxis(u, a)) is (u sin(a/2), cos(a/2)),
// whose matrix turns by -a right-handed.
class AngAxis {
public:
    Point3 axis;
    float angle = 0.0f;

    AngAxis() = default;
    AngAxis(const Point3& rotationAxis, float rotationAngle) : axis(rotationAxis), angle(rotationAngle) {}
    explicit AngAxis(const Quat& q);
};

// The host's quaternion, stored x, y, z, w. Its handedness is the conjugate of the usual form: for a
// row-vector matrix turning by +a right-handed about u, Quat(M) is (-u sin(a/2), cos(a/2)). With this
// form the plain Hamilton product composes like the matrices: MakeMatrix(p * q) = MakeMatrix(p) *
// MakeMatrix(q), the left operand applied first.
class Quat {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    Quat() = default;
    Quat(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}
    explicit Quat(const Matrix3& m);
    explicit Quat(const AngAxis& aa);

    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Quat operator*(const Quat& q) const;
    Quat& operator*=(const Quat& q) { return *this = *this * q; }
    Quat operator-() const { return Quat(-x, -y, -z, -w); }
    bool operator==(const Quat& q) const { return x == q.x && y == q.y && z == q.z && w == q.w; }
    bool operator!=(const Quat& q) const { return !(*this == q); }

    Quat& Identity();
    bool IsIdentity() const { return x == 0.0f && y == 0.0f && z == 0.0f && w == 1.0f; }
    Quat& Normalize();
    Quat Conjugate() const { return Quat(-x, -y, -z, w); }
    // The multiplicative inverse; for a unit quaternion its conjugate.
    Quat Inverse() const;
    Quat& Invert() { return *this = Inverse(); }
    void MakeMatrix(Matrix3& m, bool clearTranslation = true) const;
};

float QuatDot(const Quat& a, const Quat& b);
// Spherical interpolation along the shorter arc.
Quat Slerp(const Quat& from, const Quat& to, float fraction);
// Euler angles (x, y, z) in radians such that MakeMatrix(q) = RotateXMatrix(x) * RotateYMatrix(y) *
// RotateZMatrix(z): X is applied first. At y = +-90 degrees z is taken as 0.
void QuatToEuler(const Quat& q, float* angles);
void EulerToQuat(const float* angles, Quat& q);
