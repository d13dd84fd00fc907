/*
 * Checks how dialogs keep their placement, how a modal run ends, and how the host's window is
 * disabled and given back around a dialog. Placements are stored and found by window name. The
 * modal tests let a ModalDialogAnswer act on the shown dialog and compare the count of modal
 * dialogs before and after. The host tests put a real frame in the place of the host's main window
 * and clear the active window first, so that a later activation can be told apart from the
 * starting state.
 */
#include "dialogs/ModalDialogFix.h"
#include "dialogs/QuorvelDialog.h"
#include "dialogs/WindowPlacement.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "settings/ApplicationWindow.h"

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// A dialog closed the way the settings dialogs are; made only when asked.
class ClosingDialog : public QuorvelDialog {
public:
    explicit ClosingDialog(const wxString& name, bool create = true)
    {
        // Set apart from creation, so a dialog whose window is not made still has a name for the
        // problem line.
        SetName(name);
        if (create)
            CreateDialog(nullptr, wxID_ANY, "closing", wxDefaultPosition, wxSize(300, 200),
                         wxCAPTION | wxRESIZE_BORDER, name);
        Bind(wxEVT_CLOSE_WINDOW, &ClosingDialog::OnCloseAsCancel, this);
    }
};

class ProblemLines : public LogListener {
public:
    // Registers itself for its own lifetime; the destructor must take it off the list, or the log
    // would keep a pointer to a destroyed listener.
    ProblemLines() : LogListener(LOG_PROBLEM) { AddLogListener(this); }
    ~ProblemLines() override { RemoveLogListener(this); }
    // Keeps level and text in one string, such as "0 The dialog ...", so one comparison checks
    // both.
    void Log(int level, const wxString& text) override { lines.push_back(std::to_string(level) + " " + text.utf8_string()); }
    std::vector<std::string> lines;
};

// The host's main window, a real frame as on this platform, made the host's for one test.
class HostWindowStandIns : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = new wxFrame(nullptr, wxID_ANY, "host");
        host->Show();
        GetCOREInterface()->SetMAXHWnd(MaxSdk::HandleOf(host));
        // With no window active at the start, finding the host active later proves that the code
        // under test activated it.
        SetActiveWindow(nullptr);
    }
    void TearDown() override
    {
        // The host's handle is cleared before the frame goes, so the interface does not keep the
        // handle of a destroyed window.
        GetCOREInterface()->SetMAXHWnd(nullptr);
        host->Destroy();
        // Destroy only schedules the deletion of a top-level window; dispatching carries it out
        // before the next test.
        WxTestApplication::DispatchPending();
    }
    wxFrame* host = nullptr;
};

TEST(WindowPlacements, AMaximizedEntryOnlyMaximizesAnOtherOneMovesAndSizes)
{
    // The two entries differ only in the last value, the maximized flag, so any difference in the
    // restored size comes from it.
    StoreWindowPlacement("placedMaximized", {40, 50, 333, 222, true});
    StoreWindowPlacement("placedNormal", {40, 50, 333, 222, false});
    wxDialog maximized(nullptr, wxID_ANY, "maximized", wxDefaultPosition, wxSize(300, 200), wxRESIZE_BORDER,
                       "placedMaximized");
    ASSERT_TRUE(RestoreWindowPlacement(&maximized));
    // The dialog keeps its 300 by 200 although the entry holds 333 by 222.
    EXPECT_EQ(wxSize(300, 200), maximized.GetSize()) << "the stored rectangle is not applied";
    wxDialog normal(nullptr, wxID_ANY, "normal", wxDefaultPosition, wxSize(300, 200), wxRESIZE_BORDER, "placedNormal");
    ASSERT_TRUE(RestoreWindowPlacement(&normal));
    EXPECT_EQ(wxSize(333, 222), normal.GetSize());
    wxDialog unknown(nullptr, wxID_ANY, "unknown", wxDefaultPosition, wxSize(300, 200), wxRESIZE_BORDER, "placedNowhere");
    EXPECT_FALSE(RestoreWindowPlacement(&unknown));
    EXPECT_EQ(nullptr, FindWindowPlacement("placedNowhere"));
    EXPECT_EQ(nullptr, FindWindowPlacement("PlacedNormal")) << "names compare with case";
}

TEST(QuorvelDialogRuns, ACloseRequestKeepsThePlacementAndEndsAsACancel)
{
    ClosingDialog dialog("closedByRequest");
    // Differs from the 300 by 200 given at creation, so the stored placement must come from the
    // window as it was when closed.
    dialog.SetSize(wxSize(321, 234));
    ModalDialogAnswer answer([](wxDialog* shown) { shown->Close(); });
    // Taken before the run; the same count afterwards shows that the run left no modal dialog
    // registered.
    const size_t modal = ModalDialogFix::ModalDialogCount();
    EXPECT_EQ(wxID_CANCEL, RunModal(dialog));
    EXPECT_EQ(modal, ModalDialogFix::ModalDialogCount());
    const WindowPlacement* placement = FindWindowPlacement("closedByRequest");
    ASSERT_NE(nullptr, placement);
    EXPECT_EQ(321, placement->width);
    EXPECT_EQ(234, placement->height);
    EXPECT_FALSE(placement->maximized);
}

TEST(QuorvelDialogRuns, ADialogWhoseWindowWasNotMadeIsNotRunAndAProblemLineNamesIt)
{
    ProblemLines problems;
    ClosingDialog dialog("neverCreated", false);
    ModalDialogAnswer answer([](wxDialog* shown) { shown->Close(); });
    const size_t modal = ModalDialogFix::ModalDialogCount();
    // The run gives the same result as a cancel, so a caller needs no separate case; the answer's
    // count of 0 shows that no dialog came up.
    EXPECT_EQ(wxID_CANCEL, RunModal(dialog));
    EXPECT_EQ(0, answer.TimesShown());
    EXPECT_EQ(modal, ModalDialogFix::ModalDialogCount());
    ASSERT_EQ(1u, problems.lines.size());
    EXPECT_EQ("0 The dialog neverCreated could not be created and is not shown.", problems.lines[0]);
}

TEST_F(HostWindowStandIns, ADisablingApplicationWindowGivesTheHostBackEnabledAndActive)
{
    {
        wxApplicationWindow parent(true);
        EXPECT_EQ(host, parent.GetWindow());
        EXPECT_FALSE(host->IsEnabled());
    }
    // The end of the block destroyed the application window, and that is what enables and
    // activates the host again.
    EXPECT_TRUE(host->IsEnabled());
    EXPECT_EQ(MaxSdk::HandleOf(host), GetActiveWindow());
    // Cleared again, or the activation from the first block would hide whether the second one
    // activates anything.
    SetActiveWindow(nullptr);
    {
        wxApplicationWindow parent(false);
        EXPECT_TRUE(host->IsEnabled());
    }
    EXPECT_EQ(nullptr, GetActiveWindow()) << "a window that disabled nothing activates nothing";
}

TEST_F(HostWindowStandIns, AnAdoptedTemplateDialogIsDisabledAndItsNearestWxWindowParentsTheChooser)
{
    // Made with plain Win32 calls from the standard dialog class, so wxWidgets has no window
    // object for it. As a child of the host's frame, its nearest wxWidgets window is that frame.
    HWND dialog = CreateWindowEx(0, "#32770", "template", WS_CHILD, 0, 0, 100, 100, MaxSdk::HandleOf(host), 0, nullptr,
                                 nullptr);
    ASSERT_NE(nullptr, dialog);
    {
        wxAdoptedWindow adopted(dialog, true);
        EXPECT_EQ(host, adopted.GetWindow());
        EXPECT_FALSE(IsWindowEnabled(dialog));
        EXPECT_TRUE(host->IsEnabled()) << "only the adopted window is disabled";
    }
    EXPECT_TRUE(IsWindowEnabled(dialog));
    EXPECT_EQ(MaxSdk::HandleOf(host), GetActiveWindow()) << "the host's window, not the adopted one, is active";
    {
        wxAdoptedWindow adopted(dialog, false);
        // Adopting with false leaves the dialog enabled, so there is nothing to give back at the
        // end of the block.
        EXPECT_TRUE(IsWindowEnabled(dialog));
    }
    DestroyWindow(dialog);
}

}  // namespace
