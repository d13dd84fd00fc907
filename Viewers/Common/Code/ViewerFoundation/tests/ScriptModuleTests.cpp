/*
 * Checks the types that scripts reach through the Lua table `viewer`: vectors, rotations,
 * matrices, colours, shapes, scene objects, key codes and input. Most tests are tables of a chunk
 * and the text its `result` must have, run in order in one Lua state, so a case can see what an
 * earlier one changed. Tests that print vectors, quaternions or colours first run the Show
 * helpers, which become globals of that state. Scene objects are made in C++ and handed over as
 * globals. The last test joins the parts: fake keyboard frames drive a Lua hook that moves a scene
 * node.
 */
#include "ViewerFoundation/ApplicationLuaTypes.h"
#include "ViewerFoundation/InputSystem.h"

#include "support/FakeInput.h"
#include "support/ScriptHarness.h"

#include <Ogre.h>
#include <gtest/gtest.h>
#include <luabind/luabind.hpp>

namespace {

// Numbers are compared as text too, so `expected` must match their formatting: %g in the Show
// helpers, Lua's own conversion elsewhere.
struct Case {
    const char* chunk;
    const char* expected;
};

class ScriptModuleTest : public ::testing::Test {
protected:
    // The harness member is complete before this body runs, so its script can already take the
    // registration. The second argument is the name of the Lua table.
    ScriptModuleTest() { Quorvel::ApplicationLuaTypes::Register(*harness.script, "viewer"); }

    void ExpectAll(std::initializer_list<Case> cases) {
        for (const Case& c : cases)
            EXPECT_EQ(harness.Evaluate(c.chunk), c.expected) << c.chunk;
    }
    // Only the false return is checked, not the message, so a chunk should contain nothing else
    // that could fail.
    void ExpectFailure(std::initializer_list<const char*> chunks) {
        for (const char* chunk : chunks)
            EXPECT_FALSE(harness.script->RunString(chunk)) << chunk;
    }
    lua_State* State() { return harness.script->GetLuaState(); }

    QuorvelTest::ScriptHarness harness;
};

// Lua helpers that print values compactly, so each case compares one line of text.
const char* const Show = R"LUA(
function v3(v) return string.format("%g %g %g", v.X, v.Y, v.Z) end
function v2(v) return string.format("%g %g", v.X, v.Y) end
function q(v) return string.format("%g %g %g %g", v.W, v.X, v.Y, v.Z) end
function c(v) return string.format("%g %g %g %g", v.R, v.G, v.B, v.A) end
)LUA";

TEST_F(ScriptModuleTest, VectorArithmeticIsComponentWiseWithNumbersOnEitherSide) {
    // The helpers live in this test's Lua state only, so a test using v3, v2, q or c has to run
    // them itself. ASSERT stops here because the cases could not work without them.
    ASSERT_TRUE(harness.script->RunString(Show));
    // A number acts on all components: 2 - (1, 2, 3) gives 1 0 -1. The product of two vectors is
    // component-wise as well, so 1 + (1, 2) * (3, 4) is 1 + (3, 8) = 4 9. AbsDot adds absolute
    // products, 1 + 2 + 3 = 6, where a plain dot product would be -2. The 3D Perpendicular returns
    // unit length whatever the input's length, while the 2D one keeps the length: (1, 2) becomes
    // (-2, 1).
    ExpectAll({
        {"local V = viewer.Vector3 result = v3(V(1, 2, 3) * 2)", "2 4 6"},
        {"local V = viewer.Vector3 result = v3(2 - V(1, 2, 3))", "1 0 -1"},
        {"local V = viewer.Vector3 result = v3(6 / V(1, 2, 3))", "6 3 2"},
        {"local V = viewer.Vector3 result = v3(V(1, 2, 3) + V(1, 1, 1))", "2 3 4"},
        {"local V = viewer.Vector3 result = v3(V(2, 4, 6) / V(2, 2, 3))", "1 2 2"},
        {"local V = viewer.Vector3 result = v3(-V(1, -2, 3))", "-1 2 -3"},
        {"local V = viewer.Vector2 result = v2(1 + V(1, 2) * V(3, 4))", "4 9"},
        {"result = v3(viewer.Vector3.UnitX():Cross(viewer.Vector3.UnitY()))", "0 0 1"},
        {"result = viewer.Vector3(1, 2, 3):AbsDot(viewer.Vector3(-1, 1, -1))", "6"},
        {"result = v3(viewer.Vector3(0, 0, 5):Perpendicular())", "0 1 0"},
        {"result = v3(viewer.Vector3(3, 0, 0):Perpendicular())", "0 0 1"},
        {"result = viewer.Vector2(1, 0):Cross(viewer.Vector2(0, 1))", "1"},
        {"result = v2(viewer.Vector2(1, 2):Perpendicular())", "-2 1"},
        {"result = v3(viewer.Vector3.One())", "1 1 1"},
        {"result = v2(viewer.Vector2.NegativeUnitY())", "0 -1"},
    });
}

TEST_F(ScriptModuleTest, NormalizeKeepsTheScriptModulesMeaning) {
    ASSERT_TRUE(harness.script->RunString(Show));
    // Normalize changes the object in place and returns its former length: (0, 3, 4) returns 5 and
    // becomes (0, 0.6, 0.8). A zero vector stays zero and returns 0. For a quaternion the returned
    // value is the squared length, so W = 2 returns 4, not 2. The inverse of an all-zero
    // quaternion is zero again instead of a division by zero. The texts also depend on operand
    // order: `v:Normalize() .. v3(v)` prints the changed vector, while `v2(v)` placed first prints
    // the old one.
    ExpectAll({
        {"local v = viewer.Vector3(0, 0, 0) result = v:Normalize() .. ' ' .. v3(v)", "0 0 0 0"},
        {"local v = viewer.Vector3(0, 3, 4) result = v:Normalize() .. ' ' .. v3(v)", "5 0 0.6 0.8"},
        {"local v = viewer.Vector2(3e-9, 0) result = v2(v) .. ' ' .. tostring(v:Normalize() < 1e-8)", "3e-09 0 true"},
        {"local r = viewer.Quaternion(viewer.Quaternion.Identity()) r.W = 2 r.X = 0 r.Y = 0 r.Z = 0 "
         "result = r:Normalize() .. ' ' .. q(r)", "4 1 0 0 0"},
        {"local r = viewer.Quaternion.Identity() r.W = 0 result = q(r:Inverse())", "0 0 0 0"},
        {"result = v3(viewer.Math.GetFaceNormal(viewer.Vector3(0,0,0), viewer.Vector3(1,0,0), viewer.Vector3(0,1,0)))",
         "0 0 1"},
    });
}

TEST_F(ScriptModuleTest, QuaternionsMatricesAndColours) {
    ASSERT_TRUE(harness.script->RunString(Show));
    // The half turn about Z leaves y at -8.74228e-08 instead of 0, because pi is rounded to single
    // precision; the exact text depends on that. Scaling a colour includes alpha and does not
    // clamp, so (0.5, 0.5, 0.5) with its default alpha 1 becomes 1 1 1 2. Saturate is what clamps:
    // (2, -1, 0.5, 3) becomes 1 0 0.5 1. SetHSB leaves alpha alone.
    ExpectAll({
        {"local r = viewer.Quaternion(viewer.Radian(math.pi), viewer.Vector3.UnitZ()) "
         "result = v3(viewer.Matrix4(r) * viewer.Vector3(1, 0, 0))", "-1 -8.74228e-08 0"},
        {"local m = viewer.Matrix4.Identity() m:SetTranslation(viewer.Vector3(1, 2, 3)) "
         "result = v3(m * viewer.Vector3(1, 1, 1)) .. ' ' .. v3(m:GetTranslation())", "2 3 4 1 2 3"},
        {"local m = viewer.Matrix3.Identity() result = v3(m:GetColumn(2))", "0 0 1"},
        {"result = v3(viewer.Matrix3.Identity():Inverse(1e-6) * viewer.Vector3(1, 2, 3))", "1 2 3"},
        {"result = q(viewer.Quaternion.Slerp(0.5, viewer.Quaternion.Identity(), viewer.Quaternion.Identity(), true))",
         "1 0 0 0"},
        {"result = q(viewer.Quaternion.Identity() * viewer.Quaternion.Identity())", "1 0 0 0"},
        {"result = c(viewer.ColourValue(0.5, 0.5, 0.5) * 2)", "1 1 1 2"},
        {"local k = viewer.ColourValue(2, -1, 0.5, 3) k:Saturate() result = c(k)", "1 0 0.5 1"},
        {"result = v3(viewer.ColourValue.Red():GetHSB())", "0 1 1"},
        {"local k = viewer.ColourValue.Black() k:SetHSB(0, 1, 1) result = c(k)", "1 0 0 1"},
        {"result = c(viewer.ColourValue())", "1 1 1 1"},
        {"result = viewer.Radian(math.pi):GetDegrees()", "180"},
    });
    // Columns run from 0 to 2, and an index on either side raises an error. A quaternion cannot
    // multiply a vector directly; scripts rotate one through a Matrix4, as the first case above
    // does.
    ExpectFailure({"viewer.Matrix3.Identity():GetColumn(3)", "viewer.Matrix3.Identity():GetColumn(-1)",
                   "local x = viewer.Quaternion.Identity() * viewer.Vector3(1, 0, 0)"});
}

TEST_F(ScriptModuleTest, PlanesSpheresRaysAndBoxes) {
    ASSERT_TRUE(harness.script->RunString(Show));
    // GetSide gives 0 on the plane, 2 behind it and 3 for a box across it; its two-vector form
    // takes a centre and half size, so y spans -1 to 1. BOTH_SIDES .. NEGATIVE_SIDE joins the
    // digits 3 and 2. A plane through a point stores D as minus normal times point, here -2. A ray
    // pointing away from the plane misses it, and one starting inside a solid sphere hits at
    // distance 0. Merging one point into an empty box makes Min equal Max, which no longer counts
    // as empty.
    ExpectAll({
        {"local p = viewer.Plane(viewer.Vector3.UnitY(), 0) result = p:GetSide(viewer.Vector3(5, 0, 5))", "0"},
        {"local p = viewer.Plane(viewer.Vector3.UnitY(), 0) result = p:GetSide(viewer.Vector3(0, -1, 0))", "2"},
        {"local p = viewer.Plane(viewer.Vector3.UnitY(), 0) "
         "result = p:GetSide(viewer.Vector3(0, 0, 0), viewer.Vector3(1, 1, 1))", "3"},
        {"result = viewer.Plane.BOTH_SIDES .. viewer.Plane.NEGATIVE_SIDE", "32"},
        {"local p = viewer.Plane(viewer.Vector3.UnitY(), viewer.Vector3(0, 2, 0)) result = p.D", "-2"},
        {"local p = viewer.Plane(viewer.Vector3.UnitY(), 0) "
         "local hit = viewer.Math.Intersects(viewer.Ray(viewer.Vector3(0, 1, 0), viewer.Vector3.UnitY()), p) "
         "result = tostring(hit.Intersects)", "false"},
        {"local p = viewer.Plane(viewer.Vector3.UnitY(), 0) "
         "local hit = viewer.Math.Intersects(viewer.Ray(viewer.Vector3(0, 3, 0), viewer.Vector3.NegativeUnitY()), p) "
         "result = tostring(hit.Intersects) .. ' ' .. hit.Distance", "true 3"},
        {"local s = viewer.Sphere(viewer.Vector3(0, 0, 0), 2) "
         "local hit = viewer.Math.Intersects(viewer.Ray(viewer.Vector3(0, 0, 0), viewer.Vector3.UnitX()), s, true) "
         "result = tostring(hit.Intersects) .. ' ' .. hit.Distance", "true 0"},
        {"result = tostring(viewer.Sphere():Intersects(viewer.Vector3(1, 0, 0)))", "true"},
        {"result = v3(viewer.Ray():GetPoint(2))", "0 0 2"},
        {"local b = viewer.AxisAlignedBox() b:Merge(viewer.Vector3(1, 2, 3)) "
         "result = v3(b.Min) .. ' ' .. v3(b.Max) .. ' ' .. tostring(b:IsEmpty())", "1 2 3 1 2 3 false"},
        {"local b = viewer.AxisAlignedBox(viewer.Vector3(0,0,0), viewer.Vector3(1,1,1)) b:SetEmpty() "
         "result = tostring(b:IsEmpty()) .. ' ' .. "
         "tostring(viewer.Math.Intersects(viewer.Sphere(), b))", "true false"},
        {"local b = viewer.AxisAlignedBox(viewer.Vector3(0,0,0), viewer.Vector3(1,1,1)) "
         "local m = viewer.Matrix4.Identity() m:SetTranslation(viewer.Vector3(1, 0, 0)) b:Transform(m) "
         "result = v3(b.Min)", "1 0 0"},
        {"result = tostring(viewer.Math.IsPointInTriangle2D(viewer.Vector2(0.2, 0.2), viewer.Vector2(0, 0), "
         "viewer.Vector2(1, 0), viewer.Vector2(0, 1)))", "true"},
        {"result = viewer.Math.RadiansToDegrees(math.pi) .. ' ' .. viewer.Math.Sqrt(16)", "180 4"},
        {"local r = viewer.Math.RangeRandom() result = tostring(r >= 0 and r <= 1)", "true"},
        {"local r = viewer.Math.SymmetricRandom() result = tostring(r >= -1 and r <= 1)", "true"},
    });
    // The call without arguments gives a value from 0 to 1; passing two bounds is refused.
    ExpectFailure({"viewer.Math.RangeRandom(1, 2)"});
}

TEST_F(ScriptModuleTest, SceneObjectsAreReachableButNeverCreatedByScripts) {
    Ogre::SceneManager* scene = harness.ogre.CreateSceneManager();
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode("ship", Ogre::Vector3(0, 0, 1));
    Ogre::Camera* camera = scene->createCamera("eye");
    node->attachObject(camera);
    // Must come before the state of the same name, because OGRE looks the animation up to take its
    // length, 4, from it.
    Ogre::Animation* animation = scene->createAnimation("spin", 4);
    (void)animation;
    Ogre::AnimationState* state = scene->createAnimationState("spin");
    // Raw pointers give Lua access without ownership: the scene manager still owns the objects and
    // destroys them.
    luabind::globals(State())["node"] = node;
    luabind::globals(State())["camera"] = camera;
    luabind::globals(State())["state"] = state;

    ASSERT_TRUE(harness.script->RunString(Show));
    // These cases build on one another. The projection goes from 1 to 0 and back to 1, and the
    // moved node's derived position equals its own because its parent is the root node. Adding 5
    // to an unlooped animation of length 4 stops at 4 and sets Ended.
    ExpectAll({
        {"result = node.Name .. ' ' .. v3(node.Position)", "ship 0 0 1"},
        {"node.Position = viewer.Vector3(1, 2, 3) result = v3(node.DerivedPosition)", "1 2 3"},
        {"node:SetVisible(false, true) result = 'ok'", "ok"},
        {"result = camera.Name .. ' ' .. camera.ProjectionType", "eye 1"},
        {"camera.ProjectionType = viewer.ProjectionType.ORTHOGRAPHIC result = camera.ProjectionType", "0"},
        {"camera.ProjectionType = viewer.ProjectionType.PERSPECTIVE result = camera.ProjectionType", "1"},
        {"camera.FovY = viewer.Radian(1) result = camera.FovY:GetRadians()", "1"},
        {"state.Enabled = true state.Looped = false state:AddTime(5) "
         "result = state.Name .. ' ' .. state.TimePosition .. ' ' .. tostring(state.Ended)", "spin 4 true"},
        {"result = viewer.TransformSpace.WORLD", "2"},
    });
    // Read back in C++ to show that the scripts changed the engine's own objects and not copies.
    EXPECT_EQ(node->getPosition(), Ogre::Vector3(1, 2, 3));
    EXPECT_EQ(camera->getProjectionType(), Ogre::PT_PERSPECTIVE);
    // The three types have no constructor for scripts, and SetVisible needs its second argument.
    ExpectFailure({"viewer.SceneNode()", "viewer.Camera()", "viewer.AnimationState()", "node:SetVisible(true)"});
}

TEST_F(ScriptModuleTest, KeysNameTheInputLibrarysCodes) {
    // The values are keyboard codes, not characters: 1 is 2, while 0 follows 9 and is 11. The
    // digit keys carry an underscore because a Lua name cannot begin with a digit.
    ExpectAll({
        {"result = viewer.Keys.ESCAPE", "1"},
        {"result = viewer.Keys._1 .. ' ' .. viewer.Keys._0 .. ' ' .. viewer.Keys.Q", "2 11 16"},
        {"result = viewer.Keys.F12 .. ' ' .. viewer.Keys.NUMPADENTER .. ' ' .. viewer.Keys.MEDIASELECT", "88 156 237"},
        {"result = viewer.Keys.UP .. ' ' .. viewer.Keys.LEFT .. ' ' .. viewer.Keys.DOWN", "200 203 208"},
    });
}

// A scene script's Update hook reads the keyboard and moves the camera's node.
TEST_F(ScriptModuleTest, AScriptMovesACameraFromInput) {
    QuorvelTest::FakeInputBackend backend;
    QuorvelTest::FakeKeyboard& keyboard = backend.AddKeyboard();
    backend.AddMouse();
    // The empty frame makes W newly pressed in the second frame; in the third it is merely held.
    // That separates PressedKey, true once, from PressingKey, true for both.
    keyboard.AddFrame({});
    keyboard.AddFrame({OIS::KC_W});
    keyboard.AddFrame({OIS::KC_W});
    // Declared after the backend it uses, so it is destroyed first.
    QuorvelTest::FakeInputSession session(backend, Quorvel::InputSystem::KeyboardDevice |
                                                       Quorvel::InputSystem::MouseDevice);

    Ogre::SceneManager* scene = harness.ogre.CreateSceneManager();
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode("cameraNode");
    node->attachObject(scene->createCamera("camera"));
    luabind::globals(State())["cameraNode"] = node;
    // The hook keeps `keyboard` as a captured local, but `presses` has to be global so that the
    // check after the loop can read it.
    ASSERT_TRUE(harness.script->RunString(R"LUA(
        local keyboard = viewer.InputSystem.Keyboard
        presses = 0
        function Update(seconds)
            if keyboard:PressedKey(viewer.Keys.W) then presses = presses + 1 end
            if keyboard:PressingKey(viewer.Keys.W) then
                cameraNode.Position = cameraNode.Position + viewer.Vector3(0, 0, -10 * seconds)
            end
        end
    )LUA"));

    for (int frame = 0; frame < 3; ++frame) {
        // Input is updated before the hook so that the hook sees the current frame. In the reverse
        // order it would lag one frame behind and find W held in just one of its three calls.
        Quorvel::InputSystem::GetInstance().Update();
        luabind::call_function<void>(State(), "Update", 0.5f);
    }
    // W is held for two calls, and each moves the node by -10 * 0.5 = -5 along z, which makes -10.
    EXPECT_EQ(node->getPosition(), Ogre::Vector3(0, 0, -10));
    EXPECT_EQ(harness.Evaluate("result = presses"), "1");
    // The session opened only a keyboard and a mouse; asking the joystick is still allowed and
    // answers false.
    EXPECT_EQ(harness.Evaluate("result = tostring(viewer.InputSystem.Joystick:PressingButton(0))"), "false");
}

}  // namespace
