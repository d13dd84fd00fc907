#pragma once

#include <OgreString.h>

#include <chrono>

struct lua_Debug;
struct lua_State;

namespace Quorvel {

// The script beside an opened file: one Lua state with the host's small API ("Script", "script",
// "PrintDebug", "PrintLog") and a sandbox that cuts scripts off from files, native libraries and the
// operating system. Scripts and modules are read only through OGRE's resource system.
class LuaScript {
public:
    // How long one call of a hook, or a script's top level, may run before it is stopped.
    static constexpr int HookTimeLimitSeconds = 5;

    // While it lives, a hook that runs longer than the limit is stopped by a Lua error that names the
    // script and the hook, so that one that never returns ends as a failing hook does and the viewer
    // goes on. The error is raised again at every check until the call has left the script, so the
    // script cannot catch it for good.
    class HookTimeLimit {
    public:
        HookTimeLimit(LuaScript& script, const char* hookName);
        ~HookTimeLimit();
        HookTimeLimit(const HookTimeLimit&) = delete;
        HookTimeLimit& operator=(const HookTimeLimit&) = delete;

    private:
        friend class LuaScript;
        // The limit with the error it stops the script with.
        HookTimeLimit(LuaScript& script, Ogre::String overrunMessage);

        LuaScript& script;
    };

    LuaScript();
    virtual ~LuaScript();
    LuaScript(const LuaScript&) = delete;
    LuaScript& operator=(const LuaScript&) = delete;

    // Creates and prepares the state; does nothing when it exists already.
    void Initialize();
    lua_State* GetLuaState() const { return state_; }

    // Loads and runs a script resource. False, silently, when there is no such resource; false with
    // Lua's message in the log when it does not compile or its top level fails, or runs longer than
    // a hook may and is stopped.
    bool LoadFile(const Ogre::String& fileName);
    // Why the last LoadFile failed, as the viewers show a script error ("Script error: " and Lua's
    // message); empty when it succeeded or found no script.
    const Ogre::String& GetLoadError() const { return loadError_; }
    // Compiles the resource moduleName + ".lua" and leaves the chunk (or the compiler's message) on the
    // Lua stack below the result: 1 when it compiled, 0 otherwise (a missing file leaves nothing).
    int LoadModule(const Ogre::String& moduleName);
    // Whether the global exists and, for a type code above 0, has that Lua type.
    bool HasGlobal(const Ogre::String& name, int luaType) const;
    // Compiles and runs text as the chunk "string"; on failure logs Lua's message and returns false.
    bool RunString(const Ogre::String& text);

    // Reads a script resource from the script's resource group, or from any group holding it. Names
    // that leave the resource locations (absolute, or with a ".." step) are refused.
    bool ReadResource(const Ogre::String& name, Ogre::String& text) const;

private:
    void InstallSandbox();
    static void StopOverrunningHook(lua_State* state, lua_Debug* where);

    lua_State* state_ = nullptr;
    Ogre::String resourceGroup_;
    Ogre::String loadError_;
    // The script file last loaded, and while a hook or the top level runs under a time limit, the
    // error that stops it and the time it must end by.
    Ogre::String fileName_;
    Ogre::String overrunMessage_;
    std::chrono::steady_clock::time_point hookDeadline_;
};

}  // namespace Quorvel
