#include "SceneLoader/QuorvelScene.h"

#include <OgreLight.h>
#include <OgreMovablePlane.h>
#include <OgreShadowCameraSetup.h>
#include <OgreShadowCameraSetupPlaneOptimal.h>

#include <algorithm>

namespace Quorvel {

// The scene owns planes that OGRE points at (the plane of a plane-optimal shadow camera set-up, the
// movable planes on scene nodes). Whichever of scene and scene manager goes first, OGRE must be left
// holding no pointer into freed memory: the scene watches its scene manager, and when it goes first it
// takes its planes back from OGRE before deleting them.

void QuorvelScene::WatchSceneManager(Ogre::SceneManager* manager)
{
    sceneManager = manager;
    if (manager == watchedSceneManager)
        return;
    if (watchedSceneManager)
        watchedSceneManager->removeListener(&sceneManagerWatch);
    watchedSceneManager = manager;
    if (manager)
        manager->addListener(&sceneManagerWatch);
}

void QuorvelScene::SceneManagerWatch::sceneManagerDestroyed(Ogre::SceneManager* source)
{
    // OGRE detaches every object from the nodes it destroys; nothing of the scene's is left to unhook.
    if (source == scene.watchedSceneManager) {
        // The render textures' viewports show its cameras, which go with it.
        scene.ReleaseRenderTextureSceneObjects();
        scene.watchedSceneManager = nullptr;
        scene.sceneManager = nullptr;
        scene.rootNode = nullptr;
    }
}

Ogre::ShadowCameraSetupPtr QuorvelScene::CreatePlaneOptimalShadowCameraSetup(const Ogre::Plane& plane)
{
    if (!shadowOptimalPlane)
        shadowOptimalPlane.reset(new Ogre::MovablePlane("_shadowOptimalPlane"));
    shadowOptimalPlane->normal = plane.normal;
    shadowOptimalPlane->d = plane.d;
    Ogre::ShadowCameraSetupPtr setup = Ogre::PlaneOptimalShadowCameraSetup::create(shadowOptimalPlane.get());
    shadowOptimalPlaneSetups.push_back(setup);
    return setup;
}

Ogre::MovablePlane* QuorvelScene::GetRenderTexturePlane(const Ogre::String& name, bool* created)
{
    std::unique_ptr<Ogre::MovablePlane>& plane = renderTexturePlanes[name];
    if (created)
        *created = !plane;
    if (!plane)
        plane.reset(new Ogre::MovablePlane(name));
    return plane.get();
}

Ogre::MovablePlane* QuorvelScene::FindRenderTexturePlane(const Ogre::String& name) const
{
    const auto found = renderTexturePlanes.find(name);
    return found == renderTexturePlanes.end() ? nullptr : found->second.get();
}

void QuorvelScene::ReleaseOgreReferences()
{
    if (!watchedSceneManager)
        return;
    const auto isOurs = [this](const Ogre::ShadowCameraSetupPtr& setup) {
        return setup && std::any_of(shadowOptimalPlaneSetups.begin(), shadowOptimalPlaneSetups.end(),
                                    [&setup](const std::weak_ptr<Ogre::ShadowCameraSetup>& ours) {
                                        return ours.lock() == setup;
                                    });
    };
    if (isOurs(watchedSceneManager->getShadowCameraSetup()))
        watchedSceneManager->setShadowCameraSetup(Ogre::DefaultShadowCameraSetup::create());
    for (const auto& entry : watchedSceneManager->getMovableObjects(Ogre::LightFactory::FACTORY_TYPE_NAME)) {
        Ogre::Light* light = static_cast<Ogre::Light*>(entry.second);
        if (isOurs(light->getCustomShadowCameraSetup()))
            light->resetCustomShadowCameraSetup();
    }
    watchedSceneManager->removeListener(&sceneManagerWatch);
    watchedSceneManager = nullptr;
}

void QuorvelScene::DeleteOwnedPlanes()
{
    // A movable plane detaches itself from its node when it is deleted.
    shadowOptimalPlane.reset();
    renderTexturePlanes.clear();
}

}  // namespace Quorvel
