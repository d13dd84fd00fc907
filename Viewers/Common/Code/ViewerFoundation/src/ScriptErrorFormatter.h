#pragma once

struct lua_State;

namespace Quorvel {

// The binding layer's message handler for calls from the viewer into Lua: replaces the error on top of
// the stack by "Script error: <source>:<line> (<kind> <name>) <message>", the text the viewer shows.
int FormatScriptError(lua_State* state);

}  // namespace Quorvel
