/*
 * Runs native Win32 dialogs through one MaxDialog object per window, either created from a
 * resource template by DoModal or taken over by Attach. Both paths store the object pointer in the
 * window's user data, where DialogProc finds it and passes messages to HandleMessage. Attached
 * windows also remember their former procedure and user data, which DialogProc puts back while the
 * old procedure runs. The remaining helpers read controls, report errors and open file, directory
 * or bitmap choosers over the dialog.
 */
#include "dialogs/MaxDialog.h"

#include <wx/filedlg.h>
#include <wx/window.h>

#include <vector>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/Gdi.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Win32.h"
#include "UserPrompts/UserPrompts.h"
#include "foundation/FilePaths.h"
#include "foundation/MaxSceneQueries.h"

namespace Quorvel {

namespace {

HWND MainWindow() {
    Interface* host = GetCOREInterface();
    return host ? host->GetMAXHWnd() : nullptr;
}

MaxDialog* DialogOf(HWND window) { return reinterpret_cast<MaxDialog*>(GetWindowLongPtr(window, GWLP_USERDATA)); }

// Disables the template dialog while a wx chooser runs over its nearest wx ancestor, then gives the
// focus back as releasing an adopted window does.
FilePrompt::Answer RunChooserOver(HWND dialog, FilePrompt::Request request) {
    request.parent = static_cast<wxWindow*>(MaxSdk::FaceOf(MaxSdk::NearestFacedWindow(dialog)));
    EnableWindow(dialog, FALSE);
    FilePrompt::Answer answer = FilePrompt::Show(request);
    SetActiveWindow(MainWindow());
    EnableWindow(dialog, TRUE);
    return answer;
}

}  // namespace

// The this pointer travels as the init parameter and comes back as lParam of WM_INITDIALOG, which
// is where DialogProc ties the object to the window.
INT_PTR MaxDialog::DoModal(int templateId, HWND parent) {
    return DialogBoxParam(GetResourceModule(), MAKEINTRESOURCE(templateId), parent ? parent : MainWindow(),
                          &MaxDialog::DialogProc, reinterpret_cast<LPARAM>(this));
}

// Saves the old user data and procedure before replacing them. The user data goes in before the
// procedure, because DialogProc casts whatever it finds there to a MaxDialog. Attaching twice to
// the same window would save DialogProc as its own predecessor.
WNDPROC MaxDialog::Attach(HWND window) {
    hwnd = window;
    previousUserData = GetWindowLongPtr(window, GWLP_USERDATA);
    previousWindowProc = reinterpret_cast<WNDPROC>(GetWindowLongPtr(window, GWLP_WNDPROC));
    SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MaxDialog::DialogProc));
    return previousWindowProc;
}

// Serves as dialog procedure for DoModal and as window procedure for Attach; a non-null
// previousWindowProc marks the second case.
INT_PTR MaxDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        MaxDialog* dialog = reinterpret_cast<MaxDialog*>(lParam);
        if (!dialog) return 0;
        dialog->hwnd = window;
        SetWindowLongPtr(window, GWLP_USERDATA, lParam);
        SendMessage(window, WM_SETICON, ICON_SMALL,
                    reinterpret_cast<LPARAM>(LoadIcon(GetResourceModule(), "IDI_QUORVEL")));
    }
    MaxDialog* dialog = DialogOf(window);
    // A template dialog gets some messages before WM_INITDIALOG, when no object is stored yet; 0
    // leaves them to the default handling.
    if (!dialog) return 0;
    bool handled = false;
    const INT_PTR result = dialog->HandleMessage(message, wParam, lParam, handled);
    if (message == WM_DESTROY && !dialog->previousWindowProc) {
        // The dialog object may be gone once its window is: later messages must not reach it.
        SetWindowLongPtr(window, GWLP_USERDATA, 0);
        dialog->hwnd = nullptr;
    }
    // A template dialog returns its result whether handled or not; the flag only decides whether
    // an attached window's message goes on to the old procedure.
    if (handled || !dialog->previousWindowProc) return result;
    // An attached window's own procedure sees the message as if never subclassed.
    SetWindowLongPtr(window, GWLP_USERDATA, dialog->previousUserData);
    // Until the call below returns, messages sent to this window go directly to the old procedure
    // and bypass HandleMessage.
    SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(dialog->previousWindowProc));
    const LRESULT previous = CallWindowProc(dialog->previousWindowProc, window, message, wParam, lParam);
    // The old procedure may have destroyed the window, so the hook goes back only if the handle is
    // still valid.
    if (IsWindow(window)) {
        SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(dialog));
        SetWindowLongPtr(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MaxDialog::DialogProc));
    }
    return previous;
}

void MaxDialog::GetItemText(int id, wxString& text) const {
    HWND control = GetDlgItem(hwnd, id);
    // One extra byte holds the terminator: a text of length 3 gets a 4-byte buffer. A missing
    // control reports length 0 and yields an empty text.
    std::vector<char> buffer(GetWindowTextLength(control) + 1, '\0');
    GetWindowText(control, buffer.data(), static_cast<int>(buffer.size()));
    text = wxString::FromUTF8(buffer.data());
}

void MaxDialog::ReportEntryError(int stringId, int focusId) const {
    // A std::string must not be built from a null pointer, so a missing caption becomes an empty
    // one.
    const std::string caption = LoadResourceCaption(349) ? LoadResourceCaption(349) : "";
    const char* text = LoadResourceString(stringId);
    MessageBox(MainWindow(), text ? text : "", caption.c_str(), MB_ICONINFORMATION);
    // Focus moves after the message box has closed, so the user lands on the field to correct.
    SetFocus(GetDlgItem(hwnd, focusId));
}

// Takes the pointer by reference and clears it, so a second call does nothing.
void MaxDialog::ReleaseSpinner(ISpinnerControl*& spinner) {
    if (spinner) ReleaseISpinner(spinner);
    spinner = nullptr;
}

bool MaxDialog::ChooseDirectory(const wxString& start, wxString& chosen) const {
    FilePrompt::Request request;
    request.chooseDirectory = true;
    request.message = "Choose Directory";
    request.directory = start;
    const FilePrompt::Answer answer = RunChooserOver(hwnd, request);
    if (answer.result != wxID_OK) return false;
    chosen = answer.path;
    return true;
}

// The typed text is read into directory first and becomes the chooser's starting point. A picked
// path goes to the edit control only; directory still holds the text read before.
void MaxDialog::BrowseDirectoryInto(int editId, wxString& directory) const {
    GetItemText(editId, directory);
    wxString chosen;
    if (ChooseDirectory(directory, chosen)) SetDlgItemText(hwnd, editId, chosen.ToStdString(wxConvUTF8).c_str());
}

// The 0 given to EndDialog is what DoModal returns to its caller.
INT_PTR MaxDialog::Cancel(bool& handled) const {
    handled = true;
    EndDialog(hwnd, 0);
    return 0;
}

bool MaxDialog::ChooseDdsFile(wxString& chosen) const {
    FilePrompt::Request request;
    request.message = "Choose File";
    request.wildcard = "DDS Files (*.dds)|*.dds";
    request.style = wxFD_SAVE;
    const FilePrompt::Answer answer = RunChooserOver(hwnd, request);
    if (answer.result != wxID_OK) return false;
    chosen = WithExtension(answer.path, ".dds");
    return true;
}

// Only an output choice starts from the current name. On cancel the name stays as it was.
bool MaxDialog::BrowseBitmap(bool output, wxString& name) const {
    BitmapInfo info;
    if (output) info.SetName(name.ToStdString(wxConvUTF8).c_str());
    const BOOL chosen = output ? TheManager->SelectFileOutput(&info, hwnd) : TheManager->SelectFileInput(&info, hwnd);
    if (!chosen) return false;
    name = wxString::FromUTF8(info.Name());
    return true;
}

// Clears the selection of the marked item only, not of others in a multiple selection. The mark is
// -1 when there is none, hence the check.
void SelectFirstListViewItem(HWND list) {
    const int marked = ListView_GetSelectionMark(list);
    if (marked >= 0) ListView_SetItemState(list, marked, 0, LVIS_SELECTED);
    ListView_SetSelectionMark(list, 0);
    ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
}

void GetComboBoxSelectedText(HWND combo, wxString& text) {
    text.clear();
    const LRESULT selected = SendMessage(combo, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when nothing is selected, and the text then stays empty.
    if (selected < 0) return;
    const LRESULT length = SendMessage(combo, CB_GETLBTEXTLEN, selected, 0);
    if (length < 0) return;
    std::vector<char> buffer(length + 1, '\0');
    SendMessage(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(buffer.data()));
    text = wxString::FromUTF8(buffer.data());
}

}  // namespace Quorvel
