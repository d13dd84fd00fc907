#pragma once

// Header-only, so only the test programs that include it link wxWidgets.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <thread>

namespace QuorvelTest {

// A plain wx application for the whole test program (needs an X display: Xvfb in CI). Register it
// with ::testing::AddGlobalTestEnvironment.
class WxTestApplication : public ::testing::Environment {
public:
    void SetUp() override
    {
        static char name[] = "test";
        static char* arguments[] = {name, nullptr};
        int count = 1;
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(count, arguments)) << "wxWidgets did not start (is there a display?)";
        wxTheApp->CallOnInit();
    }
    void TearDown() override { wxEntryCleanup(); }

    // Dispatches what is pending, then one round of idle events, as the main loop does.
    static void DispatchPending()
    {
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        while (loop.Pending())
            loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
};

// Sends a button click (or a menu command) with the id to the window, as a click does.
inline void PressButton(wxWindow* window, int id, wxEventType type = wxEVT_BUTTON)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(window->FindWindow(id) ? window->FindWindow(id) : window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Works every modal dialog that opens while it lives: the answer runs inside the dialog's own modal
// loop, once the dialog is shown, and must end the loop (by pressing a button, say).
class ModalDialogAnswer : public wxModalDialogHook {
public:
    using Answer = std::function<void(wxDialog*)>;

    explicit ModalDialogAnswer(Answer answer) : answer(std::move(answer)) { Register(); }
    ~ModalDialogAnswer() override { Unregister(); }

    int TimesShown() const { return timesShown; }

protected:
    int Enter(wxDialog* dialog) override
    {
        ++timesShown;
        dialog->CallAfter([this, dialog] { answer(dialog); });
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    Answer answer;
    int timesShown = 0;
};

}  // namespace QuorvelTest
