/*
 * Writes a scene file with the exporter and reads it back with the loader, so both sides have to
 * agree on the format. The scene comes from ExportSceneItems, and the expected values are those
 * set there. The file is written before Ogre starts, and the material is created before loading.
 */
#include <Ogre.h>
#include <OgreBillboardSet.h>
#include <gtest/gtest.h>

#include <cmath>

#include "SceneItemsExport.h"
#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using Quorvel::QuorvelScene;

TEST(SceneItemLoaderPeer, NodesCamerasLightsPlanesBillboardsAndExternalsLoadWithTheirValues)
{
    QuorvelTest::TemporaryFolder folder;
    const std::string path = folder.File("items.scene");
    QuorvelExportTest::ExportSceneItems(path);

    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    // The material script would come from the material stage.
    Ogre::MaterialManager::getSingleton().create("NoMaterial", "General");
    // Declared after ogre, so the loaded scene is destroyed while Ogre still exists.
    QuorvelScene loaded;
    loaded.Load(path, static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_NO_ENVIRONMENT, sceneManager,
                nullptr, nullptr, "General");
    Ogre::SceneNode* eye = loaded.GetSceneNode("Eye");
    ASSERT_TRUE(eye);
    EXPECT_TRUE(eye->getPosition().positionEquals(Ogre::Vector3(1, 2, 3), 1e-4f)) << eye->getPosition();
    Ogre::Camera* camera = sceneManager->getCamera("Eye");
    // The exporter was given a horizontal angle of 90 degrees, and the loader has to see the
    // vertical one, 1.2872.
    EXPECT_NEAR(2 * std::atan(1 / 1.333f), camera->getFOVy().valueRadians(), 1e-4f);
    EXPECT_NEAR(2, camera->getNearClipDistance(), 1e-4f);
    EXPECT_EQ(loaded.GetSceneNode("Target"), eye->getAutoTrackTarget());
    Ogre::Light* spot = sceneManager->getLight("Spot");
    EXPECT_EQ(Ogre::Light::LT_SPOTLIGHT, spot->getType());
    EXPECT_EQ(Ogre::ColourValue(1, 0.5f, 0.25f), spot->getDiffuseColour());
    // Asserted first, because getEntity throws for an unknown name.
    ASSERT_TRUE(sceneManager->hasEntity("Water"));
    EXPECT_NEAR(20, sceneManager->getEntity("Water")->getMesh()->getBounds().getSize().x, 1);
    EXPECT_EQ(2u, sceneManager->getBillboardSet("Set")->getNumBillboards());
    ASSERT_EQ(1u, loaded.GetExternalItems().size());
    EXPECT_EQ("trigger", loaded.GetExternalItems()[0].type);
    EXPECT_EQ(Quorvel::Types::BOUNDING_VOLUME_BOX, loaded.GetExternalItems()[0].boundingVolume.type);
}

}  // namespace
