/*
 * Turns a Lua error into one line of text that names the place where it arose.
 */
#include "ScriptErrorFormatter.h"

#include <lua.hpp>

#include <string>

namespace Quorvel {

int FormatScriptError(lua_State* state) {
    lua_Debug where{};
    // Level 0 is this handler; level 1 is the function that was running when the error arose.
    const bool known = lua_getstack(state, 1, &where) && lua_getinfo(state, "Sln", &where);
    const char* raw = lua_tostring(state, -1);
    // Copied before the pop, after which Lua may free the string.
    const std::string message = raw ? raw : "(error object is not a string)";
    lua_pop(state, 1);

    std::string text = "Script error: ";
    if (known) {
        text += where.short_src;
        text += ":" + std::to_string(where.currentline);
        if (where.name)
            text += std::string(" (") + where.namewhat + " " + where.name + ")";
    }
    text += " " + message;
    lua_pushstring(state, text.c_str());
    return 1;
}

}  // namespace Quorvel
