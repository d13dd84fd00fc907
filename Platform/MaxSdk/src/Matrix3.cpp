/*
 * Implements a 4x3 affine matrix: rows 0 to 2 are the axes and row 3 is the translation. Points
 * are row vectors multiplied from the left, so in A * B the effect of A comes first. The flags
 * record which parts are known to be identity, so code that changes a part has to keep them in
 * step.
 */
#include "MaxSdk/Matrix3.h"

#include <cmath>

Matrix3::Matrix3() = default;

Matrix3::Matrix3(int init) {
    if (init) IdentityMatrix();
}

Matrix3::Matrix3(const Point3& row0, const Point3& row1, const Point3& row2, const Point3& row3)
    : rows_{row0, row1, row2, row3} {}

void Matrix3::SetRow(int i, const Point3& p) {
    rows_[i] = p;
    // The row isn't compared with identity, so the flags are dropped even if it happens to match.
    ClearIdentFlag(i == 3 ? POS_IDENT : (ROT_IDENT | SCL_IDENT));
}

void Matrix3::SetTrans(const Point3& p) { SetRow(3, p); }

void Matrix3::NoTrans() {
    rows_[3] = Point3();
    flags_ |= POS_IDENT;
}

void Matrix3::NoRot() {
    // Keeps the length of every axis: what is left is a pure scale.
    for (int i = 0; i < 3; ++i) {
        // A first row of (0, 3, 4) becomes (5, 0, 0). Lengths aren't negative, so mirroring is
        // lost too.
        float length = rows_[i].Length();
        rows_[i] = Point3();
        rows_[i][i] = length;
    }
    flags_ |= ROT_IDENT;
}

void Matrix3::NoScale() {
    for (int i = 0; i < 3; ++i) rows_[i] = rows_[i].Normalize();
    flags_ |= SCL_IDENT;
}

void Matrix3::IdentityMatrix() {
    rows_[0] = Point3::XAxis;
    rows_[1] = Point3::YAxis;
    rows_[2] = Point3::ZAxis;
    rows_[3] = Point3::Origin;
    flags_ = MAT_IDENT;
}

void Matrix3::Zero() {
    for (Point3& row : rows_) row = Point3();
    flags_ = 0;
}

Matrix3 Matrix3::operator*(const Matrix3& m) const {
    Matrix3 result;
    for (int i = 0; i < 4; ++i) result.rows_[i] = VectorTransform(m, rows_[i]);
    // VectorTransform leaves out translation, so m's is added to the last row alone. Moving by (1,
    // 0, 0) and then scaling by 2 gives a translation of (2, 0, 0).
    result.rows_[3] += m.rows_[3];
    // A part of the product is known to be identity when it is so in both factors.
    result.flags_ = flags_ & m.flags_;
    return result;
}

bool Matrix3::operator==(const Matrix3& m) const {
    for (int i = 0; i < 4; ++i)
        if (rows_[i] != m.rows_[i]) return false;
    return true;
}

bool Matrix3::Equals(const Matrix3& m, float epsilon) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            if (std::fabs(rows_[i][j] - m.rows_[i][j]) > epsilon) return false;
    return true;
}

// The volume spanned by the three axes, negative when they are mirrored.
float Matrix3::Determinant3() const { return DotProd(rows_[0], CrossProd(rows_[1], rows_[2])); }

void Matrix3::Invert() {
    float determinant = Determinant3();
    // A matrix with no inverse becomes all zeros, so callers can recognise the failure by that.
    if (determinant == 0.0f) {
        Zero();
        return;
    }
    // The inverse of the 3x3 part is the transposed adjugate over the determinant; in row form its
    // columns are the cross products of the rows.
    Point3 c0 = CrossProd(rows_[1], rows_[2]) / determinant;
    Point3 c1 = CrossProd(rows_[2], rows_[0]) / determinant;
    Point3 c2 = CrossProd(rows_[0], rows_[1]) / determinant;
    Point3 r0(c0.x, c1.x, c2.x), r1(c0.y, c1.y, c2.y), r2(c0.z, c1.z, c2.z);
    Point3 t = rows_[3];
    rows_[0] = r0;
    rows_[1] = r1;
    rows_[2] = r2;
    // Undoing p * R + t means subtracting t first, so the new translation is -t taken through the
    // inverted axes.
    rows_[3] = -(t.x * r0 + t.y * r1 + t.z * r2);
}

void Matrix3::Translate(const Point3& p) {
    rows_[3] += p;
    ClearIdentFlag(POS_IDENT);
}

void Matrix3::PreTranslate(const Point3& p) {
    // Moves along the matrix's own axes, whereas Translate adds p as it is. On a matrix scaling by
    // 2, p = (1, 0, 0) adds 2 here and 1 there.
    rows_[3] += VectorTransform(*this, p);
    ClearIdentFlag(POS_IDENT);
}

// The scale is applied last, so it stretches the translation as well.
void Matrix3::Scale(const Point3& s) { *this = *this * ScaleMatrix(s); }

Matrix3 Inverse(const Matrix3& m) {
    Matrix3 result = m;
    result.Invert();
    return result;
}

Point3 VectorTransform(const Matrix3& m, const Point3& v) { return v.x * m[0] + v.y * m[1] + v.z * m[2]; }
Point3 VectorTransform(const Point3& v, const Matrix3& m) { return VectorTransform(m, v); }
Point3 operator*(const Point3& p, const Matrix3& m) { return VectorTransform(m, p) + m[3]; }
Point3 operator*(const Matrix3& m, const Point3& p) { return p * m; }

Matrix3 TransMatrix(const Point3& p) {
    Matrix3 m(1);
    m.SetTrans(p);
    return m;
}

Matrix3 ScaleMatrix(const Point3& s) {
    Matrix3 m(1);
    m.SetRow(0, Point3(s.x, 0.0f, 0.0f));
    m.SetRow(1, Point3(0.0f, s.y, 0.0f));
    m.SetRow(2, Point3(0.0f, 0.0f, s.z));
    // SetRow cleared the rotation flag together with the scale flag; a plain scale has no
    // rotation, so it is set again.
    m.SetIdentFlags(POS_IDENT | ROT_IDENT);
    return m;
}

namespace {
Matrix3 Rotation(const Point3& r0, const Point3& r1, const Point3& r2) {
    Matrix3 m(r0, r1, r2, Point3());
    m.SetIdentFlags(POS_IDENT | SCL_IDENT);
    return m;
}
}  // namespace

Matrix3 RotateXMatrix(float a) {
    float c = std::cos(a), s = std::sin(a);
    // Angles are in radians. A positive one turns Y towards Z here, Z towards X in RotateYMatrix
    // and X towards Y in RotateZMatrix.
    return Rotation(Point3(1.0f, 0.0f, 0.0f), Point3(0.0f, c, s), Point3(0.0f, -s, c));
}

Matrix3 RotateYMatrix(float a) {
    float c = std::cos(a), s = std::sin(a);
    return Rotation(Point3(c, 0.0f, -s), Point3(0.0f, 1.0f, 0.0f), Point3(s, 0.0f, c));
}

Matrix3 RotateZMatrix(float a) {
    float c = std::cos(a), s = std::sin(a);
    // A quarter turn makes the first row (0, 1, 0), so X lands on Y.
    return Rotation(Point3(c, s, 0.0f), Point3(-s, c, 0.0f), Point3(0.0f, 0.0f, 1.0f));
}
