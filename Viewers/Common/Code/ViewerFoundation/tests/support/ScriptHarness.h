#pragma once

// A script host over a headless OGRE whose resource group "General" holds a folder of test scripts,
// with the OGRE log captured and a helper that runs a chunk and reads back its global "result".

#include "ViewerFoundation/LuaScript.h"

#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/OgreLogLines.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <map>
#include <memory>
#include <string>

namespace QuorvelTest
{
    class ScriptHarness
    {
    public:
        explicit ScriptHarness(const std::map<std::string, std::string>& scripts = {})
        {
            for (const auto& [name, text] : scripts)
                folder.Write(name, text);
            ogre.AddResourceFolder(folder.Path());
            log = std::make_unique<OgreLogLines>();
            script = std::make_unique<Quorvel::LuaScript>();
        }
        ~ScriptHarness()
        {
            script.reset();
            log.reset();
        }

        // Runs a chunk that must succeed and gives the global "result" in Lua's own text form.
        std::string Evaluate(const std::string& chunk)
        {
            EXPECT_TRUE(script->RunString(chunk)) << chunk << "\n" << LastLog();
            lua_State* state = script->GetLuaState();
            lua_getglobal(state, "result");
            const char* text = luaL_tolstring(state, -1, nullptr);
            std::string value = text ? text : "";
            lua_pop(state, 2);
            return value;
        }

        std::string LastLog() const
        {
            const std::vector<std::string> lines = log->GetTexts();
            return lines.empty() ? "" : lines.back();
        }

        TemporaryFolder folder;
        HeadlessOgre ogre;
        std::unique_ptr<OgreLogLines> log;
        std::unique_ptr<Quorvel::LuaScript> script;
    };
}
