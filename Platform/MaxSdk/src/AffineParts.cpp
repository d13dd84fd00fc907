#include "MaxSdk/AffineParts.h"

#include <array>
#include <cmath>

#include "MaxSdk/Matrix3.h"

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

Matrix Multiply(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
}

Matrix Transposed(const Matrix& a) {
    Matrix r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = a[j][i];
    return r;
}

double Determinant(const Matrix& a) {
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

// Cyclic Jacobi rotations: on return s is diagonal (the eigenvalues) and the columns of v are the
// eigenvectors. A matrix that is diagonal within single precision is left as it is, so axis-aligned
// and uniform stretches keep their axis order and an identity eigenbasis instead of one made of noise.
void Jacobi(Matrix& s, Matrix& v) {
    v = Matrix{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
    const double scale = std::fabs(s[0][0]) + std::fabs(s[1][1]) + std::fabs(s[2][2]);
    for (int sweep = 0; sweep < 50; ++sweep) {
        double offDiagonal = std::fabs(s[0][1]) + std::fabs(s[0][2]) + std::fabs(s[1][2]);
        if (offDiagonal <= 1e-6 * scale) return;
        for (int p = 0; p < 2; ++p) {
            for (int q = p + 1; q < 3; ++q) {
                if (std::fabs(s[p][q]) < 1e-300) continue;
                double theta = (s[q][q] - s[p][p]) / (2.0 * s[p][q]);
                double t = (theta >= 0 ? 1.0 : -1.0) / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
                double c = 1.0 / std::sqrt(t * t + 1.0), sn = t * c;
                for (int k = 0; k < 3; ++k) {
                    double skp = s[k][p], skq = s[k][q];
                    s[k][p] = c * skp - sn * skq;
                    s[k][q] = sn * skp + c * skq;
                }
                for (int k = 0; k < 3; ++k) {
                    double spk = s[p][k], sqk = s[q][k];
                    s[p][k] = c * spk - sn * sqk;
                    s[q][k] = sn * spk + c * sqk;
                }
                for (int k = 0; k < 3; ++k) {
                    double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - sn * vkq;
                    v[k][q] = sn * vkp + c * vkq;
                }
            }
        }
    }
}

Point3 Cross(const Point3& a, const Point3& b) { return CrossProd(a, b); }

// The rotation nearest to rows that have lost rank: Gram-Schmidt, completing missing axes.
Matrix3 OrthonormalRows(const Matrix3& m) {
    Point3 x = m[0].Normalize();
    if (x.LengthSquared() == 0.0f) x = Point3::XAxis;
    Point3 y = m[1] - x * DotProd(x, m[1]);
    if (y.LengthSquared() < 1e-12f) y = std::fabs(x.x) < 0.9f ? Cross(x, Point3::XAxis) : Cross(x, Point3::YAxis);
    y = y.Normalize();
    return Matrix3(x, y, Cross(x, y), Point3());
}

Matrix ToMatrix(const Matrix3& m) {
    Matrix r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r[i][j] = m[i][j];
    return r;
}

Matrix3 ToMatrix3(const Matrix& m) {
    Matrix3 r(1);
    for (int i = 0; i < 3; ++i) r.SetRow(i, Point3(m[i][0], m[i][1], m[i][2]));
    return r;
}

}  // namespace

void decomp_affine(const Matrix3& m, AffineParts* parts) {
    parts->t = m.GetTrans();
    Matrix a = ToMatrix(m);
    parts->f = Determinant(a) < 0.0 ? -1.0f : 1.0f;
    for (auto& row : a)
        for (double& value : row) value *= parts->f;

    // In row-vector order a = S * R, so a * transpose(a) = S * S.
    Matrix stretchSquared = Multiply(a, Transposed(a));
    Matrix eigenvectors;
    Jacobi(stretchSquared, eigenvectors);
    double k[3];
    for (int i = 0; i < 3; ++i) k[i] = std::sqrt(std::fmax(stretchSquared[i][i], 0.0));

    // The stretch rotation's rows are the eigenvectors, made a proper rotation.
    Matrix stretchRotation = Transposed(eigenvectors);
    if (Determinant(stretchRotation) < 0.0)
        for (double& value : stretchRotation[2]) value = -value;

    Matrix3 rotation;
    if (k[0] > 1e-12 && k[1] > 1e-12 && k[2] > 1e-12) {
        // R = inverse(S) * a, with inverse(S) = transpose(U) * diag(1 / k) * U.
        Matrix inverseStretch{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int e = 0; e < 3; ++e)
                    inverseStretch[i][j] += stretchRotation[e][i] * stretchRotation[e][j] / k[e];
        rotation = ToMatrix3(Multiply(inverseStretch, a));
    } else {
        rotation = OrthonormalRows(ToMatrix3(a));
    }
    parts->q = Quat(rotation);
    parts->u = Quat(ToMatrix3(stretchRotation));
    parts->k = Point3(k[0], k[1], k[2]);
}

Matrix3 ComposeAffine(const AffineParts& parts) {
    Matrix3 stretchRotation, rotation;
    parts.u.MakeMatrix(stretchRotation);
    parts.q.MakeMatrix(rotation);
    Matrix3 result = Inverse(stretchRotation) * ScaleMatrix(parts.k) * stretchRotation * rotation *
                     ScaleMatrix(Point3(parts.f, parts.f, parts.f));
    result.SetTrans(parts.t);
    return result;
}
