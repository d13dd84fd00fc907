/*
 * Registers the scene, geometry, value, vector and input types with luabind under one module name,
 * then sets the input system entry under the same name. LuaScript::Initialize must have created
 * the Lua state beforehand.
 */
#include "ViewerFoundation/ApplicationLuaTypes.h"

#include "ScriptTypeScopes.h"
#include "ViewerFoundation/LuaScript.h"

#include <luabind/luabind.hpp>

namespace Quorvel {

void ApplicationLuaTypes::Register(LuaScript& script, const Ogre::String& moduleName) {
    lua_State* state = script.GetLuaState();
    luabind::module(state, moduleName.c_str())[
        ScriptSceneTypes(),
        ScriptGeometryTypes(),
        ScriptValueTypes(),
        ScriptVectorTypes(),
        ScriptInputTypes()
    ];
    SetInputSystemEntry(state, moduleName.c_str());
}

}  // namespace Quorvel
