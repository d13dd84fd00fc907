/*
 * Passes the creation events of a model on to the scene's callback, with the scene in place of the
 * model as first argument, so a listener sees objects from a model as objects of the scene. The
 * callback may be null, and the event is then not forwarded. The scene pointer is used without a
 * check by CreatedNode and HandleObjectExtraData, even when there is no callback, so it must be
 * set before a model reports to this object.
 */
#include <SceneLoader/SceneModelInstanceCallback.h>

#include <SceneLoader/QuorvelScene.h>
#include <SceneLoader/QuorvelSceneCallback.h>

#include <OgreSceneNode.h>

namespace Quorvel {

void SceneModelInstanceCallback::CreatedLight(const QuorvelModel*, Ogre::Light* light)
{
    if (callback != nullptr)
        callback->CreatedLight(scene, light);
}

void SceneModelInstanceCallback::CreatedCamera(const QuorvelModel*, Ogre::Camera* camera)
{
    if (callback != nullptr)
        callback->CreatedCamera(scene, camera);
}

void SceneModelInstanceCallback::CreatedMesh(const QuorvelModel*, Ogre::Mesh* mesh)
{
    if (callback != nullptr)
        callback->CreatedMesh(scene, mesh);
}

void SceneModelInstanceCallback::CreatedEntity(const QuorvelModel*, Ogre::Entity* entity)
{
    if (callback != nullptr)
        callback->CreatedEntity(scene, entity);
}

void SceneModelInstanceCallback::CreatedParticleSystem(const QuorvelModel*, Ogre::ParticleSystem* particleSystem)
{
    if (callback != nullptr)
        callback->CreatedParticleSystem(scene, particleSystem);
}

void SceneModelInstanceCallback::CreatedBillboardSet(const QuorvelModel*, Ogre::BillboardSet* billboardSet)
{
    if (callback != nullptr)
        callback->CreatedBillboardSet(scene, billboardSet);
}

// The plane is handed on by reference together with its entity; neither is changed or kept here.
void SceneModelInstanceCallback::CreatedPlane(const QuorvelModel*, const Ogre::Plane& plane, Ogre::Entity* entity)
{
    if (callback != nullptr)
        callback->CreatedPlane(scene, plane, entity);
}

void SceneModelInstanceCallback::CreatedMovableObject(const QuorvelModel*, Ogre::MovableObject* object)
{
    if (callback != nullptr)
        callback->CreatedMovableObject(scene, object);
}

void SceneModelInstanceCallback::CreatedNodeAnimationTrack(const QuorvelModel*, Ogre::SceneNode* node,
                                                           Ogre::NodeAnimationTrack* track, bool enabled, bool looped)
{
    if (callback != nullptr)
        callback->CreatedNodeAnimationTrack(scene, node, track, enabled, looped);
}

void SceneModelInstanceCallback::CreatedNodeAnimationState(const QuorvelModel*, Ogre::SceneNode* node,
                                                           Ogre::AnimationState* animationState)
{
    if (callback != nullptr)
        callback->CreatedNodeAnimationState(scene, node, animationState);
}

void SceneModelInstanceCallback::CreatedNode(const QuorvelModel*, Ogre::SceneNode* node)
{
    // Done for each node, with or without a callback. False turns the fixed yaw axis off, so the
    // node yaws about its own Y axis. It comes before the callback, so a listener can still set
    // another yaw axis for the node.
    node->setFixedYawAxis(false, scene->GetUpVector());
    if (callback != nullptr)
        callback->CreatedNode(scene, node);
}

void SceneModelInstanceCallback::FinishedCreatingNode(const QuorvelModel*, Ogre::SceneNode* node)
{
    if (callback != nullptr)
        callback->FinishedCreatingNode(scene, node);
}

void SceneModelInstanceCallback::HandleObjectExtraData(Types::ObjectExtraDataPtr extraData)
{
    // Extra data goes to the scene itself, not to the callback, so it also arrives when no
    // callback is set.
    scene->HandleObjectExtraData(extraData);
}

}  // namespace Quorvel
