/*
 * Exercises the export's save dialog without showing one. A prompt handler records each request
 * together with the state of the host's main window and answers with a cancel; the test then
 * compares the request with the file exported last. The handler, the main window handle and the
 * last exported file are shared state, so they are put back afterwards.
 */
#include "export/Exporter.h"
#include "export/ExporterHandler.h"

#include <gtest/gtest.h>

#include <wx/filedlg.h>

#include <vector>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/WindowHandle.h"
#include "UserPrompts/UserPrompts.h"

namespace {

using namespace Quorvel;

// Answers every save dialog with a cancel and keeps what it was asked, with the host main window's
// state at that moment.
class CancelledSaveDialog {
public:
    CancelledSaveDialog()
    {
        FilePrompt::SetHandler([this](const FilePrompt::Request& request) {
            requests.push_back(request);
            // Has to be read while the prompt is open, because the window is enabled again by the
            // time the export call returns.
            mainWindowEnabled.push_back(IsWindowEnabled(GetCOREInterface()->GetMAXHWnd()) != FALSE);
            return FilePrompt::Answer{wxID_CANCEL, wxString()};
        });
    }
    // The handler captures this object, so it must be removed before the object goes away.
    ~CancelledSaveDialog() { FilePrompt::SetHandler({}); }
    std::vector<FilePrompt::Request> requests;
    std::vector<bool> mainWindowEnabled;
};

TEST(ExportSaveDialogTest, OffersTheLastFileUnderTheHostMainWindow)
{
    MaxSdk::SceneFixture scene;
    ExporterHandlerFactory::RegisterFactories();
    int mainWindowFace = 0;
    HWND mainWindow = MaxSdk::HandleOfFace(&mainWindowFace);
    scene.Host().SetMAXHWnd(mainWindow);
    // The filter follows the extension: ".mesh" selects 1 and ".scene" 0, and an unknown extension
    // or an empty path also gives 0. The directory keeps its trailing slash.
    const struct {
        const char* lastFile;
        const char* directory;
        const char* fileName;
        int filterIndex;
    } cases[] = {
        {"/data/rigs/walk.mesh", "/data/rigs/", "walk.mesh", 1},
        {"/data/rigs/walk.scene", "/data/rigs/", "walk.scene", 0},
        {"/data/notes.txt", "/data/", "notes.txt", 0},
        {"", "", "", 0},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so requests[0] belongs to this case. The window calls are
        // shared between cases and need clearing by hand.
        CancelledSaveDialog dialog;
        MaxSdk::UserInterface().windowCalls.clear();
        Exporter::lastExportedFile = c.lastFile;
        EXPECT_FALSE(Exporter::ExportWithFileDialog(false)) << c.lastFile;
        EXPECT_EQ(c.lastFile, Exporter::lastExportedFile) << "a cancelled dialog changes nothing";
        ASSERT_EQ(1u, dialog.requests.size()) << c.lastFile;
        const FilePrompt::Request& request = dialog.requests[0];
        EXPECT_EQ(MaxSdk::WindowOf(mainWindow), request.parent);
        EXPECT_NE(nullptr, request.parent);
        EXPECT_FALSE(request.chooseDirectory);
        EXPECT_EQ("Choose File", request.message);
        EXPECT_EQ(c.directory, request.directory);
        EXPECT_EQ(c.fileName, request.fileName);
        EXPECT_EQ(ExporterHandlerFactory::GetFileDialogWildcard(), request.wildcard);
        EXPECT_EQ(wxFD_SAVE, request.style) << "no overwrite prompt";
        EXPECT_EQ(c.filterIndex, request.filterIndex) << c.lastFile;
        EXPECT_FALSE(dialog.mainWindowEnabled[0]);
        // Afterwards the main window is active and enabled again.
        const auto& calls = MaxSdk::UserInterface().windowCalls;
        // The order matters as well as the number: the main window is disabled for the prompt,
        // then activated, and only then enabled.
        ASSERT_EQ(3u, calls.size());
        EXPECT_EQ(MaxSdk::WindowCall::Disable, calls[0].kind);
        EXPECT_EQ(MaxSdk::WindowCall::Activate, calls[1].kind);
        EXPECT_EQ(MaxSdk::WindowCall::Enable, calls[2].kind);
        EXPECT_TRUE(IsWindowEnabled(mainWindow));
    }
    // The host lets go of the handle before it is forgotten, and both happen while the local
    // variable it was made from still exists.
    scene.Host().SetMAXHWnd(nullptr);
    MaxSdk::ForgetFace(&mainWindowFace);
    Exporter::lastExportedFile.clear();
}

}  // namespace
