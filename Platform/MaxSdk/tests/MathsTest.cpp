/*
 * Checks vector, colour, box, matrix, quaternion and affine-decomposition maths against
 * hand-worked values or a second route through the same functions. Points are row vectors, so the
 * left matrix of a product acts first, and the later tests build their inputs from the scale,
 * rotation and translation builders that the matrix tests pin down. Rotation matrices turn
 * right-handed, while quaternions read from them carry the opposite sign of angle; the quaternion
 * tests fix that in numbers. The tests share two constants and three comparison helpers, and no
 * state passes from one to another.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MaxSdk/AffineParts.h"
#include "MaxSdk/Box3.h"
#include "MaxSdk/Color.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/Quat.h"

namespace {

const float kHalfPi = float(M_PI / 2);
// Sine and cosine of 45 degrees, so the size of both non-zero components in the quaternion of a
// quarter turn about an axis.
const float kRootHalf = std::sqrt(0.5f);

// The tolerance is absolute and applies to each component alone, so large coordinates need a wider
// epsilon passed in.
void ExpectPoint(const Point3& expected, const Point3& actual, float epsilon = 1e-5f) {
    EXPECT_NEAR(expected.x, actual.x, epsilon);
    EXPECT_NEAR(expected.y, actual.y, epsilon);
    EXPECT_NEAR(expected.z, actual.z, epsilon);
}

// Compares the three axis rows only; a wrong translation row would pass here.
void ExpectRows(const Matrix3& m, const Point3& r0, const Point3& r1, const Point3& r2) {
    ExpectPoint(r0, m[0]);
    ExpectPoint(r1, m[1]);
    ExpectPoint(r2, m[2]);
}

// Rotations compared up to the sign of the quaternion.
void ExpectSameRotation(const Quat& expected, const Quat& actual) {
    // q and -q describe one rotation, so the dot product of two unit quaternions is 1 or -1 when
    // they agree. The dot is the cosine of half the angle between them, so 1e-5 still lets through
    // a difference of about 0.009 radians.
    EXPECT_NEAR(1.0f, std::fabs(QuatDot(expected, actual)), 1e-5f)
        << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ", " << expected.w
        << ") got (" << actual.x << ", " << actual.y << ", " << actual.z << ", " << actual.w << ")";
}

TEST(Point3Test, VectorOperations) {
    Point3 a(1, 2, 3), b(4, 5, 6);
    ExpectPoint(Point3(5, 7, 9), a + b);
    ExpectPoint(Point3(-3, -3, -3), a - b);
    ExpectPoint(Point3(2, 4, 6), a * 2.0f);
    ExpectPoint(Point3(-1, -2, -3), -a);
    EXPECT_FLOAT_EQ(32.0f, DotProd(a, b));
    // Worked out: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3). Swapped operands would flip the
    // signs.
    ExpectPoint(Point3(-3, 6, -3), CrossProd(a, b));
    ExpectPoint(Point3::ZAxis, CrossProd(Point3::XAxis, Point3::YAxis));
    EXPECT_FLOAT_EQ(14.0f, a.LengthSquared());
    EXPECT_FLOAT_EQ(5.0f, Point3(3, 4, 0).Length());
    ExpectPoint(Point3(0.6f, 0.8f, 0), Normalize(Point3(3, 4, 0)));
    ExpectPoint(Point3(), Normalize(Point3()));  // no NaN from the zero vector
    EXPECT_EQ(2.0f, a[1]);
}

TEST(ColorTest, ByteDefaultsAndColourWords) {
    Color grey(85 / 255.0f, 85 / 255.0f, 85 / 255.0f);
    EXPECT_FLOAT_EQ(0.33333334f, grey.r);
    // 85 of 255 is 0x55 in each channel. Equal channels can't show their order in the word; the
    // unequal 10, 20, 30 below do.
    EXPECT_EQ(0x555555u, grey.toRGB());
    COLORREF word = RGB(10, 20, 30);
    EXPECT_EQ(10, GetRValue(word));
    EXPECT_EQ(20, GetGValue(word));
    EXPECT_EQ(30, GetBValue(word));
    EXPECT_EQ(0x1E140Au, word);  // red in the lowest byte
    // Channels are clamped before packing: 2.0 becomes 255 and -1.0 becomes 0, rather than
    // spilling into a neighbouring byte.
    EXPECT_EQ(RGB(255, 0, 0), Color(2.0f, -1.0f, 0.0f).toRGB());
    AColor withAlpha(Color(0.1f, 0.2f, 0.3f), 0.5f);
    EXPECT_FLOAT_EQ(0.5f, withAlpha.a);
}

TEST(Box3Test, UnionWidthAndEmptiness) {
    Box3 box;
    EXPECT_TRUE(box.IsEmpty());
    box += Point3(1, 2, 3);
    EXPECT_FALSE(box.IsEmpty());
    box += Point3(-1, 4, 0);
    // The two points give the corners (-1, 2, 0) and (1, 4, 3), hence the width (2, 2, 3) and the
    // centre (0, 3, 1.5).
    ExpectPoint(Point3(2, 2, 3), box.Width());
    ExpectPoint(Point3(0, 3, 1.5f), box.Center());
    Box3 other(Point3(5, 5, 5), Point3(6, 6, 6));
    box += other;
    ExpectPoint(Point3(6, 6, 6), box.pmax);
    Box3 empty;
    box += empty;  // an empty box adds nothing
    ExpectPoint(Point3(-1, 2, 0), box.pmin);
    box.EnlargeBy(1.0f);
    // The lower corner moves out by the full amount on every axis, from (-1, 2, 0) to (-2, 1, -1).
    ExpectPoint(Point3(-2, 1, -1), box.pmin);
    Box3 moved = Box3(Point3(0, 0, 0), Point3(1, 1, 1)) * TransMatrix(Point3(10, 0, 0));
    ExpectPoint(Point3(10, 0, 0), moved.pmin);
}

TEST(Matrix3Test, RowVectorProductAppliesLeftOperandFirst) {
    Matrix3 scale = ScaleMatrix(Point3(2, 2, 2));
    Matrix3 move = TransMatrix(Point3(1, 0, 0));
    Point3 p(1, 0, 0);
    ExpectPoint(Point3(3, 0, 0), p * (scale * move));  // scaled, then moved
    ExpectPoint(Point3(4, 0, 0), p * (move * scale));  // moved, then scaled
    ExpectPoint(p * (scale * move), (scale * move) * p);  // both forms transform the row vector
    ExpectPoint(Point3(2, 0, 0), VectorTransform(scale * move, p));  // no translation
}

TEST(Matrix3Test, RotationBuildersAreRightHandedRows) {
    // Each row is the image of one axis: a quarter turn about X sends Y to Z (row 1) and Z to -Y
    // (row 2).
    ExpectRows(RotateXMatrix(kHalfPi), Point3(1, 0, 0), Point3(0, 0, 1), Point3(0, -1, 0));
    ExpectRows(Inverse(RotateXMatrix(kHalfPi)), Point3(1, 0, 0), Point3(0, 0, -1), Point3(0, 1, 0));
    ExpectRows(RotateZMatrix(kHalfPi), Point3(0, 1, 0), Point3(-1, 0, 0), Point3(0, 0, 1));
    ExpectRows(RotateYMatrix(kHalfPi), Point3(0, 0, -1), Point3(0, 1, 0), Point3(1, 0, 0));
    // The Y-up conversion through the inverse X turn.
    Matrix3 toYUp = Inverse(RotateXMatrix(kHalfPi));
    // The sum of rows weighted by the point: 1*(1, 0, 0) + 2*(0, 0, -1) + 3*(0, 1, 0) = (1, 3,
    // -2), so the old Z becomes the height.
    ExpectPoint(Point3(1, 3, -2), Point3(1, 2, 3) * toYUp);
    ExpectPoint(Point3(0, 5, 0), VectorTransform(toYUp, Point3(0, 0, 5)));
    // A scale with rows 1 and 2 swapped: the axis transform that looks along +Y with +Z up.
    Matrix3 axes = ScaleMatrix(Point3(1, -1, 1));
    // Row 1 has to be copied out before it is overwritten, or both rows would end up as the old
    // row 2.
    Point3 row1 = axes.GetRow(1);
    axes.SetRow(1, axes.GetRow(2));
    axes.SetRow(2, row1);
    // The negative scale and the row swap each flip the handedness, so together they leave a plain
    // rotation, equal to RotateXMatrix(kHalfPi).
    ExpectRows(axes, Point3(1, 0, 0), Point3(0, 0, 1), Point3(0, -1, 0));
}

TEST(Matrix3Test, IdentityFlagsFollowTheRowsThatWereSet) {
    struct Case {
        const char* what;
        Matrix3 matrix;
        DWORD flags;
    };
    Matrix3 translated(1);
    translated.SetTrans(Point3(0, 0, 1));
    Matrix3 rotated(1);
    // Setting an axis row drops both the rotation and the scale flag, since a row carries both;
    // only the position flag survives.
    rotated.SetRow(0, Point3(0, 1, 0));
    const Case cases[] = {
        {"identity", Matrix3(1), MAT_IDENT},
        {"zero", Matrix3(0), 0},
        {"translation set", translated, ROT_IDENT | SCL_IDENT},
        {"axis row set", rotated, POS_IDENT},
        {"scale builder", ScaleMatrix(Point3(2, 2, 2)), POS_IDENT | ROT_IDENT},
        {"rotation builder", RotateZMatrix(1.0f), POS_IDENT | SCL_IDENT},
        {"identity product", Matrix3(1) * Matrix3(1), MAT_IDENT},
    };
    for (const Case& c : cases) EXPECT_EQ(c.flags, c.matrix.GetIdentFlags()) << c.what;

    // The exporter scales the translation row in place, then clears the position bit itself.
    Matrix3 scaled(1);
    scaled[3] = Point3(0, 0, 2);
    // Writing through operator[] leaves the flags as they were, and IsIdentity goes by the flags,
    // so it still holds although the translation is now (0, 0, 2). Code that writes rows this way
    // must clear the matching flag itself.
    EXPECT_TRUE(scaled.IsIdentity());
    scaled.ClearIdentFlag(POS_IDENT);
    EXPECT_FALSE(scaled.IsIdentity());
    EXPECT_EQ(DWORD(ROT_IDENT | SCL_IDENT), scaled.GetIdentFlags());
}

TEST(Matrix3Test, InverseUndoesAffineTransforms) {
    Matrix3 m = ScaleMatrix(Point3(2, 3, 4)) * RotateXMatrix(0.3f) * RotateZMatrix(1.1f) * TransMatrix(Point3(5, -6, 7));
    EXPECT_TRUE((m * Inverse(m)).Equals(Matrix3(1), 1e-5f));
    EXPECT_TRUE((Inverse(m) * m).Equals(Matrix3(1), 1e-5f));
    // A zero scale on Y makes the determinant zero. Invert then yields the zero matrix instead of
    // infinities or NaN.
    Matrix3 singular = ScaleMatrix(Point3(1, 0, 1));
    singular.Invert();
    EXPECT_TRUE(singular.Equals(Matrix3(0)));
    // The normal matrix: the 3x3 transpose of the inverse, read from exact rows.
    Matrix3 stretch = ScaleMatrix(Point3(2, 1, 1));
    ExpectPoint(Point3(0.5f, 0, 0), Inverse(stretch).GetRow(0));
}

TEST(QuatTest, HostHandednessOfMatricesAndAxisAngles) {
    struct Case {
        const char* what;
        Matrix3 matrix;
        Quat expected;
    };
    // A right-handed quarter turn about Z reads as z = -sin 45, and the -90 degree turn about Y as
    // a positive y. A uniform scale of 3 doesn't change the result.
    const Case cases[] = {
        {"identity", Matrix3(1), Quat(0, 0, 0, 1)},
        {"+90 about Z", RotateZMatrix(kHalfPi), Quat(0, 0, -kRootHalf, kRootHalf)},
        {"+90 about X", RotateXMatrix(kHalfPi), Quat(-kRootHalf, 0, 0, kRootHalf)},
        {"-90 about Y", RotateYMatrix(-kHalfPi), Quat(0, kRootHalf, 0, kRootHalf)},
        {"half turn about Z", RotateZMatrix(float(M_PI)), Quat(0, 0, 1, 0)},
        {"scaled turn", ScaleMatrix(Point3(3, 3, 3)) * RotateZMatrix(kHalfPi), Quat(0, 0, -kRootHalf, kRootHalf)},
    };
    for (const Case& c : cases) {
        Quat q(c.matrix);
        SCOPED_TRACE(c.what);
        // Components are compared one by one, not up to sign, because the sign is part of the
        // contract: w is not negative. For the half turn w is about 0, and the row pins z to +1.
        EXPECT_NEAR(c.expected.x, q.x, 1e-5f);
        EXPECT_NEAR(c.expected.y, q.y, 1e-5f);
        EXPECT_NEAR(c.expected.z, q.z, 1e-5f);
        EXPECT_NEAR(c.expected.w, q.w, 1e-5f);
        EXPECT_GE(q.w, 0.0f);
    }
    // Axis-angle angles are left-handed: the matrix turns by -a.
    Quat fromAxis(AngAxis(Point3::ZAxis, kHalfPi));
    EXPECT_NEAR(kRootHalf, fromAxis.z, 1e-6f);
    Matrix3 m;
    fromAxis.MakeMatrix(m);
    EXPECT_TRUE(m.Equals(RotateZMatrix(-kHalfPi), 1e-6f));
    AngAxis back(fromAxis);
    EXPECT_NEAR(kHalfPi, back.angle, 1e-5f);
    ExpectPoint(Point3::ZAxis, back.axis);
}

TEST(QuatTest, ProductComposesLikeMatrices) {
    Quat p(RotateXMatrix(0.4f)), q(RotateZMatrix(1.2f));
    Matrix3 fromProduct, mp, mq;
    (p * q).MakeMatrix(fromProduct);
    p.MakeMatrix(mp);
    q.MakeMatrix(mq);
    // The product applies p first, in the same order as the row-vector matrices.
    EXPECT_TRUE(fromProduct.Equals(mp * mq, 1e-5f));
    EXPECT_TRUE(fromProduct.Equals(RotateXMatrix(0.4f) * RotateZMatrix(1.2f), 1e-5f));
    // Invert of a unit quaternion is its conjugate, and undoes the turn.
    Quat inverse = p;
    inverse.Invert();
    ExpectSameRotation(p.Conjugate(), inverse);
    ExpectSameRotation(Quat(), p * inverse);
}

TEST(QuatTest, ExporterInversionGivesTheOgreRotation) {
    // The exporter inverts the host quaternion and reads it as OGRE (w, x, y, z); here the Z-up case:
    // a node turned +90 degrees about Z comes out as the usual quaternion of that turn.
    Quat host(RotateZMatrix(kHalfPi));
    // The host quaternion is (0, 0, -0.707, 0.707); inverting it flips z and gives the
    // right-handed form.
    host.Invert();
    ExpectSameRotation(Quat(0, 0, kRootHalf, kRootHalf), host);
    // Y up: the turn about Max Z becomes a turn about Y once both sides of the axis change are applied.
    Matrix3 toYUp = Inverse(RotateXMatrix(kHalfPi));
    // Read from the left: back to Z up, turn about Z, then to Y up again. The Y axis goes to Z,
    // stays there during the turn and returns to Y, so it is the axis of the result.
    Quat converted(Inverse(toYUp) * RotateZMatrix(kHalfPi) * toYUp);
    converted.Invert();
    ExpectSameRotation(Quat(0, kRootHalf, 0, kRootHalf), converted);
}

TEST(QuatTest, SlerpFollowsTheShorterArc) {
    Quat from, to(RotateZMatrix(kHalfPi));
    ExpectSameRotation(Quat(RotateZMatrix(kHalfPi / 2)), Slerp(from, to, 0.5f));
    // -to is the same rotation but lies on the far side, with a negative dot product. Without a
    // sign flip the halfway point would be a turn of -135 degrees instead of 45.
    ExpectSameRotation(Quat(RotateZMatrix(kHalfPi / 2)), Slerp(from, -to, 0.5f));
    ExpectSameRotation(from, Slerp(from, to, 0.0f));
}

TEST(QuatTest, EulerAnglesApplyXFirst) {
    struct Case {
        const char* what;
        float x, y, z;
    };
    // In the gimbal row Y is at 90 degrees, where X and Z turn about one and the same axis and
    // only their combination is defined. The expected answer puts all of it in X and leaves Z at
    // zero.
    const Case cases[] = {
        {"billboard turned about up", 0.0f, 0.0f, 0.5f},
        {"about X", 0.7f, 0.0f, 0.0f},
        {"mixed", 0.3f, -0.4f, 1.2f},
        {"gimbal", 0.3f, kHalfPi, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Quat q(RotateXMatrix(c.x) * RotateYMatrix(c.y) * RotateZMatrix(c.z));
        float angles[3];
        QuatToEuler(q, angles);
        EXPECT_NEAR(c.x, angles[0], 1e-3f);
        EXPECT_NEAR(c.y, angles[1], 1e-3f);
        EXPECT_NEAR(c.z, angles[2], 1e-3f);
        Quat back;
        EulerToQuat(angles, back);
        ExpectSameRotation(q, back);
    }
}

TEST(DecompAffineTest, SplitsScaleRotationAndTranslation) {
    struct Case {
        const char* what;
        Point3 k;
        Matrix3 rotation;
        Point3 t;
    };
    const Case cases[] = {
        {"identity", Point3(1, 1, 1), Matrix3(1), Point3()},
        {"scaled turn", Point3(2, 3, 4), RotateZMatrix(kHalfPi), Point3(1, 2, 3)},
        {"uniform", Point3(5, 5, 5), RotateXMatrix(0.3f) * RotateYMatrix(1.0f), Point3(-4, 0, 9)},
        {"small", Point3(0.01f, 0.02f, 0.5f), RotateYMatrix(2.5f), Point3()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Matrix3 m = ScaleMatrix(c.k) * c.rotation * TransMatrix(c.t);
        AffineParts parts;
        decomp_affine(m, &parts);
        ExpectPoint(c.t, parts.t);
        ExpectPoint(c.k, parts.k, 1e-4f);
        EXPECT_EQ(1.0f, parts.f);
        // The scale already lies along the axes, so the stretch rotation u has to be the identity
        // and k has to keep its x, y, z order.
        ExpectSameRotation(Quat(), parts.u);
        ExpectSameRotation(Quat(c.rotation), parts.q);
        EXPECT_GE(parts.q.w, 0.0f);
        EXPECT_TRUE(ComposeAffine(parts).Equals(m, 1e-5f));
    }
}

TEST(DecompAffineTest, MirrorAndShearRecompose) {
    Matrix3 mirrored = ScaleMatrix(Point3(-2, 1, 1)) * RotateZMatrix(0.5f) * TransMatrix(Point3(1, 1, 1));
    AffineParts parts;
    decomp_affine(mirrored, &parts);
    // The mirror is carried by f alone: k stays positive even though the X scale was -2.
    EXPECT_EQ(-1.0f, parts.f);
    EXPECT_GT(parts.k.x, 0.0f);
    EXPECT_GT(parts.k.y, 0.0f);
    EXPECT_GT(parts.k.z, 0.0f);
    EXPECT_TRUE(ComposeAffine(parts).Equals(mirrored, 1e-5f));

    // The off-diagonal 0.5 and 0.2 make the axes oblique, so no axis-aligned scale followed by a
    // rotation can produce this matrix. Only the recomposed result is checked, not the separate
    // parts.
    Matrix3 sheared(Point3(1, 0.5f, 0), Point3(0, 1, 0), Point3(0, 0.2f, 2), Point3(0, 0, 3));
    decomp_affine(sheared, &parts);
    EXPECT_TRUE(ComposeAffine(parts).Equals(sheared, 1e-5f));
}

}  // namespace
