#include "SceneLoader/QuorvelSceneCallback.h"

#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreParticleSystem.h>

namespace Quorvel {

// Each kind of object also reaches the one catch-all operation, so a program that only wants "an
// object was made" overrides CreatedMovableObject alone.

void QuorvelSceneCallback::CreatedLight(QuorvelScene* scene, Ogre::Light* light)
{
    CreatedMovableObject(scene, light);
}

void QuorvelSceneCallback::CreatedCamera(QuorvelScene* scene, Ogre::Camera* camera)
{
    CreatedMovableObject(scene, camera);
}

void QuorvelSceneCallback::CreatedEntity(QuorvelScene* scene, Ogre::Entity* entity)
{
    CreatedMovableObject(scene, entity);
}

void QuorvelSceneCallback::CreatedParticleSystem(QuorvelScene* scene, Ogre::ParticleSystem* particleSystem)
{
    CreatedMovableObject(scene, particleSystem);
}

void QuorvelSceneCallback::CreatedBillboardSet(QuorvelScene* scene, Ogre::BillboardSet* billboardSet)
{
    CreatedMovableObject(scene, billboardSet);
}

void QuorvelSceneCallback::CreatedPlane(QuorvelScene* scene, const Ogre::Plane& plane, Ogre::Entity* entity)
{
    CreatedMovableObject(scene, entity);
}

}  // namespace Quorvel
