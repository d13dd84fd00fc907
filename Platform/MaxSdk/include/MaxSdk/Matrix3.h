#pragma once

#include "MaxSdk/MaxTypes.h"
#include "MaxSdk/Point3.h"

// Identity bits of a Matrix3's flags word.
#define POS_IDENT 0x1
#define ROT_IDENT 0x2
#define SCL_IDENT 0x4
#define MAT_IDENT (POS_IDENT | ROT_IDENT | SCL_IDENT)

// The host's affine matrix: 4 rows of 3 floats used with row vectors, p' = p * M. Rows 0 to 2 are the
// images of the X, Y and Z axes, row 3 is the translation, so A * B applies A first.
// The flags word only answers IsIdentity, as in the host; products never take short cuts from it, so a
// caller that writes a row through operator[] and forgets a flag gets a wrong IsIdentity answer, never
// a wrong product.
class Matrix3 {
public:
    // A zero matrix with no identity bits (the host leaves it uninitialised; zero is the safe form).
    Matrix3();
    // Matrix3(1) is the identity; Matrix3(0) is the zero matrix.
    explicit Matrix3(int init);
    Matrix3(const Point3& row0, const Point3& row1, const Point3& row2, const Point3& row3);

    Point3& operator[](int i) { return rows_[i]; }
    const Point3& operator[](int i) const { return rows_[i]; }
    Point3 GetRow(int i) const { return rows_[i]; }
    void SetRow(int i, const Point3& p);
    Point3 GetTrans() const { return rows_[3]; }
    void SetTrans(const Point3& p);
    void NoTrans();
    void NoRot();
    void NoScale();
    void IdentityMatrix();
    void Zero();

    DWORD GetIdentFlags() const { return flags_; }
    void SetIdentFlags(DWORD flags) { flags_ = flags & MAT_IDENT; }
    void ClearIdentFlag(DWORD flags) { flags_ &= ~flags; }
    bool IsIdentity() const { return (flags_ & MAT_IDENT) == MAT_IDENT; }

    Matrix3 operator*(const Matrix3& m) const;
    Matrix3& operator*=(const Matrix3& m) { return *this = *this * m; }
    bool operator==(const Matrix3& m) const;
    bool Equals(const Matrix3& m, float epsilon = 1e-6f) const;
    // Inverts in place; a singular matrix becomes the zero matrix (the host's answer is undefined).
    void Invert();
    float Determinant3() const;
    bool Parity() const { return Determinant3() < 0.0f; }

    void Translate(const Point3& p);
    void PreTranslate(const Point3& p);
    void Scale(const Point3& s);

private:
    Point3 rows_[4];
    DWORD flags_ = 0;
};

Matrix3 Inverse(const Matrix3& m);
// Both forms transform the row vector, translation included (the host's documented rule).
Point3 operator*(const Point3& p, const Matrix3& m);
Point3 operator*(const Matrix3& m, const Point3& p);
// The vector transform: rows 0 to 2 only.
Point3 VectorTransform(const Matrix3& m, const Point3& v);
Point3 VectorTransform(const Point3& v, const Matrix3& m);

Matrix3 TransMatrix(const Point3& p);
Matrix3 ScaleMatrix(const Point3& s);
// Right-handed rotations in row-vector form.
Matrix3 RotateXMatrix(float angle);
Matrix3 RotateYMatrix(float angle);
Matrix3 RotateZMatrix(float angle);
