#pragma once

#include <wx/string.h>

#include "MaxSdk/Windows.h"

class ISpinnerControl;

namespace Quorvel {

// The base of the plug-in's native dialogs, which run the host's dialog templates: it runs a template
// modally (or takes over an existing window), hands every message after WM_INITDIALOG to the dialog's
// own handler and gives the window the plug-in's icon.
class MaxDialog {
public:
    virtual ~MaxDialog() = default;
    // Runs the template of the plug-in's module over the parent, the host's main window when null;
    // answers what the dialog gave EndDialog (1 OK, 0 Cancel), or -1 when no window could be made.
    virtual INT_PTR DoModal(int templateId, HWND parent = nullptr);
    // Takes over a live window: this dialog becomes its user data and DialogProc its procedure.
    // Answers the window's previous procedure.
    virtual WNDPROC Attach(HWND window);
    // Copies the controls into the dialog's values.
    virtual bool ReadControls() { return true; }
    // The dialog's reaction; sets `handled` for the messages it takes care of.
    virtual INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) = 0;

    // The procedure of every template dialog: messages before WM_INITDIALOG (or after WM_DESTROY)
    // reach no dialog and answer 0.
    static INT_PTR DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    // The whole text of the dialog's control.
    void GetItemText(int id, wxString& text) const;

    HWND hwnd = nullptr;

protected:
    // The dialog's "Data Entry Error" box with the plug-in's string, then the focus on the control.
    void ReportEntryError(int stringId, int focusId) const;
    // Releases a spinner the dialog set up; a released one is left alone.
    static void ReleaseSpinner(ISpinnerControl*& spinner);
    // Runs a directory or file chooser over this dialog: the dialog is disabled while it runs, then
    // enabled, and the host's main window made active. False when cancelled.
    bool ChooseDirectory(const wxString& start, wxString& chosen) const;
    bool ChooseDdsFile(wxString& chosen) const;
    // The edit's directory read into `directory`, then the directory chooser starting there; a chosen
    // directory is shown in the edit.
    void BrowseDirectoryInto(int editId, wxString& directory) const;
    // Cancel: ends the dialog with 0.
    INT_PTR Cancel(bool& handled) const;
    // The host's bitmap browser, for a file to read (output false) or to write; false when cancelled.
    bool BrowseBitmap(bool output, wxString& name) const;

private:
    LONG_PTR previousUserData = 0;
    WNDPROC previousWindowProc = nullptr;
};

// Deselects the list view's marked item, then marks item 0 and selects it; focus and other
// selections stay as they are.
void SelectFirstListViewItem(HWND list);
// The text of the combo's selected item; empty when nothing is selected.
void GetComboBoxSelectedText(HWND combo, wxString& text);

}  // namespace Quorvel
