/*
 * Feeds hand-made wx mouse, menu, size and close events to the canvas or frame of real scene views
 * and checks what they did to the camera, the host's selection, the menus, the pointer and the
 * accelerators. ProcessEvent runs the handlers at once, so a check can follow its event directly.
 * The manager and the renderer are singletons that outlive a test, so the fixture installs its
 * substitutes for popup menus and key state in SetUp and takes them out again in TearDown. Results
 * that depend on drawing, such as projected centres, label areas and screenshots, need a rendered
 * frame first.
 */
#include "views/QuorvelSceneViewWindows.h"

#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreSceneNode.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StringTable.h"
#include "MaxSdk/Win32.h"
#include "SceneViewContentFixture.h"
#include "SceneViewDisplayHost.h"
#include "TestSupport/FileEnvironment.h"
#include "UserPrompts/UserPrompts.h"
#include "foundation/MaxSceneQueries.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"
#include "views/QuorvelViewWindow.h"

namespace {

using namespace Quorvel;
using Common = QuorvelSceneViewWindowCommon;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::SceneViewDisplayEnvironment);

// Separate bits, so that CTRL | ALT is 3 and Send can test each key on its own with a mask.
enum Modifier { NO_KEY = 0, CTRL = 1, ALT = 2, SHIFT = 4 };

// The scene member is built before SetUp and destroyed after TearDown, so the views are gone
// before the scene they show.
struct SceneViewWindowTest : ::testing::Test {
    void SetUp() override {
        // A skip leaves SetUp here, before the substitutes are installed, yet gtest still calls
        // TearDown. TearDown must therefore work when nothing was set up.
        if (!QuorvelTest::SceneViewDisplayHost::HasDisplay() || !renderer.HasRenderSystem())
            GTEST_SKIP() << "needs a display (run under Xvfb)";
        // The host records calls in one shared object. Clearing it lets a test expect exact
        // counts, such as one viewport menu.
        MaxSdk::UserInterface().Clear();
        // A real popup would run its own loop and wait for a user. This one notes the point and
        // the menu and returns. It captures the fixture, so it must not stay installed after the
        // test.
        SceneViewWindowHooks::Get().popupMenu = [this](wxWindow&, wxMenu& menu, const wxPoint& point) {
            popups.push_back(point);
            popped = &menu;
        };
        // A test holds keys down by assigning keysDown; there is no key event to send.
        MaxSdk::SetKeyStateSource([this](int key) { return keysDown.count(key) != 0; });
    }
    void TearDown() override {
        // The hooks and the prompt handler may hold references to locals of a test body that has
        // already ended. They are dropped before the views are destroyed, so nothing can call them
        // during that step.
        SceneViewWindowHooks::Get() = SceneViewWindowHooks();
        MaxSdk::SetKeyStateSource(nullptr);
        FilePrompt::SetHandler(nullptr);
        manager.DestroyAllViews();
        // wx puts off deleting closed top-level windows until idle time. One idle pass lets them
        // go before the next test counts its views.
        wxTheApp->ProcessIdle();
    }

    // The manager keeps the view. The reference is good until the view's frame is closed or the
    // manager destroys its views.
    QuorvelSceneView& NewView(int kind = SCENE_VIEW_FREE, int width = 200, int height = 200) {
        return *manager.CreateView(kind, nullptr, 10, 10, width, height, false);
    }

    // A mouse event as wx delivers it to the view's canvas.
    static void Send(QuorvelSceneView& view, wxEventType type, wxPoint point, int modifiers = NO_KEY, int wheel = 0) {
        wxWindow* canvas = view.GetWindow()->GetCanvas();
        wxMouseEvent event(type);
        event.SetEventObject(canvas);
        event.SetPosition(point);
        event.SetControlDown(modifiers & CTRL);
        event.SetAltDown(modifiers & ALT);
        event.SetShiftDown(modifiers & SHIFT);
        // wx counts 120 as one notch of the wheel, so a rotation of 240 is two notches and -360 is
        // three notches the other way.
        event.m_wheelRotation = wheel;
        event.m_wheelDelta = 120;
        canvas->GetEventHandler()->ProcessEvent(event);
    }
    // No motion is sent between press and release, so this tests the click path and not the
    // rectangle.
    static void Click(QuorvelSceneView& view, wxPoint point, int modifiers = NO_KEY) {
        Send(view, wxEVT_LEFT_DOWN, point, modifiers);
        Send(view, wxEVT_LEFT_UP, point, modifiers);
    }
    static void Command(QuorvelSceneView& view, int id, bool checked = false) {
        wxCommandEvent event(wxEVT_MENU, id);
        // wx passes the new state of a check item in the event's integer, so checked is the state
        // after the click, not before it.
        event.SetInt(checked ? 1 : 0);
        view.GetWindow()->GetCanvas()->GetEventHandler()->ProcessEvent(event);
    }

    // Where the centre of the node's box shows in the view's client area.
    static wxPoint ProjectedCentre(QuorvelSceneView& view, INode* node) {
        // Throws if the view has no object for the node. The world box and the camera matrices
        // come from the scene graph, so render a frame after adding or moving nodes and before
        // calling this.
        const Ogre::SceneNode* sceneNode = view.GetObjects().at(ObjectAccessor(node)).sceneNode;
        const Ogre::Vector3 centre = sceneNode->_getWorldAABB().getCenter();
        Ogre::Camera* camera = view.GetCamera().GetTargetCamera();
        // Ogre divides by w when a 4x4 matrix multiplies a Vector3, so x and y are already in -1
        // to 1 for a point in view.
        const Ogre::Vector3 device = camera->getProjectionMatrix() * (camera->getViewMatrix() * centre);
        const wxSize size = view.GetWindow()->GetCanvas()->GetClientSize();
        // Device y points up and window y points down, hence 1 - y. In a 200 by 200 client area
        // the device point (-0.5, 0.5) becomes pixel (50, 50).
        return wxPoint(int((device.x + 1) / 2 * size.x), int((1 - device.y) / 2 * size.y));
    }

    MaxSdk::SceneFixture scene;
    QuorvelSceneViewManager& manager = QuorvelSceneViewManager::GetInstance();
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    // One entry for each context menu asked for; it stays empty if the host's own menu was opened
    // instead.
    std::vector<wxPoint> popups;
    wxMenu* popped = nullptr;
    std::set<int> keysDown;
};

// Buttons pressed and released in turn: the mode after each, and while a mode runs the host's
// accelerators are off and, in the navigation modes, the pointer is hidden.
TEST_F(SceneViewWindowTest, ButtonsSwitchTheNavigationModes) {
    struct Step {
        wxEventType event;
        int mode;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // Losing the capture is not a mouse event and cannot go through Send, so the null type marks
    // that step in the table.
    const wxEventType lostCapture = wxEVT_NULL;
    // The release order matters while both buttons are down: letting the left go falls back to
    // Look, but letting the right go ends the mode although the left is still held. A middle press
    // during Look changes nothing, and a release that arrives after the capture was lost finds
    // None and stays there.
    const Case cases[] = {
        {"left drag", {{wxEVT_LEFT_DOWN, Common::RectangleSelect}, {wxEVT_LEFT_UP, Common::None}}},
        {"middle drag", {{wxEVT_MIDDLE_DOWN, Common::Pan}, {wxEVT_MIDDLE_UP, Common::None}}},
        {"right drag", {{wxEVT_RIGHT_DOWN, Common::Look}, {wxEVT_RIGHT_UP, Common::None}}},
        {"left then right, left up first",
         {{wxEVT_LEFT_DOWN, Common::RectangleSelect}, {wxEVT_RIGHT_DOWN, Common::Dolly}, {wxEVT_LEFT_UP, Common::Look},
          {wxEVT_RIGHT_UP, Common::None}}},
        {"left then right, right up first",
         {{wxEVT_LEFT_DOWN, Common::RectangleSelect}, {wxEVT_RIGHT_DOWN, Common::Dolly}, {wxEVT_RIGHT_UP, Common::None},
          {wxEVT_LEFT_UP, Common::None}}},
        {"right then left", {{wxEVT_RIGHT_DOWN, Common::Look}, {wxEVT_LEFT_DOWN, Common::Dolly}, {wxEVT_LEFT_UP, Common::Look},
                             {wxEVT_RIGHT_UP, Common::None}}},
        {"middle during look", {{wxEVT_RIGHT_DOWN, Common::Look}, {wxEVT_MIDDLE_DOWN, Common::Look},
                                {wxEVT_MIDDLE_UP, Common::Look}, {wxEVT_RIGHT_UP, Common::None}}},
        {"capture lost", {{wxEVT_MIDDLE_DOWN, Common::Pan}, {lostCapture, Common::None}, {wxEVT_MIDDLE_UP, Common::None}}},
    };
    // One view serves all cases, so a case that left a mode or a button behind would spoil the
    // next one.
    QuorvelSceneView& view = NewView();
    const Common& common = *view.GetWindowCommon();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const Step& step : c.steps) {
            if (step.event == lostCapture) {
                wxMouseCaptureLostEvent event(view.GetWindow()->GetCanvas()->GetId());
                view.GetWindow()->GetCanvas()->GetEventHandler()->ProcessEvent(event);
            } else {
                Send(view, step.event, wxPoint(50, 50));
            }
            EXPECT_EQ(step.mode, common.GetMode());
            // RectangleSelect is not a navigation mode: it turns the accelerators off but leaves
            // the pointer visible.
            const bool navigating = step.mode == Common::Pan || step.mode == Common::Look || step.mode == Common::Dolly;
            EXPECT_EQ(step.mode == Common::None, AcceleratorsEnabled() != FALSE);
            EXPECT_EQ(!navigating, common.IsCursorShown());
            // The count works like the one behind Win32's ShowCursor, where 0 shows the pointer
            // and -1 hides it. Going from Look to Dolly must not hide it twice, which would give
            // -2 and leave it hidden after a single show.
            EXPECT_EQ(navigating ? -1 : 0, MaxSdk::GetCursorDisplayCount());
        }
        EXPECT_EQ(0, common.GetButtons());
    }
    // Plain clicks without a drag: the right one asked for the context menu each time it ended a
    // mode without moving.
    EXPECT_FALSE(popups.empty());
}

// The press alone decides nothing. Whether the pointer moved before the release tells a menu click
// from a camera turn.
TEST_F(SceneViewWindowTest, RightClickOpensTheMenuButARightDragTurnsTheCamera) {
    QuorvelSceneView& view = NewView(SCENE_VIEW_EMBEDDED);
    QuorvelSceneViewCamera& camera = view.GetCamera();
    Send(view, wxEVT_RIGHT_DOWN, wxPoint(60, 60));
    Send(view, wxEVT_RIGHT_UP, wxPoint(60, 60));
    ASSERT_EQ(1u, popups.size());
    EXPECT_EQ(wxPoint(60, 60), popups[0]);
    EXPECT_EQ(view.GetWindowCommon()->GetContextMenu(), popped);
    // Every button activates the embedded view's host viewport.
    ASSERT_FALSE(MaxSdk::UserInterface().activatedViewports.empty());
    EXPECT_EQ(view.GetWindowHandle(), MaxSdk::UserInterface().activatedViewports.back());

    const Ogre::Quaternion before = camera.GetOrientation();
    Send(view, wxEVT_RIGHT_DOWN, wxPoint(60, 60));
    // Ten pixels to the right are enough to count as a drag, so the number of popups stays at one.
    Send(view, wxEVT_MOTION, wxPoint(70, 60));
    Send(view, wxEVT_RIGHT_UP, wxPoint(70, 60));
    EXPECT_EQ(1u, popups.size());
    EXPECT_FALSE(before.equals(camera.GetOrientation(), Ogre::Radian(0.001f)));
}

TEST_F(SceneViewWindowTest, RightClickOnAnEmbeddedViewsLabelOpensTheHostsViewportMenu) {
    QuorvelSceneView& view = NewView(SCENE_VIEW_EMBEDDED);
    renderer.RenderFrame();
    // The label area comes from the title as drawn, so it takes a frame and the step after the
    // buffer swap before it has a size.
    manager.AfterSwapBuffers();
    const wxRect label = view.GetWindowCommon()->GetLabelArea();
    ASSERT_FALSE(label.IsEmpty()) << "the title was drawn and measured";
    // The area is the measured title width plus 4 pixels, which puts the click at (2, 2) inside
    // it.
    EXPECT_EQ(view.GetTitleExtent().x + 4, label.width);
    Send(view, wxEVT_RIGHT_DOWN, wxPoint(2, 2));
    Send(view, wxEVT_RIGHT_UP, wxPoint(2, 2));
    EXPECT_TRUE(popups.empty());
    ASSERT_EQ(1u, MaxSdk::UserInterface().viewMenus.size());
    EXPECT_EQ(view.GetWindowHandle(), MaxSdk::UserInterface().viewMenus[0].window);
    EXPECT_EQ(2, MaxSdk::UserInterface().viewMenus[0].point.x);
    // A free view has no label.
    EXPECT_TRUE(NewView(SCENE_VIEW_FREE).GetWindowCommon()->GetLabelArea().IsEmpty());
}

// The pointer pans, turns and dollies the camera as it moves right and up, and each move lets the
// locked camera go.
TEST_F(SceneViewWindowTest, DragsMoveTheCameraAndUnlockIt) {
    INode* host = scene.AddTargetCamera("Camera01", Point3(0, 0, 10), Point3(0, 0, 0));
    QuorvelSceneView& view = NewView();
    QuorvelSceneViewCamera& camera = view.GetCamera();
    // The distance for one pixel of drag: a tenth of the global move speed, scaled by the export's
    // scale factor.
    const float speed = QuorvelGlobalSettings::GetInstance().cameraMoveSpeed * 0.1f * manager.GetContent().exportSettings.scaleFactor;
    struct Case {
        wxEventType down, up;
        wxPoint to;
        Ogre::Vector3 moved;  // along (right, forward, world up) per unit of speed
    };
    // Window y grows downwards, so from (50, 50) to (53, 48) is 3 to the right and 50 - 48 = 2 up,
    // giving (3, 0, 2). The right drag only turns the camera, so its expected move is zero.
    const Case cases[] = {
        {wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxPoint(53, 48), Ogre::Vector3(3, 0, 2)},
        {wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxPoint(50, 46), Ogre::Vector3(0, 0, 0)},
    };
    for (const Case& c : cases) {
        // Each case locks the camera anew, since the previous drag released it. The pose is read
        // after locking, so any change made by the lock is already in the starting values.
        view.SetLockedCamera(ObjectAccessor(host));
        const FlyingCamera::Axes axes = camera.GetAxes();
        const Ogre::Vector3 position = camera.GetPosition();
        const Ogre::Quaternion orientation = camera.GetOrientation();
        Send(view, c.down, wxPoint(50, 50));
        Send(view, wxEVT_MOTION, c.to);
        Send(view, c.up, c.to);
        // Uses the axes saved before the drag; those read afterwards would already be turned in
        // the Look case.
        const Ogre::Vector3 expected =
            position + (axes.right * c.moved.x + axes.forward * c.moved.y + axes.up * c.moved.z) * speed;
        EXPECT_TRUE(expected.positionEquals(camera.GetPosition(), 1e-4f)) << camera.GetPosition() << " " << expected;
        EXPECT_EQ(nullptr, view.GetLockedCamera().node);
        // A zero move marks the turning case, where only the orientation may change.
        if (c.moved == Ogre::Vector3::ZERO) {
            // Looking up: the camera's forward axis turned towards the world's vertical.
            EXPECT_GT(camera.GetAxes().forward.dotProduct(axes.up), axes.forward.dotProduct(axes.up));
            EXPECT_FALSE(orientation.equals(camera.GetOrientation(), Ogre::Radian(0.001f)));
        }
    }
    // Dolly: both buttons, the pointer moving up pushes the camera forward.
    const Ogre::Vector3 position = camera.GetPosition();
    // Read again here because the drags above have moved and turned the camera. The pointer then
    // rises from 50 to 45, which makes 5 units of speed along this axis.
    const Ogre::Vector3 forward = camera.GetAxes().forward;
    Send(view, wxEVT_LEFT_DOWN, wxPoint(50, 50));
    Send(view, wxEVT_RIGHT_DOWN, wxPoint(50, 50));
    Send(view, wxEVT_MOTION, wxPoint(50, 45));
    Send(view, wxEVT_RIGHT_UP, wxPoint(50, 45));
    Send(view, wxEVT_LEFT_UP, wxPoint(50, 45));
    EXPECT_TRUE((position + forward * 5 * speed).positionEquals(camera.GetPosition(), 1e-4f));
}

TEST_F(SceneViewWindowTest, KeysMoveTheCameraOnlyDuringANavigation) {
    QuorvelSceneView& view = NewView();
    QuorvelSceneViewCamera& camera = view.GetCamera();
    Common& common = *view.GetWindowCommon();
    const float speed = QuorvelGlobalSettings::GetInstance().cameraMoveSpeed * 0.1f * manager.GetContent().exportSettings.scaleFactor;
    renderer.RenderFrame();
    keysDown = {'W', 'D', VK_LEFT};  // forward; right and left cancel
    const Ogre::Vector3 start = camera.GetPosition();
    // No button is down, so the held keys must not move the camera.
    common.UpdateKeyboardNavigation();
    EXPECT_EQ(start, camera.GetPosition());

    Send(view, wxEVT_RIGHT_DOWN, wxPoint(50, 50));
    const Ogre::Vector3 forward = camera.GetAxes().forward;
    const Ogre::Vector3 up = camera.GetAxes().up;
    // Rendering a frame applies the keyboard by itself, and exactly once: the camera has moved one
    // speed step, not two.
    renderer.RenderFrame();
    EXPECT_TRUE((start + forward * speed).positionEquals(camera.GetPosition(), 1e-4f)) << camera.GetPosition();
    keysDown = {VK_PRIOR};
    const Ogre::Vector3 second = camera.GetPosition();
    // Called directly, it gives one step along the up axis without a frame.
    common.UpdateKeyboardNavigation();
    EXPECT_TRUE((second + up * speed).positionEquals(camera.GetPosition(), 1e-4f));
    Send(view, wxEVT_RIGHT_UP, wxPoint(50, 50));
    const Ogre::Vector3 after = camera.GetPosition();
    // Page Up is still held, but the release has ended the navigation.
    common.UpdateKeyboardNavigation();
    EXPECT_EQ(after, camera.GetPosition());
}

TEST_F(SceneViewWindowTest, WheelZoomsBetweenTenAndOneHundredThirtyDegrees) {
    INode* host = scene.AddTargetCamera("Camera01", Point3(0, 0, 10), Point3(0, 0, 0));
    QuorvelSceneView& view = NewView();
    QuorvelSceneViewCamera& camera = view.GetCamera();
    // The field of view is kept in radians, so 60 degrees is about 1.0472 and one notch forward
    // brings it to about 0.9972.
    camera.fieldOfView = Ogre::Degree(60).valueRadians();
    view.SetLockedCamera(ObjectAccessor(host));
    Send(view, wxEVT_MOUSEWHEEL, wxPoint(5, 5), NO_KEY, 120);
    EXPECT_NEAR(Ogre::Degree(60).valueRadians() - 0.05f, camera.fieldOfView, 1e-5f);
    EXPECT_EQ(nullptr, view.GetLockedCamera().node);
    // Even at 0.05 radians a turn, a hundred turns make 5 radians, more than the whole range from
    // 0.17 (10 degrees) to 2.27 (130 degrees). Both loops must therefore end at a limit.
    for (int turn = 0; turn < 100; ++turn) Send(view, wxEVT_MOUSEWHEEL, wxPoint(5, 5), NO_KEY, 240);
    EXPECT_NEAR(Ogre::Degree(10).valueRadians(), camera.fieldOfView, 1e-5f);
    for (int turn = 0; turn < 100; ++turn) Send(view, wxEVT_MOUSEWHEEL, wxPoint(5, 5), NO_KEY, -360);
    EXPECT_NEAR(Ogre::Degree(130).valueRadians(), camera.fieldOfView, 1e-5f);
}

// Two grids side by side under a camera that looks straight down on them.
struct SceneViewPickTest : SceneViewWindowTest {
    void SetUp() override {
        SceneViewWindowTest::SetUp();
        // The skip in the base SetUp returns only from that function, so this one has to stop by
        // itself before it creates a view.
        if (IsSkipped()) return;
        left = scene.AddMeshNode("Left", MaxSdk::SceneFixture::GridMesh(1));
        scene.SetPosition(left, Point3(-2, -0.5f, 0));
        right = scene.AddMeshNode("Right", MaxSdk::SceneFixture::GridMesh(1));
        scene.SetPosition(right, Point3(1, -0.5f, 0));
        // Added before the view, because a new view locks onto the scene's camera and so gets its
        // view down on the grids.
        scene.AddTargetCamera("Camera01", Point3(0, 0, 6), Point3(0, 0, 0));
        view = &NewView();
        // The two centres below are only right after a frame has placed the nodes and the camera.
        renderer.RenderFrame();
        leftCentre = ProjectedCentre(*view, left);
        rightCentre = ProjectedCentre(*view, right);
    }
    // Asks the host and not the view, so a selection counts only once it has reached the host.
    bool Selected(INode* node) { return GetCOREInterface()->IsNodeSelected(node) != 0; }
    void Select(std::vector<INode*> nodes) {
        std::vector<ObjectAccessor> accessors;
        for (INode* node : nodes) accessors.push_back(ObjectAccessor(node));
        manager.GetContent().SetSelection(accessors);
    }

    INode* left = nullptr;
    INode* right = nullptr;
    QuorvelSceneView* view = nullptr;
    // Pixels worked out once in SetUp. They no longer match the nodes once a test moves or zooms
    // the camera.
    wxPoint leftCentre, rightCentre;
};

TEST_F(SceneViewPickTest, AClickAtANodesProjectedCentreSelectsItInTheHost) {
    // Guards the projection itself: with a mirrored or empty result the clicks below would prove
    // nothing.
    ASSERT_LT(leftCentre.x, rightCentre.x);
    Click(*view, leftCentre);
    EXPECT_TRUE(Selected(left));
    EXPECT_FALSE(Selected(right));
    Click(*view, rightCentre);
    EXPECT_FALSE(Selected(left));
    EXPECT_TRUE(Selected(right));
    // The pointer over a node is the hit cursor, beside it the arrow.
    Common& common = *view->GetWindowCommon();
    // Two cursors without data compare as the same, so the comparison below means something only
    // if the hit cursor was loaded.
    ASSERT_TRUE(common.GetHitCursor().IsOk());
    common.UpdateHoverCursor(rightCentre);
    EXPECT_TRUE(common.GetCursor().IsSameAs(common.GetHitCursor()));
    common.UpdateHoverCursor(wxPoint(1, 1));
    EXPECT_FALSE(common.GetCursor().IsSameAs(common.GetHitCursor()));
}

TEST_F(SceneViewPickTest, ModifierKeysAddRemoveOrToggle) {
    struct Case {
        const char* name;
        std::vector<INode*> before;
        bool onLeft;  // else on empty space
        int modifiers;
        bool leftSelected, rightSelected;
    };
    // Empty space clears only on a plain click; with a modifier held the selection stays. In the
    // row with both keys nothing is selected at first, so left ending up selected shows that CTRL
    // decided, as ALT could only have removed it.
    const Case cases[] = {
        {"plain", {right}, true, NO_KEY, true, false},
        {"ctrl adds", {right}, true, CTRL, true, true},
        {"alt removes", {left, right}, true, ALT, false, true},
        {"shift toggles off", {left}, true, SHIFT, false, false},
        {"shift toggles on", {}, true, SHIFT, true, false},
        {"ctrl wins over alt", {}, true, CTRL | ALT, true, false},
        {"empty space clears", {left, right}, false, NO_KEY, false, false},
        {"empty space with ctrl keeps", {left, right}, false, CTRL, true, true},
        {"empty space with alt keeps", {left}, false, ALT, true, false},
        {"empty space with shift keeps", {left}, false, SHIFT, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the starting selection for each row, so no row depends on the one before.
        Select(c.before);
        Click(*view, c.onLeft ? leftCentre : wxPoint(2, 2), c.modifiers);
        EXPECT_EQ(c.leftSelected, Selected(left));
        EXPECT_EQ(c.rightSelected, Selected(right));
    }
}

TEST_F(SceneViewPickTest, ARectangleSelectsTheNodesInsideIt) {
    Select({});
    // The corners lie 5 pixels outside the two centres, so the rectangle holds both centres
    // although it is narrower than the grids need to be covered.
    Send(*view, wxEVT_LEFT_DOWN, wxPoint(leftCentre.x - 5, leftCentre.y - 5));
    Send(*view, wxEVT_MOTION, wxPoint(rightCentre.x + 5, rightCentre.y + 5));
    EXPECT_TRUE(view->GetWindowCommon()->HasSelectionRectangle());
    Send(*view, wxEVT_LEFT_UP, wxPoint(rightCentre.x + 5, rightCentre.y + 5));
    EXPECT_TRUE(Selected(left));
    EXPECT_TRUE(Selected(right));
    // A rectangle without height selects nothing beyond the click.
    Select({});
    Send(*view, wxEVT_LEFT_DOWN, wxPoint(2, leftCentre.y));
    // Both ends have the same y, so the rectangle has no height. The line crosses both projected
    // centres and still picks neither.
    Send(*view, wxEVT_MOTION, wxPoint(rightCentre.x + 5, leftCentre.y));
    Send(*view, wxEVT_LEFT_UP, wxPoint(rightCentre.x + 5, leftCentre.y));
    EXPECT_FALSE(Selected(left));
    EXPECT_FALSE(Selected(right));
}

// A node that is not selectable in the views hides what lies behind it; nodes around the camera and
// the locked camera are never picked.
TEST_F(SceneViewPickTest, UnselectableNodesAndNodesAroundTheCameraAreNotPicked) {
    // Same x and y as the right grid but at z 1, nearer to the camera at z 6, so one click point
    // lies over both.
    INode* front = scene.AddMeshNode("Front", MaxSdk::SceneFixture::GridMesh(1));
    scene.SetPosition(front, Point3(1, -0.5f, 1));
    scene.AddNode("Room", new BoxObject(100, 100, 100));
    // These nodes were added after the view was made, so the view needs a refresh and a frame
    // before they can be hit.
    manager.RefreshAllObjects();
    renderer.RenderFrame();
    Select({});
    Click(*view, rightCentre);
    EXPECT_TRUE(Selected(front)) << "the nearest node";

    QuorvelObjectSettingsAccessor settings = QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(front), true);
    settings.SetSelectableInQuorvelViewports(false);
    // Puts the changed settings into the content's entry for the node, so the next pick works with
    // the new flag.
    manager.GetContent().objects.at(ObjectAccessor(front)).objectSettings = settings;
    // Left is selected first so that the clearing shows. The click must neither pass through the
    // front grid to the right one nor count as a click on front.
    Select({left});
    Click(*view, rightCentre);
    EXPECT_FALSE(Selected(right));
    EXPECT_FALSE(Selected(front));
    EXPECT_FALSE(Selected(left)) << "a plain click on nothing selectable clears";
}

TEST_F(SceneViewPickTest, ContextMenuFollowsTheSelectionAndTheCameras) {
    Common& common = *view->GetWindowCommon();
    wxMenu& menu = *common.GetContextMenu();
    struct Case {
        std::vector<INode*> selection;
        bool enabled;
    };
    // The same menu is updated for both cases, so entries that were disabled without a selection
    // must come back when there is one.
    for (const Case& c : {Case{{}, false}, Case{{left}, true}}) {
        Select(c.selection);
        common.UpdateContextMenu();
        for (int id : {1, 4, 7, 8}) EXPECT_EQ(c.enabled, menu.IsEnabled(id)) << "id " << id;
        for (int id : {0, 2, 5, 6}) EXPECT_TRUE(menu.IsEnabled(id)) << "id " << id;
        EXPECT_FALSE(menu.IsEnabled(3)) << "no material in the editor's slot";
    }
    // The selected node casts shadows in the host: checked, and the command turns it off.
    left->SetCastShadows(TRUE);
    // The menu does not follow the scene by itself; its checks and enabled entries are brought up
    // to date by this call, so it comes before each look at them.
    common.UpdateContextMenu();
    EXPECT_TRUE(menu.IsChecked(Common::CAST_SHADOWS_ID));
    Command(*view, Common::CAST_SHADOWS_ID, false);
    EXPECT_FALSE(left->CastShadows());

    // The scene's one camera is listed and locked; a camera move checks "None" again.
    common.UpdateContextMenu();
    ASSERT_EQ(1u, common.GetMenuCameras().size());
    EXPECT_FALSE(menu.IsChecked(Common::NO_CAMERA_ID));
    EXPECT_TRUE(menu.IsChecked(Common::FIRST_CAMERA_ID));
    EXPECT_EQ("Camera01", menu.GetLabelText(Common::FIRST_CAMERA_ID));
    // Zooming releases the locked camera, which moves the check back to the "None" entry.
    Send(*view, wxEVT_MOUSEWHEEL, wxPoint(5, 5), NO_KEY, 120);
    common.UpdateContextMenu();
    EXPECT_TRUE(menu.IsChecked(Common::NO_CAMERA_ID));
    Command(*view, Common::FIRST_CAMERA_ID);
    EXPECT_EQ(common.GetMenuCameras()[0], view->GetLockedCamera());
    // Camera ids count up from FIRST_CAMERA_ID as indices into the list. With one camera, index 1
    // is past the end and must leave the lock alone.
    Command(*view, Common::FIRST_CAMERA_ID + 1);
    EXPECT_EQ(common.GetMenuCameras()[0], view->GetLockedCamera()) << "an id beyond the list does nothing";
    Command(*view, Common::NO_CAMERA_ID);
    EXPECT_EQ(nullptr, view->GetLockedCamera().node);

    // The settings dialogs are the plug-in's.
    int sceneDialogs = 0, objectDialogs = 0;
    // These capture the counters by reference. TearDown replaces them without calling them, after
    // the counters are gone.
    SceneViewWindowHooks::Get().showSceneSettings = [&] { ++sceneDialogs; };
    SceneViewWindowHooks::Get().showObjectSettings = [&] { ++objectDialogs; };
    Command(*view, Common::SCENE_SETTINGS_ID);
    Command(*view, Common::OBJECT_SETTINGS_ID);
    EXPECT_EQ(1, sceneDialogs);
    EXPECT_EQ(1, objectDialogs);
}

TEST_F(SceneViewWindowTest, OnlyTheFirstFiveHundredCamerasAreListed) {
    // One camera more than the menu shows, so the list of 501 and the menu's 500 entries can be
    // told apart.
    for (int i = 0; i < 501; ++i) scene.AddTargetCamera(("Camera" + std::to_string(i)).c_str(), Point3(0, 0, 10), Point3(0, 0, 0));
    QuorvelSceneView& view = NewView();
    Common& common = *view.GetWindowCommon();
    common.UpdateContextMenu();
    EXPECT_EQ(501u, common.GetMenuCameras().size());
    // "None", the separator and 500 cameras.
    EXPECT_EQ(502u, common.GetCameraMenu()->GetMenuItemCount());
    // With 500 entries the last id is FIRST_CAMERA_ID + 499; the camera at index 500 gets no
    // entry.
    EXPECT_NE(nullptr, common.GetCameraMenu()->FindItem(Common::FIRST_CAMERA_ID + 499));
    EXPECT_EQ(nullptr, common.GetCameraMenu()->FindItem(Common::FIRST_CAMERA_ID + 500));
    // Filled again, not appended to.
    common.UpdateContextMenu();
    EXPECT_EQ(502u, common.GetCameraMenu()->GetMenuItemCount());
    Command(view, Common::FIRST_CAMERA_ID + 499);
    // Kept as a copy because updating the menu fills the camera list again.
    const ObjectAccessor locked = common.GetMenuCameras()[499];
    EXPECT_EQ(locked, view.GetLockedCamera());
    // The locked camera deleted: the view lets it go, and the menu no longer offers it.
    manager.RemoveObject(locked);
    EXPECT_EQ(nullptr, view.GetLockedCamera().node);
    common.UpdateContextMenu();
    EXPECT_EQ(500u, common.GetMenuCameras().size());
    EXPECT_TRUE(common.GetCameraMenu()->IsChecked(Common::NO_CAMERA_ID));
    // A view whose locked camera was removed must still draw.
    renderer.RenderFrame();
}

// The screenshot command asks for a file under a renderer pause; the next frame writes it. A file
// that cannot be written is one problem line naming it, and is not tried again.
TEST_F(SceneViewWindowTest, ScreenshotsAreWrittenOrReportedOnce) {
    QuorvelSceneView& view = NewView();
    QuorvelTest::SceneViewProblemLog problems;
    const std::string good = ::testing::TempDir() + "quorvel-window-shot.png";
    const std::string bad = ::testing::TempDir() + "no-such-folder/shot.png";
    const std::string unknown = ::testing::TempDir() + "quorvel-window-shot.unknownextension";
    // Removes a file left by an earlier run, so finding it later proves that this run wrote it.
    std::remove(good.c_str());
    std::string answer;
    int pausedAsks = 0;
    // An empty answer plays the user pressing Cancel. The pause count is read inside the handler,
    // that is, while the dialog would be open.
    FilePrompt::SetHandler([&](const FilePrompt::Request&) {
        if (renderer.GetPauseCount() > 0) ++pausedAsks;
        FilePrompt::Answer reply;
        reply.result = answer.empty() ? wxID_CANCEL : wxID_OK;
        reply.path = wxString::FromUTF8(answer);
        return reply;
    });
    // The first ask is cancelled: the prompt appeared under a pause, and the frame after it has
    // nothing to write or report.
    Command(view, Common::SAVE_SCREENSHOT_ID);
    renderer.RenderFrame();
    EXPECT_EQ(1, pausedAsks);
    EXPECT_TRUE(problems.lines.empty());

    for (const std::string& file : {good, bad, unknown}) {
        answer = file;
        Command(view, Common::SAVE_SCREENSHOT_ID);
        renderer.RenderFrame();
        // The first frame handles the request. A failed one that was kept would be tried again in
        // this second frame and leave 4 problem lines instead of 2.
        renderer.RenderFrame();
    }
    EXPECT_TRUE(std::ifstream(good).good());
    ASSERT_EQ(2u, problems.lines.size());
    EXPECT_NE(std::string::npos, problems.lines[0].find(bad));
    EXPECT_NE(std::string::npos, problems.lines[1].find(unknown));
    std::remove(good.c_str());
}

// Tiny views, an empty client area and events after OGRE's window went: nothing breaks.
TEST_F(SceneViewWindowTest, TinyViewsAndViewsWithoutRenderWindowTakeEvents) {
    for (wxSize size : {wxSize(0, 0), wxSize(1, 1)}) {
        QuorvelSceneView& view = NewView(SCENE_VIEW_EMBEDDED, size.x, size.y);
        // Sets the canvas to the exact size again, so the test does not depend on the size the
        // window was given at creation.
        view.GetWindow()->GetCanvas()->SetSize(size);
        wxSizeEvent sized(size);
        view.GetWindow()->GetCanvas()->GetEventHandler()->ProcessEvent(sized);
        Click(view, wxPoint(0, 0));
        Send(view, wxEVT_MOTION, wxPoint(0, 0));
        renderer.RenderFrame();
    }
    QuorvelSceneView& view = NewView();
    // Takes away only the render target; the wx window stays and goes on receiving events.
    view.DestroyRenderTarget();
    // Each press has its release in the list, so the mode must be None again at the end.
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_MOTION, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                             wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOUSEWHEEL})
        Send(view, type, wxPoint(10, 10));
    wxSizeEvent sized(wxSize(300, 300));
    view.GetWindow()->GetCanvas()->GetEventHandler()->ProcessEvent(sized);
    view.GetWindowCommon()->UpdateContextMenu();
    renderer.RenderFrame();
    EXPECT_EQ(Common::None, view.GetWindowCommon()->GetMode());
}

TEST_F(SceneViewWindowTest, ClosingTheFrameDestroysItsView) {
    QuorvelSceneView& view = NewView();
    const size_t views = manager.GetViews().size();
    // Closed in the middle of a drag: the host gets its accelerators and the pointer back.
    Send(view, wxEVT_MIDDLE_DOWN, wxPoint(20, 20));
    // Makes sure the drag really switched the accelerators off; otherwise finding them on after
    // the close would show nothing.
    ASSERT_FALSE(AcceleratorsEnabled());
    wxCloseEvent close(wxEVT_CLOSE_WINDOW);
    wxWindow* frame = wxGetTopLevelParent(view.GetWindow()->GetCanvas());
    // The view is destroyed by this call, so the reference to it must not be used below.
    frame->GetEventHandler()->ProcessEvent(close);
    EXPECT_EQ(views - 1, manager.GetViews().size());
    EXPECT_TRUE(AcceleratorsEnabled());
    EXPECT_EQ(0, MaxSdk::GetCursorDisplayCount());
}

// The host's viewport type: named from the string table, one embedded view per viewport, and at
// shutdown only the free windows are closed.
TEST_F(SceneViewWindowTest, ViewportTypeMakesEmbeddedViewsAndClosesOnlyFreeOnesAtShutdown) {
    QuorvelViewWindow& type = QuorvelViewWindow::GetInstance();
    int module = 0;
    // The address of a local is unique while the test runs and serves only as a key for the string
    // table. The table is unregistered and the module reset before the test goes on.
    HINSTANCE instance = reinterpret_cast<HINSTANCE>(&module);
    SetResourceModule(instance);
    // With no table registered for the module there is no name, and the result is null instead of
    // an empty string.
    EXPECT_EQ(nullptr, type.GetName());
    MaxSdk::RegisterStringTable(instance, {{149, "Quorvel Viewport"}});
    ASSERT_NE(nullptr, type.GetName());
    EXPECT_STREQ("Quorvel Viewport", type.GetName());
    MaxSdk::UnregisterStringTable(instance);
    SetResourceModule(nullptr);

    HWND first = type.CreateViewWindow(GetCOREInterface()->GetMAXHWnd(), 0, 0, 120, 80);
    HWND second = type.CreateViewWindow(GetCOREInterface()->GetMAXHWnd(), 0, 0, 50, 50);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    NewView(SCENE_VIEW_FREE);
    NewView(SCENE_VIEW_FREE);
    // Two embedded views made through the viewport type and two free ones.
    ASSERT_EQ(4u, manager.GetViews().size());
    // Registered first, so that the empty list after DestroyAllViews shows the type was taken off
    // the host again.
    RegisterViewWindow(&type);
    type.DestroyAllViews();
    EXPECT_TRUE(MaxSdk::UserInterface().viewWindows.empty());
    ASSERT_EQ(2u, manager.GetViews().size());
    for (const auto& view : manager.GetViews()) EXPECT_EQ(SCENE_VIEW_EMBEDDED, view->GetKind());
    // Embedded views outlast the shutdown call and end one by one, each through its own window
    // handle.
    type.DestroyViewWindow(first);
    type.DestroyViewWindow(second);
    EXPECT_FALSE(manager.HasViews());
}

}  // namespace
