#pragma once

#include <string>

namespace Quorvel {

// The folder of OGRE's own shadow programs. OGRE 1.12 draws stencil and texture shadows with
// programs it loads from its media folder, so a viewer without them fails at the first frame of a
// scene that casts shadows.
std::string GetEngineShadowMediaFolder();

// Adds OGRE's shadow programs to its internal resource group of the current root, before the groups
// are initialised. Nothing is added when OGRE's media are not installed; shadows then fail as OGRE says.
void AddEngineMediaLocations();

}  // namespace Quorvel
