/*
 * Opens a registered dialog template modally through the real presenter and drives it with
 * simulated pointer and key input. The fixture installs the control faces, the template and the
 * presenter before a test calls Run, which blocks in DialogBoxParam while a callback plays the
 * person inside the modal loop. The dialog procedure records what it receives in the file-level
 * heard, and the tests compare that record and the modal result once Run returns. Because input
 * arrives as events, the steps poll with DispatchUntil instead of expecting an effect straight
 * after a click.
 */
#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/imagpng.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MaxHost/ControlFaces.h"
#include "MaxHost/NativeDialogWindow.h"
#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/Win32.h"
#include "MaxSdk/WindowHandle.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WindowLayout.h"
#include "TestSupport/WxTestApplication.h"
#include "TestSupport/XWindows.h"

// A native dialog that no test driver answers, shown as the host program shows it on a display: every
// control of its template on screen, used by a person through real pointer and key events, the
// procedure hearing them and ending the modal run.
namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// Only a key here: the template is registered and later opened under this same value, and nothing
// in these tests dereferences it.
const HINSTANCE kModule = reinterpret_cast<HINSTANCE>(0x7e57);
constexpr int kTemplate = 901;
enum Id { Name = 101, Size = 102, SizeSpin = 103, Separate = 105, OneFile = 106, Rotate = 107, Wave = 108,
          Tint = 109, Note = 110 };

// Every item gets WS_CHILD and WS_VISIBLE, so callers pass only the styles that differ, such as
// WS_TABSTOP or a button kind.
DialogItemTemplate Item(int id, const char* className, const char* text, int x, int y, int width, int height,
                        DWORD style = 0) {
    DialogItemTemplate item;
    item.id = id;
    item.className = className;
    item.text = text;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    item.style = WS_CHILD | WS_VISIBLE | style;
    return item;
}

// Positions and sizes are dialog units, not pixels. The labels share id -1 because nothing looks
// them up. Note and the edits start empty and get their text in WM_INITDIALOG, which the test's
// check for visible ink in them depends on.
DialogTemplate EveryControl() {
    DialogTemplate dialog;
    dialog.id = kTemplate;
    dialog.title = "Every Control";
    dialog.width = 170;
    dialog.height = 146;
    dialog.items = {
        Item(-1, "STATIC", "File Name", 7, 8, 40, 8),
        Item(Name, "EDIT", "", 50, 6, 100, 12, WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL),
        Item(-1, "STATIC", "Face Size", 7, 23, 40, 8, SS_RIGHT),
        Item(Size, "CustEdit", "", 50, 22, 30, 10, WS_TABSTOP),
        Item(SizeSpin, "SpinnerControl", "", 80, 22, 11, 10),
        Item(104, "BUTTON", "Output", 5, 36, 160, 40, BS_GROUPBOX),
        Item(Separate, "BUTTON", "Separate Files", 12, 48, 60, 10, WS_GROUP | BS_AUTORADIOBUTTON),
        Item(OneFile, "BUTTON", "One File", 12, 60, 60, 10, BS_AUTORADIOBUTTON),
        Item(Rotate, "BUTTON", "Rotate", 90, 48, 50, 10, BS_AUTOCHECKBOX),
        Item(Wave, "COMBOBOX", "", 50, 82, 64, 100, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST),
        Item(Tint, "ColorSwatch", "", 120, 82, 30, 12),
        Item(Note, "STATIC", "", 7, 100, 156, 18),
        Item(IDOK, "BUTTON", "&OK", 60, 126, 50, 14, WS_TABSTOP | BS_DEFPUSHBUTTON),
        Item(IDCANCEL, "BUTTON", "Cancel", 114, 126, 50, 14, WS_TABSTOP | BS_PUSHBUTTON),
    };
    return dialog;
}

// What the procedure heard and what it read when OK ended it.
struct Heard {
    std::vector<std::pair<int, int>> commands;  // control id, notification
    std::string name;
    int size = 0;
    bool rotate = false, oneFile = false;
};
// File-level because the procedure is a plain function that cannot capture test state. It has to
// be reset before each run, or commands from an earlier dialog would satisfy later checks.
Heard heard;
// Valid from WM_INITDIALOG until WM_DESTROY; the IDOK branch reads it between the two.
ISpinnerControl* sizeSpinner = nullptr;

INT_PTR Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowText(dialog, "Render Test Map");
        SetDlgItemText(dialog, Name, "first");
        // Joins the spinner to the Size edit with range 1 to 4096 and start value 512, so a single
        // step up must show 513.
        sizeSpinner = SetupIntSpinner(dialog, SizeSpin, Size, 1, 4096, 512);
        CheckRadioButton(dialog, Separate, OneFile, Separate);
        HWND wave = GetDlgItem(dialog, Wave);
        for (const char* word : {"Sine", "Square"}) SendMessage(wave, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(word));
        // The index counts from 0, so 1 selects "Square", the second string added.
        SendMessage(wave, CB_SETCURSEL, 1, 0);
        IColorSwatch* tint = GetIColorSwatch(GetDlgItem(dialog, Tint));
        tint->SetColor(RGB(255, 0, 0));
        ReleaseIColorSwatch(tint);
        SetDlgItemText(dialog, Note, "The map is rendered from a camera at the world origin, looking down.");
        return TRUE;
    }
    case WM_COMMAND:
        // Recorded before the switch, so notifications the procedure does not act on, such as
        // EN_CHANGE from the Name edit, are kept too.
        heard.commands.push_back({LOWORD(wParam), HIWORD(wParam)});
        switch (LOWORD(wParam)) {
        case Rotate:
            // The procedure answers a click by changing another control, which the screen shows.
            SetDlgItemText(dialog, Note, IsDlgButtonChecked(dialog, Rotate) ? "Rotated" : "Upright");
            return TRUE;
        case IDOK: {
            char name[64] = "";
            // The controls are read before EndDialog. The buffer size caps the name at 63
            // characters and a terminator.
            GetDlgItemText(dialog, Name, name, sizeof name);
            heard.name = name;
            heard.size = sizeSpinner->GetIVal();
            heard.rotate = IsDlgButtonChecked(dialog, Rotate) == BST_CHECKED;
            heard.oneFile = IsDlgButtonChecked(dialog, OneFile) == BST_CHECKED;
            // The results tell the two endings apart: 1 for OK here, 0 for Cancel below.
            EndDialog(dialog, 1);
            return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
        }
    case WM_DESTROY:
        ReleaseISpinner(sizeSpinner);
        sizeSpinner = nullptr;
        return TRUE;
    default: return FALSE;
    }
}

// Runs the loop until the condition holds or a generous limit passes.
bool DispatchUntil(const std::function<bool()>& done) {
    // A steady clock keeps the ten-second limit unaffected by changes to the system time.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < limit) {
        wxYield();
        wxMilliSleep(5);
    }
    // Asks once more, so a condition met during the last round still counts after the limit. The
    // condition is called repeatedly and so must have no side effects.
    return done();
}

// Waits at least 200 ms (20 rounds of 10 ms) while handling events, for changes such as a window
// move that the callers have no condition to poll for.
void Settle() {
    for (int round = 0; round < 20; ++round) {
        wxMilliSleep(10);
        wxYield();
    }
}

// Goes from the wx dialog to its handle, finds the control by id there, and maps that handle back
// to the wx window standing for it.
wxWindow* Face(wxDialog* dialog, int id) { return MaxSdk::WindowOf(GetDlgItem(MaxSdk::HandleOf(dialog), id)); }

// What the screen shows of the window now.
wxImage Screenshot(wxWindow* window) {
    // The copy is taken from the screen, not from the window, so anything covering the dialog
    // would appear in it. The dialog must be raised and drawn beforehand.
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.GetSize());
    wxMemoryDC memory(bitmap);
    wxScreenDC screen;
    memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    // The bitmap has to be released from the memory DC before it is converted.
    memory.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

// The pixels of the face's part of the shot that stand out from its most common colour: its text,
// border or marks.
int InkPixels(const wxImage& shot, wxWindow* dialog, wxWindow* face) {
    // Moves the face from screen coordinates to those of the shot, whose origin is the dialog's
    // corner. The intersection then keeps the pixel reads inside the image.
    wxRect rect = face->GetScreenRect();
    rect.Offset(-dialog->GetScreenPosition());
    rect.Intersect(wxRect(shot.GetSize()));
    const auto colour = [&shot](int x, int y) {
        return (shot.GetRed(x, y) << 16) | (shot.GetGreen(x, y) << 8) | shot.GetBlue(x, y);
    };
    std::map<int, int> counts;
    for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y)
        for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x) ++counts[colour(x, y)];
    // Starts from black. If the face has no black pixel, counts[ground] adds an entry with count
    // 0, which changes no total and leaves the map's iterators valid.
    int ground = 0;
    for (const auto& [value, count] : counts)
        if (count > counts[ground]) ground = value;
    int ink = 0;
    for (const auto& [value, count] : counts) {
        // Sums the differences of the three channels. On a white ground, black differs by 765 and
        // counts as ink, while the light grey 0xE0E0E0 differs by 93 and does not.
        const int difference = std::abs((value >> 16) - (ground >> 16)) + std::abs(((value >> 8) & 0xFF) - ((ground >> 8) & 0xFF)) +
                               std::abs((value & 0xFF) - (ground & 0xFF));
        if (difference > 150) ink += count;
    }
    return ink;
}

// The point is relative to the face's top left corner. The click is only sent here; callers wait
// for its effect themselves.
void ClickOn(wxWindow* face, const wxPoint& within) {
    // On top and with the keys, as a window manager makes a window a person clicks: other programs on
    // the display may have covered it or taken the focus.
    wxGetTopLevelParent(face)->Raise();
    wxYield();
    wxUIActionSimulator person;
    person.MouseMove(face->GetScreenPosition() + within);
    // Lets the pointer's arrival be handled before the button goes down.
    wxYield();
    person.MouseClick();
}
void ClickOn(wxWindow* face) { ClickOn(face, wxPoint(face->GetSize().x / 2, face->GetSize().y / 2)); }

class NativeDialogTest : public ::testing::Test {
protected:
    // Everything DialogBoxParam relies on is set up here, before any Run: the faces, the template
    // and the presenter.
    NativeDialogTest() {
        ControlFaces::Install();
        MaxSdk::RegisterDialogTemplate(kModule, EveryControl());
        MaxSdk::SetDialogPresenter(NativeDialogWindow::ShowModally);
        // The host's main window owns its dialogs, shown or not.
        owner = new wxFrame(nullptr, wxID_ANY, "host");
        heard = Heard();
    }
    // Undoes the setup, taking the presenter away first. The frame is released through Destroy, as
    // wx requires for top-level windows, not through delete.
    ~NativeDialogTest() override {
        MaxSdk::SetDialogPresenter(nullptr);
        owner->Destroy();
        ControlFaces::Uninstall();
    }
    // Runs the dialog modally while the person acts on it once it shows; answers its result.
    INT_PTR Run(const std::function<void(wxDialog*)>& person) {
        // The callback does not run at this point but while DialogBoxParam below blocks, so this
        // object must stay alive across that call.
        QuorvelTest::ModalDialogAnswer answer([&person](wxDialog* dialog) {
            if (!DispatchUntil([dialog] { return dialog->IsShownOnScreen(); })) ADD_FAILURE() << "never shown";
            // The person's clicks reach whatever window is on top: this one goes where no other test's is.
            dialog->Move(1940, 1100);
            dialog->Raise();
            // Clicks are computed from screen positions, so the move has to take effect before the
            // person starts.
            Settle();
            person(dialog);
            // A person who did not end it leaves the test no way out but this.
            if (!DispatchUntil([dialog] { return MaxSdk::DialogEnded(MaxSdk::HandleOf(dialog)); })) {
                ADD_FAILURE() << "the dialog did not end";
                // -1 differs from both results the procedure gives, so a forced ending also fails
                // the caller's check of the result.
                dialog->EndModal(-1);
            }
        });
        const INT_PTR result = DialogBoxParam(kModule, MAKEINTRESOURCE(kTemplate), MaxSdk::HandleOf(owner), Procedure, 0);
        EXPECT_EQ(1, answer.TimesShown());
        EXPECT_FALSE(MaxSdk::ModalDialogRuns().back().closedByHost) << "the person ended it";
        return result;
    }
    wxFrame* owner;
};

TEST_F(NativeDialogTest, ShowsEveryControlAndReportsWhatThePersonDoesUntilOk) {
    const INT_PTR result = Run([](wxDialog* dialog) {
        EXPECT_EQ("Render Test Map", dialog->GetTitle());
        for (const std::string& problem : QuorvelTest::LayoutProblems(dialog)) ADD_FAILURE() << problem;
        // Converts dialog units to pixels with a base unit of 6 by 13: 170 * 6 / 4 = 255 and 146 *
        // 13 / 8 = 237. That is the client area, so the window's decoration is added before
        // comparing.
        const wxSize least = dialog->ClientToWindowSize(wxSize(170 * 6 / 4, 146 * 13 / 8));
        EXPECT_GE(dialog->GetSize().x, least.x) << "the template's size is the least";
        EXPECT_GE(dialog->GetSize().y, least.y);
        // The screen shows every text, the values the procedure set, and the swatch's colour.
        const wxImage shot = Screenshot(dialog);
        if (const char* folder = std::getenv("QUORVEL_WINDOW_IMAGES")) {
            // wxImage can write a PNG only once its handler is registered.
            wxImage::AddHandler(new wxPNGHandler);
            shot.SaveFile(std::string(folder) + "/EveryControl.png", wxBITMAP_TYPE_PNG);
        }
        for (wxWindow* face : dialog->GetChildren()) {
            // The swatch is judged by its centre pixel below and the spinner by the click on it,
            // so neither has to show ink.
            if (face == Face(dialog, SizeSpin) || face == Face(dialog, Tint)) continue;
            EXPECT_GT(InkPixels(shot, dialog, face), 10) << QuorvelTest::WindowLayoutDetail::Describe(face);
        }
        // The swatch's centre in the shot's coordinates: its screen position less the dialog's,
        // plus half its size.
        const wxPoint tint = Face(dialog, Tint)->GetScreenRect().GetPosition() - dialog->GetScreenPosition() +
                             wxPoint(Face(dialog, Tint)->GetSize().x / 2, Face(dialog, Tint)->GetSize().y / 2);
        EXPECT_EQ(wxColour(255, 0, 0), wxColour(shot.GetRed(tint.x, tint.y), shot.GetGreen(tint.x, tint.y),
                                                shot.GetBlue(tint.x, tint.y)));
        EXPECT_EQ("first", static_cast<wxTextCtrl*>(Face(dialog, Name))->GetValue());
        EXPECT_EQ("512", static_cast<wxTextCtrl*>(Face(dialog, Size))->GetValue());
        EXPECT_EQ("Square", static_cast<wxChoice*>(Face(dialog, Wave))->GetStringSelection());
        EXPECT_TRUE(static_cast<wxRadioButton*>(Face(dialog, Separate))->GetValue());

        HWND window = MaxSdk::HandleOf(dialog);
        ClickOn(Face(dialog, Rotate));
        EXPECT_TRUE(DispatchUntil([window] { return IsDlgButtonChecked(window, Rotate) == BST_CHECKED; }));
        // Only the procedure writes this label, so the new text proves that the click reached it
        // as a command.
        EXPECT_TRUE(DispatchUntil([dialog] { return Face(dialog, Note)->GetLabel() == "Rotated"; }));
        ClickOn(Face(dialog, OneFile));
        EXPECT_TRUE(DispatchUntil([window] { return IsDlgButtonChecked(window, OneFile) == BST_CHECKED; }));
        EXPECT_EQ(UINT(BST_UNCHECKED), IsDlgButtonChecked(window, Separate));
        // The spinner's upper half steps the value up; its edit shows it.
        ClickOn(Face(dialog, SizeSpin), wxPoint(Face(dialog, SizeSpin)->GetSize().x / 2, 2));
        EXPECT_TRUE(DispatchUntil([dialog] { return static_cast<wxTextCtrl*>(Face(dialog, Size))->GetValue() == "513"; }));

        auto* name = static_cast<wxTextCtrl*>(Face(dialog, Name));
        ClickOn(name);
        // Keys go to whichever window has the focus, so typing must wait for it.
        EXPECT_TRUE(DispatchUntil([name] { return name->HasFocus(); }));
        // With "first" selected, the first typed character replaces the whole text.
        name->SelectAll();
        wxUIActionSimulator person;
        const wxString typed = "sky";
        // Waits for each prefix in turn, "s", "sk" and "sky", so a lost or reordered key fails at
        // the character concerned.
        for (size_t count = 1; count <= typed.length(); ++count) {
            person.Char(typed[count - 1]);
            EXPECT_TRUE(DispatchUntil([name, &typed, count] { return name->GetValue() == typed.Left(count); }));
        }
        ClickOn(Face(dialog, IDOK));
    });
    EXPECT_EQ(1, result);
    EXPECT_EQ("sky", heard.name);
    EXPECT_EQ(513, heard.size);
    EXPECT_TRUE(heard.rotate);
    EXPECT_TRUE(heard.oneFile);
    // In the order the person acted (the edit's focus changes come between).
    const std::vector<std::pair<int, int>> acts = {
        {Rotate, BN_CLICKED}, {OneFile, BN_CLICKED}, {Name, EN_CHANGE}, {IDOK, BN_CLICKED}};
    auto next = heard.commands.begin();
    // Each search starts where the previous one stopped, so other commands may lie between the
    // acts but their order must hold. Once one is missing, the later ones fail as well.
    for (const auto& act : acts) {
        next = std::find(next, heard.commands.end(), act);
        EXPECT_NE(heard.commands.end(), next) << act.first << " " << act.second;
    }
    EXPECT_EQ(acts.back(), heard.commands.back());
}

// Window ids of GTK's top-level windows, for what the window manager's close box sends.
Window XWindowOf(wxWindow* window) { return GDK_WINDOW_XID(gtk_widget_get_window(window->GetHandle())); }

TEST_F(NativeDialogTest, CancelTheCloseBoxAndEscapeAllEndItThroughTheProcedureWithCancel) {
    struct Case {
        const char* how;
        std::function<void(wxDialog*)> act;
    };
    const Case cases[] = {
        {"Cancel", [](wxDialog* dialog) { ClickOn(Face(dialog, IDCANCEL)); }},
        {"Escape", [](wxDialog* dialog) {
             // Puts the focus in the edit, so Escape is pressed while a child control, not the
             // dialog itself, has the keyboard.
             Face(dialog, Name)->SetFocus();
             Settle();
             wxUIActionSimulator().Char(WXK_ESCAPE);
         }},
        {"close box", [](wxDialog* dialog) {
             Display* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
             QuorvelTest::SendCloseRequest(display, XWindowOf(dialog));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // The fixture's constructor runs once for the test, but three dialogs run in it, so the
        // record is cleared for each.
        heard = Heard();
        EXPECT_EQ(0, Run(c.act));
        const std::pair<int, int> cancel(IDCANCEL, BN_CLICKED);
        EXPECT_NE(heard.commands.end(), std::find(heard.commands.begin(), heard.commands.end(), cancel));
        // Only the IDOK branch fills the name, so an empty one shows that the dialog ended another
        // way.
        EXPECT_EQ("", heard.name) << "OK never ran";
    }
}

}  // namespace
