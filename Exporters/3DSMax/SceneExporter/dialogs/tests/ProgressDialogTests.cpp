/*
 * Follows a progress dialog from creation to its own deletion. On creation it registers as a log
 * listener and disables the host's window; Finish ends the listening and turns it into a report,
 * and Close gives the host back. A close request is refused while the run lasts and works as Close
 * afterwards. The deletion comes later than the press of the button, so tests that close the
 * dialog dispatch pending events before they look at activeDialog.
 */
#include "dialogs/ApplicationControls.h"
#include "dialogs/ProgressDialog.h"
#include "foundation/Logging.h"

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/gauge.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// A shown host main window for the dialog to disable, taken away again afterwards.
class ProgressHostWindow {
public:
    ProgressHostWindow() : frame(new wxFrame(nullptr, wxID_ANY, "host"))
    {
        frame->Show();
        // Must happen before a dialog is created, since the dialog takes this window as its parent
        // and disables it.
        GetCOREInterface()->SetMAXHWnd(MaxSdk::HandleOf(frame));
    }
    ~ProgressHostWindow()
    {
        GetCOREInterface()->SetMAXHWnd(nullptr);
        frame->Destroy();
        // The frame's deletion is only scheduled by Destroy, and is carried out here before the
        // next test starts.
        WxTestApplication::DispatchPending();
    }
    wxFrame* frame;
};

bool IsLogListener(LogListener* listener)
{
    const std::vector<LogListener*>& listeners = GetLogListeners();
    // Compares addresses and does not call the listener, so the answer depends on the list alone.
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

void RequestClose(wxDialog* dialog)
{
    // Sent straight to the dialog's handler, which has run by the time this returns, so the tests
    // can check its effect on the next line.
    wxCloseEvent request(wxEVT_CLOSE_WINDOW, dialog->GetId());
    request.SetEventObject(dialog);
    // Lets the handler refuse the request, which it must do during a run.
    request.SetCanVeto(true);
    dialog->GetEventHandler()->ProcessEvent(request);
}

TEST(ProgressGauges, RoundHalvesAwayAndHoldBadFractionsToTheEnds)
{
    const struct {
        float fraction;
        // 0.125 of 100 is 12.5 and must give 13, where rounding to the even neighbour would give
        // 12. Values outside 0 to 1 go to the nearer end, infinities included, and a value that is
        // not a number gives 0.
        int value;
    } cases[] = {
        {0.0f, 0},    {0.125f, 13}, {0.375f, 38}, {0.5f, 50}, {1.0f, 100},
        {-0.5f, 0},   {1.5f, 100},  {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 100}, {-std::numeric_limits<float>::infinity(), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, GaugeValue(100, c.fraction)) << c.fraction;
}

TEST(ProgressDialog, FollowsTheRunThenTurnsIntoItsReport)
{
    ProgressHostWindow host;
    // On the heap because this dialog deletes itself after Close; the test must not delete it.
    auto* dialog = new ProgressDialog("Quorvel Scene Exporter", LOG_NORMAL, "Exporting scene");
    dialog->Show(true);
    EXPECT_EQ(dialog, ProgressDialog::activeDialog);
    EXPECT_FALSE(host.frame->IsEnabled()) << "the host waits from the dialog's creation";
    EXPECT_EQ(host.frame, dialog->GetParent());
    EXPECT_EQ("ProgressDialog", dialog->GetName());
    EXPECT_FALSE(dialog->GetWindowStyleFlag() & wxCLOSE_BOX);
    EXPECT_EQ("Exporting scene", dialog->GetTotalText()->GetLabel());
    EXPECT_EQ("Current progress", dialog->GetCurrentText()->GetLabel());
    EXPECT_FALSE(dialog->GetCloseButton()->IsShown());

    LogMessage(LOG_NORMAL, "Started export");
    // Below the dialog's LOG_NORMAL threshold, so it must be missing from the report text checked
    // later.
    LogMessage(LOG_DETAILED, "a detailed line");
    dialog->SetProgress(0.125f, 0.375f, "Exporting mesh 3 of 10");
    EXPECT_EQ(13, dialog->GetTotalGauge()->GetValue());
    EXPECT_EQ(38, dialog->GetCurrentGauge()->GetValue());
    EXPECT_EQ("Exporting mesh 3 of 10", dialog->GetCurrentText()->GetLabel());
    // Bad fractions must empty the gauges, and an empty text must replace the old one instead of
    // leaving it.
    dialog->SetProgress(-1.0f, std::nanf(""), "");
    EXPECT_EQ(0, dialog->GetTotalGauge()->GetValue());
    EXPECT_EQ(0, dialog->GetCurrentGauge()->GetValue());
    EXPECT_EQ("", dialog->GetCurrentText()->GetLabel());
    LogMessage(LOG_NORMAL, "Finished export");

    // A close request during the run is refused: the host would stay disabled behind a lost dialog.
    RequestClose(dialog);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_FALSE(host.frame->IsEnabled());

    dialog->Finish("Export finished");
    // Logged after Finish, so it must not reach the report.
    LogMessage(LOG_NORMAL, "after the end");
    EXPECT_FALSE(IsLogListener(dialog));
    EXPECT_EQ("Started export\nFinished export\n", dialog->GetLogText()->GetValue());
    EXPECT_EQ("Export finished", dialog->GetTotalText()->GetLabel());
    // The gauges stood at 0 since the last SetProgress, so it is Finish that fills them.
    EXPECT_EQ(100, dialog->GetTotalGauge()->GetValue());
    EXPECT_EQ(100, dialog->GetCurrentGauge()->GetValue());
    EXPECT_FALSE(dialog->GetCurrentGauge()->IsShown());
    EXPECT_FALSE(dialog->GetCurrentText()->IsShown());
    EXPECT_TRUE(dialog->GetCloseButton()->IsShown());
    EXPECT_FALSE(host.frame->IsEnabled()) << "until Close";

    PressButton(dialog, wxID_OK);
    // Already enabled before events are dispatched: the host's release does not wait for the
    // deletion.
    EXPECT_TRUE(host.frame->IsEnabled());
    WxTestApplication::DispatchPending();
    EXPECT_EQ(nullptr, ProgressDialog::activeDialog) << "the dialog deleted itself";
}

TEST(ProgressDialog, AFinishedDialogTakesACloseRequestAsClose)
{
    ProgressHostWindow host;
    auto* dialog = new ProgressDialog;
    dialog->Show(true);
    dialog->Finish("Error running exporter");
    RequestClose(dialog);
    EXPECT_TRUE(host.frame->IsEnabled());
    WxTestApplication::DispatchPending();
    EXPECT_EQ(nullptr, ProgressDialog::activeDialog);
}

TEST(ProgressDialog, ADetailedLevelTakesDetailedLines)
{
    // Lives on the stack and is not closed, so it does not delete itself and ends with the test.
    ProgressDialog dialog("Progress", LOG_DETAILED);
    LogMessage(LOG_DETAILED, "detail");
    dialog.Finish("Export finished");
    EXPECT_EQ("detail\n", dialog.GetLogText()->GetValue());
}

TEST(ProgressDialog, GoingAwayBeforeFinishLeavesNoListenerBehind)
{
    auto* dialog = new ProgressDialog;
    ASSERT_TRUE(IsLogListener(dialog));
    // Deleted without Finish, so the destructor has to do the unregistering.
    delete dialog;
    EXPECT_FALSE(IsLogListener(dialog));
    EXPECT_EQ(nullptr, ProgressDialog::activeDialog);
    // With a listener left behind, this message would go to a deleted object.
    LogMessage(LOG_NORMAL, "nobody listens");
}

TEST(ProgressDialog, RunModallyCloseEndsTheRunAfterReleasingTheHost)
{
    ProgressHostWindow host;
    ProgressDialog dialog;
    bool enabledAtEnd = false;
    bool closeShown = false;
    ModalDialogAnswer close([&](wxDialog* shown) {
        // Finish has not been called yet, so the modal run itself must have brought up the Close
        // button, or it could not be ended.
        closeShown = dialog.GetCloseButton()->IsShown();
        PressButton(shown, wxID_OK);
        // Read inside the callback, before ShowModal has returned, which proves that the host is
        // free before the run ends.
        enabledAtEnd = host.frame->IsEnabled();
    });
    EXPECT_EQ(wxID_OK, dialog.ShowModal());
    EXPECT_TRUE(closeShown);
    EXPECT_TRUE(enabledAtEnd);
    dialog.Finish("Export finished");
}

}  // namespace
