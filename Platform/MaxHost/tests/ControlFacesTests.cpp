#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>

#include "TestSupport/FileEnvironment.h"
#include "MaxHost/ControlFaces.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/WindowHandle.h"
#include "TestSupport/WxTestApplication.h"

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

struct Heard {
    UINT message;
    int id;
};

// Runs the loop until the condition holds or a generous limit passes.
bool DispatchUntil(const std::function<bool()>& done) {
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        QuorvelTest::WxTestApplication::DispatchPending();
        wxMilliSleep(5);
    }
    return done();
}

TEST(ControlFacesTest, TypingInTheRealTextBoxReachesRecordSpinnerAndThePanelsHandlerOnce) {
    ControlFaces::Install();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "faces", wxDefaultPosition, wxSize(300, 200));
    auto* panel = new wxPanel(frame);
    frame->Show();
    HWND parent = MaxSdk::HandleOf(panel);
    std::vector<Heard> heard;
    MaxSdk::RecordOf(parent)->handler = [&heard](HWND, UINT message, WPARAM wParam, LPARAM) -> LRESULT {
        heard.push_back({message, LOWORD(wParam)});
        return 0;
    };
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    HWND edit = CreateWindowEx(0, "CustEdit", "", style, 10, 10, 80, 24, parent, 501, nullptr, nullptr);
    HWND spin = CreateWindowEx(0, "SpinnerControl", "", style, 92, 10, 16, 24, parent, 502, nullptr, nullptr);
    auto* text = dynamic_cast<wxTextCtrl*>(MaxSdk::WindowOf(edit));
    ASSERT_NE(nullptr, text);
    ASSERT_NE(nullptr, MaxSdk::WindowOf(spin));
    ISpinnerControl* spinner = SetupFloatSpinner(parent, 502, 501, 0.0f, 10.0f, 1.0f, 0.1f);
    EXPECT_EQ("1.000", text->GetValue());
    EXPECT_TRUE(heard.empty()) << "values shown from code send nothing";

    ASSERT_TRUE(DispatchUntil([frame] { return frame->IsShownOnScreen(); }));
    text->SetFocus();
    text->SelectAll();
    ASSERT_TRUE(DispatchUntil([text] { return text->HasFocus(); }));
    wxUIActionSimulator person;
    // One key at a time, each waited for: a loaded X server may otherwise drop keys typed in a burst.
    const wxString typed = "2.5";
    for (size_t count = 1; count <= typed.length(); ++count) {
        person.Char(typed[count - 1]);
        ASSERT_TRUE(DispatchUntil([text, &typed, count] { return text->GetValue() == typed.Left(count); }));
    }
    person.Char(WXK_RETURN);
    ASSERT_TRUE(DispatchUntil([&heard] { return !heard.empty() && heard.back().message == WM_CUSTEDIT_ENTER; }));

    ASSERT_EQ(2u, heard.size());
    EXPECT_EQ(UINT(CC_SPINNER_CHANGE), heard[0].message);
    EXPECT_EQ(502, heard[0].id);
    EXPECT_EQ(UINT(WM_CUSTEDIT_ENTER), heard[1].message);
    EXPECT_EQ(501, heard[1].id);
    EXPECT_FLOAT_EQ(2.5f, spinner->GetFVal());
    EXPECT_EQ("2.500", MaxSdk::RecordOf(edit)->text);
    EXPECT_EQ("2.500", text->GetValue());
    ReleaseISpinner(spinner);

    frame->Destroy();
    ASSERT_TRUE(DispatchUntil([edit] { return MaxSdk::FaceOf(edit) == nullptr; }));
    ControlFaces::Uninstall();
}

}  // namespace
