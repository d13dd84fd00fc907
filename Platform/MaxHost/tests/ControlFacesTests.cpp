#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>

#include "TestSupport/FileEnvironment.h"
#include "MaxHost/ControlFaces.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/Interface.h"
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

// The person types into the focused box one key at a time, each waited for, then presses Return.
void TypeAndEnter(wxTextCtrl* box, const wxString& typed) {
    wxUIActionSimulator person;
    const wxString before = box->GetValue();
    for (size_t count = 1; count <= typed.length(); ++count) {
        person.Char(typed[count - 1]);
        ASSERT_TRUE(DispatchUntil([box, &typed, count] { return box->GetValue().EndsWith(typed.Left(count)); }));
    }
    person.Char(WXK_RETURN);
    QuorvelTest::WxTestApplication::DispatchPending();
}

// A frame with one custom edit and its spinner, linked as a world-unit spinner, on screen.
struct LengthSpinner {
    LengthSpinner() {
        ControlFaces::Install();
        frame = new wxFrame(nullptr, wxID_ANY, "lengths", wxDefaultPosition, wxSize(300, 200));
        auto* panel = new wxPanel(frame);
        frame->Show();
        HWND parent = MaxSdk::HandleOf(panel);
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        edit = CreateWindowEx(0, "CustEdit", "", style, 10, 10, 120, 24, parent, 601, nullptr, nullptr);
        other = CreateWindowEx(0, "CustEdit", "", style, 10, 50, 120, 24, parent, 603, nullptr, nullptr);
        HWND spin = CreateWindowEx(0, "SpinnerControl", "", style, 132, 10, 16, 24, parent, 602, nullptr, nullptr);
        spinner = GetISpinner(spin);
        spinner->LinkToEdit(edit, EDITTYPE_UNIVERSE);
        spinner->SetLimits(-1.0e6f, 1.0e6f);
        box = dynamic_cast<wxTextCtrl*>(MaxSdk::WindowOf(edit));
    }
    ~LengthSpinner() {
        ReleaseISpinner(spinner);
        frame->Destroy();
        DispatchUntil([this] { return MaxSdk::FaceOf(edit) == nullptr; });
        ControlFaces::Uninstall();
        GetCOREInterface()->SetUnitDisplayInfo(DispInfo());
    }
    wxFrame* frame;
    HWND edit, other;
    ISpinnerControl* spinner;
    wxTextCtrl* box;
};

DispInfo Display(int type, int metric = 2, int us = 0) {
    DispInfo display;
    display.dispType = type;
    display.metricDisp = metric;
    display.usDisp = us;
    return display;
}

// As in the host, a bare number typed into a distance is in the unit the scene is shown in, and a
// number with a unit is in that unit; the box then shows the length in the display unit.
TEST(ControlFacesTest, ALengthTypedIntoADistanceIsReadInItsUnitOrTheDisplayUnit) {
    struct Case {
        DispInfo display;
        const char* typed;
        float inches;  // the system unit
        const char* shown;
    };
    const Case cases[] = {{Display(UNITDISP_METRIC), "5", 5.0f / 0.0254f, "5.0m"},
                          {Display(UNITDISP_METRIC), "5cm", 5.0f / 2.54f, "0.05m"},
                          {Display(UNITDISP_METRIC, 1), "2in", 2.0f, "5.08cm"},
                          {Display(UNITDISP_US, 2, 3), "3", 36.0f, "3.0'"},
                          {Display(UNITDISP_GENERIC), "5", 5.0f, "5.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        GetCOREInterface()->SetUnitDisplayInfo(c.display);
        LengthSpinner length;
        ASSERT_NE(nullptr, length.box);
        ASSERT_TRUE(DispatchUntil([&] { return length.frame->IsShownOnScreen(); }));
        length.box->SetFocus();
        length.box->SelectAll();
        ASSERT_TRUE(DispatchUntil([&] { return length.box->HasFocus(); }));
        TypeAndEnter(length.box, c.typed);
        ASSERT_TRUE(DispatchUntil([&] { return length.box->GetValue() == c.shown; })) << length.box->GetValue();
        EXPECT_NEAR(c.inches, length.spinner->GetFVal(), 1e-3f * c.inches);
    }
}

// A dialog that sends the person back to a field (after a data entry error) gives its box the keys
// with its text selected: what the person types next replaces the text in that field.
TEST(ControlFacesTest, AFieldFocusedFromCodeTakesTheNextKeysInPlaceOfItsText) {
    LengthSpinner fields;
    auto* otherBox = dynamic_cast<wxTextCtrl*>(MaxSdk::WindowOf(fields.other));
    ASSERT_NE(nullptr, otherBox);
    ASSERT_TRUE(DispatchUntil([&] { return fields.frame->IsShownOnScreen(); }));
    otherBox->SetValue("kept");
    otherBox->SetFocus();
    ASSERT_TRUE(DispatchUntil([&] { return otherBox->HasFocus(); }));
    SetWindowText(fields.edit, "12");
    MaxSdk::UpdateFace(fields.edit);
    ::SetFocus(fields.edit);
    ASSERT_TRUE(DispatchUntil([&] { return fields.box->HasFocus(); }));
    TypeAndEnter(fields.box, "7");
    EXPECT_EQ("7.0", fields.box->GetValue());
    EXPECT_EQ("kept", otherBox->GetValue());
}

}  // namespace
