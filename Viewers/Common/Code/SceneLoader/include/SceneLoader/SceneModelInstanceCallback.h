#pragma once

#include <SceneLoader/QuorvelModelInstanceCallback.h>

namespace Quorvel {

class QuorvelScene;
class QuorvelSceneCallback;

// Passes what a model instance in a scene creates on to the scene callback, with the scene in place
// of the model, and keeps the instance's extra data in the scene. Lives for one instancing.
class SceneModelInstanceCallback : public QuorvelModelInstanceCallback {
public:
    SceneModelInstanceCallback(QuorvelScene* scene, QuorvelSceneCallback* callback)
        : scene(scene), callback(callback)
    {
    }

    // The specific reports go to the scene callback only: its own defaults already pass the object
    // on to CreatedMovableObject, so each object is reported there once.
    void CreatedLight(const QuorvelModel* model, Ogre::Light* light) override;
    void CreatedCamera(const QuorvelModel* model, Ogre::Camera* camera) override;
    void CreatedMesh(const QuorvelModel* model, Ogre::Mesh* mesh) override;
    void CreatedEntity(const QuorvelModel* model, Ogre::Entity* entity) override;
    void CreatedParticleSystem(const QuorvelModel* model, Ogre::ParticleSystem* particleSystem) override;
    void CreatedBillboardSet(const QuorvelModel* model, Ogre::BillboardSet* billboardSet) override;
    void CreatedPlane(const QuorvelModel* model, const Ogre::Plane& plane, Ogre::Entity* entity) override;
    void CreatedMovableObject(const QuorvelModel* model, Ogre::MovableObject* object) override;
    void CreatedNodeAnimationTrack(const QuorvelModel* model, Ogre::SceneNode* node, Ogre::NodeAnimationTrack* track,
                                   bool enabled, bool looped) override;
    void CreatedNodeAnimationState(const QuorvelModel* model, Ogre::SceneNode* node,
                                   Ogre::AnimationState* animationState) override;
    void CreatedNode(const QuorvelModel* model, Ogre::SceneNode* node) override;
    void FinishedCreatingNode(const QuorvelModel* model, Ogre::SceneNode* node) override;
    void HandleObjectExtraData(Types::ObjectExtraDataPtr extraData) override;

private:
    QuorvelScene* scene;
    QuorvelSceneCallback* callback;
};

}  // namespace Quorvel
