#pragma once

#include <map>
#include <string>

#include "settings/ObjectAccessor.h"

namespace Ogre {
class BillboardSet;
class Bone;
class Camera;
class Entity;
class Light;
class ParticleSystem;
class SceneNode;
}  // namespace Ogre

namespace Quorvel {

// What one view made of one content object: the OGRE objects the content pushes its state into each
// frame. Every pointer is optional; the view owns them, the content only writes to them.
struct SceneViewObject {
    ObjectAccessor node{nullptr};
    Ogre::SceneNode* sceneNode = nullptr;
    // A node that only takes orientations: the sky's.
    Ogre::SceneNode* skyNode = nullptr;
    Ogre::Camera* camera = nullptr;
    Ogre::Light* light = nullptr;
    Ogre::Entity* entity = nullptr;
    Ogre::ParticleSystem* particleSystem = nullptr;
    // The entity's bones by the host bone nodes that pose them.
    std::map<ObjectAccessor, Ogre::Bone*> bones;
    // The content object's OGRE name, which every OGRE object above carries.
    std::string name;
    Ogre::BillboardSet* billboardSet = nullptr;
    // 0 not a sky, else its kind (SceneViewSkyKind); a sky without skyNode waits for its turn.
    int skyKind = 0;
};

}  // namespace Quorvel
