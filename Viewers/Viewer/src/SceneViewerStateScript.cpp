/*
 * Lets a scene's Lua script reach the viewer and runs the script's hooks. RegisterScriptClass
 * makes SceneViewerState known to Lua as the class Scene, which CallHook relies on when it passes
 * this object to a Lua function. Both use the same script, and scriptHooks keeps a bit for a hook
 * as long as it may be called.
 */
#include "Viewer/Application.h"
#include "Viewer/SceneViewerState.h"
#include "ViewerFoundation/ApplicationLuaTypes.h"
#include "ViewerFoundation/LuaScript.h"

#include <OgreCamera.h>
#include <luabind/luabind.hpp>

namespace Quorvel {

namespace {
const char* const ScriptModuleName = "viewer";

// The text is copied before the pop, because Lua may free a string that has left its stack.
// Popping keeps error values from piling up there. An empty stack, or a value such as a table,
// yields "Script error".
std::string TakeScriptErrorMessage(lua_State* state)
{
    std::string message = "Script error";
    if (lua_gettop(state) > 0 && lua_isstring(state, -1))
        message = lua_tostring(state, -1);
    if (lua_gettop(state) > 0)
        lua_pop(state, 1);
    return message;
}
}  // namespace

void SceneViewerState::RegisterScriptClass()
{
    using luabind::class_;
    ApplicationLuaTypes::Register(*script, ScriptModuleName);
    // Each cast picks one C++ overload; luabind then chooses by argument, so GetCamera(2) takes
    // the int version and GetCamera("Top") the string one. A property with only a getter is
    // read-only in Lua.
    luabind::module(script->GetLuaState(), ScriptModuleName)[
        class_<SceneViewerState>("Scene")
            .def_readwrite("LockViewCamera", &SceneViewerState::lockViewCamera)
            .def_readwrite("DefaultCameraChangeControlsEnabled", &SceneViewerState::defaultCameraChangeControlsEnabled)
            .def_readwrite("DefaultCameraMotionControlsEnabled", &SceneViewerState::defaultCameraMotionControlsEnabled)
            .property("ViewerCamera", &SceneViewerState::GetViewerCamera)
            .def("GetAnimationState", &SceneViewerState::GetAnimationState)
            .def("GetEntityAnimationState", &SceneViewerState::GetEntityAnimationState)
            .def("GetSceneNode", &SceneViewerState::GetSceneNode)
            .property("CameraCount", &SceneViewerState::GetCameraCount)
            .property("CameraMoveSpeed", &SceneViewerState::GetCameraMoveSpeed, &SceneViewerState::SetCameraMoveSpeed)
            .def("GetCamera", static_cast<Ogre::Camera* (SceneViewerState::*)(int) const>(&SceneViewerState::GetCamera))
            .def("GetCamera", static_cast<Ogre::Camera* (SceneViewerState::*)(const std::string&) const>(
                                  &SceneViewerState::GetCamera))
            .def("SetCurrentCamera", static_cast<void (SceneViewerState::*)(int)>(&SceneViewerState::SetCurrentCamera))
            .def("SetCurrentCamera",
                 static_cast<void (SceneViewerState::*)(Ogre::Camera*)>(&SceneViewerState::SetCurrentCamera))
            .def("SetPreviousOrNextCamera", &SceneViewerState::SetPreviousOrNextCamera)
    ];
}

void SceneViewerState::CallHook(ScriptHook hook, const char* name, bool withElapsedTime)
{
    if (!script || (scriptHooks & hook) == 0)
        return;
    // A faulty script must not take the viewer down: the user sees the error once, the failing hook is
    // not called again (an Update hook would fail every frame), and the scene stays.
    try {
        // Lives until the try block is left, so it has ended before the handler below shows its
        // message.
        const LuaScript::HookTimeLimit limit(*script, name);
        if (withElapsedTime)
            luabind::call_function<void>(script->GetLuaState(), name, this, Application::GetInstance().timeSinceLastFrame);
        else
            luabind::call_function<void>(script->GetLuaState(), name, this);
    } catch (const luabind::error& error) {
        // Clears this hook's bit only: bits 101 with hook 100 leave 001, and the other hook still
        // runs.
        scriptHooks &= ~static_cast<unsigned>(hook);
        const std::string message = TakeScriptErrorMessage(error.state());
        Application::GetInstance().window->ShowErrorMessage(message.c_str());
    }
}

}  // namespace Quorvel
