/*
 * Converts rotations between quaternions, axis and angle, matrices and Euler angles, and
 * interpolates between them. The matrix constructor and MakeMatrix share one sign convention and
 * undo each other for unit quaternions, up to the sign of the whole quaternion. The Euler
 * functions go through a matrix and so depend on that convention. Angles are in radians.
 */
#include "MaxSdk/Quat.h"

#include <cmath>

#include "MaxSdk/Matrix3.h"

namespace {
// Deterministic sign: w >= 0, and for a half turn (w = 0) the first non-zero of x, y, z is positive.
Quat WithCanonicalSign(Quat q) {
    float first = q.x != 0.0f ? q.x : (q.y != 0.0f ? q.y : q.z);
    if (q.w < 0.0f || (q.w == 0.0f && first < 0.0f)) return -q;
    return q;
}
}  // namespace

AngAxis::AngAxis(const Quat& q) {
    Quat unit = q;
    unit.Normalize();
    // q and -q are the same rotation; choosing w >= 0 keeps the angle between 0 and pi.
    if (unit.w < 0.0f) unit = -unit;
    float halfSine = std::sqrt(unit.x * unit.x + unit.y * unit.y + unit.z * unit.z);
    angle = 2.0f * std::atan2(halfSine, unit.w);
    // Without a turn there is no axis to recover, so Z is used with angle 0.
    axis = halfSine > 0.0f ? Point3(unit.x, unit.y, unit.z) / halfSine : Point3::ZAxis;
}

Quat::Quat(const AngAxis& aa) {
    Point3 u = aa.axis.Normalize();
    float s = std::sin(aa.angle * 0.5f);
    x = u.x * s;
    y = u.y * s;
    z = u.z * s;
    w = std::cos(aa.angle * 0.5f);
}

Quat::Quat(const Matrix3& matrix) {
    // The scale of each axis is removed first; the result is the host form, which is the usual
    // quaternion read off the row-vector matrix as if it were a column-vector one.
    Point3 r[3] = {matrix[0].Normalize(), matrix[1].Normalize(), matrix[2].Normalize()};
    float trace = r[0].x + r[1].y + r[2].z;
    Quat q;
    // The cases keep s well away from zero, as it is a divisor. Rows (0, 1, 0), (-1, 0, 0), (0, 0,
    // 1) have trace 1, so s is about 2.83, z about -0.707 and w about 0.707.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = Quat((r[2].y - r[1].z) / s, (r[0].z - r[2].x) / s, (r[1].x - r[0].y) / s, 0.25f * s);
    } else if (r[0].x >= r[1].y && r[0].x >= r[2].z) {
        // The largest diagonal entry picks the component to solve first. A half turn about X has
        // diagonal 1, -1, -1, which gives s = 4, x = 1 and w = 0.
        float s = std::sqrt(1.0f + r[0].x - r[1].y - r[2].z) * 2.0f;
        q = Quat(0.25f * s, (r[0].y + r[1].x) / s, (r[0].z + r[2].x) / s, (r[2].y - r[1].z) / s);
    } else if (r[1].y >= r[2].z) {
        float s = std::sqrt(1.0f + r[1].y - r[0].x - r[2].z) * 2.0f;
        q = Quat((r[0].y + r[1].x) / s, 0.25f * s, (r[1].z + r[2].y) / s, (r[0].z - r[2].x) / s);
    } else {
        float s = std::sqrt(1.0f + r[2].z - r[0].x - r[1].y) * 2.0f;
        q = Quat((r[0].z + r[2].x) / s, (r[1].z + r[2].y) / s, 0.25f * s, (r[1].x - r[0].y) / s);
    }
    *this = WithCanonicalSign(q.Normalize());
}

// Order matters: for unit quaternions, the rotation matrix of a * b is the matrix of a times the
// matrix of b.
Quat Quat::operator*(const Quat& q) const {
    return Quat(w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
                w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z);
}

Quat& Quat::Identity() { return *this = Quat(); }

Quat& Quat::Normalize() {
    float length = std::sqrt(QuatDot(*this, *this));
    if (length > 0.0f) {
        x /= length;
        y /= length;
        z /= length;
        w /= length;
    }
    return *this;
}

Quat Quat::Inverse() const {
    float norm = QuatDot(*this, *this);
    // A zero quaternion has no inverse and is returned as it is.
    if (norm == 0.0f) return *this;
    Quat c = Conjugate();
    return Quat(c.x / norm, c.y / norm, c.z / norm, c.w / norm);
}

void Quat::MakeMatrix(Matrix3& m, bool clearTranslation) const {
    Point3 translation = m.GetTrans();
    // These terms give a pure rotation only for a unit quaternion; nothing here normalizes it.
    m.SetRow(0, Point3(1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)));
    m.SetRow(1, Point3(2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)));
    m.SetRow(2, Point3(2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)));
    m.SetRow(3, clearTranslation ? Point3() : translation);
    // The flag tells matrix code that the translation is zero, so it has to follow what row 3
    // really holds.
    m.SetIdentFlags(clearTranslation || translation == Point3() ? POS_IDENT : 0);
}

float QuatDot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

Quat Slerp(const Quat& from, const Quat& to, float fraction) {
    Quat target = to;
    float cosine = QuatDot(from, to);
    // Negating one end keeps its rotation but takes the shorter way round.
    if (cosine < 0.0f) {
        target = -to;
        cosine = -cosine;
    }
    float a = 1.0f - fraction, b = fraction;
    // Nearly equal rotations keep the linear weights, because sine would be close to zero as a
    // divisor. At cosine 0 and fraction 0.5 both weights are about 0.707.
    if (cosine < 0.9999f) {
        float angle = std::acos(cosine);
        float sine = std::sin(angle);
        a = std::sin((1.0f - fraction) * angle) / sine;
        b = std::sin(fraction * angle) / sine;
    }
    Quat result(a * from.x + b * target.x, a * from.y + b * target.y, a * from.z + b * target.z,
                a * from.w + b * target.w);
    return result.Normalize();
}

void QuatToEuler(const Quat& q, float* angles) {
    // Rx * Ry * Rz has row 0 (cy cz, cy sz, -sy), row 1 (.., .., sx cy), row 2 (.., .., cx cy).
    Matrix3 m;
    q.MakeMatrix(m);
    float sineY = -m[0][2];
    // With Y at a quarter turn, cos Y vanishes and X and Z turn about the same axis. Z is set to 0
    // and X takes the whole turn.
    if (std::fabs(sineY) >= 0.99999f) {
        angles[0] = std::atan2(-m[2][1], m[1][1]);
        angles[1] = sineY > 0.0f ? float(M_PI / 2) : float(-M_PI / 2);
        angles[2] = 0.0f;
        return;
    }
    angles[0] = std::atan2(m[1][2], m[2][2]);
    angles[1] = std::asin(sineY);
    angles[2] = std::atan2(m[0][1], m[0][0]);
}

void EulerToQuat(const float* angles, Quat& q) {
    // Multiplies in the X, Y, Z order that QuatToEuler takes apart; another order would break the
    // round trip.
    q = Quat(RotateXMatrix(angles[0]) * RotateYMatrix(angles[1]) * RotateZMatrix(angles[2]));
}
