/*
 * Passes type-specific creation notices on to CreatedMovableObject, so that one handler there
 * hears of lights, cameras, entities, particle systems, billboard sets and planes alike. The model
 * pointer goes along unchanged, and nothing is stored between calls.
 */
#include <SceneLoader/QuorvelModelInstanceCallback.h>

#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreParticleSystem.h>

namespace Quorvel {

void QuorvelModelInstanceCallback::CreatedLight(const QuorvelModel* model, Ogre::Light* light)
{
    CreatedMovableObject(model, light);
}

void QuorvelModelInstanceCallback::CreatedCamera(const QuorvelModel* model, Ogre::Camera* camera)
{
    CreatedMovableObject(model, camera);
}

void QuorvelModelInstanceCallback::CreatedEntity(const QuorvelModel* model, Ogre::Entity* entity)
{
    CreatedMovableObject(model, entity);
}

void QuorvelModelInstanceCallback::CreatedParticleSystem(const QuorvelModel* model,
                                                         Ogre::ParticleSystem* particleSystem)
{
    CreatedMovableObject(model, particleSystem);
}

void QuorvelModelInstanceCallback::CreatedBillboardSet(const QuorvelModel* model, Ogre::BillboardSet* billboardSet)
{
    CreatedMovableObject(model, billboardSet);
}

// A plane is shown through an entity, so the general notice gets that entity; the plane equation
// itself is dropped on this path.
void QuorvelModelInstanceCallback::CreatedPlane(const QuorvelModel* model, const Ogre::Plane& plane,
                                                Ogre::Entity* entity)
{
    CreatedMovableObject(model, entity);
}

}  // namespace Quorvel
