#include <Ogre.h>
#include <OgreStaticGeometry.h>
#include <gtest/gtest.h>

#include "HelperSceneExport.h"
#include "MeshFilePeers.h"
#include "SceneLoader/QuorvelScene.h"

namespace {

using Quorvel::QuorvelScene;
using HelperLoaderPeer = QuorvelTest::MeshFilePeerTest;

TEST_F(HelperLoaderPeer, TheHelpersParametersReachTheWrittenSceneAndOurLoader)
{
    const QuorvelExportTest::RenderedCubeMapCall cubeMap =
        QuorvelExportTest::ExportHelperScene(folder.File("helpers.scene"));
    // The cube map helper writes no scene item: its parameters go to the renderer.
    EXPECT_EQ(1, cubeMap.calls);
    EXPECT_EQ(128, cubeMap.faceSize);
    EXPECT_FALSE(cubeMap.separateFiles);
    EXPECT_EQ("sky.png", cubeMap.path.substr(cubeMap.path.rfind('/') + 1)) << cubeMap.path;

    IndexFolder();
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    QuorvelScene loaded;
    loaded.Load(folder.File("helpers.scene"), static_cast<Ogre::RenderWindow*>(nullptr),
                QuorvelScene::LOAD_NO_ENVIRONMENT, sceneManager, nullptr, nullptr, QuorvelTest::Peers);

    // The custom dummy is a node that carries its child.
    Ogre::SceneNode* dummy = loaded.GetSceneNode("Dummy");
    ASSERT_TRUE(dummy);
    Ogre::SceneNode* held = loaded.GetSceneNode("Held");
    ASSERT_TRUE(held);
    EXPECT_EQ(dummy, held->getParentSceneNode());
    EXPECT_TRUE(sceneManager->hasEntity("Held"));

    // The static group: its size, origin and shadow switch; its meshes are baked, not nodes.
    ASSERT_TRUE(sceneManager->hasStaticGeometry("Group"));
    Ogre::StaticGeometry* group = sceneManager->getStaticGeometry("Group");
    EXPECT_FALSE(group->getCastShadows());
    EXPECT_FALSE(loaded.GetSceneNode("Rock"));
    const Ogre::Vector3 size = group->getRegionDimensions();
    const float unit = size.x / 10;
    EXPECT_GT(unit, 0);
    EXPECT_TRUE(size.positionEquals(Ogre::Vector3(10, 30, 20) * unit, 1e-3f)) << size;
    EXPECT_TRUE(group->getOrigin().positionEquals(Ogre::Vector3(50, 0, 0) * unit, 1e-3f)) << group->getOrigin();

    // The instanced group loads as a group of its own that casts shadows by default.
    ASSERT_TRUE(sceneManager->hasStaticGeometry("Crowd"));
    EXPECT_TRUE(sceneManager->getStaticGeometry("Crowd")->getCastShadows());
    EXPECT_FALSE(loaded.GetSceneNode("Member"));
}

}  // namespace
