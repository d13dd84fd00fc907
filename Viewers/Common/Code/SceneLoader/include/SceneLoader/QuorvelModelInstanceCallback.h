#pragma once

#include <SceneLoader/ObjectExtraData.h>

#include <OgrePrerequisites.h>

namespace Quorvel {

class QuorvelModel;

// What a model instance reports while it creates its OGRE objects. Every operation does nothing by
// default, except that the specific object reports pass the object on to CreatedMovableObject.
// Never deleted through this interface, so it has no virtual destructor.
class QuorvelModelInstanceCallback {
public:
    virtual void CreatedLight(const QuorvelModel* model, Ogre::Light* light);
    virtual void CreatedCamera(const QuorvelModel* model, Ogre::Camera* camera);
    virtual void CreatedMesh(const QuorvelModel* model, Ogre::Mesh* mesh) {}
    virtual void CreatedEntity(const QuorvelModel* model, Ogre::Entity* entity);
    virtual void CreatedParticleSystem(const QuorvelModel* model, Ogre::ParticleSystem* particleSystem);
    virtual void CreatedBillboardSet(const QuorvelModel* model, Ogre::BillboardSet* billboardSet);
    virtual void CreatedPlane(const QuorvelModel* model, const Ogre::Plane& plane, Ogre::Entity* entity);
    virtual void CreatedMovableObject(const QuorvelModel* model, Ogre::MovableObject* object) {}
    virtual void CreatedNodeAnimationTrack(const QuorvelModel* model, Ogre::SceneNode* node,
                                           Ogre::NodeAnimationTrack* track, bool enabled, bool looped) {}
    virtual void CreatedNodeAnimationState(const QuorvelModel* model, Ogre::SceneNode* node,
                                           Ogre::AnimationState* animationState) {}
    virtual void CreatedNode(const QuorvelModel* model, Ogre::SceneNode* node) {}
    virtual void FinishedCreatingNode(const QuorvelModel* model, Ogre::SceneNode* node) {}
    virtual void HandleObjectExtraData(Types::ObjectExtraDataPtr extraData) {}

protected:
    ~QuorvelModelInstanceCallback() = default;
};

}  // namespace Quorvel
