/*
 * Finds the object under a ray shot into the scene. Pick runs a sorted ray query over entities and
 * particle systems, and ChooseHit walks the hits from near to far and takes the first that
 * qualifies by the box of its scene node.
 */
#include "WinViewer/ScenePicker.h"

#include <OgreEntity.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreTagPoint.h>

#include <memory>

namespace Quorvel {

const Ogre::uint32 ScenePicker::TypeMask = Ogre::SceneManager::ENTITY_TYPE_MASK | Ogre::SceneManager::FX_TYPE_MASK;

Ogre::MovableObject* ScenePicker::Pick(Ogre::SceneManager& manager, const Ogre::Ray& ray,
                                       const Ogre::Vector3& viewerPosition)
{
    auto destroy = [&manager](Ogre::RaySceneQuery* query) { manager.destroyQuery(query); };
    std::unique_ptr<Ogre::RaySceneQuery, decltype(destroy)> query(manager.createRayQuery(ray, QueryMask), destroy);
    // ChooseHit relies on this order to find the nearest object; the 0 means no limit on the
    // number of hits.
    query->setSortByDistance(true, 0);
    query->setQueryTypeMask(TypeMask);
    const Ogre::RaySceneQueryResult results = query->execute();
    return ChooseHit(results, viewerPosition);
}

Ogre::MovableObject* ScenePicker::ChooseHit(const Ogre::RaySceneQueryResult& results,
                                            const Ogre::Vector3& viewerPosition)
{
    for (const Ogre::RaySceneQueryResultEntry& entry : results) {
        Ogre::MovableObject* object = entry.movable;
        if (object == nullptr || object->getParentNode() == nullptr)
            continue;
        // An object on a bone is judged by the box of the node that carries its entity.
        const Ogre::SceneNode* node = GetMovableObjectSceneNode(object);
        if (node == nullptr)
            continue;
        const Ogre::AxisAlignedBox& box = node->_getWorldAABB();
        if (box.isNull())
            return object;
        if (box.isInfinite())
            continue;
        // A box around the viewer is passed over: standing inside a room's mesh, you pick the
        // chair in front of you and not the room.
        if (!box.intersects(viewerPosition))
            return object;
    }
    return nullptr;
}

// Climbs from a bone's tag point to the entity that owns the bone, and repeats, so a gem on a
// sword in a hand ends at the node of the figure. An object attached to nothing gives null.
Ogre::SceneNode* ScenePicker::GetMovableObjectSceneNode(const Ogre::MovableObject* object)
{
    for (;;) {
        if (object == nullptr)
            return nullptr;
        Ogre::Node* parent = object->getParentNode();
        if (auto* sceneNode = dynamic_cast<Ogre::SceneNode*>(parent))
            return sceneNode;
        auto* tagPoint = dynamic_cast<Ogre::TagPoint*>(parent);
        if (tagPoint == nullptr)
            return nullptr;
        object = tagPoint->getParentEntity();
    }
}

}  // namespace Quorvel
