/*
 * Small value types hold three floats, four floats or two integers, and start at zero unless given
 * values. Three-float arithmetic works component by component and returns a new value; the
 * compound assignments and the scalar-first product are built on those operators, so a change to
 * one carries over. The four-float type has just construction, indexing and exact comparison.
 */
#pragma once

// Single-precision vectors of the host SDK.
class Point3 {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f;

    Point3() = default;
    // Any mix of number types, as the host's overloads allow.
    template <class X, class Y, class Z>
    Point3(X px, Y py, Z pz) : x(static_cast<float>(px)), y(static_cast<float>(py)), z(static_cast<float>(pz)) {}

    // Counts on x, y and z being declared in this order with nothing between them: 0 is x, 2 is z.
    // The index is not checked, so callers keep it within 0 to 2.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }

    Point3 operator-() const { return Point3(-x, -y, -z); }
    Point3 operator+(const Point3& p) const { return Point3(x + p.x, y + p.y, z + p.z); }
    Point3 operator-(const Point3& p) const { return Point3(x - p.x, y - p.y, z - p.z); }
    // Component-wise product, as the host defines it.
    Point3 operator*(const Point3& p) const { return Point3(x * p.x, y * p.y, z * p.z); }
    Point3 operator*(float f) const { return Point3(x * f, y * f, z * f); }
    Point3 operator/(float f) const { return Point3(x / f, y / f, z / f); }
    // The full result is computed before it is assigned, so p may be this same vector.
    Point3& operator+=(const Point3& p) { return *this = *this + p; }
    Point3& operator-=(const Point3& p) { return *this = *this - p; }
    Point3& operator*=(float f) { return *this = *this * f; }
    Point3& operator/=(float f) { return *this = *this / f; }
    // Exact comparison without a tolerance: results that differ by rounding are unequal, and a NaN
    // component makes a vector unequal even to itself.
    bool operator==(const Point3& p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const Point3& p) const { return !(*this == p); }

    // Needs no square root, so it suits comparing distances; (1, 2, 2) gives 9.
    float LengthSquared() const { return x * x + y * y + z * z; }
    float Length() const;
    // The unit vector; the zero vector stays zero rather than becoming NaN.
    Point3 Normalize() const;
    Point3 FNormalize() const { return Normalize(); }

    static const Point3 Origin;
    static const Point3 XAxis;
    static const Point3 YAxis;
    static const Point3 ZAxis;
};

inline Point3 operator*(float f, const Point3& p) { return p * f; }
inline float DotProd(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The order of the arguments matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping them
// flips the sign. Parallel vectors give zero.
inline Point3 CrossProd(const Point3& a, const Point3& b) {
    return Point3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float Length(const Point3& p) { return p.Length(); }
inline float LengthSquared(const Point3& p) { return p.LengthSquared(); }
inline Point3 Normalize(const Point3& p) { return p.Normalize(); }
inline Point3 FNormalize(const Point3& p) { return p.Normalize(); }

// Four floats: the element of four-component parameters.
class Point4 {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

    Point4() = default;
    Point4(float px, float py, float pz, float pw) : x(px), y(py), z(pz), w(pw) {}
    Point4(const Point3& p, float pw) : x(p.x), y(p.y), z(p.z), w(pw) {}

    // As in Point3, the declaration order is the index order, here 0 to 3 with w last.
    float& operator[](int i) { return (&x)[i]; }
    const float& operator[](int i) const { return (&x)[i]; }
    bool operator==(const Point4& p) const { return x == p.x && y == p.y && z == p.z && w == p.w; }
    bool operator!=(const Point4& p) const { return !(*this == p); }
};

// Integer screen point.
class IPoint2 {
public:
    int x = 0, y = 0;
    IPoint2() = default;
    IPoint2(int px, int py) : x(px), y(py) {}
};
