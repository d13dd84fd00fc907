/*
 * Runs the two template dialogs and their shared base without a person. A modal run returns only
 * when the dialog ends, so a test first registers a driver for the template id, and the driver
 * then types, picks and clicks in the open window. Messages pass from DialogProc to the
 * HandleMessage of the object stored in the window's user data, which is where RecordingDialog
 * listens. Results are read from the dialog's members after the run, or through the callback while
 * it lasts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/Gdi.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/UserActions.h"
#include "MaxSdk/Win32.h"
#include "dialogs/RenderToTextureDestinationsDialog.h"
#include "dialogs/TemplateDialogResources.h"
#include "dialogs/WaveformTransformAnimationDialog.h"
#include "foundation/MaxSceneQueries.h"

namespace {

using namespace Quorvel;

// The address of a static serves as a module handle that is unique, not null and the same for the
// whole run; no module is loaded.
HINSTANCE TemplateModule() {
    static char module;
    return reinterpret_cast<HINSTANCE>(&module);
}

// Template 391 is the waveform dialog and 528 the render to texture one. Their module has to be
// registered and made current before a test opens either.
class TemplateDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ("", RegisterTemplateDialogResources(TemplateModule()));
        SetResourceModule(TemplateModule());
    }
    void TearDown() override {
        // Drivers can hold references to a test's locals, so they are removed before another test
        // can open the same template.
        for (int id : {391, 528}) MaxSdk::SetDialogDriver(id, nullptr);
        SetResourceModule(nullptr);
    }
    // Runs the dialog's template with the driver acting in a person's place.
    static INT_PTR Run(MaxDialog& dialog, int templateId, std::function<void(HWND)> driver) {
        // The driver has to be set first, as DoModal does not return until the dialog has ended.
        MaxSdk::SetDialogDriver(templateId, std::move(driver));
        return dialog.DoModal(templateId);
    }
    // A failed ASSERT leaves only this helper; the driver that called it goes on.
    static void Click(HWND dialog, int id) { ASSERT_TRUE(MaxSdk::ClickButton(GetDlgItem(dialog, id))); }
    static float SpinnerValue(HWND dialog, int id) { return MaxSdk::StateOf<MaxSdk::SpinnerState>(GetDlgItem(dialog, id))->value; }
};

// Records what reached its handler.
class RecordingDialog : public MaxDialog {
public:
    std::vector<UINT> heard;
    // OK ends the run with 1 and also returns 1 as the message's result; Cancel ends it with 0 and
    // falls through to the common return. Other messages are recorded and left unhandled.
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) override {
        heard.push_back(message);
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            handled = true;
            EndDialog(hwnd, 1);
            return 1;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
            handled = true;
            EndDialog(hwnd, 0);
        }
        return 0;
    }
};

// Builds the window without DoModal, so that the test sends WM_INITDIALOG itself and can place
// messages before it. The lParam of that message carries the object, which DialogProc stores in
// the user data; until then there is no handler to reach, and after WM_DESTROY the object forgets
// the window.
TEST_F(TemplateDialogs, MessagesBeforeInitialisationOrAfterDestructionReachNoHandler) {
    RecordingDialog dialog;
    HWND window = MaxSdk::BuildDialog(*MaxSdk::FindDialogTemplate(TemplateModule(), 528), nullptr, &MaxDialog::DialogProc);
    // Out of order: a command, a destroy and a custom control message before WM_INITDIALOG.
    for (UINT message : {UINT(WM_COMMAND), UINT(WM_DESTROY), UINT(CC_SPINNER_CHANGE)})
        EXPECT_EQ(0, SendMessage(window, message, MAKEWPARAM(IDOK, BN_CLICKED), 0));
    EXPECT_TRUE(dialog.heard.empty());
    SendMessage(window, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&dialog));
    EXPECT_EQ(window, dialog.hwnd);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&dialog), GetWindowLongPtr(window, GWLP_USERDATA));
    EXPECT_EQ(LoadIcon(TemplateModule(), "IDI_QUORVEL"), MaxSdk::RecordOf(window)->icons[ICON_SMALL]);
    EXPECT_NE(nullptr, MaxSdk::RecordOf(window)->icons[ICON_SMALL]);
    EXPECT_EQ(1, SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0));
    DestroyWindow(window);
    // Setting the icon is itself a message to the dialog, as on Windows.
    EXPECT_EQ((std::vector<UINT>{WM_SETICON, WM_INITDIALOG, WM_COMMAND, WM_DESTROY}), dialog.heard);
    EXPECT_EQ(nullptr, dialog.hwnd);
}

// Attach puts DialogProc in place of a window's own procedure and returns the old one. What the
// handler does not take goes on to that procedure, with the window's former user data in place
// during the call and the dialog's pointer back after it.
TEST_F(TemplateDialogs, AnAttachedWindowKeepsItsOwnProcedureForWhatTheDialogLeaves) {
    // Static because a lambda used as a WNDPROC cannot capture. It outlives the test, so it is
    // emptied before use.
    static std::vector<std::pair<UINT, LONG_PTR>> ownHeard;
    ownHeard.clear();
    HWND window = CreateWindowEx(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr);
    // The 7 differs from the dialog's 1, so a result tells which procedure gave it.
    const WNDPROC own = [](HWND w, UINT message, WPARAM, LPARAM) -> LRESULT {
        // The window's own procedure sees its own user data while it runs.
        ownHeard.push_back({message, GetWindowLongPtr(w, GWLP_USERDATA)});
        return 7;
    };
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(own));
    SetWindowLongPtr(window, GWLP_USERDATA, 42);
    RecordingDialog dialog;
    EXPECT_EQ(own, dialog.Attach(window));
    EXPECT_EQ(window, dialog.hwnd);
    EXPECT_EQ(1, SendMessage(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0));  // handled: the dialog's result
    EXPECT_EQ(7, SendMessage(window, WM_SETFOCUS, 0, 0));                          // passed on: the window's
    EXPECT_EQ((std::vector<std::pair<UINT, LONG_PTR>>{{WM_SETFOCUS, 42}}), ownHeard);
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&dialog), GetWindowLongPtr(window, GWLP_USERDATA));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&MaxDialog::DialogProc), GetWindowLongPtr(window, GWLP_WNDPROC));
    // Destroyed while the dialog object still exists, because WM_DESTROY is still delivered to it.
    DestroyWindow(window);
}

TEST_F(TemplateDialogs, AMissingTemplateIsTheDialogManagersFailure) {
    RecordingDialog dialog;
    // No template has this id, so no message is sent and the -1 comes from DoModal itself.
    EXPECT_EQ(-1, dialog.DoModal(9999));
    EXPECT_TRUE(dialog.heard.empty());
}

// One object serves all four runs, so the values an OK stores are still there for the Cancel that
// follows. The edits 1160, 1158 and 1194 hold technique, pass and texture unit, and the spinner of
// each has the next higher id.
TEST_F(TemplateDialogs, RenderToTextureDestinationsComeBackAsConfirmed) {
    Set3DSMaxRenderToTextureDestinationsDialog dialog;
    HWND seen = nullptr;
    EXPECT_EQ(1, Run(dialog, 528, [&](HWND window) {
                  seen = window;
                  EXPECT_EQ("3DS Max Render To Texture Destination", MaxSdk::RecordOf(window)->text);
                  EXPECT_EQ(GetCOREInterface()->GetMAXHWnd(), GetParent(window));
                  for (int id : {1161, 1159, 1195}) EXPECT_EQ(1.0f, SpinnerValue(window, id)) << id;
                  Click(window, IDOK);
              }));
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(nullptr, dialog.techniqueSpinner);
    EXPECT_EQ((std::vector<int>{1, 1, 1}), (std::vector<int>{dialog.technique, dialog.pass, dialog.textureUnit}));

    // Typed values stay within 1 to 16; Cancel leaves the members as they were.
    EXPECT_EQ(1, Run(dialog, 528, [&](HWND window) {
                  MaxSdk::TypeText(GetDlgItem(window, 1160), "3");
                  MaxSdk::TypeText(GetDlgItem(window, 1158), "40");
                  MaxSdk::TypeText(GetDlgItem(window, 1194), "0");
                  Click(window, IDOK);
              }));
    // The typed 40 is cut to 16 and the 0 raised to 1.
    EXPECT_EQ((std::vector<int>{3, 16, 1}), (std::vector<int>{dialog.technique, dialog.pass, dialog.textureUnit}));
    EXPECT_EQ(0, Run(dialog, 528, [&](HWND window) {
                  MaxSdk::TypeText(GetDlgItem(window, 1160), "9");
                  Click(window, IDCANCEL);
              }));
    // The typed 9 never reaches the member, which still holds the 3 of the run before.
    EXPECT_EQ(3, dialog.technique);
    // Closed by the host (the close box): Cancel.
    EXPECT_EQ(0, Run(dialog, 528, [](HWND) {}));
}

// Counts the changes a waveform dialog reports, with the values it held at each.
struct WaveformChanges : WaveformTransformAnimationDialog::Callback {
    std::vector<std::string> seen;
    void OnWaveformTransformAnimationChanged(WaveformTransformAnimationDialog* dialog, int index) override {
        // to_string writes six decimals, and the first four characters give 5.00 for 5. From 10
        // upwards one decimal is lost.
        seen.push_back(dialog->transformType.ToStdString() + " " + dialog->waveType.ToStdString() + " " +
                       std::to_string(dialog->amplitude).substr(0, 4) + " " + std::to_string(index));
    }
};

// With both types left unset the combo boxes start at their first entries. The box shows "Scroll
// U" with a space, while the member holds "ScrollU".
TEST_F(TemplateDialogs, AWaveformDialogStartsAtTheFirstTypesAndReturnsWhatWasShown) {
    WaveformTransformAnimationDialog dialog;
    dialog.amplitude = 1.0f;
    dialog.frequency = 2.5f;
    EXPECT_EQ(1, Run(dialog, 391, [&](HWND window) {
                  wxString shown;
                  GetComboBoxSelectedText(GetDlgItem(window, 1031), shown);
                  EXPECT_EQ("Scroll U", shown);
                  EXPECT_EQ(2.5f, SpinnerValue(window, 1080));
                  MaxSdk::PickComboItem(GetDlgItem(window, 1075), 4);
                  MaxSdk::TypeText(GetDlgItem(window, 1082), "0.75");
                  Click(window, IDOK);
              }));
    EXPECT_EQ("ScrollU", dialog.transformType);
    EXPECT_EQ("InverseSawtooth", dialog.waveType);
    EXPECT_FLOAT_EQ(0.75f, dialog.phase);
    EXPECT_FLOAT_EQ(2.5f, dialog.frequency);
    EXPECT_FLOAT_EQ(1.0f, dialog.amplitude);
}

TEST_F(TemplateDialogs, EveryWaveformChangeButAButtonPressIsReportedOnce) {
    // The number of reports is that of the notifications the action sends, less a spinner press. A
    // drag of two steps sends four and so reports three.
    struct Case {
        const char* action;
        std::function<void(HWND)> act;
        size_t reports;
    };
    const std::vector<Case> cases = {
        {"spinner change from code", [](HWND w) { GetScopedSpinner(GetDlgItem(w, 1086))->SetValue(3.0f, TRUE); }, 1},
        {"drag of two steps: press, two changes, release", [](HWND w) { MaxSdk::DragSpinner(GetDlgItem(w, 1077), {1, 1}); }, 3},
        {"Enter in an edit (with the spinner's change)", [](HWND w) { MaxSdk::TypeText(GetDlgItem(w, 1085), "2"); }, 2},
        {"Enter in an edit that changes nothing", [](HWND w) { MaxSdk::TypeText(GetDlgItem(w, 1085), "1"); }, 1},
        {"combo pick (four notifications)", [](HWND w) { MaxSdk::PickComboItem(GetDlgItem(w, 1031), 2); }, 4},
        {"button press alone",
         [](HWND w) { MaxSdk::SendToParent(GetDlgItem(w, 1080), CC_SPINNER_BUTTONDOWN, 0); }, 0},
    };
    for (const Case& c : cases) {
        WaveformChanges changes;
        WaveformTransformAnimationDialog dialog;
        dialog.transformType = "Rotate";
        // Starting at 1 is what makes typing 1 change nothing: the Enter is reported, but the
        // spinner sends no change of its own.
        dialog.amplitude = 1.0f;
        dialog.callback = &changes;
        dialog.callbackIndex = 4;
        EXPECT_EQ(0, Run(dialog, 391, [&](HWND window) {
                      c.act(window);
                      Click(window, IDCANCEL);
                  }));
        EXPECT_EQ(c.reports, changes.seen.size()) << c.action;
        for (const std::string& s : changes.seen) EXPECT_NE(std::string::npos, s.rfind(" 4")) << c.action;
    }
    // The values of the last reported change stay after Cancel; without a callback the same run
    // returns its values on OK.
    WaveformChanges changes;
    WaveformTransformAnimationDialog dialog;
    dialog.callback = &changes;
    Run(dialog, 391, [](HWND w) {
        MaxSdk::TypeText(GetDlgItem(w, 1085), "5");
        Click(w, IDCANCEL);
    });
    // A callbackIndex that was not set is passed on as -1.
    EXPECT_EQ("ScrollU Sine 5.00 -1", changes.seen.back());
    // Cancel does not undo this, since the member was already written when the change was
    // reported.
    EXPECT_FLOAT_EQ(5.0f, dialog.amplitude);
    WaveformTransformAnimationDialog alone;
    EXPECT_EQ(1, Run(alone, 391, [](HWND w) {
                  MaxSdk::TypeText(GetDlgItem(w, 1085), "6");
                  Click(w, IDOK);
              }));
    EXPECT_FLOAT_EQ(6.0f, alone.amplitude);
}

TEST(TemplateDialogHelpers, TheFirstListViewItemTakesTheMarkAndTheSelection) {
    HWND list = CreateWindowEx(0, "SysListView32", "", WS_POPUP, 0, 0, 100, 100, nullptr, 0, nullptr, nullptr);
    for (int row = 0; row < 3; ++row) {
        LVITEM item;
        item.mask = LVIF_TEXT;
        item.iItem = row;
        ListView_InsertItem(list, &item);
    }
    ListView_SetItemState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
    // Row 2 has selection, focus and mark before the call, while row 1 is selected without the
    // mark.
    ListView_SetItemState(list, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetSelectionMark(list, 2);
    SelectFirstListViewItem(list);
    EXPECT_EQ(0, ListView_GetSelectionMark(list));
    EXPECT_EQ(UINT(LVIS_SELECTED), ListView_GetItemState(list, 0, LVIS_SELECTED));
    EXPECT_EQ(UINT(LVIS_SELECTED), ListView_GetItemState(list, 1, LVIS_SELECTED));  // others untouched
    // Row 2, which held the mark, loses its selection and keeps the focus.
    EXPECT_EQ(UINT(LVIS_FOCUSED), ListView_GetItemState(list, 2, LVIS_SELECTED | LVIS_FOCUSED));
    DestroyWindow(list);

    HWND combo = CreateWindowEx(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 10, 10, nullptr, 0, nullptr, nullptr);
    // The old text shows that a box with no selection empties the string rather than leaving it
    // alone.
    wxString text = "stale";
    GetComboBoxSelectedText(combo, text);
    EXPECT_EQ("", text);
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Sine"));
    SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Triangle"));
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    GetComboBoxSelectedText(combo, text);
    EXPECT_EQ("Triangle", text);
    DestroyWindow(combo);
}

}  // namespace
