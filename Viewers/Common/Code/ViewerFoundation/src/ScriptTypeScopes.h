#pragma once

#include <luabind/scope.hpp>

namespace Quorvel {

// The parts of the script module "viewer", each bound in its own translation unit so no single one
// carries every binding template.
luabind::scope ScriptSceneTypes();     // "SceneNode", "Camera", "ProjectionType", "TransformSpace", "AnimationState"
luabind::scope ScriptGeometryTypes();  // "Math", "Ray", "Sphere", "AxisAlignedBox", "IntersectionResult"
luabind::scope ScriptValueTypes();     // "ColourValue", "Quaternion", "Matrix4", "Matrix3", "Plane"
luabind::scope ScriptVectorTypes();    // "Vector3", "Vector2", "Radian"
luabind::scope ScriptInputTypes();     // "InputSystem", "Joystick", "Mouse", "Keys", "Keyboard"

}  // namespace Quorvel

struct lua_State;

namespace Quorvel {

// Replaces the module's class entry "InputSystem" by the one object scripts read input through.
void SetInputSystemEntry(lua_State* state, const char* moduleName);

}  // namespace Quorvel
