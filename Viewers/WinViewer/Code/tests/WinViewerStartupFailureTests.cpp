// The windowed viewer started with a plug-ins file whose plug-in is missing: the engine cannot start.
#include "RunningViewer.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/ViewerErrors.h"

#include <gtest/gtest.h>
#include <wx/init.h>

#include <cstdlib>

namespace {

using namespace QuorvelTest;

// The test starts an application of its own, so no running viewer may share the process with it.
QUORVEL_FILE_ENVIRONMENT(new NoEnvironment);

TEST(StartupFailureTest, AnEngineThatCannotStartIsShownAndTheProgramEndsWithOne)
{
    ViewerFolderLock lock;
    TemporaryFolder folder;
    folder.Write("MissingPlugin.cfg", "PluginFolder=/nonexistent\nPlugin=Plugin_DoesNotExist\n");
    ::setenv("GDK_BACKEND", "x11", 1);
    RecordedMessages messages;

    std::string program = "QuorvelWinViewer", option = "-p", plugins = folder.File("MissingPlugin.cfg");
    char* arguments[] = {program.data(), option.data(), plugins.data(), nullptr};
    int count = 3;
    wxApp::SetInstance(new Quorvel::QuorvelViewerApp);
    ASSERT_TRUE(wxEntryStart(count, arguments));
    ASSERT_TRUE(wxTheApp->CallOnInit());
    EXPECT_EQ(Quorvel::GetViewerApp().frame, nullptr);
    EXPECT_EQ(wxTheApp->OnRun(), 1);
    wxTheApp->OnExit();
    wxEntryCleanup();

    const std::vector<std::string> errors = messages.TextsWithCaption(Quorvel::ErrorCaption);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Plugin_DoesNotExist"), std::string::npos) << errors[0];
}

}  // namespace
