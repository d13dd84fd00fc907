#pragma once

#include "SceneLoader/ResourceLocation.h"

#include <OgrePrerequisites.h>
#include <OgreSharedPtr.h>

namespace Quorvel {

class QuorvelScene;

namespace Types {
struct EntityParameters;
struct ExternalItem;
struct ExternalUserData;
struct NodeAnimationParameters;
struct ObjectExtraData;
struct PlaneParameters;
struct RenderTextureParameters;
struct ShadowParameters;
struct SkyBoxParameters;
struct SkyDomeParameters;
struct SkyPlaneParameters;
}  // namespace Types

// How a program takes part in a scene load: it hears of every created object and finished stage and
// may change a record before the loader applies it (the loader uses the record as the callback leaves
// it). Every operation has a default, so a program overrides only what it needs.
class QuorvelSceneCallback {
public:
    virtual ~QuorvelSceneCallback() = default;

    // The document is parsed; its root is about to be read.
    virtual void StartedLoad(QuorvelScene* scene) {}
    // Only when the loader made the scene manager, never for one the caller gave.
    virtual void CreatedSceneManager(QuorvelScene* scene, Ogre::SceneManager* sceneManager) {}
    virtual void LoadedExternalItem(QuorvelScene* scene, const Types::ExternalItem& item) {}
    virtual void LoadedExternalUserData(QuorvelScene* scene, const Types::ExternalUserData& userData) {}
    // The scene root's user data reference and user data.
    virtual void LoadedUserData(QuorvelScene* scene, const Ogre::String& userDataReference,
                                const Ogre::String& userData) {}
    virtual void LoadingResourceLocations(QuorvelScene* scene) {}
    virtual void LoadedResourceLocations(QuorvelScene* scene, const ResourceLocations& resourceLocations) {}
    virtual void CreatingRenderTexture(QuorvelScene* scene, Types::RenderTextureParameters& parameters) {}
    // First step of a load: the file name opened and the scene's group are the ones left here.
    virtual void LoadingSceneFile(QuorvelScene* scene, Ogre::String& fileName, Ogre::String& resourceGroupName) {}
    virtual void CreatingSkyBox(QuorvelScene* scene, Types::SkyBoxParameters& parameters) {}
    virtual void CreatingSkyDome(QuorvelScene* scene, Types::SkyDomeParameters& parameters) {}
    virtual void CreatingSkyPlane(QuorvelScene* scene, Types::SkyPlaneParameters& parameters) {}
    virtual void CreatingEntity(QuorvelScene* scene, Types::EntityParameters& parameters) {}
    virtual void CreatingPlane(QuorvelScene* scene, Types::PlaneParameters& parameters) {}
    virtual void CreatingNodeAnimation(QuorvelScene* scene, Types::NodeAnimationParameters& parameters) {}
    virtual void CreatedLight(QuorvelScene* scene, Ogre::Light* light);
    virtual void CreatedCamera(QuorvelScene* scene, Ogre::Camera* camera);
    // Only for a mesh that no earlier entity had loaded.
    virtual void CreatedMesh(QuorvelScene* scene, Ogre::Mesh* mesh) {}
    virtual void CreatedEntity(QuorvelScene* scene, Ogre::Entity* entity);
    virtual void CreatedParticleSystem(QuorvelScene* scene, Ogre::ParticleSystem* particleSystem);
    virtual void CreatedBillboardSet(QuorvelScene* scene, Ogre::BillboardSet* billboardSet);
    virtual void CreatedPlane(QuorvelScene* scene, const Ogre::Plane& plane, Ogre::Entity* entity);
    // Reached through the defaults of the specific operations above and from model instances.
    virtual void CreatedMovableObject(QuorvelScene* scene, Ogre::MovableObject* object) {}
    virtual void CreatedNodeAnimation(QuorvelScene* scene, Ogre::SceneNode* node, Ogre::Animation* animation) {}
    virtual void CreatedNodeAnimationTrack(QuorvelScene* scene, Ogre::SceneNode* node,
                                           Ogre::NodeAnimationTrack* track, bool enabled, bool looped) {}
    virtual void CreatedNodeAnimationState(QuorvelScene* scene, Ogre::SceneNode* node,
                                           Ogre::AnimationState* animationState) {}
    // A null answer lets the loader use the camera the render texture element names.
    virtual Ogre::Camera* GetRenderTextureCamera(QuorvelScene* scene,
                                                 const Types::RenderTextureParameters& parameters)
    {
        return nullptr;
    }
    virtual void CreatedRenderTexture(QuorvelScene* scene, const Types::RenderTextureParameters& parameters) {}
    // A node exists; its children are not read yet.
    virtual void CreatedNode(QuorvelScene* scene, Ogre::SceneNode* node) {}
    // A node with its objects, children and animations is complete.
    virtual void FinishedCreatingNode(QuorvelScene* scene, Ogre::SceneNode* node) {}
    virtual void CreatedTerrain(QuorvelScene* scene, const Ogre::String& dataFileName) {}
    virtual void HandleObjectExtraData(Ogre::SharedPtr<Types::ObjectExtraData> extraData) {}
    // Overall progress from 0 to 1, after each finished node.
    virtual void UpdatedLoadProgress(QuorvelScene* scene, float progress) {}
    // Once per load that got past parsing; false when a stage raised (the exception then passes on).
    virtual void FinishedLoad(QuorvelScene* scene, bool success) {}
    virtual void CreatingShadows(QuorvelScene* scene, Types::ShadowParameters& parameters) {}
};

}  // namespace Quorvel
