/*
 * Checks that node animations added on the settings page survive the way through a scene file into
 * the loader. The export helper returns the rows as the page showed them, and these are the
 * expected values for everything that follows. The loader then reads the file into a new scene
 * manager, and each row is compared with the parameters given to the callback, the OGRE animation
 * and its animation state.
 */
#include <Ogre.h>
#include <gtest/gtest.h>

#include "MaxHost/ControlFaces.h"
#include "NodeAnimationsScene.h"
#include "SceneLoader/NodeAnimationParameters.h"
#include "SceneLoader/QuorvelScene.h"
#include "SceneLoader/QuorvelSceneCallback.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WxTestApplication.h"

#include <map>

namespace {

using Quorvel::QuorvelScene;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// Keeps the node animations the loader read, by name.
class NodeAnimationsCallback : public Quorvel::QuorvelSceneCallback {
public:
    void CreatingNodeAnimation(QuorvelScene*, Quorvel::Types::NodeAnimationParameters& parameters) override
    {
        // The parameters are copied, so they can be compared after Load has returned. A repeated
        // name would overwrite its entry and show up as a wrong count.
        read[parameters.name] = parameters;
    }
    std::map<std::string, Quorvel::Types::NodeAnimationParameters> read;
};

TEST(NodeAnimationsLoaderPeer, TheLoaderReadsTheNodeAnimationsAddedOnThePageWithTheirLengthsAndLooping)
{
    QuorvelTest::TemporaryFolder folder;
    const std::string path = folder.File("animated.scene");
    // The export writes its meshes through OGRE.
    QuorvelTest::HeadlessOgre ogre;
    ControlFaces::Install();
    const std::vector<QuorvelObjectSettingsTest::ShownNodeAnimation> rows =
        QuorvelObjectSettingsTest::ExportNodeAnimationsAddedOnThePage(path);
    // Uninstalling comes before the first ASSERT, which could otherwise leave the test with the
    // faces still installed.
    ControlFaces::Uninstall();
    ASSERT_EQ(2u, rows.size());
    // The two rows must differ in length and looping; otherwise a loader that gave both animations
    // the same values would pass.
    EXPECT_NE(rows[0].length, rows[1].length);
    EXPECT_NE(rows[0].looped, rows[1].looped);

    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    // The exported meshes lie beside the scene; their materials would come from the material stage.
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(folder.Path(), "FileSystem", "General");
    Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("General");
    NodeAnimationsCallback callback;
    QuorvelScene loaded;
    loaded.Load(path, static_cast<Ogre::RenderWindow*>(nullptr), QuorvelScene::LOAD_NO_SHADOWS, sceneManager, nullptr,
                &callback, "General");

    // Equal counts together with the lookup by name below mean that no animation was lost and none
    // was added.
    ASSERT_EQ(rows.size(), callback.read.size());
    for (const auto& row : rows) {
        ASSERT_TRUE(callback.read.count(row.name)) << row.name;
        const Quorvel::Types::NodeAnimationParameters& animation = callback.read.at(row.name);
        // The tolerance is half a unit in the last digit of a length with two decimals.
        EXPECT_NEAR(row.length, animation.length, 0.005f) << row.name;
        EXPECT_EQ(row.looped, animation.loop) << row.name;
        // OGRE's getAnimation throws for an unknown name, so its presence is asserted first.
        ASSERT_TRUE(sceneManager->hasAnimation(row.name)) << row.name;
        EXPECT_NEAR(row.length, sceneManager->getAnimation(row.name)->getLength(), 0.005f) << row.name;
        Ogre::AnimationState* state = loaded.GetAnimationState(row.name);
        ASSERT_NE(nullptr, state) << row.name;
        EXPECT_EQ(row.looped, state->getLoop()) << row.name;
    }
}

}  // namespace
