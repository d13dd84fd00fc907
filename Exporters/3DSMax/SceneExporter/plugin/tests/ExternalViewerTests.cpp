/*
 * Checks the command line built for the external viewer and the launch of a detached program. The
 * fixture gives the host a root folder with a blank in its name and registers the settings
 * classes, because building the arguments reads or creates the scene settings. The argument list
 * is compared word for word and then given to the viewer's own parser, which ties the writing side
 * to the reading side. The launch test starts a real program and watches the file system for its
 * effect.
 */
#include "plugin/ExternalViewer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "ViewerFoundation/ApplicationSettings.h"
#include "ViewerFoundation/CommandLineArgs.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace {

using Quorvel::QuorvelGlobalSettings;

class ExternalViewerTest : public ::testing::Test {
protected:
    ExternalViewerTest() {
        for (ClassDesc2* desc : Quorvel::GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
        // The expected program path is this root followed directly by the program name, so the
        // root has to end with a slash.
        MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, folder.Path() + "host with blank/");
    }
    ~ExternalViewerTest() override {
        // The viewer choice, the root folder and the class directory outlive a test. They are put
        // back here because the tests expect the windowed viewer unless they choose another one.
        QuorvelGlobalSettings::GetInstance().externalViewer = QuorvelGlobalSettings::WindowedViewer;
        MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, "");
        scene.Host().ClearScene();
        GetClassDirectory().Clear();
    }
    QuorvelTest::TemporaryFolder folder;
    MaxSdk::SceneFixture scene;
};

TEST_F(ExternalViewerTest, WithoutAFileTheProgramTheLogAndTheUpAxisOnly) {
    std::vector<std::string> arguments = Quorvel::BuildExternalViewerArguments(wxString());
    EXPECT_EQ((std::vector<std::string>{folder.Path() + "host with blank/QuorvelWinViewer", "-KeepLogFile"}), arguments);
    // The scene settings were created on the way, and an upper-case Z also turns the scene.
    Quorvel::QuorvelSceneSettingsAccessor settings(false);
    ASSERT_TRUE(settings.HoldsObject());
    settings.SetUpAxis("Z");
    QuorvelGlobalSettings::GetInstance().externalViewer = QuorvelGlobalSettings::PlainViewer;
    arguments = Quorvel::BuildExternalViewerArguments(wxString());
    EXPECT_EQ((std::vector<std::string>{folder.Path() + "host with blank/QuorvelViewer", "-KeepLogFile", "-zUp"}), arguments);
}

TEST_F(ExternalViewerTest, EachExistingLocationOnceAsOneWordAndTheViewerReadsThemBack) {
    folder.Write("out/maps \"x\"/.keep", "");
    folder.Write("out/meshes/.keep", "");
    folder.Write("res/pack.zip", "");
    Quorvel::QuorvelSceneSettingsAccessor settings(true);
    settings.SetUpAxis("z");
    settings.SetExportPath("out");
    settings.SetBitmapPath("maps \"x\"");
    // With the slash this is the same folder as the bitmap path, so the expected list holds a
    // single "-d" for both.
    settings.SetMaterialPath("maps \"x\"/");
    settings.SetMeshPath("meshes");
    settings.SetModelPath("missing");
    settings.SetBaseResourceDirectoryType(2);
    settings.SetBaseResourceDirectory(wxString::FromUTF8(folder.Path() + "res"));
    settings.AddResourceLocations("pack.zip", "ZIP", false);
    settings.AddResourceLocations("gone", "FileSystem", false);
    const std::string file = folder.Path() + "scene; rm -rf x.scene";
    std::vector<std::string> arguments = Quorvel::BuildExternalViewerArguments(wxString::FromUTF8(file));
    const std::string out = folder.Path() + "out/";
    std::vector<std::string> expected = {folder.Path() + "host with blank/QuorvelWinViewer", "-KeepLogFile", "-zUp",
                                         "-d", out + "maps \"x\"", "-d", out + "meshes"};
    // Only the leading words are compared. The std::min keeps the range inside a list shorter than
    // the seven expected words, so such a list fails the comparison instead of being read past its
    // end.
    EXPECT_EQ(expected, std::vector<std::string>(arguments.begin(), arguments.begin() + std::min(arguments.size(), expected.size())));
    ASSERT_GE(arguments.size(), 2u);
    EXPECT_EQ("-NoStartupFileDialog", arguments[arguments.size() - 2]);
    EXPECT_EQ(file, arguments.back());

    // The viewer's own parser.
    Quorvel::ApplicationSettings viewer;
    // The parser takes the words after the program path, hence begin() + 1.
    viewer.Parse(Quorvel::CommandLineArgs(std::vector<std::string>(arguments.begin() + 1, arguments.end())));
    EXPECT_TRUE(viewer.keepLogFile);
    EXPECT_EQ(Quorvel::UP_AXIS_Z, viewer.upAxis);
    EXPECT_FALSE(viewer.showStartupFileDialog);
    EXPECT_EQ(file, viewer.fileName);
    ASSERT_GE(viewer.resourceLocations.size(), 2u);
    // The viewer gives a folder its trailing separator.
    EXPECT_EQ(out + "maps \"x\"/", viewer.resourceLocations[0].location);
    EXPECT_EQ("FileSystem", viewer.resourceLocations[0].type);
}

TEST(DetachedProgram, StartsWithoutAShellAndLeavesNoChildBehind) {
    QuorvelTest::TemporaryFolder folder;
    // One argument, not split or read by a shell.
    const std::string made = folder.Path() + "made; echo 'shell' > x";
    // A shell would end the word at the semicolon, so a file with the whole name would never
    // appear.
    ASSERT_TRUE(Quorvel::StartDetachedProgram({"/usr/bin/touch", made}));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The program runs on its own and may make the file after the call has returned, so the test
    // polls every 10 ms and gives up after 30 seconds.
    while (access(made.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(0, access(made.c_str(), F_OK));
    // Asks about any child without blocking: -1 with ECHILD means there is none, neither running
    // nor waiting to be reaped, while 0 would mean one still runs.
    EXPECT_EQ(-1, waitpid(-1, nullptr, WNOHANG));
    EXPECT_EQ(ECHILD, errno);
    EXPECT_FALSE(Quorvel::StartDetachedProgram({}));
}

}  // namespace
