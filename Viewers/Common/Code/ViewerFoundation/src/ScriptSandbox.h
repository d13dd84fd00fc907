#pragma once

#include <string>

struct lua_State;

namespace Quorvel {

class LuaScript;

// What a scene script may not do: load native code, touch files or the operating system, change the
// process locale, inspect the interpreter or run precompiled chunks. Running the script is the job;
// leaving the sandbox is not.
namespace ScriptSandbox {

// The chunk that narrows the standard libraries once the host's API is registered.
const std::string& Chunk();

// Replaces "loadfile" and "dofile" by forms that read scripts only through the script's resources.
void ReplaceFileLoaders(lua_State* state, LuaScript& script);

}  // namespace ScriptSandbox
}  // namespace Quorvel
