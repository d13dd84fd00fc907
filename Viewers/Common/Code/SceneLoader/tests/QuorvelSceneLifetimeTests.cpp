/*
 * Loads small scenes into a headless OGRE, lets OGRE point at planes the scene owns, then tears
 * the two down in different orders and checks what each still holds. The fixture puts one shadow
 * setup on both the scene manager and a light, and attaches a render texture plane to a node. The
 * last test builds its own state, because it has to end the OGRE root while the scene is alive.
 */
#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>
#include <OgreMovablePlane.h>
#include <gtest/gtest.h>

#include <memory>

using Quorvel::QuorvelScene;

namespace {

// The scene owns planes that OGRE points at. Whichever of scene and scene manager is destroyed first,
// OGRE must hold no pointer into freed memory (these tests also run clean under valgrind).
class SceneLifetimeTest : public testing::Test {
protected:
    // Members are destroyed in reverse order, so ogre goes last and the scene's destructor still
    // finds it. The light and node pointers belong to the scene manager and dangle once that is
    // destroyed.
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    std::unique_ptr<QuorvelScene> scene = std::make_unique<QuorvelScene>();
    Ogre::Light* light = nullptr;
    Ogre::SceneNode* waterNode = nullptr;
    Ogre::ShadowCameraSetupPtr setup;

    void SetUp() override
    {
        scene->Load("<scene><nodes><node name='Water'/></nodes></scene>", static_cast<Ogre::RenderWindow*>(nullptr),
                    QuorvelScene::LOAD_FROM_TEXT, sceneManager, nullptr, nullptr, "General");
        setup = scene->CreatePlaneOptimalShadowCameraSetup(Ogre::Plane(Ogre::Vector3::UNIT_Y, 0));
        sceneManager->setShadowCameraSetup(setup);
        light = sceneManager->createLight("Sun");
        // The light shares the manager's setup, which gives the scene two places to clear when it
        // goes.
        light->setCustomShadowCameraSetup(setup);
        waterNode = sceneManager->getSceneNode("Water");
        waterNode->attachObject(scene->GetRenderTexturePlane("Water_movable"));
    }
};

TEST_F(SceneLifetimeTest, ASceneDestroyedFirstTakesItsPlanesBackFromOgre)
{
    scene.reset();
    EXPECT_EQ(0u, waterNode->numAttachedObjects());
    // The fixture still holds setup, so its address can't have been reused and the inequality
    // means the manager let go of it.
    EXPECT_NE(setup, sceneManager->getShadowCameraSetup());
    EXPECT_FALSE(light->getCustomShadowCameraSetup());
    ogre.Root().destroySceneManager(sceneManager);
}

TEST_F(SceneLifetimeTest, ASceneManagerDestroyedFirstIsNeverTouchedAgain)
{
    ogre.Root().destroySceneManager(sceneManager);
    EXPECT_EQ(nullptr, scene->GetSceneManager());
    EXPECT_EQ(nullptr, scene->GetRootNode());
    EXPECT_EQ(nullptr, scene->GetSceneNode("Water"));
    scene.reset();
}

TEST_F(SceneLifetimeTest, TheShadowOptimalPlaneIsMadeOnceAndTakesTheLatestPlane)
{
    Ogre::ShadowCameraSetupPtr second = scene->CreatePlaneOptimalShadowCameraSetup(Ogre::Plane(Ogre::Vector3::UNIT_Z, 2));
    // A second call hands out a new setup object, so the scene must take back the latest one too.
    EXPECT_NE(setup, second);
    sceneManager->setShadowCameraSetup(second);
    scene.reset();
    EXPECT_NE(second, sceneManager->getShadowCameraSetup());
}

TEST_F(SceneLifetimeTest, RenderTexturePlanesAreKeptByName)
{
    bool created = true;
    Ogre::MovablePlane* again = scene->GetRenderTexturePlane("Water_movable", &created);
    EXPECT_FALSE(created);
    EXPECT_EQ(again, scene->FindRenderTexturePlane("Water_movable"));
    EXPECT_EQ(nullptr, scene->FindRenderTexturePlane("Mirror_movable"));
}

}  // namespace

namespace {

TEST(SceneLifetime, ARootShutDownBeforeTheSceneLeavesNothingToTouch)
{
    auto ogre = std::make_unique<QuorvelTest::HeadlessOgre>();
    QuorvelScene scene;
    scene.Load("<scene id='Own'><nodes><node name='A'/></nodes></scene>", static_cast<Ogre::RenderWindow*>(nullptr),
               QuorvelScene::LOAD_FROM_TEXT, nullptr, nullptr, nullptr, "General");
    scene.GetSceneManager()->setShadowCameraSetup(
        scene.CreatePlaneOptimalShadowCameraSetup(Ogre::Plane(Ogre::Vector3::UNIT_Y, 0)));
    // Reset by hand, because scene is declared later and would otherwise be destroyed first.
    ogre.reset();
    EXPECT_EQ(nullptr, scene.GetSceneManager());
}

}  // namespace
