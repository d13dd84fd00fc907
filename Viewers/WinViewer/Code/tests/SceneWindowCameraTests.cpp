// The viewer cameras of the running viewer's scene window: which scene camera is viewed, the view lock,
// and the mouse drags, driven by synthetic wxWidgets mouse events sent to the panel.
#include "BoxMesh.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/ViewBrightness.h"
#include "ViewerScenes.h"

#include "SceneLoader/RenderTextureParameters.h"
#include "FlyingCamera/FlyingCamera.h"
#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/QuorvelViewerFrame.h"
#include "WinViewer/SceneWindow.h"
#include "WinViewer/ViewerCameraController.h"

#include <Ogre.h>
#include <gtest/gtest.h>
#include <wx/utils.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using namespace QuorvelTest;
using Quorvel::CameraDragState;
using Quorvel::SceneWindow;
using Quorvel::ViewerCameraController;

// The tests share one viewer, so whatever a test changes in its window, settings or application
// object stays for the next one unless ViewerCameraTest::TearDown puts it back.
QUORVEL_FILE_ENVIRONMENT(new RunningViewer({}));

SceneWindow& Window() { return *RunningViewer::Frame().GetSceneWindow(); }

// The event is handled before ProcessWindowEvent returns, so a test can check the drag or the view
// on its next line. The position is in the panel's client coordinates, with y growing downwards.
void Send(wxEventType type, int x, int y)
{
    wxMouseEvent event(type);
    event.SetPosition(wxPoint(x, y));
    event.SetEventObject(&Window());
    Window().ProcessWindowEvent(event);
}

void LoseCapture()
{
    wxMouseCaptureLostEvent event(Window().GetId());
    event.SetEventObject(&Window());
    Window().ProcessWindowEvent(event);
}

// This refers to the flying camera's own position, which changes as the view moves. A test that
// needs the earlier value must copy it, as those with a start vector do.
const Ogre::Vector3& ViewPosition() { return Window().GetFlyingCamera().GetPosition(); }
// An unturned OGRE camera looks along its local -z, so turning that axis by the orientation gives
// the direction of view in the world.
Ogre::Vector3 ViewDirection() { return Window().GetFlyingCamera().GetOrientation() * Ogre::Vector3::NEGATIVE_UNIT_Z; }

class ViewerCameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected distances in the pan and dolly tests rest on this value: with it the view
        // of an empty scene moves 5 units for each pixel dragged.
        RunningViewer::App().cameraSpeed = 100;
        RunningViewer::App().active = true;
    }
    // The order matters: the drag is ended first, then any capture still held is released, and
    // only then is the scene destroyed. The lock option is cleared because a test that opens no
    // file with cameras would leave it set for the next test.
    void TearDown() override
    {
        // A test that stops mid-drag must not leave the mouse captured.
        LoseCapture();
        // wxWidgets asserts when a window releases a mouse it has not captured, hence the check.
        if (Window().HasCapture())
            Window().ReleaseMouse();
        Window().DestroyScene();
        RunningViewer::App().settings.lockViewCamera = false;
    }
    // A scene without cameras: the view starts at the origin, looking down -z. Its first frame gives the
    // view the scene's move speed (the scene shown before had its own).
    void OpenUnturnedView()
    {
        scenes.Open("Empty.scene", "<scene formatVersion=\"1.0.0\"><nodes/></scene>");
        ASSERT_TRUE(RunningViewer::PumpFrames(1));
    }
    // As a member it outlives TearDown, so the scene is destroyed while this object still exists.
    ViewerScenes scenes;
};

// One mouse event and the drag it leaves.
struct MouseStep {
    // The expected values describe the state after this event, not before it.
    wxEventType type;
    int expectedMode;
    bool expectedCapture;
};

// The steps run in order on one window, so each starts from the drag the previous one left. The
// name becomes part of the test's name and must therefore be unique and made of letters, digits or
// underscores.
struct DragSequence {
    const char* name;
    std::vector<MouseStep> steps;
};

// The mode depends on the buttons held, not just on the latest event. The left button alone starts
// no drag but is remembered: a right press after it goes straight to DRAG_DOLLY, and releasing
// left during a dolly falls back to DRAG_ROTATE. Releasing right ends either mode. Each sequence
// finishes with DRAG_NONE and no capture.
const DragSequence DragSequences[] = {
    {"MiddleButtonPans", {{wxEVT_MIDDLE_DOWN, CameraDragState::DRAG_PAN, true},
                          {wxEVT_MIDDLE_UP, CameraDragState::DRAG_NONE, false}}},
    {"RightButtonRotates", {{wxEVT_RIGHT_DOWN, CameraDragState::DRAG_ROTATE, true},
                            {wxEVT_RIGHT_UP, CameraDragState::DRAG_NONE, false}}},
    {"LeftDuringRotateDolliesAndBack", {{wxEVT_RIGHT_DOWN, CameraDragState::DRAG_ROTATE, true},
                                        {wxEVT_LEFT_DOWN, CameraDragState::DRAG_DOLLY, true},
                                        {wxEVT_LEFT_UP, CameraDragState::DRAG_ROTATE, true},
                                        {wxEVT_RIGHT_UP, CameraDragState::DRAG_NONE, false}}},
    {"RightUpEndsDollyWithLeftHeld", {{wxEVT_LEFT_DOWN, CameraDragState::DRAG_NONE, false},
                                      {wxEVT_RIGHT_DOWN, CameraDragState::DRAG_DOLLY, true},
                                      {wxEVT_RIGHT_UP, CameraDragState::DRAG_NONE, false},
                                      {wxEVT_LEFT_UP, CameraDragState::DRAG_NONE, false}}},
    {"MiddleDuringRotateIsOnlyRecorded", {{wxEVT_RIGHT_DOWN, CameraDragState::DRAG_ROTATE, true},
                                          {wxEVT_MIDDLE_DOWN, CameraDragState::DRAG_ROTATE, true},
                                          {wxEVT_MIDDLE_UP, CameraDragState::DRAG_ROTATE, true},
                                          {wxEVT_RIGHT_UP, CameraDragState::DRAG_NONE, false}}},
};

// ViewerCameraTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DragThroughMouseEvents : public ViewerCameraTest, public ::testing::WithParamInterface<DragSequence> {};

TEST_P(DragThroughMouseEvents, CaptureFollowsTheDrag)
{
    // A scene must be open, since the panel starts no drag without one.
    scenes.OpenCrateMesh("Box.mesh");
    int index = 0;
    for (const MouseStep& step : GetParam().steps) {
        // Each event lies one pixel to the right of the last, at x 50, 51, 52 and so on, so the
        // modes must not depend on the pointer staying still.
        Send(step.type, 50 + index, 60);
        // A wrong step does not stop the sequence; the step number in the message shows where the
        // states first part.
        EXPECT_EQ(Window().GetDragState().GetDragMode(), step.expectedMode) << "step " << index;
        EXPECT_EQ(Window().HasCapture(), step.expectedCapture) << "step " << index;
        ++index;
    }
}

INSTANTIATE_TEST_SUITE_P(Sequences, DragThroughMouseEvents, ::testing::ValuesIn(DragSequences),
                         [](const ::testing::TestParamInfo<DragSequence>& info) { return info.param.name; });

TEST_F(ViewerCameraTest, LostCaptureEndsTheDragWithoutRelease)
{
    scenes.OpenCrateMesh("Box.mesh");
    Send(wxEVT_RIGHT_DOWN, 40, 40);
    ASSERT_EQ(Window().GetDragState().GetDragMode(), CameraDragState::DRAG_ROTATE);
    // wxWidgets sends no capture lost event for a window's own ReleaseMouse, so the event is sent
    // by hand afterwards. No button release follows, which leaves that event as the only thing
    // that can end the drag.
    Window().ReleaseMouse();  // as the toolkit does when another window takes the mouse
    LoseCapture();
    EXPECT_EQ(Window().GetDragState().GetDragMode(), CameraDragState::DRAG_NONE);
    EXPECT_FALSE(Window().HasCapture());
}

// The fixture opens no scene by itself, so the right press that would otherwise start a rotate
// drag must leave both the mode and the capture untouched.
TEST_F(ViewerCameraTest, WithoutASceneTheMouseDoesNothing)
{
    Send(wxEVT_RIGHT_DOWN, 40, 40);
    EXPECT_EQ(Window().GetDragState().GetDragMode(), CameraDragState::DRAG_NONE);
    EXPECT_FALSE(Window().HasCapture());
}

TEST_F(ViewerCameraTest, TenPixelPanMovesFiftyUnitsRightAtSpeedHundred)
{
    OpenUnturnedView();
    const Ogre::Vector3 start = ViewPosition();
    Send(wxEVT_MIDDLE_DOWN, 100, 100);
    // Ten pixels to the right at 5 units each give +50 along x; the view is unturned, so its right
    // is the world's x axis.
    Send(wxEVT_MOTION, 110, 100);
    EXPECT_TRUE(ViewPosition().positionEquals(start + Ogre::Vector3(50, 0, 0), 1e-3f)) << ViewPosition();
    // The pointer goes back to the anchor; the motion event that follows changes nothing.
    EXPECT_EQ(wxGetMousePosition(), Window().ClientToScreen(wxPoint(100, 100)));
    Send(wxEVT_MOTION, 100, 100);
    // Movement is counted from the anchor at (100, 100), so this is 10 pixels up and none
    // sideways: y gains 50 and x keeps its earlier 50. Counted from the first motion at (110,
    // 100), x would have fallen back.
    Send(wxEVT_MOTION, 100, 90);
    EXPECT_TRUE(ViewPosition().positionEquals(start + Ogre::Vector3(50, 50, 0), 1e-3f)) << ViewPosition();
    Send(wxEVT_MIDDLE_UP, 100, 90);
}

TEST_F(ViewerCameraTest, DollyUpMovesForward)
{
    OpenUnturnedView();
    const Ogre::Vector3 start = ViewPosition();
    Send(wxEVT_RIGHT_DOWN, 100, 100);
    Send(wxEVT_LEFT_DOWN, 100, 100);
    // Four pixels up at 5 units each move the view 20 units forward, which is -z for an unturned
    // view.
    Send(wxEVT_MOTION, 100, 96);
    EXPECT_TRUE(ViewPosition().positionEquals(start + Ogre::Vector3(0, 0, -20), 1e-3f)) << ViewPosition();
    // The right button goes up first, which ends the dolly although left is still held; the left
    // release then finds no drag.
    Send(wxEVT_RIGHT_UP, 100, 96);
    Send(wxEVT_LEFT_UP, 100, 96);
}

TEST_F(ViewerCameraTest, RotateTurnsRightAndPitchesUpByHundredthsOfARadian)
{
    OpenUnturnedView();
    Send(wxEVT_RIGHT_DOWN, 100, 100);
    Send(wxEVT_MOTION, 110, 100);
    const Ogre::Vector3 turned = ViewDirection();
    // Ten pixels at 0.01 radian each make a turn of 0.1. The direction (0, 0, -1) turned right by
    // that angle becomes about (0.0998, 0, -0.995).
    EXPECT_NEAR(turned.x, std::sin(0.1f), 1e-4f);
    EXPECT_NEAR(turned.z, -std::cos(0.1f), 1e-4f);
    Send(wxEVT_MOTION, 100, 90);
    // The height of the direction depends on the pitch alone, so the earlier turn to the right
    // need not be undone before this check.
    EXPECT_NEAR(ViewDirection().y, std::sin(0.1f), 1e-4f);
    Send(wxEVT_RIGHT_UP, 100, 90);
}

// Letter keys are held as their upper-case character and the others as WXK_ codes, both in the
// same set of ints. In the direction x is right, y is forward and z is up, which are not the axes
// of the OGRE camera.
struct KeyCase {
    const char* name;
    std::set<int> held;
    Ogre::Vector3 direction;
};

// Two keys for the same direction count once, so S with Down gives -1 and not -2, while opposite
// keys cancel even when one is a letter and the other an arrow. Directions on different axes add
// up without being normalised: Right with PageUp gives (1, 0, 1).
const KeyCase KeyCases[] = {
    {"Nothing", {}, {0, 0, 0}},
    {"W", {'W'}, {0, 1, 0}},
    {"UpArrow", {WXK_UP}, {0, 1, 0}},
    {"SAndDownTogether", {'S', WXK_DOWN}, {0, -1, 0}},
    {"WAgainstS", {'W', 'S'}, {0, 0, 0}},
    {"DAndLeftArrow", {'D', WXK_LEFT}, {0, 0, 0}},
    {"A", {'A'}, {-1, 0, 0}},
    {"RightArrowAndPageUp", {WXK_RIGHT, WXK_PAGEUP}, {1, 0, 1}},
    {"V", {'V'}, {0, 0, -1}},
    {"FAndPageDown", {'F', WXK_PAGEDOWN}, {0, 0, 0}},
};

// GetKeyDirection is static and asks the callable it is given about each key, so these cases need
// neither the camera fixture nor a scene.
class RotateDragKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(RotateDragKeys, GiveTheFlightDirection)
{
    const std::set<int>& held = GetParam().held;
    const Ogre::Vector3 direction =
        ViewerCameraController::GetKeyDirection([&held](int key) { return held.count(key) != 0; });
    // The components are whole numbers, so an exact comparison is enough.
    EXPECT_EQ(direction, GetParam().direction);
}

INSTANTIATE_TEST_SUITE_P(Keys, RotateDragKeys, ::testing::ValuesIn(KeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST_F(ViewerCameraTest, KeysFlyOnlyDuringARotateDrag)
{
    // A controller of its own over the panel, so the keys can be held by the test.
    Quorvel::FlyingCamera camera;
    camera.SetMoveSpeed(100);
    // The test hands events directly to this controller, so the drag state of the window's own
    // controller plays no part.
    ViewerCameraController controller(Window(), camera);
    auto holdW = [](int key) { return key == 'W'; };
    // The key is held but no drag is on, so nothing moves and the result is false.
    EXPECT_FALSE(controller.MoveWithRotateDragKeys(0.5f, holdW));

    wxMouseEvent rightDown(wxEVT_RIGHT_DOWN);
    rightDown.SetPosition(wxPoint(10, 10));
    controller.HandleMouseEvent(rightDown, 100);
    EXPECT_TRUE(controller.MoveWithRotateDragKeys(0.5f, holdW));
    // W is +y in the key direction but flies the camera along its -z: speed 100 for 0.5 seconds
    // gives 50 units.
    EXPECT_TRUE(camera.GetPosition().positionEquals(Ogre::Vector3(0, 0, -50), 1e-3f)) << camera.GetPosition();
    // The rotate drag is still on here, so the result also depends on a key being held.
    EXPECT_FALSE(controller.MoveWithRotateDragKeys(0.5f, [](int) { return false; }));

    // The middle button is still down when the right one goes up. Whatever drag is left then, it
    // must not be one in which the keys fly. Any capture that remains on the panel is released by
    // TearDown, because LoseCapture does not reach this controller.
    wxMouseEvent middleDown(wxEVT_MIDDLE_DOWN);
    controller.HandleMouseEvent(middleDown, 100);
    wxMouseEvent rightUp(wxEVT_RIGHT_UP);
    controller.HandleMouseEvent(rightUp, 100);
    EXPECT_FALSE(controller.MoveWithRotateDragKeys(0.5f, holdW));
}

TEST_F(ViewerCameraTest, FirstSceneCameraIsViewedAndCamerasCycle)
{
    scenes.Open("Line.scene", LineOfCratesScene);
    ASSERT_EQ(Window().GetCameraCount(), 3);
    EXPECT_EQ(Window().GetCurrentCameraIndex(), 0);
    EXPECT_TRUE(ViewPosition().positionEquals(Ogre::Vector3(0, 0, 5), 1e-4f)) << ViewPosition();

    std::vector<int> seen;
    for (int step = 0; step < 3; ++step) {
        // Starting from 0, three steps forward give 1, 2 and then 0 again, past the last of the
        // three cameras.
        Window().SetPreviousOrNextCamera(1);
        seen.push_back(Window().GetCurrentCameraIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));
    // The step may be negative and larger than the number of cameras: from index 0, -7 wraps to 2,
    // since -7 + 9 = 2. A plain % in C++ would give -1 here.
    Window().SetPreviousOrNextCamera(-7);
    EXPECT_EQ(Window().GetCurrentCameraIndex(), 2);

    // An index past the end, a negative index and the viewer's own camera, which is not one of the
    // scene's, are all ignored, so index 2 stays current.
    Window().SetCurrentCamera(3);
    Window().SetCurrentCamera(-1);
    Window().SetCurrentCamera(Window().GetViewerCamera());
    EXPECT_EQ(Window().GetCurrentCameraIndex(), 2);
    Window().SetCurrentCamera(Window().GetCamera("Inside"));
    EXPECT_EQ(Window().GetCurrentCameraIndex(), 1);
}

TEST_F(ViewerCameraTest, CamerasAreFoundByIndexOrAnyName)
{
    scenes.Open("Line.scene", LineOfCratesScene);
    EXPECT_EQ(Window().GetCamera(0)->getName(), "Front");
    // Valid indices are 0 to 2 for these three cameras; outside them the lookup returns null
    // instead of wrapping as SetPreviousOrNextCamera does.
    EXPECT_EQ(Window().GetCamera(3), nullptr);
    EXPECT_EQ(Window().GetCamera(-1), nullptr);
    // The viewer's camera can be found by name although it has no index and is not in
    // GetCameraCount. Once the scene is destroyed, even this name gives null.
    EXPECT_EQ(Window().GetCamera("__viewerCamera"), Window().GetViewerCamera());
    EXPECT_EQ(Window().GetCamera("Nowhere"), nullptr);
    Window().DestroyScene();
    EXPECT_EQ(Window().GetCamera("__viewerCamera"), nullptr);
}

TEST_F(ViewerCameraTest, LockedViewFollowsTheSceneCameraUntilTheMouseMovesIt)
{
    // The option has to be set before the file is opened, because opening a file with cameras uses
    // it up.
    RunningViewer::App().settings.lockViewCamera = true;
    scenes.Open("Line.scene", LineOfCratesScene);
    EXPECT_TRUE(Window().IsViewCameraLocked());
    EXPECT_FALSE(RunningViewer::App().settings.lockViewCamera);  // only the first file with cameras

    RunningViewer::SceneManager()->getSceneNode("FrontNode")->setPosition(3, 4, 5);
    // Moving the node alone does not move the view; the locked view takes over the scene camera's
    // place during Update.
    Window().Update(0.05f);
    EXPECT_TRUE(ViewPosition().positionEquals(Ogre::Vector3(3, 4, 5), 1e-4f)) << ViewPosition();

    Send(wxEVT_RIGHT_DOWN, 100, 100);
    // One pixel of rotation is enough to unlock. Rotating turns the view without shifting it, so
    // its position stays at (3, 4, 5) and the node's later move to (9, 9, 9) must not show.
    Send(wxEVT_MOTION, 101, 100);
    Send(wxEVT_RIGHT_UP, 101, 100);
    EXPECT_FALSE(Window().IsViewCameraLocked());
    RunningViewer::SceneManager()->getSceneNode("FrontNode")->setPosition(9, 9, 9);
    Window().Update(0.05f);
    EXPECT_TRUE(ViewPosition().positionEquals(Ogre::Vector3(3, 4, 5), 1e-4f)) << ViewPosition();
}

TEST_F(ViewerCameraTest, LockOptionWaitsForAFileWithCameras)
{
    RunningViewer::App().settings.lockViewCamera = true;
    // A mesh file brings no cameras, so it neither locks the view nor uses up the option; the
    // scene opened next still finds it set.
    scenes.OpenCrateMesh("Box.mesh");
    EXPECT_FALSE(Window().IsViewCameraLocked());
    scenes.Open("Line.scene", LineOfCratesScene);
    EXPECT_TRUE(Window().IsViewCameraLocked());
}

TEST_F(ViewerCameraTest, ReloadKeepsTheUsersView)
{
    scenes.Open("Line.scene", LineOfCratesScene);
    Send(wxEVT_MIDDLE_DOWN, 100, 100);
    Send(wxEVT_MOTION, 104, 100);
    Send(wxEVT_MIDDLE_UP, 104, 100);
    const Ogre::Vector3 moved = ViewPosition();
    // Without a real move away from the first camera's place, a reload that reset the view would
    // pass the check below unnoticed.
    ASSERT_FALSE(moved.positionEquals(Ogre::Vector3(0, 0, 5), 1e-3f));
    RunningViewer::Frame().Reload(false);
    EXPECT_TRUE(ViewPosition().positionEquals(moved, 1e-4f)) << ViewPosition();
    EXPECT_FALSE(Window().IsViewCameraLocked());
}

TEST_F(ViewerCameraTest, ReflectionCameraFollowsTheViewerCamera)
{
    scenes.Open("Line.scene", LineOfCratesScene);
    Send(wxEVT_RIGHT_DOWN, 100, 100);
    // Thirty pixels right and twenty up turn the view by 0.3 and 0.2 radian, so an orientation
    // left at its starting value would fail the comparison.
    Send(wxEVT_MOTION, 130, 80);
    Send(wxEVT_RIGHT_UP, 130, 80);
    Window().Update(0.05f);
    Ogre::Camera* reflection = RunningViewer::SceneManager()->getCamera("__viewerReflectionCamera");
    Ogre::Camera* viewerCamera = Window().GetViewerCamera();
    EXPECT_TRUE(reflection->getDerivedPosition().positionEquals(viewerCamera->getDerivedPosition(), 1e-4f));
    EXPECT_TRUE(reflection->getDerivedOrientation().equals(viewerCamera->getDerivedOrientation(), Ogre::Degree(0.01f)));
    EXPECT_FLOAT_EQ(reflection->getFOVy().valueRadians(), viewerCamera->getFOVy().valueRadians());
}

TEST_F(ViewerCameraTest, FlatRenderTexturesWithoutACameraReflectTheView)
{
    scenes.Open("Line.scene", LineOfCratesScene);
    // The default parameters stand for a flat texture that names no camera. The two copies below
    // each change a single field, and either change makes the result null, even though the scene
    // does have a camera called Front.
    Quorvel::Types::RenderTextureParameters flat;
    Ogre::Camera* reflection = RunningViewer::SceneManager()->getCamera("__viewerReflectionCamera");
    EXPECT_EQ(Window().GetRenderTextureCamera(nullptr, flat), reflection);
    Quorvel::Types::RenderTextureParameters named = flat;
    named.cameraName = "Front";
    EXPECT_EQ(Window().GetRenderTextureCamera(nullptr, named), nullptr);
    Quorvel::Types::RenderTextureParameters cube = flat;
    cube.textureType = Ogre::TEX_TYPE_CUBE_MAP;
    EXPECT_EQ(Window().GetRenderTextureCamera(nullptr, cube), nullptr);
}

// How lit the render window's picture is, once a few frames are through.
ViewBrightness MeasureShownView()
{
    // Several frames are drawn first so that the picture read back shows the current scene and
    // view.
    if (!RunningViewer::PumpFrames(3))
        return {};
    Ogre::RenderWindow* window = Window().GetRenderWindow();
    if (window == nullptr)
        return {};
    Ogre::Image image(Ogre::PF_BYTE_RGBA, window->getWidth(), window->getHeight());
    // The pixel box points into the image's own memory, so copying the window into it fills the
    // image. The same box also serves as the source area, which covers the whole window.
    Ogre::PixelBox pixels = image.getPixelBox();
    window->copyContentsToMemory(pixels, pixels);
    std::vector<float> brightness;
    for (Ogre::uint32 y = 0; y < image.getHeight(); ++y)
        for (Ogre::uint32 x = 0; x < image.getWidth(); ++x) {
            const Ogre::ColourValue colour = image.getColourAt(x, y, 0);
            brightness.push_back(Brightness(colour.r, colour.g, colour.b));
        }
    return MeasureViewBrightness(brightness);
}

// The first view of a single mesh, read back from the render window: a flat mesh is not seen
// edge-on, and the three faces a box shows are lit, each its own brightness.
TEST_F(ViewerCameraTest, AMeshIsFirstSeenFromAboveAndLitFaceByFace)
{
    // The flat mesh needs just one level of brightness, while the box needs three, one for each
    // visible face.
    const struct {
        const char* mesh;
        double leastLitShare;
        int leastLevels;
    } cases[] = {{"Ground.mesh", 0.05, 1}, {"Crate.mesh", 0.05, 3}};
    scenes.media.CopyIn(SampleFolder() + "Ground.mesh", "Ground.mesh");
    scenes.media.CopyIn(SampleFolder() + "Sample.material", "Sample.material");
    scenes.media.CopyIn(SampleFolder() + "Checker.png", "Checker.png");
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.mesh);
        // This overload takes the path of a file that is already there, unlike the calls elsewhere
        // that pass a name and the scene's text.
        ViewerScenes::Open(scenes.media.File(entry.mesh));
        const ViewBrightness view = MeasureShownView();
        EXPECT_GT(view.litShare, entry.leastLitShare);
        EXPECT_GE(view.litLevels, entry.leastLevels);
        // The next mesh then opens with no scene before it, so its view is a first view too.
        Window().DestroyScene();
    }
}

// The clip distances and the move speed fit what is framed, from a 2 cm box to a 120 km one; a
// scene that brings no camera is framed too, though its crate lies behind the origin.
TEST_F(ViewerCameraTest, WhatIsFramedShowsWholeAtAnySize)
{
    const struct {
        const char* file;
        double edgeLength;  // 0: the scene
        double leastLitShare;
        int leastLevels;
    } cases[] = {{"Tiny.mesh", 0.02, 0.15, 3}, {"Small.mesh", 0.05, 0.15, 3}, {"Huge.mesh", 120000, 0.15, 3},
                 {"CameraLess.scene", 0, 0.05, 1}};
    scenes.media.CopyIn(SampleFolder() + "Sample.material", "Sample.material");
    scenes.media.CopyIn(SampleFolder() + "Checker.png", "Checker.png");
    scenes.media.Write("CameraLess.scene", R"(<scene formatVersion="1.0.0" upAxis="y"><nodes>
        <node name="Behind"><position x="0" y="0" z="20" /><entity name="Crate" meshFile="Crate.mesh" /></node>
        </nodes></scene>)");
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.file);
        // A length of 0 marks the scene file, which is written above; the box meshes are generated
        // here, one per case.
        if (entry.edgeLength > 0)
            ASSERT_TRUE(WriteBoxMesh(scenes.media, entry.file, entry.edgeLength));
        ViewerScenes::Open(scenes.media.File(entry.file));
        const ViewBrightness view = MeasureShownView();
        EXPECT_GT(view.litShare, entry.leastLitShare);
        EXPECT_GE(view.litLevels, entry.leastLevels);
        // Flying for a second takes the camera across the framed bounds' radius, whatever their size.
        const double radius = (entry.edgeLength > 0 ? entry.edgeLength : 2) * std::sqrt(3.0) / 2;
        // The radius is half the diagonal of a cube: about 0.0173 for the 0.02 box and 103923 for
        // the 120000 one. cameraSpeed is a percentage of it per second, so at 100 the move speed
        // equals the radius. The tolerance scales with the radius too, as a fixed one would be too
        // loose for the smallest box or too tight for the largest.
        EXPECT_NEAR(Window().GetCameraMoveSpeed(), RunningViewer::App().cameraSpeed * radius / 100, radius * 1e-4);
        Window().DestroyScene();
    }
}

// Cameras that only a target aims: the one tracking by itself and the one whose node tracks each
// look at the crate, and a locked view keeps looking at it while it moves.
TEST_F(ViewerCameraTest, CamerasAimedByTrackTargetsLookAtTheirTargets)
{
    scenes.media.CopyIn(SampleFolder() + "Sample.material", "Sample.material");
    scenes.media.CopyIn(SampleFolder() + "Checker.png", "Checker.png");
    RunningViewer::App().settings.lockViewCamera = true;
    scenes.Open("Tracked.scene", R"(<scene formatVersion="1.0.0" upAxis="y">
        <environment><colourAmbient r="0.4" g="0.4" b="0.4" /></environment>
        <nodes>
        <node name="CrateNode"><position x="5" y="0" z="0" /><entity name="Crate" meshFile="Crate.mesh" /></node>
        <node name="LampNode"><position x="2" y="3" z="2" /><light name="Lamp" type="point" /></node>
        <node name="TrackingNode"><position x="0" y="0" z="0" />
            <camera name="Tracking" fov="0.8"><clipping near="0.1" far="1000" /><trackTarget nodeName="CrateNode" /></camera>
        </node>
        <node name="AimedNode"><position x="0" y="0" z="-5" /><trackTarget nodeName="CrateNode" />
            <camera name="AimedByItsNode" fov="0.8"><clipping near="0.1" far="1000" /></camera>
        </node>
        </nodes></scene>)");
    ASSERT_EQ(Window().GetCameraCount(), 2);
    // The crate lies at +x from the first camera. Without its target, the camera would look along
    // -z.
    EXPECT_TRUE(ViewDirection().directionEquals(Ogre::Vector3::UNIT_X, Ogre::Degree(0.5f))) << ViewDirection();
    const ViewBrightness view = MeasureShownView();
    EXPECT_GT(view.litShare, 0.05);

    // The crate now lies on the side opposite to the untargeted direction, so the check passes
    // only if Update aims the locked view again.
    RunningViewer::SceneManager()->getSceneNode("CrateNode")->setPosition(0, 0, 5);
    Window().Update(0.05f);
    EXPECT_TRUE(ViewDirection().directionEquals(Ogre::Vector3::UNIT_Z, Ogre::Degree(0.5f))) << ViewDirection();
    EXPECT_GT(MeasureShownView().litShare, 0.05);

    RunningViewer::SceneManager()->getSceneNode("CrateNode")->setPosition(5, 0, 0);
    // No Update comes between moving the crate and this check, so switching the camera must itself
    // take the new aim into the view.
    Window().SetCurrentCamera(1);
    // From the aimed node at (0, 0, -5) to the crate at (5, 0, 0) is (5, 0, 5), or about (0.707,
    // 0, 0.707) at length one.
    const Ogre::Vector3 towardsTheCrate = Ogre::Vector3(5, 0, 5).normalisedCopy();
    EXPECT_TRUE(ViewDirection().directionEquals(towardsTheCrate, Ogre::Degree(0.5f))) << ViewDirection();
    EXPECT_GT(MeasureShownView().litShare, 0.05);
}

}  // namespace
