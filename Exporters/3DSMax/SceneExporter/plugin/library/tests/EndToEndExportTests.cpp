#include <gtest/gtest.h>

#include <Ogre.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/XWindows.h"

// The sample rig, with its export settings merged in, exported by the host program (without a display,
// then read by our own loader; and on one, where the run's progress window holds the program until
// the window is closed).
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
    // The host program, started to export the sample to the file (its program folder is the temporary
    // folder), with the variable that says whether it has a display: "DISPLAY" alone removes it.
    std::unique_ptr<QuorvelTest::ChildProcess> StartExport(const std::string& file, const std::string& display,
                                                           const std::vector<std::string>& more = {}) {
        QuorvelTest::ChildProcess::Options options;
        options.environment = {display};
        options.outputFile = folder.File("output.txt");
        options.errorFile = Errors();
        std::vector<std::string> arguments = {kHost, kPlugin, "--dir", "20=" + folder.Path(), "--scene",
                                              Sample("SampleRig.hostscene"), "--merge",
                                              Sample("SampleRigExportSettings.hostscene"), "--export", file};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return std::make_unique<QuorvelTest::ChildProcess>(arguments, options);
    }
    // Exported without a display.
    Outcome Export(const std::string& file) {
        const int exitCode = StartExport(file, "DISPLAY")->WaitForExit(240);
        return {exitCode, QuorvelTest::ReadFile(Errors())};
    }
    std::string Errors() { return folder.File("errors.txt"); }
    QuorvelTest::TemporaryFolder folder;
};

TEST_F(EndToEndExportTest, TheSampleExportsWithAProgressLineAndLoadsInOurLoader) {
    const std::string out = folder.File("out/");
    const Outcome outcome = Export(out + "SampleRig.scene");
    ASSERT_EQ(0, outcome.exitCode) << outcome.errors;
    EXPECT_NE(std::string::npos, outcome.errors.find("Quorvel Scene Exporter: ")) << outcome.errors;
    EXPECT_NE(std::string::npos, outcome.errors.find("100%")) << outcome.errors;
    // The renderer's log keeps the export's own lines, not the serializer's per written file.
    const std::string log = QuorvelTest::ReadFile(folder.File("QuorvelSceneExporter.log"));
    EXPECT_NE(std::string::npos, log.find("Exporting mesh 1 of ")) << log;
    EXPECT_EQ(std::string::npos, log.find("MeshSerializer")) << log;
    EXPECT_EQ(std::string::npos, log.find("SkeletonSerializer")) << log;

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

TEST_F(EndToEndExportTest, OnADisplayTheProgressWindowStaysUntilItIsClosed) {
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
    ASSERT_TRUE(display) << "the test needs an X display";
    // The program's windows come and go while the test looks for the progress window.
    const QuorvelTest::IgnoredXErrors vanishedWindows(display.get());
    const std::string scene = folder.File("out/SampleRig.scene");
    const std::unique_ptr<QuorvelTest::ChildProcess> started = StartExport(scene, "GDK_BACKEND=x11", {"--wait"});
    QuorvelTest::ChildProcess& host = *started;
    Window progress = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!progress && host.Running() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        progress = QuorvelTest::FindWindowTitled(display.get(), DefaultRootWindow(display.get()),
                                                 "Quorvel Scene Exporter", true, host.Id());
    }
    ASSERT_NE(0u, progress) << QuorvelTest::ReadFile(Errors());
    // Once the host's progress line is full the run has finished, and the window keeps the program
    // waiting: a program left to itself would be gone well within the half second.
    ASSERT_TRUE(QuorvelTest::WaitForFileText(host, Errors(), {"100%"}, 120)) << QuorvelTest::ReadFile(Errors());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(host.Running()) << QuorvelTest::ReadFile(Errors());
    EXPECT_FALSE(QuorvelTest::ReadFile(scene).empty());
    // A finished run takes the close box as Close; ask again until the program has ended, as a request
    // can come before the program waits on its windows.
    const auto closeEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (host.Running() && std::chrono::steady_clock::now() < closeEnd) {
        QuorvelTest::SendCloseRequest(display.get(), progress);
        for (int i = 0; i < 10 && host.Running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(0, host.WaitForExit(1)) << QuorvelTest::ReadFile(Errors());
}

}  // namespace
