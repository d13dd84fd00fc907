#include "ViewerFoundation/LuaScript.h"

#include "ScriptErrorFormatter.h"
#include "ScriptSandbox.h"

#include <Ogre.h>
#include <lua.hpp>
#include <luabind/luabind.hpp>

namespace Quorvel {

namespace {

void PrintToLog(const std::string& text) {
    if (Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr())
        logs->logMessage(text, Ogre::LML_NORMAL);
}

// Takes the message on top of the stack to the log, removes it and returns it.
std::string LogAndPopError(lua_State* state) {
    const char* raw = lua_tostring(state, -1);
    const std::string message = raw ? raw : "(error object is not a string)";
    PrintToLog(message);
    lua_pop(state, 1);
    return message;
}

// Where the running script finds its host: a key of the Lua registry, out of the scripts' reach.
const char HostKey = 0;
// Lua instructions between two looks at the clock.
const int InstructionsBetweenTimeChecks = 10000;

bool LeavesResourceLocations(const Ogre::String& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find(':') != Ogre::String::npos)
        return true;
    Ogre::String normalised = name;
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    Ogre::StringVector steps = Ogre::StringUtil::split(normalised, "/");
    return std::find(steps.begin(), steps.end(), "..") != steps.end();
}

}  // namespace

LuaScript::LuaScript() : resourceGroup_(Ogre::RGN_DEFAULT) { Initialize(); }

LuaScript::~LuaScript() {
    if (state_)
        lua_close(state_);
}

void LuaScript::Initialize() {
    if (state_)
        return;
    state_ = luaL_newstate();
    luaL_openlibs(state_);
    luabind::set_pcall_callback(&FormatScriptError);
    luabind::open(state_);

    luabind::module(state_)[
        luabind::class_<LuaScript>("Script").def("LoadModule", &LuaScript::LoadModule),
        luabind::def("PrintDebug", &PrintToLog),
        luabind::def("PrintLog", &PrintToLog)
    ];
    luabind::globals(state_)["script"] = this;
    InstallSandbox();
}

void LuaScript::InstallSandbox() {
    RunString(ScriptSandbox::Chunk());
    ScriptSandbox::ReplaceFileLoaders(state_, *this);
}

bool LuaScript::ReadResource(const Ogre::String& name, Ogre::String& text) const {
    if (LeavesResourceLocations(name))
        return false;
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    try {
        Ogre::DataStreamPtr stream = groups.openResource(name, resourceGroup_, nullptr, false);
        if (!stream && groups.resourceExistsInAnyGroup(name))
            stream = groups.openResource(name, groups.findGroupContainingResource(name), nullptr, false);
        if (!stream)
            return false;
        text = stream->getAsString();
        return true;
    } catch (const Ogre::Exception&) {
        return false;
    }
}

LuaScript::HookTimeLimit::HookTimeLimit(LuaScript& script, const char* hookName)
    : HookTimeLimit(script, "The script " + script.fileName_ + " ran its hook \"" + hookName + "\" for more than " +
                                std::to_string(HookTimeLimitSeconds) +
                                " seconds: the hook was stopped and is not called again.") {}

LuaScript::HookTimeLimit::HookTimeLimit(LuaScript& script, Ogre::String overrunMessage) : script(script) {
    script.overrunMessage_ = std::move(overrunMessage);
    script.hookDeadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(HookTimeLimitSeconds);
    lua_pushlightuserdata(script.state_, &script);
    lua_rawsetp(script.state_, LUA_REGISTRYINDEX, &HostKey);
    lua_sethook(script.state_, &LuaScript::StopOverrunningHook, LUA_MASKCOUNT, InstructionsBetweenTimeChecks);
}

LuaScript::HookTimeLimit::~HookTimeLimit() {
    lua_sethook(script.state_, nullptr, 0, 0);
    script.overrunMessage_.clear();
}

void LuaScript::StopOverrunningHook(lua_State* state, lua_Debug*) {
    lua_rawgetp(state, LUA_REGISTRYINDEX, &HostKey);
    const auto* host = static_cast<const LuaScript*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    if (host == nullptr || host->overrunMessage_.empty() || std::chrono::steady_clock::now() < host->hookDeadline_)
        return;
    // From now on at every instruction: a loop that catches the error runs some of its own code
    // outside the protected call, and is stopped there.
    lua_sethook(state, &LuaScript::StopOverrunningHook, LUA_MASKCOUNT, 1);
    lua_pushstring(state, host->overrunMessage_.c_str());
    lua_error(state);
}

bool LuaScript::LoadFile(const Ogre::String& fileName) {
    loadError_.clear();
    fileName_ = fileName;
    Ogre::String text;
    if (!ReadResource(fileName, text))
        return false;
    // Text only: a precompiled chunk could break the interpreter's own checks. A top level that never
    // ends would hold the viewer before its first frame, where nothing else could stop it.
    const HookTimeLimit limit(*this, "The script " + fileName + " ran its top level for more than " +
                                         std::to_string(HookTimeLimitSeconds) + " seconds: it was stopped.");
    if (luaL_loadbufferx(state_, text.data(), text.size(), fileName.c_str(), "t") != LUA_OK ||
        lua_pcall(state_, 0, 0, 0) != LUA_OK) {
        loadError_ = "Script error: " + LogAndPopError(state_);
        return false;
    }
    return true;
}

int LuaScript::LoadModule(const Ogre::String& moduleName) {
    Ogre::String text;
    if (!ReadResource(moduleName + ".lua", text))
        return 0;
    return luaL_loadbufferx(state_, text.data(), text.size(), moduleName.c_str(), "t") == LUA_OK ? 1 : 0;
}

bool LuaScript::HasGlobal(const Ogre::String& name, int luaType) const {
    lua_getglobal(state_, name.c_str());
    const int type = lua_type(state_, -1);
    lua_pop(state_, 1);
    return luaType > 0 ? type == luaType : type != LUA_TNIL;
}

bool LuaScript::RunString(const Ogre::String& text) {
    if (luaL_loadbufferx(state_, text.data(), text.size(), "string", "t") != LUA_OK ||
        lua_pcall(state_, 0, 0, 0) != LUA_OK) {
        LogAndPopError(state_);
        return false;
    }
    return true;
}

}  // namespace Quorvel
