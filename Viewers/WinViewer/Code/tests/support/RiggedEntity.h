#pragma once

// An entity with a skeleton built in code: the crate mesh given a skeleton of one bone "Root" and the
// animations named, so pages and the tree can be tested on skeletal animation states.

#include <string>
#include <vector>

namespace Ogre {
class Entity;
class SceneManager;
}  // namespace Ogre

namespace QuorvelTest {

// The crate mesh must be loaded already (a scene or mesh that uses it is open).
Ogre::Entity* CreateRiggedEntity(Ogre::SceneManager& manager, const std::string& name,
                                 const std::vector<std::string>& animations);

}  // namespace QuorvelTest
