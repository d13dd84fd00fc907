/*
 * Drives a model of Win32 windows, dialogs, controls and GDI objects, and compares return values,
 * text and messages with fixed expectations. The fixture builds one sample dialog from a template;
 * its tests act on the controls through Win32 calls or simulated user actions, then read what
 * RecordingProc put into the log behind Heard(). That log is static and outlives a single test, so
 * it has to be cleared before a check that depends on it. Templates and dialog drivers are also
 * registered globally under a template id, which is why the refused templates use ids of their
 * own.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/Gdi.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/UserActions.h"
#include "MaxSdk/Win32.h"

namespace {

// One logged message as plain numbers: id is the low word of wParam and flag the high word. For
// WM_COMMAND these are the control id and the notification code, so a click on the check box reads
// {WM_COMMAND, 1005, BN_CLICKED}.
struct Message {
    UINT message;
    int id;
    int flag;
    bool operator==(const Message& other) const {
        return message == other.message && id == other.id && flag == other.flag;
    }
};

// GoogleTest picks this up to print readable triples when a comparison of message lists fails.
std::ostream& operator<<(std::ostream& out, const Message& m) {
    return out << "{" << m.message << ", " << m.id << ", " << m.flag << "}";
}

// What the dialog procedure heard, apart from the messages every dialog gets while it is built.
std::vector<Message>& Heard() {
    static std::vector<Message> heard;
    return heard;
}

// lParam is not stored, so a test that needs it must look at it in its own procedure, as
// ClosingProc does. Returning 0 tells the dialog that the message was not handled, which leaves
// the default processing in place.
INT_PTR RecordingProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_COMMAND || message >= WM_USER || message == WM_INITDIALOG || message == WM_DESTROY ||
        message == WM_NOTIFY)
        Heard().push_back({message, LOWORD(wParam), HIWORD(wParam)});
    return 0;
}

// An arbitrary non-null number serves as the module handle. Templates and icons are registered
// under it and found again by passing the same value.
HINSTANCE Library() { return reinterpret_cast<HINSTANCE>(std::uintptr_t(0x5151)); }

enum { kTemplate = 900, kEdit = 1001, kSpinner = 1002, kSwatch = 1003, kButton = 1004, kCheck = 1005, kCombo = 1006,
       kList = 1007, kListView = 1008, kRadio1 = 1009, kRadio2 = 1010, kText = 1011 };

// Builds a fresh template on each call, so a test may spoil its own copy without touching the
// others.
DialogTemplate SampleTemplate() {
    DialogTemplate dialog;
    dialog.id = kTemplate;
    dialog.title = "Sample";
    dialog.width = 200;
    dialog.height = 120;
    // The items share one rectangle, which the placement test converts to pixels. The overlap does
    // no harm, because the tests reach controls by id and not by position.
    auto item = [](int id, const char* cls, DWORD style = WS_CHILD | WS_VISIBLE) {
        DialogItemTemplate control;
        control.id = id;
        control.className = cls;
        control.x = 8;
        control.y = 16;
        control.width = 40;
        control.height = 80;
        control.style = style;
        return control;
    };
    // Keep the first two in place: the test for bad templates changes items[0] and items[1] by
    // index and expects control 1001 in its error texts.
    dialog.items = {item(kEdit, "CustEdit"), item(kSpinner, "SpinnerControl"), item(kSwatch, "ColorSwatch"),
                    item(kButton, "CustButton"), item(kCheck, "BUTTON", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX),
                    item(kCombo, "COMBOBOX", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL),
                    item(kList, "LISTBOX"), item(kListView, "SysListView32"),
                    item(kRadio1, "BUTTON", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON),
                    item(kRadio2, "BUTTON", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON), item(kText, "EDIT")};
    return dialog;
}

class WindowModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(MaxSdk::RegisterDialogTemplate(Library(), SampleTemplate(), &error)) << error;
        dialog = CreateDialogParam(Library(), MAKEINTRESOURCE(kTemplate), nullptr, RecordingProc, 0);
        ASSERT_NE(nullptr, dialog);
        // Building the dialog already logs WM_INITDIALOG, so the log is emptied last and a test
        // sees only what it causes itself.
        Heard().clear();
    }
    // Destroying the dialog logs WM_DESTROY after the test has made its checks; the next SetUp
    // clears it again.
    void TearDown() override { DestroyWindow(dialog); }

    HWND Item(int id) { return GetDlgItem(dialog, id); }

    // Null until SetUp gets as far as creating the dialog. GoogleTest runs TearDown even when an
    // assertion in SetUp has failed.
    HWND dialog = nullptr;
};

TEST_F(WindowModelTest, TextBuffersHonourTheirSizeAndDeadWindowsFail) {
    HWND edit = Item(kText);
    ASSERT_TRUE(SetWindowText(edit, "abcdef"));
    // Filled without a terminator, so the string comparison below works only if GetWindowText
    // writes the zero itself. A size of 4 leaves room for "abc" and the terminator.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(3, GetWindowText(edit, buffer, 4));
    EXPECT_STREQ("abc", buffer);
    EXPECT_EQ(0, GetWindowText(edit, buffer, 0));
    EXPECT_EQ(6, GetWindowTextLength(edit));
    char full[16];
    EXPECT_EQ(6u, GetDlgItemText(dialog, kText, full, sizeof full));
    EXPECT_STREQ("abcdef", full);

    ASSERT_TRUE(DestroyWindow(edit));
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_EQ(nullptr, GetDlgItem(dialog, kText));
    EXPECT_FALSE(SetWindowText(edit, "again"));
    // A failed read must still reset the buffer: it holds "abcdef" from the call above and has to
    // come back empty.
    EXPECT_EQ(0, GetWindowText(edit, full, sizeof full));
    EXPECT_STREQ("", full);
    EXPECT_FALSE(PostMessage(edit, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(edit));
    // A dead parent makes creation fail with null, as does the unknown class further down.
    EXPECT_EQ(nullptr, CreateWindowEx(0, "BUTTON", "", WS_CHILD, 0, 0, 1, 1, edit, 1, nullptr, nullptr));

    // A new window never takes a dead one's handle.
    HWND made = CreateWindowEx(0, "STATIC", "", WS_CHILD, 0, 0, 1, 1, dialog, 77, nullptr, nullptr);
    EXPECT_NE(edit, made);
    EXPECT_EQ(nullptr, CreateWindowEx(0, "NoSuchClass", "", WS_CHILD, 0, 0, 1, 1, dialog, 78, nullptr, nullptr));
}

// Destroys its own window in the middle of a message and then reports what can still be seen: the
// control id, plus 1000 if the handle still counts as a window. The test expects 0, so after
// DestroyWindow the id has to read as 0 and IsWindow has to be false even before this procedure
// returns.
LRESULT DestroyingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 1) {
        DestroyWindow(window);
        // The record is still readable here; it is freed when this message returns.
        return GetWindowLongPtr(window, GWL_ID) + (IsWindow(window) ? 1000 : 0);
    }
    return DefWindowProc(window, message, wParam, lParam);
}

TEST_F(WindowModelTest, AWindowDestroyedInItsOwnMessageIsFreedAfterwardsAndItsPostedMessagesDropped) {
    HWND button = Item(kButton);
    SetWindowLongPtr(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(DestroyingProc));
    // Queued while the button is alive and not yet delivered when it dies, so the dispatch below
    // must find nothing and return 0.
    ASSERT_TRUE(PostMessage(button, WM_USER + 2, 0, 0));
    EXPECT_EQ(0, SendMessage(button, WM_USER + 1, 0, 0));
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(0, MaxSdk::DispatchPostedMessages());

    HWND check = Item(kCheck);
    // Posting only queues: the message waits in the dialog's record until DispatchPostedMessages
    // hands it to the procedure. A wParam of 7 has low word 7 and high word 0, hence {7, 0} in the
    // log.
    ASSERT_TRUE(PostMessage(dialog, WM_USER + 3, 7, 0));
    EXPECT_EQ(1u, MaxSdk::RecordOf(dialog)->posted.size());
    EXPECT_EQ(1, MaxSdk::DispatchPostedMessages());
    EXPECT_EQ((std::vector<Message>{{WM_USER + 3, 7, 0}}), Heard());
    EXPECT_TRUE(IsWindow(check));
}

LRESULT Subclassed(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Holds the procedure that Subclassed replaces. Subclassed forwards through it, so it must be set
// before the next message reaches the window.
WNDPROC original = nullptr;
// Replaces the text of each WM_SETTEXT with "sub" and passes other messages on unchanged. The
// stored text thus shows whether SetWindowText goes through the current window procedure.
LRESULT Subclassed(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) return CallWindowProc(original, window, message, 0, reinterpret_cast<LPARAM>("sub"));
    return CallWindowProc(original, window, message, wParam, lParam);
}

TEST_F(WindowModelTest, WindowLongsSubclassingPlacementAndFlags) {
    HWND edit = Item(kText);
    original = reinterpret_cast<WNDPROC>(SetWindowLongPtr(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Subclassed)));
    ASSERT_NE(nullptr, original);
    SetWindowText(edit, "typed");
    EXPECT_EQ("sub", MaxSdk::RecordOf(edit)->text);
    // The return value is the previous one, so 0 means that no user data was set before and not
    // that the call failed.
    EXPECT_EQ(0, SetWindowLongPtr(edit, GWLP_USERDATA, 42));
    EXPECT_EQ(42, GetWindowLongPtr(edit, GWLP_USERDATA));
    EXPECT_EQ(kText, GetWindowLongPtr(edit, GWL_ID));

    // Dialog units: 8 × 6 / 4 = 12 and 16 × 13 / 8 = 26; a drop-down combo is 21 pixels high.
    RECT rect;
    ASSERT_TRUE(GetWindowRect(edit, &rect));
    EXPECT_EQ(12, rect.left);
    EXPECT_EQ(26, rect.top);
    // The template height of 80 units gives 80 × 13 / 8 = 130 pixels. The combo has the same 80
    // units in the template and still measures 21.
    EXPECT_EQ(130, rect.bottom - rect.top);
    ASSERT_TRUE(GetWindowRect(Item(kCombo), &rect));
    EXPECT_EQ(21, rect.bottom - rect.top);
    ASSERT_TRUE(MoveWindow(edit, 5, 6, 7, 8, TRUE));
    // SWP_NOSIZE makes the two zero sizes count for nothing: the width stays 7 from MoveWindow, so
    // the right edge is 50 + 7 = 57.
    ASSERT_TRUE(SetWindowPos(edit, nullptr, 50, 60, 0, 0, SWP_NOSIZE));
    ASSERT_TRUE(GetWindowRect(edit, &rect));
    EXPECT_EQ(50, rect.left);
    EXPECT_EQ(57, rect.right);

    EXPECT_TRUE(IsWindowVisible(edit));
    // ShowWindow returns whether the window was visible before, and EnableWindow whether it was
    // disabled before. TRUE here and FALSE below therefore describe the old state, not success or
    // failure.
    EXPECT_TRUE(ShowWindow(edit, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(edit));
    EXPECT_FALSE(EnableWindow(edit, FALSE));
    EXPECT_FALSE(IsWindowEnabled(edit));
    // By now the edit is both hidden and disabled, so a simulated user cannot type into it and the
    // action reports false.
    EXPECT_FALSE(MaxSdk::TypeText(edit, "unreachable"));
    // SetFocus returns the window that had the focus before. Null shows that the refused typing
    // did not move the focus.
    EXPECT_EQ(nullptr, SetFocus(Item(kCheck)));
    EXPECT_EQ(Item(kCheck), GetFocus());

    CheckRadioButton(dialog, kRadio1, kRadio2, kRadio2);
    EXPECT_EQ(0u, IsDlgButtonChecked(dialog, kRadio1));
    EXPECT_EQ(1u, IsDlgButtonChecked(dialog, kRadio2));
    // Changes made by code, such as checking a radio button or moving the focus, must not notify
    // the dialog. Only the simulated user actions do that.
    EXPECT_TRUE(Heard().empty());
}

TEST_F(WindowModelTest, ComboAndListBoxMessagesAnswerAsWin32AndBadIndicesChangeNothing) {
    for (HWND list : {Item(kCombo), Item(kList)}) {
        bool combo = list == Item(kCombo);
        // Combo and list boxes use different message numbers for the same operations. Picking them
        // here lets one table of steps serve both.
        UINT add = combo ? CB_ADDSTRING : LB_ADDSTRING, insert = combo ? CB_INSERTSTRING : LB_INSERTSTRING,
             erase = combo ? CB_DELETESTRING : LB_DELETESTRING, setSel = combo ? CB_SETCURSEL : LB_SETCURSEL,
             getSel = combo ? CB_GETCURSEL : LB_GETCURSEL, count = combo ? CB_GETCOUNT : LB_GETCOUNT,
             text = combo ? CB_GETLBTEXT : LB_GETTEXT, textLength = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN,
             setData = combo ? CB_SETITEMDATA : LB_SETITEMDATA, getData = combo ? CB_GETITEMDATA : LB_GETITEMDATA;
        struct Step {
            UINT message;
            WPARAM wParam;
            const char* text;
            LRESULT expected;
        };
        // The steps build on each other. The first three give Alpha, Beta, Gamma; inserting at 9
        // is refused and the count stays 3. Selecting row 7 returns -1 and keeps row 2 selected.
        // Deleting row 0 returns the 2 rows left and moves the selection from 2 to 1, so it stays
        // on Gamma, whose length is the 5 read from row 1.
        const Step steps[] = {
            {add, 0, "Beta", 0}, {add, 0, "Gamma", 1}, {insert, 0, "Alpha", 0}, {insert, 9, "Far", -1},
            {count, 0, nullptr, 3}, {setSel, 2, nullptr, 2}, {setSel, 7, nullptr, -1}, {getSel, 0, nullptr, 2},
            {erase, 0, nullptr, 2}, {getSel, 0, nullptr, 1}, {erase, 5, nullptr, -1}, {textLength, 1, nullptr, 5},
            {textLength, 4, nullptr, -1}, {getData, 9, nullptr, -1}, {setData, 9, nullptr, -1},
        };
        for (const Step& step : steps)
            EXPECT_EQ(step.expected, SendMessage(list, step.message, step.wParam, reinterpret_cast<LPARAM>(step.text)))
                << (combo ? "combo " : "list ") << std::hex << step.message << " " << step.wParam;
        EXPECT_EQ(0, SendMessage(list, setData, 1, 99));
        EXPECT_EQ(99, SendMessage(list, getData, 1, 0));
        char buffer[16];
        EXPECT_EQ(5, SendMessage(list, text, 1, reinterpret_cast<LPARAM>(buffer)));
        EXPECT_STREQ("Gamma", buffer);
        EXPECT_EQ(-1, SendMessage(list, text, 3, reinterpret_cast<LPARAM>(buffer)));
        // An index of -1 clears the selection, and the message returns -1 even though it worked.
        // The query after it confirms the result.
        EXPECT_EQ(-1, SendMessage(list, setSel, static_cast<WPARAM>(-1), 0));
        EXPECT_EQ(-1, SendMessage(list, getSel, 0, 0));
    }
    HWND combo = Item(kCombo);
    // A start of -1 searches from the top, and "gam" matches the beginning of "Gamma" without
    // regard to case. The failed search for "zeta" must leave row 1 selected.
    EXPECT_EQ(1, SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("gam")));
    EXPECT_EQ(-1, SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("zeta")));
    EXPECT_EQ(1, SendMessage(combo, CB_GETCURSEL, 0, 0));
    char shown[3];
    // A drop-down list shows its selected item as window text, here cut to two characters plus the
    // terminator.
    EXPECT_EQ(2, GetWindowText(combo, shown, sizeof shown));
    EXPECT_STREQ("Ga", shown);
    EXPECT_EQ(120, SendMessage(combo, CB_SETDROPPEDWIDTH, 120, 0));
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(0, SendMessage(combo, CB_GETCOUNT, 0, 0));
    EXPECT_TRUE(Heard().empty());
}

TEST_F(WindowModelTest, ListViewRowsColumnsAndSelection) {
    HWND view = Item(kListView);
    ListView_SetExtendedListViewStyle(view, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    EXPECT_EQ(DWORD(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES), SendMessage(view, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    LVCOLUMN column;
    column.pszText = const_cast<char*>("Name");
    EXPECT_EQ(0, ListView_InsertColumn(view, 0, &column));
    column.pszText = const_cast<char*>("Value");
    EXPECT_EQ(1, ListView_InsertColumn(view, 1, &column));
    LVITEM item;
    item.mask = LVIF_TEXT;
    for (int row = 0; row < 3; ++row) {
        // This string is gone after each pass, so the view has to keep its own copy of the text
        // for the reads after the loop.
        std::string name = "row" + std::to_string(row);
        item.iItem = row;
        item.pszText = const_cast<char*>(name.c_str());
        EXPECT_EQ(row, ListView_InsertItem(view, &item));
        ListView_SetItemText(view, row, 1, "v");
    }
    char cell[4];
    // Four bytes hold "row" and the terminator, so the digit of "row2" is cut off.
    ListView_GetItemText(view, 2, 0, cell, sizeof cell);
    EXPECT_STREQ("row", cell);
    // Column 5 does not exist. The read must overwrite the "row" left in the buffer with an empty
    // string.
    ListView_GetItemText(view, 2, 5, cell, sizeof cell);
    EXPECT_STREQ("", cell);
    EXPECT_FALSE(ListView_DeleteItem(view, 3));
    // With the last argument true a list view sends a single WM_NOTIFY, whereas the list box in
    // the user action test sends two WM_COMMAND messages.
    ASSERT_TRUE(MaxSdk::SelectListItem(view, 1, true));
    EXPECT_EQ(1, ListView_GetSelectionMark(view));
    EXPECT_EQ(UINT(LVIS_SELECTED), ListView_GetItemState(view, 1, LVIS_SELECTED));
    EXPECT_EQ((std::vector<Message>{{WM_NOTIFY, kListView, 0}}), Heard());
    // Removing a row above the mark shifts the mark from 1 to 0, so it stays on the same item.
    EXPECT_TRUE(ListView_DeleteItem(view, 0));
    EXPECT_EQ(0, ListView_GetSelectionMark(view));
    ListView_SetSelectionMark(view, 9);
    EXPECT_EQ(0, ListView_GetSelectionMark(view)) << "a bad row keeps the mark";
    ListView_DeleteAllItems(view);
    EXPECT_EQ(0, ListView_GetItemCount(view));
    EXPECT_EQ(-1, ListView_GetSelectionMark(view));
}

TEST_F(WindowModelTest, UserActionsSendTheControlsMessagesInOrder) {
    // The limits are 0 and 10, the start value is 2 and a step is 0.5; the values in the first
    // table follow from these.
    ISpinnerControl* spinner = SetupFloatSpinner(dialog, kSpinner, kEdit, 0.0f, 10.0f, 2.0f, 0.5f);
    ASSERT_NE(nullptr, spinner);
    EXPECT_TRUE(Heard().empty()) << "values from code send nothing";
    EXPECT_EQ("2.000", MaxSdk::RecordOf(Item(kEdit))->text);

    const UINT down = CC_SPINNER_BUTTONDOWN, change = CC_SPINNER_CHANGE, up = CC_SPINNER_BUTTONUP;
    // One action, the exact messages it must cause and the spinner's value afterwards.
    struct Case {
        const char* what;
        std::function<bool()> act;
        std::vector<Message> messages;
        float value;
    };
    // The order matters, since each case starts from the value the last one left. Dragging 1 and
    // then 2 steps gives 2 + 3 × 0.5 = 3.5, with one change message for each entry. A further 100
    // steps stop at the limit of 10, and the cancelled drag returns to 10. Typing -3 is raised to
    // 0, and "abc" leaves that 0 alone. A change carries flag 1 from a drag and 0 from typing,
    // while the button-up message carries 1 if the drag was kept and 0 if it was cancelled.
    const Case cases[] = {
        {"drag", [&] { return MaxSdk::DragSpinner(Item(kSpinner), {1, 2}); },
         {{down, kSpinner, 0}, {change, kSpinner, 1}, {change, kSpinner, 1}, {up, kSpinner, 1}}, 3.5f},
        {"drag past the limit", [&] { return MaxSdk::DragSpinner(Item(kSpinner), {100}); },
         {{down, kSpinner, 0}, {change, kSpinner, 1}, {up, kSpinner, 1}}, 10.0f},
        {"cancelled drag", [&] { return MaxSdk::DragSpinner(Item(kSpinner), {-4}, true); },
         {{down, kSpinner, 0}, {change, kSpinner, 1}, {up, kSpinner, 0}}, 10.0f},
        {"typed and entered", [&] { return MaxSdk::TypeText(Item(kEdit), "4.25"); },
         {{change, kSpinner, 0}, {WM_CUSTEDIT_ENTER, kEdit, 0}}, 4.25f},
        {"typed unchanged, focus lost", [&] { return MaxSdk::TypeText(Item(kEdit), "4.25", MaxSdk::Commit::FocusLoss); },
         {{WM_CUSTEDIT_ENTER, kEdit, 0}}, 4.25f},
        {"typed below the limit", [&] { return MaxSdk::TypeText(Item(kEdit), "-3"); },
         {{change, kSpinner, 0}, {WM_CUSTEDIT_ENTER, kEdit, 0}}, 0.0f},
        {"typed no number", [&] { return MaxSdk::TypeText(Item(kEdit), "abc"); }, {{WM_CUSTEDIT_ENTER, kEdit, 0}}, 0.0f},
    };
    for (const Case& c : cases) {
        Heard().clear();
        EXPECT_TRUE(c.act()) << c.what;
        EXPECT_EQ(c.messages, Heard()) << c.what;
        EXPECT_FLOAT_EQ(c.value, spinner->GetFVal()) << c.what;
    }
    // The rejected "abc" must not stay in the edit, which shows the spinner's value again.
    EXPECT_EQ("0.000", MaxSdk::RecordOf(Item(kEdit))->text);

    // Limits do not clamp a value from code, which shows as given.
    spinner->SetValue(25.0f, FALSE);
    spinner->SetLimits(5.0f, 1.0f);
    EXPECT_FLOAT_EQ(25.0f, spinner->GetFVal());
    EXPECT_EQ("25.000", MaxSdk::RecordOf(Item(kEdit))->text);
    // Here the last argument asks for the current value to be fitted at once, so 25 drops to the
    // upper limit of 5.
    spinner->SetLimits(1, 5, TRUE);
    EXPECT_EQ(5, spinner->GetIVal());
    Heard().clear();
    // Passing TRUE asks for a notification, unlike the FALSE above. It arrives as one change with
    // flag 0, as no drag is going on.
    spinner->SetValue(3, TRUE);
    EXPECT_EQ((std::vector<Message>{{change, kSpinner, 0}}), Heard());
    ReleaseISpinner(spinner);

    SendMessage(Item(kCombo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
    SendMessage(Item(kCombo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
    SendMessage(Item(kList), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("item"));
    ICustButton* button = GetICustButton(Item(kButton));
    // As a check button it keeps its state after a click, which the IsChecked test below relies
    // on.
    button->SetType(CBT_CHECK);
    // The combo holds two items, so index 2 is one past the end; that case negates the result and
    // expects no messages. A cancelled colour pick still sends a change for the colour tried, and
    // only the flag 0 on the button-up message tells the dialog that it was given up.
    const Case others[] = {
        {"combo pick", [&] { return MaxSdk::PickComboItem(Item(kCombo), 1); },
         {{WM_COMMAND, kCombo, CBN_DROPDOWN}, {WM_COMMAND, kCombo, CBN_SELCHANGE}, {WM_COMMAND, kCombo, CBN_SELENDOK},
          {WM_COMMAND, kCombo, CBN_CLOSEUP}}, 0},
        {"combo pick out of range", [&] { return !MaxSdk::PickComboItem(Item(kCombo), 2); }, {}, 0},
        {"check box", [&] { return MaxSdk::ClickButton(Item(kCheck)); }, {{WM_COMMAND, kCheck, BN_CLICKED}}, 0},
        {"custom check button", [&] { return MaxSdk::ClickButton(Item(kButton)); }, {{WM_COMMAND, kButton, BN_CLICKED}}, 0},
        {"radio", [&] { return MaxSdk::ClickButton(Item(kRadio1)); }, {{WM_COMMAND, kRadio1, BN_CLICKED}}, 0},
        {"list double click", [&] { return MaxSdk::SelectListItem(Item(kList), 0, true); },
         {{WM_COMMAND, kList, LBN_SELCHANGE}, {WM_COMMAND, kList, LBN_DBLCLK}}, 0},
        {"swatch", [&] { return MaxSdk::PickSwatchColor(Item(kSwatch), RGB(1, 2, 3)); },
         {{CC_COLOR_BUTTONDOWN, kSwatch, 0}, {CC_COLOR_CHANGE, kSwatch, 1}, {CC_COLOR_BUTTONUP, kSwatch, 1}}, 0},
        {"cancelled swatch", [&] { return MaxSdk::PickSwatchColor(Item(kSwatch), RGB(9, 9, 9), true); },
         {{CC_COLOR_BUTTONDOWN, kSwatch, 0}, {CC_COLOR_CHANGE, kSwatch, 1}, {CC_COLOR_BUTTONUP, kSwatch, 0}}, 0},
        {"typing in a system edit", [&] { return MaxSdk::TypeText(Item(kText), "x", MaxSdk::Commit::FocusLoss); },
         {{WM_COMMAND, kText, EN_CHANGE}, {WM_COMMAND, kText, EN_KILLFOCUS}}, 0},
    };
    for (const Case& c : others) {
        Heard().clear();
        EXPECT_TRUE(c.act()) << c.what;
        EXPECT_EQ(c.messages, Heard()) << c.what;
    }
    EXPECT_EQ(1, SendMessage(Item(kCombo), CB_GETCURSEL, 0, 0));
    EXPECT_EQ(1u, IsDlgButtonChecked(dialog, kCheck));
    EXPECT_TRUE(button->IsChecked());
    EXPECT_EQ(1u, IsDlgButtonChecked(dialog, kRadio1));
    EXPECT_EQ(0u, IsDlgButtonChecked(dialog, kRadio2));
    IColorSwatch* swatch = GetIColorSwatch(Item(kSwatch));
    // The cancelled pick of 9, 9, 9 came after this colour was accepted, so it must have been
    // undone.
    EXPECT_EQ(RGB(1, 2, 3), swatch->GetColor());
    ReleaseIColorSwatch(swatch);
    ReleaseICustButton(button);
    EXPECT_EQ(nullptr, GetISpinner(Item(kEdit))) << "an edit is no spinner";
}

TEST_F(WindowModelTest, SpinnerTextFollowsItsEditType) {
    ISpinnerControl* spinner = GetISpinner(Item(kSpinner));
    // The edit type decides the format: 3.6 is rounded to "4" as an integer, while floats show
    // three decimals, so 1.23456 becomes "1.235".
    struct Case {
        EditSpinnerType type;
        float value;
        const char* shown;
    } cases[] = {{EDITTYPE_INT, 3.6f, "4"}, {EDITTYPE_FLOAT, 1.23456f, "1.235"}, {EDITTYPE_FLOAT, -0.5f, "-0.500"}};
    for (const Case& c : cases) {
        spinner->LinkToEdit(Item(kEdit), c.type);
        spinner->SetValue(c.value, FALSE);
        EXPECT_EQ(c.shown, MaxSdk::RecordOf(Item(kEdit))->text);
    }
    ReleaseISpinner(spinner);
    DestroyWindow(Item(kSpinner));
    // The spinner window is gone, so Item gives null and this control has no window behind it.
    // Setting a value must then have no effect, and reading gives 0.
    ISpinnerControl dead(Item(kSpinner));
    dead.SetValue(1.0f, TRUE);
    EXPECT_EQ(0.0f, dead.GetFVal());
}

TEST(DialogTemplateTest, BadTemplatesAreRefusedNamingTemplateAndControl) {
    DialogTemplate duplicate = SampleTemplate();
    duplicate.id = 901;
    // Gives the spinner the id 1001 that the edit before it already has.
    duplicate.items[1].id = kEdit;
    std::string error;
    EXPECT_FALSE(MaxSdk::RegisterDialogTemplate(Library(), duplicate, &error));
    EXPECT_EQ("Dialog template 901: control 1001 repeats its id.", error);
    DialogTemplate unknown = SampleTemplate();
    unknown.id = 902;
    unknown.items[0].className = "Gizmo";
    EXPECT_FALSE(MaxSdk::RegisterDialogTemplate(Library(), unknown, &error));
    EXPECT_EQ("Dialog template 902: control 1001 has the unknown window class \"Gizmo\".", error);
    // A refused template is not kept, so nothing can be opened under 902. The modeless call
    // reports that as null and the modal one as -1.
    EXPECT_EQ(nullptr, CreateDialogParam(Library(), MAKEINTRESOURCE(902), nullptr, RecordingProc, 0));
    EXPECT_EQ(-1, DialogBoxParam(Library(), MAKEINTRESOURCE(902), nullptr, RecordingProc, 0));
}

// Claims each message and never calls EndDialog, so a modal dialog that uses it does not close of
// its own accord.
INT_PTR StubbornProc(HWND, UINT, WPARAM, LPARAM) { return TRUE; }
// Logs through RecordingProc first and then ends the dialog: a cancel command gives the result
// IDCANCEL, a click on the check box gives 5.
INT_PTR ClosingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    RecordingProc(dialog, message, wParam, lParam);
    if (message == WM_INITDIALOG) {
        // The controls are there and filled before the procedure hears WM_INITDIALOG.
        EXPECT_NE(nullptr, GetDlgItem(dialog, kCombo));
        // The last argument of DialogBoxParam arrives here as lParam.
        EXPECT_EQ(77, lParam);
    }
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) EndDialog(dialog, IDCANCEL);
    if (message == WM_COMMAND && LOWORD(wParam) == kCheck) EndDialog(dialog, 5);
    return TRUE;
}

TEST(DialogTemplateTest, ModalDialogsAreDrivenAndNeverWaitForAPerson) {
    ASSERT_TRUE(MaxSdk::RegisterDialogTemplate(Library(), SampleTemplate()));
    MaxSdk::ModalDialogRuns().clear();
    Heard().clear();
    // Compared again at the end: the three modal runs must destroy their dialogs and controls, the
    // stubborn one included.
    int before = MaxSdk::LiveWindowCount();
    // No driver is set yet, so the host itself sends the cancel command. The log shows it between
    // WM_INITDIALOG and WM_DESTROY, and the run is marked closedByHost.
    EXPECT_EQ(IDCANCEL, DialogBoxParam(Library(), MAKEINTRESOURCE(kTemplate), nullptr, ClosingProc, 77));
    EXPECT_EQ((std::vector<Message>{{WM_INITDIALOG, 0, 0}, {WM_COMMAND, IDCANCEL, 0}, {WM_DESTROY, 0, 0}}), Heard());

    // The driver plays the user: it receives the open dialog and clicks the check box, which makes
    // ClosingProc end with 5. In the run after that StubbornProc ignores the click, and the call
    // gives up with -1.
    MaxSdk::SetDialogDriver(kTemplate, [](HWND dialog) { MaxSdk::ClickButton(GetDlgItem(dialog, kCheck)); });
    EXPECT_EQ(5, DialogBoxParam(Library(), MAKEINTRESOURCE(kTemplate), nullptr, ClosingProc, 77));
    EXPECT_EQ(-1, DialogBoxParam(Library(), MAKEINTRESOURCE(kTemplate), nullptr, StubbornProc, 0));
    // A driver stays registered for its template id, so it is removed here lest it click in later
    // dialogs made from kTemplate.
    MaxSdk::SetDialogDriver(kTemplate, nullptr);
    ASSERT_EQ(3u, MaxSdk::ModalDialogRuns().size());
    EXPECT_TRUE(MaxSdk::ModalDialogRuns()[0].closedByHost);
    EXPECT_FALSE(MaxSdk::ModalDialogRuns()[1].closedByHost);
    EXPECT_EQ(-1, MaxSdk::ModalDialogRuns()[2].result);
    EXPECT_EQ(before, MaxSdk::LiveWindowCount());
}

TEST(GdiTest, TextExtentsBitmapsAndImageLists) {
    HDC dc = GetDC(nullptr);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint32(dc, "Render", 6, &size));
    // Six characters take 36 pixels, 6 each on average. With the height of 13 this matches the
    // factors used for dialog units.
    EXPECT_EQ(36, size.cx);
    EXPECT_EQ(13, size.cy);
    EXPECT_EQ(96, GetDeviceCaps(dc, LOGPIXELSX));
    EXPECT_EQ(1, ReleaseDC(nullptr, dc));
    EXPECT_FALSE(GetTextExtentPoint32(dc, "x", 1, &size)) << "a released context";
    EXPECT_EQ(8, MulDiv(8, 72, 72));
    // A zero divisor is reported as -1 instead of being divided by.
    EXPECT_EQ(-1, MulDiv(1, 2, 0));

    BITMAPINFOHEADER header;
    header.biWidth = 32;
    header.biHeight = 16;
    // 32 pixels of 3 bytes make rows of 96 bytes, a multiple of 4, so the 16 rows need no padding.
    std::vector<unsigned char> pixels(32 * 3 * 16, 7);
    HBITMAP strip = CreateDIBitmap(nullptr, &header, CBM_INIT, pixels.data(), nullptr, DIB_RGB_COLORS);
    ASSERT_NE(nullptr, strip);
    EXPECT_EQ(7, MaxSdk::BitmapOf(strip)->pixels[5]);
    header.biWidth = -1;
    EXPECT_EQ(nullptr, CreateDIBitmap(nullptr, &header, 0, nullptr, nullptr, DIB_RGB_COLORS));
    HIMAGELIST icons = ImageList_Create(16, 16, ILC_COLOR24, 2, 0);
    // Add cuts the 32-pixel strip into images 16 pixels wide and returns the index of the first
    // one, 0. The count then is 32 / 16 = 2.
    EXPECT_EQ(0, ImageList_Add(icons, strip, nullptr));
    EXPECT_EQ(2, ImageList_GetImageCount(icons));
    EXPECT_EQ(-1, ImageList_Add(icons, nullptr, nullptr));
    EXPECT_TRUE(ImageList_Destroy(icons));
    EXPECT_FALSE(ImageList_Destroy(icons));
    // The image list does not take over the strip, so the caller still owns it and deletes it
    // after the list is gone.
    EXPECT_TRUE(DeleteObject(strip));
    EXPECT_EQ(nullptr, LoadIcon(Library(), "IDI_QUORVEL"));
    // An icon is found by library and name only once it is registered; the same lookup just before
    // gives null.
    MaxSdk::RegisterIcon(Library(), "IDI_QUORVEL");
    EXPECT_NE(nullptr, LoadIcon(Library(), "IDI_QUORVEL"));
}

}  // namespace
