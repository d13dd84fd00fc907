/*
 * Declares a recorder for tests that check what a scene load builds and not just which steps it
 * takes. It adds two maps to the line list of RecordingCallback; they fill up as the load reports
 * objects and are meant to be looked into by name. Load, node and progress events stay with the
 * base class.
 */
#pragma once

#include "RecordingCallback.h"

#include <OgrePlane.h>

#include <map>
#include <string>

namespace QuorvelTest {

// The shared recorder, also writing down every operation whose name begins with Creating or Created
// ("CreatedEntity Hero", "CreatingSkyBox Test/Sky"), and keeping each reported object under its name
// so a test can compare it with what OGRE holds. The object operations still reach
// CreatedMovableObject through the callback's defaults.
class CreationRecordingCallback : public RecordingCallback {
public:
    // The pointers are borrowed: the scene manager owns the objects, so an entry dangles once its
    // object is destroyed. Use find or at to look up a name, since operator[] adds a null entry
    // for one that is absent.
    std::map<std::string, Ogre::MovableObject*> created;
    // Keyed by the name of the plane's entity, so the same key finds the entity in created.
    std::map<std::string, Ogre::Plane> createdPlanes;

    void CreatingSkyBox(Quorvel::QuorvelScene* scene, Quorvel::Types::SkyBoxParameters& parameters) override;
    void CreatingSkyDome(Quorvel::QuorvelScene* scene, Quorvel::Types::SkyDomeParameters& parameters) override;
    void CreatingSkyPlane(Quorvel::QuorvelScene* scene, Quorvel::Types::SkyPlaneParameters& parameters) override;
    void CreatingShadows(Quorvel::QuorvelScene* scene, Quorvel::Types::ShadowParameters& parameters) override;
    void CreatingEntity(Quorvel::QuorvelScene* scene, Quorvel::Types::EntityParameters& parameters) override;
    void CreatingPlane(Quorvel::QuorvelScene* scene, Quorvel::Types::PlaneParameters& parameters) override;
    void CreatingNodeAnimation(Quorvel::QuorvelScene* scene,
                               Quorvel::Types::NodeAnimationParameters& parameters) override;
    // An override that takes a movable object has to pass the call on to QuorvelSceneCallback;
    // otherwise the CreatedMovableObject line for that object goes missing.
    void CreatedLight(Quorvel::QuorvelScene* scene, Ogre::Light* light) override;
    void CreatedCamera(Quorvel::QuorvelScene* scene, Ogre::Camera* camera) override;
    void CreatedMesh(Quorvel::QuorvelScene* scene, Ogre::Mesh* mesh) override;
    void CreatedEntity(Quorvel::QuorvelScene* scene, Ogre::Entity* entity) override;
    void CreatedParticleSystem(Quorvel::QuorvelScene* scene, Ogre::ParticleSystem* particleSystem) override;
    void CreatedBillboardSet(Quorvel::QuorvelScene* scene, Ogre::BillboardSet* billboardSet) override;
    void CreatedPlane(Quorvel::QuorvelScene* scene, const Ogre::Plane& plane, Ogre::Entity* entity) override;
    void CreatedNodeAnimation(Quorvel::QuorvelScene* scene, Ogre::SceneNode* node, Ogre::Animation* animation) override;
    void CreatedNodeAnimationTrack(Quorvel::QuorvelScene* scene, Ogre::SceneNode* node,
                                   Ogre::NodeAnimationTrack* track, bool enabled, bool looped) override;
    void CreatedNodeAnimationState(Quorvel::QuorvelScene* scene, Ogre::SceneNode* node,
                                   Ogre::AnimationState* state) override;
    void CreatedTerrain(Quorvel::QuorvelScene* scene, const Ogre::String& dataFileName) override;

private:
    // Shared first step of the overrides that report a movable object. It reads the object's name,
    // so null is not allowed.
    void RecordObject(const std::string& operation, Ogre::MovableObject* object);
};

}  // namespace QuorvelTest
