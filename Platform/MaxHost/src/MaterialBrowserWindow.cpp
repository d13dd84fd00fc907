/*
 * Shows a modal list of entries and answers with the index of the one picked.
 */
#include "MaxHost/MaterialBrowserWindow.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

namespace MaterialBrowserWindow {

// Returns -1 when the dialog is cancelled or nothing is selected, as with an empty list.
int Browse(HWND owner, const std::vector<std::string>& entries) {
    auto* parent = static_cast<wxWindow*>(MaxSdk::FaceOf(MaxSdk::NearestFacedWindow(owner)));
    wxDialog browser(parent, wxID_ANY, "Material/Map Browser", wxDefaultPosition, wxDefaultSize,
                     wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    wxArrayString items;
    for (const std::string& entry : entries) items.Add(wxString::FromUTF8(entry));
    // The list is not sorted, so a position in it is also the index into entries.
    auto* list = new wxListBox(&browser, wxID_ANY, wxDefaultPosition, wxSize(280, 240), items, wxLB_SINGLE);
    if (!items.empty()) list->SetSelection(0);
    // A double click counts as choosing the entry and pressing OK.
    list->Bind(wxEVT_LISTBOX_DCLICK, [&browser](wxCommandEvent&) { browser.EndModal(wxID_OK); });
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(list, 1, wxEXPAND | wxALL, 5);
    column->Add(browser.CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    browser.SetSizerAndFit(column);
    if (parent)
        browser.CentreOnParent();
    else
        browser.CentreOnScreen();
    // The list takes the keys once the toolkit has shown the window, which focuses its default button.
    browser.Bind(wxEVT_SHOW, [list](wxShowEvent& event) {
        event.Skip();
        // CallAfter puts the focus change off until the current event has been handled, so it
        // comes after the toolkit's own.
        if (event.IsShown()) list->CallAfter([list] { list->SetFocus(); });
    });
    if (browser.ShowModal() != wxID_OK) return -1;
    return list->GetSelection() == wxNOT_FOUND ? -1 : list->GetSelection();
}

}  // namespace MaterialBrowserWindow
