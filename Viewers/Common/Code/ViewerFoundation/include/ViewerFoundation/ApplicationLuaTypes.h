#pragma once

#include <OgreString.h>

namespace Quorvel {

class LuaScript;

// Binds the script module (OGRE's maths types, scene nodes, cameras, animation states, the input
// devices and the key names) into a script host, once, before the scene's script is loaded.
class ApplicationLuaTypes {
public:
    static void Register(LuaScript& script, const Ogre::String& moduleName);
};

}  // namespace Quorvel
