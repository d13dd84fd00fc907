/*
 * Checks how UpAxisConversion carries directions and rotations from the host's axes to the
 * exported ones. SetUpAxis(1) must leave everything unchanged, while other values give the Y-up
 * record that a new conversion starts with. The checks go through small helpers that compare
 * vectors, matrices and rotations within one tolerance. The last tests pin down the direction of
 * the mapping, first axis by axis and then for general rotations.
 */
#include "foundation/UpAxisConversion.h"

#include <OgreMath.h>
#include <gtest/gtest.h>

namespace {

using Quorvel::UpAxisConversion;

// An absolute bound per component; the vectors compared here are short enough for float rounding
// to stay below it.
constexpr float Tolerance = 1e-5f;

// Each component is checked on its own, so a failure shows which axis is off, and the message adds
// both whole vectors.
void ExpectNear(const Ogre::Vector3& actual, const Ogre::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, Tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.z, expected.z, Tolerance) << actual << " vs " << expected;
}

// Covers all sixteen entries, so a stray translation fails as well as a rotation.
void ExpectIdentity(const Ogre::Matrix4& matrix) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(matrix[row][column], row == column ? 1 : 0, Tolerance) << row << "," << column;
        }
    }
}

// The three axes alone determine a rotation; the fourth direction mixes unequal components with a
// negative one.
const Ogre::Vector3 Directions[] = {
    Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_Y, Ogre::Vector3::UNIT_Z, Ogre::Vector3(0.5f, -2, 3),
};

// Two quaternions stand for the same rotation when they turn every direction alike (q and -q do).
void ExpectSameRotation(const Ogre::Quaternion& actual, const Ogre::Quaternion& expected) {
    for (const Ogre::Vector3& direction : Directions) {
        ExpectNear(actual * direction, expected * direction);
    }
}

// Rotations in the host's axes, none of them special to either up axis.
const Ogre::Quaternion Orientations[] = {
    Ogre::Quaternion::IDENTITY,
    Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Z),
    Ogre::Quaternion(Ogre::Degree(-35), Ogre::Vector3::UNIT_X),
    Ogre::Quaternion(Ogre::Degree(120), Ogre::Vector3(1, 2, 3).normalisedCopy()),
    Ogre::Quaternion(Ogre::Degree(179), Ogre::Vector3(-0.3f, 0.9f, 0.1f).normalisedCopy()),
};

// Shows that the constructor already fills in the axes and the forward direction, without a call
// to SetUpAxis.
TEST(UpAxisConversion, ANewConversionIsYUp) {
    const UpAxisConversion conversion;
    EXPECT_EQ(conversion.upAxis, 0);
    ExpectNear(conversion.axes[1], Ogre::Vector3::UNIT_Z);
    ExpectNear(conversion.forward, Ogre::Vector3::NEGATIVE_UNIT_Z);
}

TEST(UpAxisConversion, ZUpChangesNothing) {
    UpAxisConversion conversion;
    conversion.SetUpAxis(1);
    ExpectIdentity(conversion.conversion);
    ExpectIdentity(conversion.inverseConversion);
    ExpectNear(conversion.axes[0], Ogre::Vector3::UNIT_X);
    ExpectNear(conversion.axes[1], Ogre::Vector3::UNIT_Y);
    ExpectNear(conversion.axes[2], Ogre::Vector3::UNIT_Z);
    ExpectNear(conversion.forward, Ogre::Vector3::UNIT_Y);
    for (const Ogre::Quaternion& orientation : Orientations) {
        Ogre::Quaternion converted = orientation;
        conversion.ConvertTransform(converted);
        ExpectSameRotation(converted, orientation);
    }
}

TEST(UpAxisConversion, EveryOtherValueGivesTheYUpRecord) {
    // 0 is the default, while 2, -1 and 7 stand for values outside the two known ones.
    for (int upAxis : {0, 2, -1, 7}) {
        SCOPED_TRACE(upAxis);
        UpAxisConversion conversion;
        // Switching to Z-up first means that the second call has to overwrite every field;
        // otherwise the constructor's Y-up values would pass untouched.
        conversion.SetUpAxis(1);
        conversion.SetUpAxis(upAxis);
        // The number is stored as given, not reduced to 0, although the record is the same.
        EXPECT_EQ(conversion.upAxis, upAxis);
        ExpectNear(conversion.axes[0], Ogre::Vector3::UNIT_X);
        ExpectNear(conversion.axes[1], Ogre::Vector3::UNIT_Z);
        ExpectNear(conversion.axes[2], Ogre::Vector3::UNIT_Y);
        ExpectNear(conversion.forward, Ogre::Vector3::NEGATIVE_UNIT_Z);
        // The two matrices must undo each other, and the next check rules out any translation.
        ExpectIdentity(conversion.conversion * conversion.inverseConversion);
        ExpectNear(conversion.conversion.getTrans(), Ogre::Vector3::ZERO);
    }
}

// Inverse conversion takes (x, y, z) to (x, z, -y), for example (1, 2, 3) to (1, 3, -2).
TEST(UpAxisConversion, YUpMapsTheHostAxesToTheExportedOnes) {
    const UpAxisConversion conversion;
    ExpectNear(conversion.inverseConversion * Ogre::Vector3::UNIT_Z, Ogre::Vector3::UNIT_Y);
    ExpectNear(conversion.inverseConversion * Ogre::Vector3::UNIT_Y, Ogre::Vector3::NEGATIVE_UNIT_Z);
    ExpectNear(conversion.inverseConversion * Ogre::Vector3::UNIT_X, Ogre::Vector3::UNIT_X);
    // The conversion is a quarter turn about X, taking exported directions back.
    ExpectNear(conversion.conversion * Ogre::Vector3::UNIT_Y, Ogre::Vector3::UNIT_Z);
}

// With 90 degrees, the host rotation takes X to Y. In exported axes that is X to -Z, which is what
// 90 degrees about Y does.
TEST(UpAxisConversion, YUpTurnsAHostZRotationIntoTheSameAngleAboutY) {
    const UpAxisConversion conversion;
    for (float degrees : {30.0f, 90.0f, -135.0f}) {
        Ogre::Quaternion orientation(Ogre::Degree(degrees), Ogre::Vector3::UNIT_Z);
        conversion.ConvertTransform(orientation);
        SCOPED_TRACE(degrees);
        ExpectSameRotation(orientation, Ogre::Quaternion(Ogre::Degree(degrees), Ogre::Vector3::UNIT_Y));
    }
}

// Rotating and then converting must equal converting and then rotating. This holds when the
// converted rotation is inverseConversion * rotation * conversion, and it would fail if the two
// matrices were swapped.
TEST(UpAxisConversion, YUpRotatesExportedDirectionsAsTheHostRotationDoes) {
    const UpAxisConversion conversion;
    for (const Ogre::Quaternion& orientation : Orientations) {
        Ogre::Quaternion converted = orientation;
        conversion.ConvertTransform(converted);
        for (const Ogre::Vector3& direction : Directions) {
            ExpectNear(converted * (conversion.inverseConversion * direction),
                       conversion.inverseConversion * (orientation * direction));
        }
    }
}

}  // namespace
