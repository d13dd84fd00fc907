/*
 * Runs short Lua chunks against a script object and checks what scripts can see and do: printing,
 * the sandbox, loading code, and error reporting. A chunk leaves its answer in the global
 * `result`, which Evaluate hands back as text; other checks use the boolean of RunString or
 * LoadFile, or the newest log line. GoogleTest builds the fixture anew for each test, so globals
 * and log lines never carry over from one test to the next. Two tests go below the script object
 * and use its lua_State directly, to push a binary string and to call a hook.
 */
#include "ViewerFoundation/LuaScript.h"

#include "TestSupport/TemporaryFolder.h"
#include "support/ScriptHarness.h"

#include <Ogre.h>
#include <gtest/gtest.h>
#include <lua.hpp>
#include <luabind/luabind.hpp>

#include <clocale>
#include <cstring>
#include <filesystem>

namespace {

// The three resources cover the loading outcomes: module.lua counts its own runs in the global
// `loads`, broken.lua does not compile, and helper.lua returns a bare value. A file outside this
// list, such as missing.lua, stands for a script that does not exist.
class LuaScriptTest : public ::testing::Test {
protected:
    LuaScriptTest()
        : harness({{"module.lua", "loads = (loads or 0) + 1\nreturn { answer = 42 }\n"},
                   {"broken.lua", "this is not lua\n"},
                   {"helper.lua", "return 7\n"}}),
          script(harness.script) {}

    std::string Evaluate(const std::string& chunk) { return harness.Evaluate(chunk); }
    std::string LastLog() const { return harness.LastLog(); }

    QuorvelTest::ScriptHarness harness;
    // Refers to the pointer inside the harness, which stays the owner. It must be declared after
    // `harness`, because members are initialised in declaration order and this one binds to a part
    // of it.
    std::unique_ptr<Quorvel::LuaScript>& script;
    std::vector<std::string> logLines() const { return harness.log->GetTexts(); }
};

TEST_F(LuaScriptTest, PrintJoinsArgumentsEachFollowedByABlank) {
    EXPECT_TRUE(script->RunString("print(42, 'text')"));
    EXPECT_EQ(LastLog(), "Script message: 42 text ");
    // A nil ends the output: 'b' is not written, yet the call succeeds. A table, by contrast,
    // makes the call fail.
    EXPECT_TRUE(script->RunString("print('a', nil, 'b')"));
    EXPECT_EQ(LastLog(), "Script message: a ");
    EXPECT_FALSE(script->RunString("print({})"));
}

TEST_F(LuaScriptTest, PrintDebugAndPrintLogWriteToTheLog) {
    EXPECT_TRUE(script->RunString("PrintDebug('one')"));
    EXPECT_EQ(LastLog(), "one");
    EXPECT_TRUE(script->RunString("PrintLog('two')"));
    EXPECT_EQ(LastLog(), "two");
}

// Every way out of the sandbox does nothing or fails; the time functions keep working.
TEST_F(LuaScriptTest, SandboxEscapesFail) {
    // Copied into a string because a later setlocale call may overwrite the buffer it returns. A
    // null locale only queries.
    const std::string setlocaleBefore = std::setlocale(LC_ALL, nullptr);
    // select('#', ...) counts returned values, so "0" means the call returned nothing at all,
    // while "nil" means a nil value or an absent field.
    struct Case {
        const char* chunk;
        const char* expected;
    } cases[] = {
        {"result = select('#', os.execute('touch /tmp/quorvel-escaped'))", "0"},
        {"result = select('#', package.loaded.os.execute('true'))", "0"},
        {"result = os.getenv('HOME')", "nil"},
        {"result = os.setlocale('C')", "nil"},
        {"result = select('#', os.remove('/tmp/x'))", "0"},
        {"result = select('#', io.open('/etc/passwd'))", "0"},
        {"result = select('#', io.popen('ls'))", "0"},
        {"result = select('#', io.lines('/etc/passwd'))", "0"},
        {"result = io.stdout", "nil"},
        {"result = select('#', package.loadlib('libc.so.6', 'puts'))", "0"},
        {"result = package.searchpath", "function: builtin"},
        {"result = debug", "nil"},
        {"result = package.loaded.debug", "nil"},
        {"result = string.dump", "nil"},
        {"result = ('').dump", "nil"},
        {"result = loadfile('/etc/passwd')", "nil"},
        {"result = loadfile('../module.lua')", "nil"},
        {"result = pcall(dofile, '/etc/hostname')", "false"},
        {"result = pcall(require, 'io_native_library')", "false"},
        {"result = #package.searchers", "2"},
        {"result = type(os.time())", "number"},
        {"result = type(os.clock())", "number"},
        {"result = os.date('%Y', 0)", "1970"},
        {"result = os.difftime(5, 2)", "3"},
    };
    for (const Case& c : cases) {
        std::string value = Evaluate(c.chunk);
        // The text of a function differs between runs, so this marker asks only that the value
        // begins with "function". The conversion to std::string makes it a comparison of text, not
        // of pointers.
        if (std::string(c.expected) == "function: builtin")
            EXPECT_EQ(value.rfind("function", 0), 0u) << c.chunk;
        else
            EXPECT_EQ(value, c.expected) << c.chunk;
    }
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), setlocaleBefore);
    EXPECT_FALSE(std::filesystem::exists("/tmp/quorvel-escaped"));
}

TEST_F(LuaScriptTest, BinaryChunksAreRefused) {
    // Build a precompiled chunk in a separate, unrestricted state.
    lua_State* other = luaL_newstate();
    // Leaves the compiled function on top of the stack, where lua_dump expects it.
    luaL_loadstring(other, "return 1");
    std::string binary;
    // Lua may deliver the chunk in several pieces, so the writer appends; returning 0 tells it to
    // go on.
    lua_dump(other, [](lua_State*, const void* data, size_t size, void* out) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
        return 0;
    }, &binary);
    lua_close(other);

    lua_State* state = script->GetLuaState();
    // The length is passed because a binary chunk contains zero bytes, at which lua_pushstring
    // would stop.
    lua_pushlstring(state, binary.data(), binary.size());
    lua_setglobal(state, "binary");
    EXPECT_EQ(Evaluate("result = load(binary)"), "nil");
    // Asking for binary mode explicitly does not lift the refusal.
    EXPECT_EQ(Evaluate("result = load(binary, 'b', 'b')"), "nil");
    // Not every Lua version has loadstring; where it is absent, the `and` yields nil as well.
    EXPECT_EQ(Evaluate("result = loadstring and loadstring(binary)"), "nil");
    EXPECT_EQ(Evaluate("result = load('return 5')()"), "5");
    // The fourth argument still works as the chunk's environment: x is found in e, giving 3.
    EXPECT_EQ(Evaluate("local e = {x = 3} result = load('return x', 'c', 't', e)()"), "3");
}

TEST_F(LuaScriptTest, FileLoadersReadOnlyResources) {
    EXPECT_EQ(Evaluate("result = loadfile('helper.lua')()"), "7");
    EXPECT_EQ(Evaluate("result = dofile('helper.lua')"), "7");
}

TEST_F(LuaScriptTest, RequireRunsAResourceModuleOnce) {
    // One run gives 42 + 1 * 1000 = 1042; a second run of the module would give 2042.
    EXPECT_EQ(Evaluate("local m = require('module') require('module') result = m.answer + loads * 1000"),
              "1042");
    EXPECT_FALSE(script->RunString("require('missing')"));
    EXPECT_NE(LastLog().find("module 'missing' not found"), std::string::npos) << LastLog();
}

TEST_F(LuaScriptTest, LoadModuleLeavesTheChunkOrMessageBeforeItsResult) {
    // The flag is the number 1 or 0, not a boolean, which Lua could not concatenate. A module that
    // is not found yields a single value without a flag.
    EXPECT_EQ(Evaluate("local chunk, ok = script:LoadModule('helper') result = type(chunk) .. ok"), "function1");
    EXPECT_EQ(Evaluate("local message, ok = script:LoadModule('broken') result = type(message) .. ok"), "string0");
    EXPECT_EQ(Evaluate("result = select('#', script:LoadModule('missing'))"), "1");
}

TEST_F(LuaScriptTest, LoadFileReportsFailuresInTheLogOnlyWhenTheScriptExists) {
    const size_t before = logLines().size();
    EXPECT_FALSE(script->LoadFile("missing.lua"));
    // A missing file is an ordinary outcome for the caller: LoadFile returns false, but neither
    // the log nor the load error tells of it.
    EXPECT_EQ(logLines().size(), before);
    EXPECT_EQ(script->GetLoadError(), "");
    EXPECT_FALSE(script->LoadFile("broken.lua"));
    EXPECT_NE(LastLog().find("broken.lua"), std::string::npos) << LastLog();
    // The viewers show it as they show a failing hook.
    EXPECT_EQ(script->GetLoadError(), "Script error: " + LastLog());
    EXPECT_TRUE(script->LoadFile("module.lua"));
    EXPECT_TRUE(script->HasGlobal("loads", LUA_TNUMBER));
    // A successful load clears the error left by broken.lua.
    EXPECT_EQ(script->GetLoadError(), "");
}

TEST_F(LuaScriptTest, HasGlobalChecksTheTypeOnlyForPositiveCodes) {
    ASSERT_TRUE(script->RunString("Update = 5"));
    // Update is a number, so asking for type 6, the code print matches below, fails. Zero and
    // negative codes ask only whether the global exists.
    EXPECT_FALSE(script->HasGlobal("Update", 6));
    EXPECT_TRUE(script->HasGlobal("Update", 0));
    EXPECT_TRUE(script->HasGlobal("Update", -1));
    EXPECT_FALSE(script->HasGlobal("Activating", 0));
    EXPECT_TRUE(script->HasGlobal("print", 6));
}

TEST_F(LuaScriptTest, AFailingHookReportsTheFormattedScriptError) {
    ASSERT_TRUE(script->RunString("function Update(seconds)\n  local missing = nil\n  return missing.field\nend"));
    try {
        luabind::call_function<void>(script->GetLuaState(), "Update", 0.5);
        FAIL() << "the hook should fail";
    } catch (const luabind::error& error) {
        lua_State* state = error.state();
        // Copied before the pop, since Lua may collect the string once it has left the stack.
        std::string message = lua_tostring(state, -1);
        lua_pop(state, 1);
        EXPECT_EQ(message.rfind("Script error: [string \"string\"]:3 ", 0), 0u) << message;
        EXPECT_NE(message.find("attempt to index"), std::string::npos) << message;
    }
}

TEST_F(LuaScriptTest, InitializingTwiceKeepsTheState) {
    lua_State* state = script->GetLuaState();
    ASSERT_TRUE(script->RunString("kept = 1"));
    script->Initialize();
    // The same pointer shows that no new state was made, and the global `kept` that the old one
    // was not emptied.
    EXPECT_EQ(script->GetLuaState(), state);
    EXPECT_TRUE(script->HasGlobal("kept", LUA_TNUMBER));
}

}  // namespace
