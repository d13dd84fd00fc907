// The scene with every kind of object and environment element, loaded on a headless OGRE.
#include "CreationRecordingCallback.h"
#include "WholeScene.h"

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <Ogre.h>
#include <gtest/gtest.h>

#include <memory>

using Quorvel::QuorvelScene;

namespace {

TEST(WholeScene, LoadsHeadlessAndEveryCreationCallReportsWhatWasMade)
{
    QuorvelTest::HeadlessOgre ogre;
    // The particle plug-in, and the billboard renderer that a root without a render system
    // registers only on request.
    ogre.Root().loadPlugin(QUORVEL_OGRE_PLUGIN_DIR "/Plugin_ParticleFX");
    Ogre::ParticleSystemManager::getSingleton()._initialise();
    // Particle systems run on controllers, whose manager only an initialised root makes; it must
    // outlive the scene manager.
    auto controllers = std::make_unique<Ogre::ControllerManager>();
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    QuorvelTest::TemporaryFolder folder;
    QuorvelTest::WriteWholeSceneFiles(folder, sceneManager);
    ogre.AddResourceFolder(folder.Path());
    QuorvelTest::CreateWholeSceneMeshes(sceneManager);

    QuorvelTest::CreationRecordingCallback callback;
    {
        QuorvelScene scene;
        scene.Load(QuorvelTest::WHOLE_SCENE, static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_FROM_TEXT,
                   sceneManager, nullptr, &callback, "General");
        QuorvelTest::ExpectWholeScene(sceneManager, scene, callback);
    }
    ogre.Root().destroySceneManager(sceneManager);
}

}  // namespace
