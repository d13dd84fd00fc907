/*
 * Narrows what Lua's standard libraries offer a scene script. Chunk supplies Lua source that
 * replaces library functions from within, and ReplaceFileLoaders installs C++ versions of loadfile
 * and dofile that read through LuaScript::ReadResource.
 */
#include "ScriptSandbox.h"

#include "ViewerFoundation/LuaScript.h"

#include <lua.hpp>

namespace Quorvel {
namespace ScriptSandbox {

const std::string& Chunk() {
    // The globals script and PrintLog must be set before this chunk runs: it keeps them in locals,
    // so later changes to the globals do not affect require or print. The wrapped load always
    // passes mode "t", which admits source text only.
    static const std::string chunk = R"LUA(
local script, PrintLog = script, PrintLog
local searchers = package.searchers or package.loaders
searchers[2] = function(name) return script:LoadModule(name) end
searchers[4] = nil
searchers[3] = nil
package.loadlib = function() end
package.searchpath = function() end
package.cpath = ""
package.path = ""

for name, value in pairs(io) do
  if type(value) == "function" then io[name] = function() end end
end
io.stdin, io.stdout, io.stderr = nil, nil, nil

local system = os
os = {}
for name, value in pairs(system) do os[name] = function() end end
os.date, os.time, os.clock, os.difftime = system.date, system.time, system.clock, system.difftime
package.loaded.os = os

print = function(...)
  local arguments = {...}
  local text = ""
  local index = 1
  while arguments[index] ~= nil do
    text = text .. arguments[index] .. " "
    index = index + 1
  end
  PrintLog("Script message: " .. text)
end

debug = nil
package.loaded.debug = nil
string.dump = nil

local load = load
_G.load = function(chunk, name, mode, ...) return load(chunk, name, "t", ...) end
if loadstring then
  loadstring = function(text, name) return load(text, name, "t") end
end
)LUA";
    return chunk;
}

namespace {

LuaScript& ScriptOf(lua_State* state) {
    // Upvalue 1 is the pointer stored by SetGlobalClosure, so these functions work only when
    // registered through it.
    return *static_cast<LuaScript*>(lua_touserdata(state, lua_upvalueindex(1)));
}

// loadfile(name): the chunk of a script resource, or nil and a message.
int LoadResourceFile(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    std::string text;
    if (!ScriptOf(state).ReadResource(name, text)) {
        lua_pushnil(state);
        lua_pushfstring(state, "cannot open %s", name);
        return 2;
    }
    if (luaL_loadbufferx(state, text.data(), text.size(), name, "t") != LUA_OK) {
        lua_pushnil(state);
        // The load error is on top; pushing nil and moving it below gives the order nil, message.
        lua_insert(state, -2);
        return 2;
    }
    return 1;
}

// dofile(name): runs a script resource and returns what it returns; errors propagate as in Lua.
int DoResourceFile(lua_State* state) {
    const char* name = luaL_checkstring(state, 1);
    // Drops extra arguments so that the count at the end is right: with the name in slot 1 and
    // three results, the top is 4 and 3 is returned.
    lua_settop(state, 1);
    std::string text;
    if (!ScriptOf(state).ReadResource(name, text))
        return luaL_error(state, "cannot open %s", name);
    if (luaL_loadbufferx(state, text.data(), text.size(), name, "t") != LUA_OK)
        return lua_error(state);
    lua_call(state, 0, LUA_MULTRET);
    return lua_gettop(state) - 1;
}

void SetGlobalClosure(lua_State* state, LuaScript& script, const char* name, lua_CFunction function) {
    // Lua does not own a light userdata, so the script must outlive the use of these closures.
    lua_pushlightuserdata(state, &script);
    lua_pushcclosure(state, function, 1);
    lua_setglobal(state, name);
}

}  // namespace

// Has to follow the opening of Lua's base library, which sets the same two globals.
void ReplaceFileLoaders(lua_State* state, LuaScript& script) {
    SetGlobalClosure(state, script, "loadfile", &LoadResourceFile);
    SetGlobalClosure(state, script, "dofile", &DoResourceFile);
}

}  // namespace ScriptSandbox
}  // namespace Quorvel
