// The windowed viewer started with the sample scene on its command line: in this process through the
// application's own start-up, and as the installed program.
#include "TestSupport/FileEnvironment.h"
#include "RunningViewer.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/TemporaryFolder.h"

#include "WinViewer/FileOpenDialog.h"
#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/QuorvelViewerFrame.h"
#include "WinViewer/SceneWindow.h"
#include "WinViewer/ViewerWindowSettings.h"

#include <Ogre.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using namespace QuorvelTest;
using Quorvel::QuorvelViewerFrame;

// The sample folder is also given as a recursive location, which every load must keep.
QUORVEL_FILE_ENVIRONMENT(new RunningViewer({"-nostartupfiledialog", "-rd", SampleFolder(), SampleScene()}));

std::string WithoutTrailingSlash(std::string path)
{
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool IsRecursiveGeneralLocation(const std::string& folder)
{
    for (const auto& location : Ogre::ResourceGroupManager::getSingleton().getResourceLocationList("General")) {
        if (WithoutTrailingSlash(location.archive->getName()) == folder)
            return location.recursive;
    }
    return false;
}

TEST(StartupTest, CommandLineFileIsShownWithoutTheDialog)
{
    EXPECT_EQ(RunningViewer::App().currentFile, wxString::FromUTF8(SampleScene()));
    ASSERT_NE(RunningViewer::SceneManager(), nullptr);
    for (const char* entity : {"Crate", "Ground", "SmallCrate"})
        EXPECT_TRUE(RunningViewer::SceneManager()->hasEntity(entity)) << entity;
    EXPECT_EQ(RunningViewer::Frame().GetSceneWindow()->GetCameraCount(), 1);
    EXPECT_TRUE(RunningViewer::Frame().GetSceneWindow()->IsScriptLoaded());
    EXPECT_TRUE(RunningViewer::PumpFrames(1));
}

TEST(StartupTest, ReloadKeepsTheRecursiveCommandLineLocation)
{
    const std::string folder = WithoutTrailingSlash(SampleFolder());
    EXPECT_TRUE(IsRecursiveGeneralLocation(folder));
    RunningViewer::SendCommand(QuorvelViewerFrame::ID_RELOAD);
    ASSERT_NE(RunningViewer::SceneManager(), nullptr);
    EXPECT_TRUE(IsRecursiveGeneralLocation(folder));
}

TEST(StartupTest, WithTheStartupDialogTheFileLoadsOnlyOnOk)
{
    RecordedMessages messages;
    RunningViewer::CloseFrame();
    RunningViewer::App().settings.showStartupFileDialog = true;
    {
        wxString offered;
        FileOpenDialogAnswer cancel([&](Quorvel::FileOpenDialog& dialog) {
            offered = dialog.GetFileNameControl()->GetValue();
            return FileOpenDialogAnswer::Cancel(dialog);
        });
        RunningViewer::App().OnInit();
        EXPECT_EQ(cancel.TimesShown(), 1);
        EXPECT_EQ(offered, wxString::FromUTF8(SampleScene()));
        EXPECT_EQ(RunningViewer::SceneManager(), nullptr);
    }
    RunningViewer::CloseFrame();
    {
        FileOpenDialogAnswer accept(FileOpenDialogAnswer::Accept);
        RunningViewer::App().OnInit();
        EXPECT_EQ(accept.TimesShown(), 1);
        ASSERT_NE(RunningViewer::SceneManager(), nullptr);
        EXPECT_TRUE(RunningViewer::SceneManager()->hasEntity("SmallCrate"));
    }
    EXPECT_TRUE(messages.Shown().empty());
}

const double LoadTimeoutSeconds = 60;

// The program itself, started as a user starts it; its log shows what it loaded.
TEST(ProgramTest, OpensTheSampleSceneGivenOnItsCommandLine)
{
    const std::string program = std::string(QUORVEL_BINARY_DIR) + "/bin/QuorvelWinViewer";
    const std::string log = program + ".log";
    std::remove(log.c_str());
    ChildProcess viewer({program, "-nostartupfiledialog", "-keeplogfile", SampleScene()}, {});

    const bool loaded = WaitForFileText(viewer, log, {"Crate.mesh", "Ground.mesh"}, LoadTimeoutSeconds);
    // It renders instead of failing after the load: the sample's texture is loaded for the first frame
    // that shows the crates, and the program is still running then.
    const bool rendered = WaitForFileText(viewer, log, {"Texture 'Checker.png': Loading"}, LoadTimeoutSeconds);
    EXPECT_TRUE(viewer.Running()) << "the program ended early; its log:\n" << ReadFile(log);
    EXPECT_TRUE(loaded) << ReadFile(log);
    EXPECT_TRUE(rendered) << ReadFile(log);
    std::remove(log.c_str());
}

}  // namespace
