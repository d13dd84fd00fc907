#pragma once

#include <OgreRay.h>
#include <OgreSceneQuery.h>
#include <OgreVector.h>

namespace Ogre {
class MovableObject;
class SceneManager;
class SceneNode;
}  // namespace Ogre

namespace Quorvel {

// What a click in the view hits. OGRE's ray query tests the world bounding boxes of entities and
// effects (billboard sets, particle systems) only: lights, cameras, static and world geometry are
// never hit. Of the hits, nearest first, the first is taken whose scene node's box does not hold the
// viewer, so a click made from inside a room or a sky dome reaches the objects around the viewer.
class ScenePicker {
public:
    // The query mask and type mask of every pick.
    static constexpr Ogre::uint32 QueryMask = 0xFFFFFFFF;
    static const Ogre::uint32 TypeMask;

    // Runs one ray query on the manager; null when nothing is hit.
    static Ogre::MovableObject* Pick(Ogre::SceneManager& manager, const Ogre::Ray& ray,
                                     const Ogre::Vector3& viewerPosition);
    // The choice among query results sorted nearest first.
    static Ogre::MovableObject* ChooseHit(const Ogre::RaySceneQueryResult& results,
                                          const Ogre::Vector3& viewerPosition);
    // The scene node that carries the object; for an object on a bone, the node of the entity that owns
    // the bone. Null for an object attached nowhere.
    static Ogre::SceneNode* GetMovableObjectSceneNode(const Ogre::MovableObject* object);
};

}  // namespace Quorvel
