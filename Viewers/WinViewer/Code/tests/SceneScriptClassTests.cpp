// The script class "Scene" of the windowed viewer: probes run in a script host of the test's own against
// the running viewer's scene window, and hooks of a script beside an opened scene.
#include "TestSupport/FileEnvironment.h"
#include "ViewerScenes.h"

#include "ViewerFoundation/LuaScript.h"
#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/QuorvelViewerFrame.h"
#include "WinViewer/SceneWindow.h"

#include <Ogre.h>
#include <gtest/gtest.h>
#include <luabind/luabind.hpp>
#include <lua.hpp>

#include <memory>
#include <string>

namespace {

using namespace QuorvelTest;
using Quorvel::SceneWindow;

// Checks the scene window from the side of Lua in two ways. Probe tests bind the live window to a
// global in a separate script host, run a chunk and compare its result as text or look at the
// window afterwards. Hook tests open a scene together with script text, let loading or Update call
// the hooks, and read what they did from the window. Both kinds share the one running viewer, so
// the fixture unloads the scene after each test.
QUORVEL_FILE_ENVIRONMENT(new RunningViewer({}));

SceneWindow& Window() { return *RunningViewer::Frame().GetSceneWindow(); }

// A script host with the class registered and the window as the global "scene".
class SceneProbe {
public:
    // The class is registered before the window is assigned, since luabind can convert a pointer
    // to a script object only for a class it knows. The script gets a plain pointer and does not
    // own the window.
    SceneProbe()
    {
        SceneWindow::RegisterScriptClass(script);
        luabind::globals(script.GetLuaState())["scene"] = &Window();
    }

    // Runs a chunk that must succeed and gives its global "result" in Lua's own text form.
    std::string Evaluate(const std::string& chunk)
    {
        // An EXPECT, because a fatal assertion cannot be used in a function that returns a value;
        // a failed chunk is reported and the function still returns text.
        EXPECT_TRUE(script.RunString(chunk)) << chunk;
        lua_State* state = script.GetLuaState();
        lua_getglobal(state, "result");
        // Gives text for values that are not strings too, such as "nil" and "true", which is why
        // the tables can expect those words.
        const char* text = luaL_tolstring(state, -1, nullptr);
        // Copied before the pop, as Lua may free the string once it is off the stack.
        std::string value = text != nullptr ? text : "";
        // Two entries: the global itself and the text luaL_tolstring pushed above it.
        lua_pop(state, 2);
        return value;
    }

    // Public so that tests can run chunks which are meant to fail; Evaluate would report those as
    // errors.
    Quorvel::LuaScript script;
};

class SceneScriptTest : public ::testing::Test {
protected:
    // Sets the flag for each test, whatever an earlier test or a window event left in it.
    void SetUp() override { RunningViewer::App().active = true; }
    void TearDown() override { Window().DestroyScene(); }

    ViewerScenes scenes;
};

struct Probe {
    const char* name;
    const char* chunk;
    const char* expected;
};

// Indices start at zero: with three cameras, index 1 is "Inside" and index 3 is already past the
// end. Unknown names and indices give nil instead of a script error. In "ControlsFlags" one flag
// is switched off and the other read, which shows that they are independent.
const Probe Probes[] = {
    {"CameraCount", "result = scene.CameraCount", "3"},
    {"CameraByIndex", "result = scene:GetCamera(1).Name", "Inside"},
    {"CameraPastTheLast", "result = scene:GetCamera(3)", "nil"},
    {"CameraByName", "result = scene:GetCamera('Blocker').Name", "Blocker"},
    {"ViewerCameraByName", "result = scene:GetCamera('__viewerCamera').Name", "__viewerCamera"},
    {"ViewerCamera", "result = scene.ViewerCamera.Name", "__viewerCamera"},
    {"UnknownCamera", "result = scene:GetCamera('Nowhere')", "nil"},
    {"SceneNode", "result = scene:GetSceneNode('NearNode').Name", "NearNode"},
    {"UnknownSceneNode", "result = scene:GetSceneNode('Nowhere')", "nil"},
    {"NodeAnimation", "result = scene:GetAnimationState('Spin').Name", "Spin"},
    {"UnknownAnimation", "result = scene:GetAnimationState('Walk')", "nil"},
    {"EntityWithoutAnimations", "result = scene:GetEntityAnimationState('Near', 'Walk')", "nil"},
    {"UnknownEntity", "result = scene:GetEntityAnimationState('Nobody', 'Walk')", "nil"},
    {"LockReadsBack", "scene.LockViewCamera = true; result = scene.LockViewCamera", "true"},
    {"ControlsFlags", "scene.DefaultCameraChangeControlsEnabled = false; result = scene.DefaultCameraMotionControlsEnabled",
     "true"},
    {"MoveSpeed", "scene.CameraMoveSpeed = 12.5; result = scene.CameraMoveSpeed", "12.5"},
};

class SceneProbes : public SceneScriptTest, public ::testing::WithParamInterface<Probe> {};

TEST_P(SceneProbes, AnswerForTheLoadedScene)
{
    scenes.Open("Line.scene", LineOfCratesScene);
    SceneProbe probe;
    EXPECT_EQ(probe.Evaluate(GetParam().chunk), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Members, SceneProbes, ::testing::ValuesIn(Probes),
                         [](const ::testing::TestParamInfo<Probe>& info) { return info.param.name; });

TEST_F(SceneScriptTest, MembersReachTheWindow)
{
    scenes.Open("Line.scene", LineOfCratesScene);
    SceneProbe probe;
    // The first call goes to index 1. The 9 then leads to 2, the last of the three cameras, and
    // not to an index of 10.
    probe.Evaluate("scene:SetCurrentCamera(scene:GetCamera('Inside')); scene:SetPreviousOrNextCamera(9)");
    EXPECT_EQ(Window().GetCurrentCameraIndex(), 2);
    // Neither the viewer's own camera nor an index past the end changes the current scene camera,
    // so the index stays 2.
    probe.Evaluate("scene:SetCurrentCamera(scene.ViewerCamera); scene:SetCurrentCamera(7)");
    EXPECT_EQ(Window().GetCurrentCameraIndex(), 2);
    probe.Evaluate("scene.LockViewCamera = true; scene.CameraMoveSpeed = 3");
    EXPECT_TRUE(Window().IsViewCameraLocked());
    EXPECT_FLOAT_EQ(Window().GetCameraMoveSpeed(), 3);
}

// The viewer's own camera is not counted: a lone mesh reports zero cameras, and index 0 gives nil.
// Its node is found under the file's name without the extension.
TEST_F(SceneScriptTest, ASingleMeshHasNoCamerasOrSceneAnimations)
{
    scenes.OpenCrateMesh("Box.mesh");
    SceneProbe probe;
    EXPECT_EQ(probe.Evaluate("result = scene.CameraCount"), "0");
    EXPECT_EQ(probe.Evaluate("result = scene:GetCamera(0)"), "nil");
    EXPECT_EQ(probe.Evaluate("result = scene:GetAnimationState('Spin')"), "nil");
    EXPECT_EQ(probe.Evaluate("result = scene:GetSceneNode('Box').Name"), "Box");
}

// Scripts can use the window they are handed but cannot construct one, so the chunk has to fail.
TEST_F(SceneScriptTest, ScriptsCannotMakeAScene)
{
    SceneProbe probe;
    EXPECT_FALSE(probe.script.RunString("local made = viewer.Scene()"));
}

// A camera is fetched by index or name, and set by camera object or index. A boolean in the first
// call and a name in the second fit no overload, and the error comes back as a false result from
// RunString.
TEST_F(SceneScriptTest, NoMatchingOverloadFails)
{
    scenes.Open("Line.scene", LineOfCratesScene);
    SceneProbe probe;
    EXPECT_FALSE(probe.script.RunString("scene:GetCamera(true)"));
    EXPECT_FALSE(probe.script.RunString("scene:SetCurrentCamera('Front')"));
}

TEST_F(SceneScriptTest, ActivatingThatLocksMakesTheViewFollowTheFirstCamera)
{
    scenes.Open("Line.scene", LineOfCratesScene, "function Activating(scene) scene.LockViewCamera = true end\n");
    EXPECT_EQ(Window().GetScriptHooks(), unsigned(SceneWindow::HOOK_ACTIVATING));
    EXPECT_TRUE(Window().IsViewCameraLocked());
    // Moved after the lock is in place, so the view can reach (1, 2, 3) only by following the node
    // during Update.
    RunningViewer::SceneManager()->getSceneNode("FrontNode")->setPosition(1, 2, 3);
    Window().Update(0.05f);
    EXPECT_TRUE(Window().GetFlyingCamera().GetPosition().positionEquals(Ogre::Vector3(1, 2, 3), 1e-4f));
}

TEST_F(SceneScriptTest, UpdateReceivesTheCappedTime)
{
    // The hook writes what it received where the test can read it: the move speed lasts until the next update.
    scenes.Open("Line.scene", LineOfCratesScene,
                "function Update(scene, seconds) scene.CameraMoveSpeed = seconds * 1000 end\n");
    // Half a second is passed in, yet the hook is expected to get 0.1, giving a speed of 100. The
    // later 0.02 is below the cap and arrives unchanged as 20.
    Window().Update(0.5f);
    EXPECT_NEAR(Window().GetCameraMoveSpeed(), 100.0f, 1e-3f);
    Window().Update(0.02f);
    EXPECT_NEAR(Window().GetCameraMoveSpeed(), 20.0f, 1e-3f);
}

// The hooks are determined before Activating runs, so an Update function it defines is not picked
// up. The speed stays at the application's value instead of becoming 7.
TEST_F(SceneScriptTest, HooksDefinedByActivatingAreNeverCalled)
{
    scenes.Open("Line.scene", LineOfCratesScene,
                "function Activating(scene)\n"
                "    function Update(s, seconds) s.CameraMoveSpeed = 7 end\n"
                "end\n");
    EXPECT_EQ(Window().GetScriptHooks(), unsigned(SceneWindow::HOOK_ACTIVATING));
    Window().Update(0.05f);
    EXPECT_FLOAT_EQ(Window().GetCameraMoveSpeed(), RunningViewer::App().cameraSpeed);
}

TEST_F(SceneScriptTest, DisabledMotionControlsLeaveMouseDragsWorking)
{
    scenes.Open("Line.scene", LineOfCratesScene,
                "function Activating(scene) scene.DefaultCameraMotionControlsEnabled = false end\n");
    const Ogre::Vector3 start = Window().GetFlyingCamera().GetPosition();
    // The events are handled synchronously, one after the other: press, a drag of two pixels to
    // the right, release. The release ends the drag so that it does not reach into the next test.
    wxMouseEvent press(wxEVT_MIDDLE_DOWN);
    press.SetPosition(wxPoint(50, 50));
    Window().ProcessWindowEvent(press);
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(wxPoint(52, 50));
    Window().ProcessWindowEvent(motion);
    wxMouseEvent release(wxEVT_MIDDLE_UP);
    Window().ProcessWindowEvent(release);
    EXPECT_FALSE(Window().GetFlyingCamera().GetPosition().positionEquals(start, 1e-3f));
}

TEST_F(SceneScriptTest, UnloadRestoresTheControlsAndTheLock)
{
    scenes.Open("Line.scene", LineOfCratesScene,
                "function Activating(scene)\n"
                "    scene.DefaultCameraChangeControlsEnabled = false\n"
                "    scene.LockViewCamera = true\n"
                "end\n");
    // Makes sure the first script took effect; otherwise the later checks would pass without
    // anything having been restored.
    ASSERT_TRUE(Window().IsViewCameraLocked());
    // Opened over the first scene with a hook that does nothing, so only the change of scene can
    // have reset the lock and the controls.
    scenes.Open("Line.scene", LineOfCratesScene, "function Activating(scene) end\n");
    EXPECT_FALSE(Window().IsViewCameraLocked());
    SceneProbe probe;
    EXPECT_EQ(probe.Evaluate("result = scene.DefaultCameraChangeControlsEnabled"), "true");
}

}  // namespace
