/*
 * Checks how a FlyingCamera turns, moves and drives an Ogre camera or scene node, and how
 * CopyCameraSettings carries a view from one camera to another. The first tests need no scene,
 * because the flying camera holds its own position and orientation and Rotate and Move work on
 * those. The later ones build a headless Ogre scene: SetCamera or SetTargetNode picks the target
 * and may read its transform, and nothing reaches the scene until UpdateTarget writes it back. The
 * copy tests reuse that scene and add a source camera.
 */
#include "ViewerFoundation/CopyCameraSettings.h"
#include "FlyingCamera/FlyingCamera.h"

#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>
#include <gtest/gtest.h>

using Quorvel::FlyingCamera;

namespace {

const Ogre::Real tolerance = 1e-5f;

void ExpectNear(const Ogre::Vector3& expected, const Ogre::Vector3& actual)
{
    EXPECT_TRUE(expected.positionEquals(actual, tolerance)) << "expected " << expected << ", got " << actual;
}

// Compares by angle, within 1e-4 radians, so q and -q, which are the same rotation, both pass.
void ExpectNear(const Ogre::Quaternion& expected, const Ogre::Quaternion& actual)
{
    EXPECT_TRUE(expected.equals(actual, Ogre::Radian(tolerance * 10))) << "expected " << expected << ", got "
                                                                        << actual;
}

TEST(FlyingCameraAxes, ZUpResetLooksAlongYWithZUp)
{
    FlyingCamera camera;
    camera.SetUpAxis(Quorvel::UP_AXIS_Z, true);
    // This is a quarter turn about X (w and x are the cosine and sine of 45 degrees), which takes
    // Ogre's view direction -Z to +Y. The comparison is exact, so the reset must store these
    // rounded digits and not compute the rotation.
    EXPECT_EQ(camera.GetOrientation(), Ogre::Quaternion(0.707107f, 0.707107f, 0, 0));

    const FlyingCamera::Axes axes = camera.GetAxes();
    ExpectNear(Ogre::Vector3(1, 0, 0), axes.right);
    ExpectNear(Ogre::Vector3(0, 1, 0), axes.forward);
    // Compared exactly, unlike the other two, because up is the chosen world axis and does not go
    // through the rounded orientation.
    EXPECT_EQ(Ogre::Vector3(0, 0, 1), axes.up);
}

TEST(FlyingCameraAxes, ChangingTheAxisWithoutResetKeepsTheOrientation)
{
    FlyingCamera camera;
    const Ogre::Quaternion turned(Ogre::Degree(30), Ogre::Vector3::UNIT_Y);
    camera.SetOrientation(turned);
    camera.SetUpAxis(Quorvel::UP_AXIS_Z, false);
    EXPECT_EQ(camera.GetOrientation(), turned);
    // The new axis takes effect at once for moving up, even though the view has not turned.
    EXPECT_EQ(camera.GetAxes().up, Ogre::Vector3::UNIT_Z);

    camera.SetUpAxis(Quorvel::UP_AXIS_Y, true);
    EXPECT_EQ(camera.GetOrientation(), Ogre::Quaternion::IDENTITY);
}

TEST(FlyingCameraMotion, ZeroAmountsChangeNothingExactly)
{
    FlyingCamera camera;
    // The squared length is 0.95, so normalising alone would move 0.9 to about 0.923 and fail the
    // exact comparison.
    const Ogre::Quaternion odd(0.9f, 0.1f, 0.3f, 0.2f);  // not unit length, so any arithmetic on it would show
    camera.SetOrientation(odd);
    camera.SetPosition(Ogre::Vector3(1.5f, -2, 3));

    camera.Rotate(Ogre::Vector2::ZERO);
    camera.Move(Ogre::Vector3::ZERO, 10);

    EXPECT_EQ(camera.GetOrientation(), odd);
    EXPECT_EQ(camera.GetPosition(), Ogre::Vector3(1.5f, -2, 3));
}

struct MoveCase {
    const char* what;
    Quorvel::UpAxis upAxis;
    // Positive x turns right and positive y looks up.
    Ogre::Vector2 turnFirst;  // radians, through Rotate
    // Amounts along right, forward and up, in that order, so {0, 1, 0} means straight ahead.
    Ogre::Vector3 direction;
    Ogre::Real elapsedSeconds;
    Ogre::Real moveSpeed;
    Ogre::Vector3 expectedOffset;
};

void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.what; }

class FlyingCameraMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(FlyingCameraMove, MovesByAxesTimesSpeedTimesTime)
{
    const MoveCase& c = GetParam();
    FlyingCamera camera;
    // Has to come before Rotate, since the reset replaces the orientation and would discard the
    // turn.
    camera.SetUpAxis(c.upAxis, true);
    camera.SetMoveSpeed(c.moveSpeed);
    // A start away from the origin shows that Move adds to the position instead of replacing it.
    camera.SetPosition(Ogre::Vector3(10, 20, 30));
    camera.Rotate(c.turnFirst);

    camera.Move(c.direction, c.elapsedSeconds);

    ExpectNear(Ogre::Vector3(10, 20, 30) + c.expectedOffset, camera.GetPosition());
}

const Ogre::Real quarter = Ogre::Math::HALF_PI;

// Each offset is direction times speed times time along the axes. For "directions add and scale"
// the factor is 8 * 0.25 = 2: right gives +2 X, backward gives +2 Z because forward is -Z, and
// half an up gives +1 Y. Forward follows the pitch, so looking straight up turns it into a climb,
// while up stays on the world axis.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlyingCameraMove,
    ::testing::Values(
        MoveCase{"forward at Y up is -Z", Quorvel::UP_AXIS_Y, {0, 0}, {0, 1, 0}, 0.5f, 100, {0, 0, -50}},
        MoveCase{"right at Y up is +X", Quorvel::UP_AXIS_Y, {0, 0}, {1, 0, 0}, 1, 2, {2, 0, 0}},
        MoveCase{"forward at Z up is +Y", Quorvel::UP_AXIS_Z, {0, 0}, {0, 1, 0}, 1, 10, {0, 10, 0}},
        MoveCase{"up follows the world, not the pitch", Quorvel::UP_AXIS_Y, {0, 1.0f}, {0, 0, 1}, 1, 3, {0, 3, 0}},
        MoveCase{"up at Z up follows Z whatever the pitch", Quorvel::UP_AXIS_Z, {0.3f, -0.8f}, {0, 0, 1}, 2, 1,
                 {0, 0, 2}},
        MoveCase{"forward after looking straight up climbs", Quorvel::UP_AXIS_Y, {0, quarter}, {0, 1, 0}, 1, 5,
                 {0, 5, 0}},
        MoveCase{"forward after turning right a quarter at Y up is +X", Quorvel::UP_AXIS_Y, {quarter, 0}, {0, 1, 0},
                 1, 4, {4, 0, 0}},
        MoveCase{"forward after turning right a quarter at Z up is +X", Quorvel::UP_AXIS_Z, {quarter, 0},
                 {0, 1, 0}, 1, 4, {4, 0, 0}},
        MoveCase{"directions add and scale", Quorvel::UP_AXIS_Y, {0, 0}, {1, -1, 0.5f}, 0.25f, 8, {2, 1, 2}},
        MoveCase{"a zero speed stays", Quorvel::UP_AXIS_Y, {0, 0}, {1, 1, 1}, 1, 0, {0, 0, 0}}));

TEST(FlyingCameraRotate, TurnsAboutTheWorldVerticalAndPitchesAboutItsOwnX)
{
    FlyingCamera camera;
    camera.SetUpAxis(Quorvel::UP_AXIS_Z, true);

    // Pitch down a little, then turn: the turn must keep the right axis horizontal (no roll).
    camera.Rotate(Ogre::Vector2(0, -0.4f));
    // A turn about the camera's own tilted axis would lift one end of the right axis. About the
    // world vertical, right.z stays 0 and forward.z stays at -sin(0.4), about -0.389.
    camera.Rotate(Ogre::Vector2(0.7f, 0));
    const FlyingCamera::Axes axes = camera.GetAxes();
    EXPECT_NEAR(axes.right.z, 0, tolerance);
    EXPECT_NEAR(axes.forward.z, -std::sin(0.4f), tolerance);

    // Pitch is about the view's own X: the right axis does not move.
    const Ogre::Vector3 rightBefore = camera.GetAxes().right;
    camera.Rotate(Ogre::Vector2(0, 0.25f));
    ExpectNear(rightBefore, camera.GetAxes().right);
}

TEST(FlyingCameraRotate, ComposesYawTimesOrientationTimesPitch)
{
    FlyingCamera camera;
    // A start tilted about an uneven axis makes the order of the factors matter; from the
    // identity, a wrong order could be harder to tell apart.
    const Ogre::Quaternion start(Ogre::Degree(20), Ogre::Vector3(1, 2, 3).normalisedCopy());
    camera.SetOrientation(start);
    camera.Rotate(Ogre::Vector2(0.5f, 0.25f));

    // The yaw stands on the left, so it acts in world space, and the pitch on the right, so it
    // acts in the camera's own space. The yaw is negated because a positive angle about Y turns
    // left, while positive input means right.
    const Ogre::Quaternion expected = Ogre::Quaternion(Ogre::Radian(-0.5f), Ogre::Vector3::UNIT_Y) * start *
                                      Ogre::Quaternion(Ogre::Radian(0.25f), Ogre::Vector3::UNIT_X);
    ExpectNear(expected, camera.GetOrientation());
}

class FlyingCameraTargets : public ::testing::Test {
protected:
    // Declared first because the members below are initialised from it in order; it is also
    // destroyed last, after the pointers into its scene.
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* scene = ogre.CreateSceneManager();
    Ogre::SceneNode* parent = scene->getRootSceneNode()->createChildSceneNode("parent");
    // Sits below another node so that a test can move the parent and tell local from world
    // coordinates.
    Ogre::SceneNode* node = parent->createChildSceneNode("cameraNode");
    Ogre::Camera* camera = scene->createCamera("camera");
};

TEST_F(FlyingCameraTargets, UsesTheCamerasParentNodeWhenAskedAndReadsItsWorldTransform)
{
    node->attachObject(camera);
    parent->setPosition(100, 0, 0);
    node->setPosition(1, 2, 3);
    node->setOrientation(Ogre::Quaternion(Ogre::Degree(90), Ogre::Vector3::UNIT_Y));

    FlyingCamera flying;
    // The second argument asks for the camera's parent node as target, the third for reading the
    // target's transform right away.
    flying.SetCamera(camera, true, true);

    EXPECT_EQ(flying.GetTargetNode(), node);
    EXPECT_EQ(flying.GetTargetCamera(), nullptr);
    // The read is in world space: 100 from the parent plus 1 from the node gives x = 101.
    ExpectNear(Ogre::Vector3(101, 2, 3), flying.GetPosition());
    ExpectNear(node->getOrientation(), flying.GetOrientation());
}

TEST_F(FlyingCameraTargets, WritesBackRelativeToTheParent)
{
    node->attachObject(camera);
    parent->setPosition(100, 0, 0);
    node->setPosition(1, 2, 3);

    FlyingCamera flying;
    flying.SetCamera(camera, true, true);
    flying.UpdateTarget();

    // The world position read is written as the node's own position under a moved parent.
    ExpectNear(Ogre::Vector3(101, 2, 3), node->getPosition());
    // The parent's 100 is added to the 101 now stored in the node.
    ExpectNear(Ogre::Vector3(201, 2, 3), node->_getDerivedPosition());
}

TEST_F(FlyingCameraTargets, FliesTheNodeAFrameAtATime)
{
    node->attachObject(camera);
    FlyingCamera flying;
    flying.SetCamera(camera, true, true);

    flying.Rotate(Ogre::Vector2(quarter, 0));  // face +X
    // No speed is set, so the expected 10 units in 0.1 seconds also pin the default speed at 100
    // units per second.
    flying.Move(Ogre::Vector3(0, 1, 0), 0.1f);
    flying.UpdateTarget();

    ExpectNear(Ogre::Vector3(10, 0, 0), node->_getDerivedPosition());
    ExpectNear(Ogre::Vector3(1, 0, 0), camera->getDerivedDirection());
}

TEST_F(FlyingCameraTargets, TargetsTheCameraItselfWithoutAParentOrWhenTold)
{
    FlyingCamera flying;
    // The node is asked for, but the camera has no parent yet, so the camera itself becomes the
    // target.
    flying.SetCamera(camera, true, false);
    EXPECT_EQ(flying.GetTargetCamera(), camera);
    EXPECT_EQ(flying.GetTargetNode(), nullptr);

    node->attachObject(camera);
    flying.SetCamera(camera, false, false);
    EXPECT_EQ(flying.GetTargetCamera(), camera);
    EXPECT_EQ(flying.GetTargetNode(), nullptr);

    flying.SetPosition(Ogre::Vector3(4, 5, 6));
    flying.UpdateTarget();
    // The real position includes the parent node, so subtracting the node's leaves what was
    // written to the camera itself.
    ExpectNear(Ogre::Vector3(4, 5, 6), camera->getRealPosition() - node->_getDerivedPosition());

    FlyingCamera reader;
    reader.SetCamera(camera, false, true);
    ExpectNear(Ogre::Vector3(4, 5, 6), reader.GetPosition());
}

TEST_F(FlyingCameraTargets, WithoutATargetReadsTheOriginAndWritesNothing)
{
    FlyingCamera flying;
    flying.SetPosition(Ogre::Vector3(7, 8, 9));
    flying.SetOrientation(Ogre::Quaternion(Ogre::Degree(45), Ogre::Vector3::UNIT_Z));
    flying.UpdateTarget();  // must not crash or touch anything

    // Reading without a target resets the transform, so the 7, 8, 9 set above must not survive.
    flying.ReadTargetTransform();
    EXPECT_EQ(flying.GetPosition(), Ogre::Vector3::ZERO);
    EXPECT_EQ(flying.GetOrientation(), Ogre::Quaternion::IDENTITY);

    // A null camera is accepted even when both flags ask to use it, and leaves no target behind.
    flying.SetCamera(nullptr, true, true);
    EXPECT_EQ(flying.GetTargetCamera(), nullptr);
    EXPECT_EQ(flying.GetTargetNode(), nullptr);
}

TEST_F(FlyingCameraTargets, SettingANodeDropsTheCamera)
{
    FlyingCamera flying;
    flying.SetCamera(camera, false, false);
    // There is one target at a time: setting the node must clear the camera, or UpdateTarget would
    // have two places to write to.
    flying.SetTargetNode(parent, false);
    EXPECT_EQ(flying.GetTargetNode(), parent);
    EXPECT_EQ(flying.GetTargetCamera(), nullptr);
}

class CameraSettingsCopy : public FlyingCameraTargets {
protected:
    void SetUp() override
    {
        source = scene->createCamera("source");
        Ogre::SceneNode* sourceNode = scene->getRootSceneNode()->createChildSceneNode("sourceNode");
        sourceNode->setPosition(5, 6, 7);
        sourceNode->setOrientation(Ogre::Quaternion(Ogre::Degree(30), Ogre::Vector3::UNIT_X));
        sourceNode->attachObject(source);
        // The lens values differ from Ogre's defaults, so a value that is not copied shows up in
        // ExpectLensCopied.
        source->setNearClipDistance(0.5f);
        source->setFarClipDistance(900);
        source->setProjectionType(Ogre::PT_ORTHOGRAPHIC);
        source->setFOVy(Ogre::Degree(60));
        source->setAspectRatio(2);
        source->setOrthoWindowHeight(40);

        // Differs from the source's ratio of 2 because the copy must leave the aspect ratio alone;
        // ExpectLensCopied expects 1.25 to remain.
        camera->setAspectRatio(1.25f);
    }

    void ExpectLensCopied() const
    {
        EXPECT_EQ(camera->getNearClipDistance(), 0.5f);
        EXPECT_EQ(camera->getFarClipDistance(), 900);
        EXPECT_EQ(camera->getProjectionType(), Ogre::PT_ORTHOGRAPHIC);
        EXPECT_EQ(camera->getFOVy(), Ogre::Radian(Ogre::Degree(60)));
        EXPECT_EQ(camera->getOrthoWindowHeight(), 40);
        EXPECT_EQ(camera->getAspectRatio(), 1.25f);
    }

    Ogre::Camera* source = nullptr;
};

TEST_F(CameraSettingsCopy, GivesACameraWithoutNodeTheSourcesWorldViewAndLens)
{
    Quorvel::CopyCameraSettings(camera, source);

    ExpectNear(source->getRealPosition(), camera->getRealPosition());
    ExpectNear(source->getRealOrientation(), camera->getRealOrientation());
    // The view is written to the camera itself, and copying must not attach it to a node.
    EXPECT_EQ(camera->getParentSceneNode(), nullptr);
    ExpectLensCopied();
}

TEST_F(CameraSettingsCopy, PlacesTheNodeOfAnAttachedCameraSoThatFlyingGoesOnFromThere)
{
    // With the parent at x = -3 the node needs a local x of 8 to stand at the source's world x of
    // 5. Copying the world numbers straight into the node would put it at 2.
    parent->setPosition(-3, 0, 0);
    node->attachObject(camera);

    Quorvel::CopyCameraSettings(camera, source);
    // Brings the derived transforms up to date after the node was placed, before world positions
    // are compared.
    scene->getRootSceneNode()->_update(true, false);

    ExpectNear(source->getRealPosition(), camera->getRealPosition());
    ExpectNear(source->getRealOrientation(), camera->getRealOrientation());
    EXPECT_EQ(camera->getParentSceneNode(), node);
    ExpectLensCopied();

    FlyingCamera flying;
    // Reads from the node, so the copied view must be held by the node and not by the camera's own
    // offset. Otherwise flying would start from the node's old place at x = -3.
    flying.SetCamera(camera, true, true);
    ExpectNear(source->getRealPosition(), flying.GetPosition());
}

}  // namespace
