#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <Ogre.h>
#include <OgreCodec.h>
#include <gtest/gtest.h>

// The fixture every loader test builds on must give a working scene manager without a render system.
TEST(HeadlessOgre, CreatesSceneObjectsWithoutARenderSystem) {
    QuorvelTest::HeadlessOgre ogre;
    Ogre::SceneManager* scene = ogre.CreateSceneManager();
    Ogre::MeshManager::getSingleton().createPlane("plane", "General", Ogre::Plane(Ogre::Vector3::UNIT_Y, 0), 2, 2, 1, 1, true, 1, 1, 1,
                                                Ogre::Vector3::UNIT_Z);
    Ogre::Entity* entity = scene->createEntity("entity", "plane");
    scene->getRootSceneNode()->createChildSceneNode("node")->attachObject(entity);
    Ogre::Light* light = scene->createLight("light");
    scene->getSceneNode("node")->attachObject(light);
    EXPECT_EQ(entity->getParentSceneNode()->getName(), "node");
    EXPECT_TRUE(scene->hasLight("light"));
}

// A root that is never initialised never stops a plug-in; one left running keeps its codec registered
// after its library is gone.
TEST(HeadlessOgre, StopsThePluginsItStartedWhenItGoes) {
    {
        QuorvelTest::HeadlessOgre ogre;
        ogre.StartPlugin(std::string(QUORVEL_OGRE_PLUGIN_DIR) + "/Plugin_DotScene.so");
        EXPECT_TRUE(Ogre::Codec::isCodecRegistered("scene"));
    }
    EXPECT_FALSE(Ogre::Codec::isCodecRegistered("scene"));
}

TEST(TemporaryFolder, WritesReadsAndRemovesItself) {
    std::string path;
    {
        QuorvelTest::TemporaryFolder folder;
        path = folder.Path();
        folder.Write("a/b.txt", "text");
        EXPECT_EQ(folder.Read("a/b.txt"), "text");
    }
    EXPECT_EQ(QuorvelTest::ReadFile(path + "a/b.txt"), "");
}
