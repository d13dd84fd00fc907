/*
 * Writes a line into the inherited calls list for each creation step of a scene load. For lights,
 * cameras, entities, particle systems, billboard sets and planes it also stores the pointer and
 * then runs the base callback, whose default leads to CreatedMovableObject. Such an object
 * therefore leaves two lines, its own operation first and the general one after it. The remaining
 * operations only add their line.
 */
#include "CreationRecordingCallback.h"

#include "SceneLoader/EnvironmentParameters.h"
#include "SceneLoader/NodeAnimationParameters.h"
#include "SceneLoader/ObjectParameters.h"

#include <OgreAnimation.h>
#include <OgreAnimationState.h>
#include <OgreAnimationTrack.h>
#include <OgreBillboardSet.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMesh.h>
#include <OgreParticleSystem.h>
#include <OgreSceneNode.h>

namespace QuorvelTest {

// The object must not be null, as its name is both the end of the line and the map key. A second
// object of the same name replaces the first in created, while calls keeps both lines.
void CreationRecordingCallback::RecordObject(const std::string& operation, Ogre::MovableObject* object)
{
    calls.push_back(operation + " " + object->getName());
    created[object->getName()] = object;
}

// The Creating operations receive the parameters by non-const reference, so a callback could alter
// them before use. This one only reads them, and the line shows the value at the time of the call.
void CreationRecordingCallback::CreatingSkyBox(Quorvel::QuorvelScene*, Quorvel::Types::SkyBoxParameters& parameters)
{
    calls.push_back("CreatingSkyBox " + parameters.materialName);
}

void CreationRecordingCallback::CreatingSkyDome(Quorvel::QuorvelScene*, Quorvel::Types::SkyDomeParameters& parameters)
{
    calls.push_back("CreatingSkyDome " + parameters.materialName);
}

void CreationRecordingCallback::CreatingSkyPlane(Quorvel::QuorvelScene*,
                                                 Quorvel::Types::SkyPlaneParameters& parameters)
{
    calls.push_back("CreatingSkyPlane " + parameters.materialName);
}

// There is no name to add, so the line is the bare operation. CallsNamed still finds it, because
// it accepts a line that ends right after the word.
void CreationRecordingCallback::CreatingShadows(Quorvel::QuorvelScene*, Quorvel::Types::ShadowParameters&)
{
    calls.push_back("CreatingShadows");
}

void CreationRecordingCallback::CreatingEntity(Quorvel::QuorvelScene*, Quorvel::Types::EntityParameters& parameters)
{
    calls.push_back("CreatingEntity " + parameters.name);
}

void CreationRecordingCallback::CreatingPlane(Quorvel::QuorvelScene*, Quorvel::Types::PlaneParameters& parameters)
{
    calls.push_back("CreatingPlane " + parameters.name);
}

void CreationRecordingCallback::CreatingNodeAnimation(Quorvel::QuorvelScene*,
                                                      Quorvel::Types::NodeAnimationParameters& parameters)
{
    calls.push_back("CreatingNodeAnimation " + parameters.name);
}

// The line is written before the base call so that it precedes the CreatedMovableObject line that
// call produces. The call has to be qualified with the base class; a plain CreatedLight would call
// this override again without end.
void CreationRecordingCallback::CreatedLight(Quorvel::QuorvelScene* scene, Ogre::Light* light)
{
    RecordObject("CreatedLight", light);
    QuorvelSceneCallback::CreatedLight(scene, light);
}

void CreationRecordingCallback::CreatedCamera(Quorvel::QuorvelScene* scene, Ogre::Camera* camera)
{
    RecordObject("CreatedCamera", camera);
    QuorvelSceneCallback::CreatedCamera(scene, camera);
}

// A mesh is a resource and not a MovableObject, so it cannot go into created and gets no
// CreatedMovableObject line.
void CreationRecordingCallback::CreatedMesh(Quorvel::QuorvelScene*, Ogre::Mesh* mesh)
{
    calls.push_back("CreatedMesh " + mesh->getName());
}

void CreationRecordingCallback::CreatedEntity(Quorvel::QuorvelScene* scene, Ogre::Entity* entity)
{
    RecordObject("CreatedEntity", entity);
    QuorvelSceneCallback::CreatedEntity(scene, entity);
}

void CreationRecordingCallback::CreatedParticleSystem(Quorvel::QuorvelScene* scene,
                                                      Ogre::ParticleSystem* particleSystem)
{
    RecordObject("CreatedParticleSystem", particleSystem);
    QuorvelSceneCallback::CreatedParticleSystem(scene, particleSystem);
}

void CreationRecordingCallback::CreatedBillboardSet(Quorvel::QuorvelScene* scene, Ogre::BillboardSet* billboardSet)
{
    RecordObject("CreatedBillboardSet", billboardSet);
    QuorvelSceneCallback::CreatedBillboardSet(scene, billboardSet);
}

// The entity that shows the plane supplies the key for both maps, since Ogre::Plane has no name.
// The plane is copied, so it can be read after the caller's reference is gone.
void CreationRecordingCallback::CreatedPlane(Quorvel::QuorvelScene* scene, const Ogre::Plane& plane,
                                             Ogre::Entity* entity)
{
    RecordObject("CreatedPlane", entity);
    createdPlanes[entity->getName()] = plane;
    QuorvelSceneCallback::CreatedPlane(scene, plane, entity);
}

// The node comes first and the animation second, as in "CreatedNodeAnimation Door Swing".
void CreationRecordingCallback::CreatedNodeAnimation(Quorvel::QuorvelScene*, Ogre::SceneNode* node,
                                                     Ogre::Animation* animation)
{
    calls.push_back("CreatedNodeAnimation " + node->getName() + " " + animation->getName());
}

void CreationRecordingCallback::CreatedNodeAnimationTrack(Quorvel::QuorvelScene*, Ogre::SceneNode* node,
                                                          Ogre::NodeAnimationTrack* track, bool enabled, bool looped)
{
    // A track has no name of its own, so its parent animation supplies one, giving for example
    // "CreatedNodeAnimationTrack Door Swing enabled once". The brackets around both choices are
    // needed because + binds tighter than ?:.
    calls.push_back("CreatedNodeAnimationTrack " + node->getName() + " " + track->getParent()->getName() +
                    (enabled ? " enabled" : " disabled") + (looped ? " looped" : " once"));
}

// The state is identified by the animation it belongs to, so its line ends in the same name as
// that animation's own line.
void CreationRecordingCallback::CreatedNodeAnimationState(Quorvel::QuorvelScene*, Ogre::SceneNode* node,
                                                          Ogre::AnimationState* state)
{
    calls.push_back("CreatedNodeAnimationState " + node->getName() + " " + state->getAnimationName());
}

void CreationRecordingCallback::CreatedTerrain(Quorvel::QuorvelScene*, const Ogre::String& dataFileName)
{
    calls.push_back("CreatedTerrain " + dataFileName);
}

}  // namespace QuorvelTest
