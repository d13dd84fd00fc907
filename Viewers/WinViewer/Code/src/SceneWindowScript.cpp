#include "WinViewer/SceneWindow.h"

#include "ViewerFoundation/ApplicationLuaTypes.h"
#include "ViewerFoundation/LuaScript.h"
#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/UserPrompts.h"
#include "WinViewer/ViewerErrors.h"

#include <luabind/luabind.hpp>

#include <lua.hpp>

namespace Quorvel {

namespace {

constexpr int LuaFunctionType = 6;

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

// Runs one hook; a failure is shown in the error box and never leaves the viewer's event handlers.
// The caller then stops calling hooks: a broken "Update" would otherwise raise a box on every frame.
bool RunHook(wxWindow* parent, const std::function<void()>& call)
{
    try {
        call();
        return true;
    } catch (const luabind::error& error) {
        MessagePrompt::Show(parent, TakeScriptError(error), ErrorCaption, wxOK | wxCENTRE);
    } catch (const std::exception& error) {
        MessagePrompt::Show(parent, "Script error: " + wxString::FromUTF8(error.what()), ErrorCaption,
                            wxOK | wxCENTRE);
    }
    return false;
}

}  // namespace

void SceneWindow::RegisterScriptClass()
{
    ApplicationLuaTypes::Register(*script, "viewer");
    luabind::module(script->GetLuaState(), "viewer")[luabind::class_<SceneWindow>("Scene")];
}

void SceneWindow::RunScript()
{
    script = std::make_unique<LuaScript>();
    RegisterScriptClass();
    scriptLoaded = script->LoadFile(GetViewerApp().currentFile.ToStdString(wxConvUTF8) + ".lua");
    scriptHooks = 0;
    if (!scriptLoaded)
        return;
    if (script->HasGlobal("Activating", LuaFunctionType)) {
        scriptHooks |= HOOK_ACTIVATING;
        CallHook("Activating");
    }
    if (script->HasGlobal("Deactivating", LuaFunctionType))
        scriptHooks |= HOOK_DEACTIVATING;
    if (script->HasGlobal("Update", LuaFunctionType))
        scriptHooks |= HOOK_UPDATE;
}

void SceneWindow::CallHook(const char* name)
{
    if (!RunHook(this, [&] { luabind::call_function<void>(script->GetLuaState(), name, this); }))
        scriptHooks = 0;
}

void SceneWindow::CallHook(const char* name, float seconds)
{
    if (!RunHook(this, [&] { luabind::call_function<void>(script->GetLuaState(), name, this, seconds); }))
        scriptHooks = 0;
}

}  // namespace Quorvel
