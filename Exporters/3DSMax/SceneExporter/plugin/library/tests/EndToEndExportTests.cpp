#include <gtest/gtest.h>

#include <Ogre.h>

#include <string>
#include <vector>

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

// The sample rig, with its export settings merged in, exported by the host program without a display,
// then read by our own loader.
namespace {

const std::string kHost = QUORVEL_BINARY_DIR "/bin/QuorvelMaxHost";
const std::string kPlugin = QUORVEL_BINARY_DIR "/bin/libQuorvelSceneExporter.so";

std::string Sample(const std::string& file) {
    const std::string data = QUORVEL_TEST_DATA_DIR;
    return data.substr(0, data.rfind("/Exporters/")) + "/samples/" + file;
}

struct Outcome {
    int exitCode;
    std::string errors;
};

class EndToEndExportTest : public ::testing::Test {
protected:
    // The host program exports the sample to the file; its program folder is the temporary folder.
    Outcome Export(const std::string& file) {
        QuorvelTest::ChildProcess::Options options;
        options.environment = {"DISPLAY"};
        options.outputFile = folder.File("output.txt");
        options.errorFile = folder.File("errors.txt");
        QuorvelTest::ChildProcess host({kHost, kPlugin, "--dir", "20=" + folder.Path(), "--scene",
                                        Sample("SampleRig.hostscene"), "--merge",
                                        Sample("SampleRigExportSettings.hostscene"), "--export", file},
                                       options);
        const int exitCode = host.WaitForExit(240);
        return {exitCode, QuorvelTest::ReadFile(options.errorFile)};
    }
    QuorvelTest::TemporaryFolder folder;
};

TEST_F(EndToEndExportTest, TheSampleExportsWithAProgressLineAndLoadsInOurLoader) {
    const std::string out = folder.File("out/");
    const Outcome outcome = Export(out + "SampleRig.scene");
    ASSERT_EQ(0, outcome.exitCode) << outcome.errors;
    EXPECT_NE(std::string::npos, outcome.errors.find("Quorvel Scene Exporter: ")) << outcome.errors;
    EXPECT_NE(std::string::npos, outcome.errors.find("100%")) << outcome.errors;

    QuorvelTest::HeadlessOgre ogre;
    Ogre::ResourceGroupManager::getSingleton().addResourceLocation(out, "FileSystem", "General", true);
    Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("General");
    Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
    Quorvel::QuorvelScene scene;
    scene.Load(out + "SampleRig.scene", static_cast<Ogre::RenderWindow*>(nullptr), 0, sceneManager, nullptr, nullptr,
               "General");
    for (const char* node : {"Ground", "Strip", "Camera01"}) {
        SCOPED_TRACE(node);
        EXPECT_TRUE(sceneManager->hasSceneNode(node));
    }
    EXPECT_TRUE(sceneManager->hasEntity("Strip"));
    EXPECT_GT(sceneManager->getEntity("Strip")->getMesh()->getNumSubMeshes(), 0u);

    // The strip's Standard material reaches the script with its bitmap, which is copied beside it.
    const Ogre::MaterialPtr skin = Ogre::MaterialManager::getSingleton().getByName("Skin", "General");
    ASSERT_TRUE(skin) << QuorvelTest::ReadFile(out + "SampleRig.material");
    ASSERT_GT(skin->getTechnique(0)->getPass(0)->getNumTextureUnitStates(), 0u);
    EXPECT_EQ("Checker.png", skin->getTechnique(0)->getPass(0)->getTextureUnitState(0)->getTextureName());
    EXPECT_FALSE(QuorvelTest::ReadFile(out + "Checker.png").empty());
}

TEST_F(EndToEndExportTest, AFailedExportExitsNamingTheReason) {
    folder.Write("taken", "a file where the export wants a folder");
    const std::string file = folder.File("taken") + "/out/SampleRig.scene";
    const Outcome outcome = Export(file);
    EXPECT_EQ(1, outcome.exitCode);
    EXPECT_NE(std::string::npos, outcome.errors.find("QuorvelMaxHost: the export to '" + file + "' failed: ")) << outcome.errors;
    EXPECT_NE(std::string::npos, outcome.errors.find("cannot be made")) << outcome.errors;
}

}  // namespace
