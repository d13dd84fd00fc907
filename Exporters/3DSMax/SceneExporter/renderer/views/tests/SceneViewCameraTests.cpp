#include "views/QuorvelSceneViewCamera.h"

#include <OgreCamera.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <gtest/gtest.h>

#include "MaxSdk/Matrix3.h"
#include "TestSupport/HeadlessOgre.h"
#include "foundation/MaxUpAxisConversion.h"

namespace {

using Quorvel::DecomposedTransform;
using Quorvel::QuorvelSceneViewCamera;

struct SceneViewCameraTest : ::testing::Test {
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* scene = Ogre::Root::getSingleton().createSceneManager();
    Ogre::Camera* camera = scene->createCamera("__QuorvelSceneViewCamera");
    QuorvelSceneViewCamera controller;

    // A host camera's world transform as the content hands it over: in export axes.
    void LockTo(const Matrix3& hostTransform, int upAxis) {
        Quorvel::MaxUpAxisConversion conversion;
        conversion.SetUpAxis(upAxis);
        controller.maxTransform =
            Quorvel::ObjectAccessor::ConvertTransform(DecomposedTransform(hostTransform), conversion, 1.0f);
        controller.UpdateCamera(upAxis, true);
    }
};

TEST_F(SceneViewCameraTest, StartsAtTheOriginLookingAlongTheHorizonOfItsUpAxis) {
    struct Case {
        int upAxis;
        Ogre::Quaternion orientation;
    };
    for (const Case& c : {Case{0, Ogre::Quaternion::IDENTITY}, Case{1, Ogre::Quaternion(0.707107f, 0.707107f, 0, 0)}}) {
        controller.Initialize(camera, c.upAxis, 2.0f, 0.5f, 5000.0f);
        controller.UpdateCamera(c.upAxis, false);
        EXPECT_TRUE(c.orientation.equals(camera->getOrientation(), Ogre::Degree(0.01f))) << c.upAxis;
        EXPECT_EQ(Ogre::Vector3::ZERO, camera->getPosition());
        EXPECT_NEAR(Ogre::Degree(60).valueRadians(), camera->getFOVy().valueRadians(), 1e-6);
        EXPECT_EQ(Ogre::PT_PERSPECTIVE, camera->getProjectionType());
        EXPECT_FLOAT_EQ(0.5f, camera->getNearClipDistance());
        EXPECT_FLOAT_EQ(5000.0f, camera->getFarClipDistance());
    }
}

// A host camera looks along its local -Z: unturned it looks down, which is -Y in a Y-up export and
// -Z in a Z-up one; the host's quarter turn about X raises it to look along the host's +Y, which is -Z
// in a Y-up export, as the exported camera looks.
TEST_F(SceneViewCameraTest, LockedLooksWhereTheHostCameraLooks) {
    struct Case {
        int upAxis;
        Matrix3 transform;
        Ogre::Vector3 direction;
    };
    Matrix3 raised = RotateXMatrix(Ogre::Math::HALF_PI);
    raised.SetTrans(Point3(1, 2, 3));
    const Case cases[] = {
        {0, Matrix3(1), Ogre::Vector3::NEGATIVE_UNIT_Y},
        {1, Matrix3(1), Ogre::Vector3::NEGATIVE_UNIT_Z},
        {0, raised, Ogre::Vector3::NEGATIVE_UNIT_Z},
        {1, raised, Ogre::Vector3::UNIT_Y},
    };
    controller.Initialize(camera, 0, 1.0f, 1.0f, 100000.0f);
    for (const Case& c : cases) {
        LockTo(c.transform, c.upAxis);
        EXPECT_TRUE(c.direction.positionEquals(camera->getDirection(), 1e-4f))
            << "up axis " << c.upAxis << ": " << camera->getDirection();
    }
    EXPECT_TRUE(Ogre::Vector3(1, 2, 3).positionEquals(camera->getPosition(), 1e-4f)) << camera->getPosition();
    // The host's (1, 2, 3) is (1, 3, -2) in Y-up axes.
    LockTo(raised, 0);
    EXPECT_TRUE(Ogre::Vector3(1, 3, -2).positionEquals(camera->getPosition(), 1e-4f)) << camera->getPosition();
}

TEST_F(SceneViewCameraTest, OrthographicWindowOnlyWhileOrthographicAndResetRestoresSixtyDegrees) {
    controller.Initialize(camera, 0, 1.0f, 1.0f, 100000.0f);
    controller.fieldOfView = Ogre::Degree(45).valueRadians();
    controller.projectionType = Ogre::PT_ORTHOGRAPHIC;
    controller.orthoWindowWidth = 80;
    controller.orthoWindowHeight = 60;
    controller.UpdateCamera(0, false);
    EXPECT_EQ(Ogre::PT_ORTHOGRAPHIC, camera->getProjectionType());
    EXPECT_FLOAT_EQ(80, camera->getOrthoWindowWidth());
    EXPECT_NEAR(Ogre::Degree(45).valueRadians(), camera->getFOVy().valueRadians(), 1e-6);

    controller.Reset();
    EXPECT_EQ(nullptr, controller.GetTargetCamera());
    EXPECT_NEAR(Ogre::Degree(60).valueRadians(), controller.fieldOfView, 1e-6);
    EXPECT_EQ(Ogre::PT_PERSPECTIVE, controller.projectionType);
    EXPECT_FLOAT_EQ(1.0f, controller.nearClipDistance);
    EXPECT_FLOAT_EQ(100000.0f, controller.farClipDistance);
    EXPECT_FLOAT_EQ(50.0f, controller.orthoWindowWidth);
    EXPECT_TRUE(controller.maxTransform.matrix.IsIdentity());
    // Without a camera an update touches nothing.
    controller.UpdateCamera(0, true);
}

}  // namespace
