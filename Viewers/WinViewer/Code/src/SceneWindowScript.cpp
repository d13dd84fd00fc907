#include "WinViewer/SceneWindow.h"

#include "ViewerFoundation/ApplicationLuaTypes.h"
#include "ViewerFoundation/LuaScript.h"
#include "ViewerFoundation/SceneLookups.h"
#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/ViewerErrors.h"

#include <luabind/luabind.hpp>

#include <Ogre.h>
#include <lua.hpp>
#include <wx/filename.h>

namespace Quorvel {

namespace {

constexpr int LuaFunctionType = 6;
const char* const ScriptModuleName = "viewer";

// The message the binding layer left on top of the Lua stack, already formatted as "Script error: ...".
wxString TakeScriptError(const luabind::error& error)
{
    lua_State* state = error.state();
    wxString text = "Script error: ";
    if (state != nullptr && lua_gettop(state) > 0) {
        if (const char* message = lua_tostring(state, -1))
            text = wxString::FromUTF8(message);
        lua_pop(state, 1);
    }
    return text;
}

// Runs one hook under the script's time limit and answers the error it raised, empty when it ran. A
// failure never leaves the viewer's event handlers.
wxString RunHook(LuaScript& script, const char* name, const std::function<void()>& call)
{
    try {
        const LuaScript::HookTimeLimit limit(script, name);
        call();
        return wxString();
    } catch (const luabind::error& error) {
        return TakeScriptError(error);
    } catch (const std::exception& error) {
        return "Script error: " + wxString::FromUTF8(error.what());
    }
}

}  // namespace

void SceneWindow::RegisterScriptClass(LuaScript& target)
{
    using luabind::class_;
    using CameraByIndex = Ogre::Camera* (SceneWindow::*)(int) const;
    using CameraByName = Ogre::Camera* (SceneWindow::*)(const std::string&) const;
    using ViewCameraByIndex = void (SceneWindow::*)(int);
    using ViewCamera = void (SceneWindow::*)(Ogre::Camera*);
    ApplicationLuaTypes::Register(target, ScriptModuleName);
    // No constructor: the only "Scene" a script sees is the window handed to its hooks.
    luabind::module(target.GetLuaState(), ScriptModuleName)[
        class_<SceneWindow>("Scene")
            .def_readwrite("LockViewCamera", &SceneWindow::lockViewCamera)
            .def_readwrite("DefaultCameraChangeControlsEnabled", &SceneWindow::defaultCameraChangeControlsEnabled)
            .def_readwrite("DefaultCameraMotionControlsEnabled", &SceneWindow::defaultCameraMotionControlsEnabled)
            .property("ViewerCamera", &SceneWindow::GetViewerCamera)
            .def("GetAnimationState", &SceneWindow::GetAnimationState)
            .def("GetEntityAnimationState", &SceneWindow::GetEntityAnimationState)
            .def("GetSceneNode", &SceneWindow::GetSceneNode)
            .property("CameraCount", &SceneWindow::GetCameraCount)
            .property("CameraMoveSpeed", &SceneWindow::GetCameraMoveSpeed, &SceneWindow::SetCameraMoveSpeed)
            .def("GetCamera", static_cast<CameraByIndex>(&SceneWindow::GetCamera))
            .def("GetCamera", static_cast<CameraByName>(&SceneWindow::GetCamera))
            .def("SetCurrentCamera", static_cast<ViewCameraByIndex>(&SceneWindow::SetCurrentCamera))
            .def("SetCurrentCamera", static_cast<ViewCamera>(&SceneWindow::SetCurrentCamera))
            .def("SetPreviousOrNextCamera", &SceneWindow::SetPreviousOrNextCamera)
    ];
}

Ogre::AnimationState* SceneWindow::GetAnimationState(const std::string& name) const
{
    return SceneLookups::GetAnimationState(scene.get(), name);
}

Ogre::AnimationState* SceneWindow::GetEntityAnimationState(const std::string& entityName,
                                                           const std::string& animationName) const
{
    return SceneLookups::GetEntityAnimationState(sceneManager, entityName, animationName);
}

Ogre::SceneNode* SceneWindow::GetSceneNode(const std::string& name) const
{
    return SceneLookups::GetSceneNode(sceneManager, name);
}

void SceneWindow::RunScript()
{
    script = std::make_unique<LuaScript>();
    RegisterScriptClass(*script);
    // The script host reads only through OGRE's resource locations, which hold the shown file's folder, so
    // the script beside the file is named without its folder.
    const wxString scriptName = wxFileName(GetViewerApp().currentFile).GetFullName() + ".lua";
    scriptLoaded = script->LoadFile(scriptName.ToStdString(wxConvUTF8));
    scriptHooks = 0;
    if (!scriptLoaded) {
        // A script that does not compile or fails at its top level is shown as a failing hook is.
        ReportHookError(wxString::FromUTF8(script->GetLoadError()));
        return;
    }
    // The hooks are looked up once, before any runs: a hook that "Activating" defines is never called.
    const struct {
        const char* name;
        ScriptHook bit;
    } hooks[] = {{"Activating", HOOK_ACTIVATING}, {"Deactivating", HOOK_DEACTIVATING}, {"Update", HOOK_UPDATE}};
    for (const auto& hook : hooks) {
        if (script->HasGlobal(hook.name, LuaFunctionType))
            scriptHooks |= hook.bit;
    }
    if ((scriptHooks & HOOK_ACTIVATING) != 0)
        CallHook("Activating");
}

void SceneWindow::CallHook(const char* name)
{
    ReportHookError(RunHook(*script, name, [&] { luabind::call_function<void>(script->GetLuaState(), name, this); }));
}

void SceneWindow::CallHook(const char* name, float seconds)
{
    ReportHookError(
        RunHook(*script, name, [&] { luabind::call_function<void>(script->GetLuaState(), name, this, seconds); }));
}

void SceneWindow::ReportHookError(const wxString& error)
{
    if (error.empty())
        return;
    // Hooks stop before the box goes up: a broken "Update" would otherwise fail again under it.
    scriptHooks = 0;
    ShowErrorBox(this, error);
}

}  // namespace Quorvel
