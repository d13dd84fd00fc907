/*
 * Checks how a conversion set up for one of two up-axis kinds treats points, decomposed transforms
 * and camera or light orientations. Kind 0 carries the host's z-up space over to y-up, while kind
 * 1 leaves every value here as it was. The tests get their conversions from one helper and compare
 * component by component within a shared tolerance, so float rounding does not fail them.
 */
#include <gtest/gtest.h>

#include "MaxSdk/Quat.h"
#include "foundation/MaxUpAxisConversion.h"
#include "foundation/DecomposedTransform.h"

namespace Quorvel {
namespace {

constexpr float Tolerance = 1e-5f;

MaxUpAxisConversion Conversion(int kind) {
    MaxUpAxisConversion conversion;
    conversion.SetUpAxis(kind);
    return conversion;
}

void ExpectNear(const Point3& expected, const Point3& actual) {
    EXPECT_NEAR(expected.x, actual.x, Tolerance);
    EXPECT_NEAR(expected.y, actual.y, Tolerance);
    EXPECT_NEAR(expected.z, actual.z, Tolerance);
}

void ExpectNear(const Quat& expected, const Quat& actual) {
    // Signs count as well: q and -q describe the same rotation, yet they would not match here.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], actual[i], Tolerance) << "component " << i;
}

TEST(MaxUpAxisConversionTest, YUpTurnsPointsAndTransformsZUpKeepsThem) {
    const MaxUpAxisConversion yUp = Conversion(0), zUp = Conversion(1);
    // A point (x, y, z) becomes (x, z, -y), so the height 3 moves into y and the 2 turns into z =
    // -2.
    ExpectNear(Point3(1, 3, -2), Point3(1, 2, 3) * yUp.inverse);
    ExpectNear(Point3(1, 2, 3), Point3(1, 2, 3) * zUp.inverse);

    Matrix3 lifted(1);
    lifted.SetTrans(Point3(0, 0, 5));
    DecomposedTransform yTransform(lifted), zTransform(lifted);
    yUp.DecomposeTransform(yTransform);
    zUp.DecomposeTransform(zTransform);
    ExpectNear(Point3(0, 5, 0), yTransform.matrix.GetTrans());
    // The decomposed parts must follow the matrix; a conversion that updates just one of the two
    // fails here.
    ExpectNear(Point3(0, 5, 0), yTransform.parts.t);
    EXPECT_TRUE(zTransform.matrix == lifted);
    ExpectNear(Point3(0, 0, 5), zTransform.parts.t);

    // A turn about the host's up axis becomes a turn about the exported up axis.
    Matrix3 turned = RotateZMatrix(0.5f);
    DecomposedTransform turnedTransform(turned);
    yUp.DecomposeTransform(turnedTransform);
    // Turning in the host and then converting must equal turning the converted point. The
    // conversion leaves (1, 0, 0) as it is, so the same point serves on both sides.
    ExpectNear(Point3(1, 0, 0) * turned * yUp.inverse, Point3(1, 0, 0) * turnedTransform.matrix);
    ExpectNear(Point3(0, 1, 0), Point3(0, 1, 0) * turnedTransform.matrix);
}

TEST(MaxUpAxisConversionTest, CameraAndLightOrientations) {
    // Sine and cosine of 45 degrees, the half angle of a quarter turn, so (-s, 0, 0, s) is a
    // quarter turn about x.
    const float s = 0.70710677f;
    const Quat general = Quat(AngAxis(Point3(1, 2, 3).Normalize(), 0.8f));
    struct Case {
        int kind;
        bool light;
        Quat input, expected;
    };
    const Case cases[] = {
        {1, false, general, general},
        {1, false, Quat(), Quat()},
        {0, false, Quat(), Quat(-s, 0, 0, s)},
        {0, false, general, general * Quat(AngAxis(Point3(1, 0, 0), 1.5707964f)).Inverse()},
        {1, true, general, general},  // a light keeps the axis it shines along, as a camera the one it looks along
        {0, true, Quat(), Quat(-s, 0, 0, s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.light ? " light" : " camera"));
        const MaxUpAxisConversion conversion = Conversion(c.kind);
        Quat rotation = c.input;
        if (c.light) {
            conversion.ConvertLightOrientation(rotation);
        } else {
            conversion.ConvertCameraOrientation(rotation);
        }
        ExpectNear(c.expected, rotation);
    }
}

}  // namespace
}  // namespace Quorvel
