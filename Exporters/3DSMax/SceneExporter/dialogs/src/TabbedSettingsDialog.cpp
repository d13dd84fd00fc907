/*
 * Puts a tab row, its pages and an OK button into one dialog and saves the pages on OK.
 * CreatePageTabs must come first, since FinishControls and SavePages use the pageTabs it makes.
 * OnOK ends the dialog only once SavePages succeeds.
 */
#include "dialogs/TabbedSettingsDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include "dialogs/DialogLayout.h"
#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"
#include "dialogs/WindowPlacement.h"

namespace Quorvel {

TabbedSettingsDialog::TabbedSettingsDialog() = default;

TabbedSettingsDialog::~TabbedSettingsDialog() = default;

void TabbedSettingsDialog::CreatePageTabs()
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    pageTabs = std::make_unique<TabbedPages>(this);
    pageTabs->SetPageChangedHandler([this] { OnPageChanged(); });
}

void TabbedSettingsDialog::FinishControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    // The tab row keeps the height of its rows; only the pages take what the dialog grows by.
    top->Add(pageTabs->GetTabRow(), 0, wxEXPAND | wxALL | wxFIXED_MINSIZE, 5);
    // TakePageSizer gives up its ownership, so the sizer belongs to top from here on and is to be
    // taken once.
    top->Add(pageTabs->TakePageSizer(), 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* buttons = new wxGridSizer(1, 1, 0, 0);
    buttons->Add(new wxButton(this, wxID_OK, "&OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button"),
                 0, wxALIGN_RIGHT | wxALL, 5);
    top->Add(buttons, 0, wxEXPAND, 5);
    SetSizer(top);
    const bool restored = RestoreWindowPlacement(this);
    GrowToContents(this);
    // Only without a restored placement does the size reached here become the least one.
    if (!restored) {
        SetMinSize(GetSize());
        SetMaxSize(wxGetDisplaySize());
        CentreOnOpener(this);
    }
    Bind(wxEVT_BUTTON, &TabbedSettingsDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &TabbedSettingsDialog::OnCloseAsCancel, this);
}

bool TabbedSettingsDialog::SavePages()
{
    return pageTabs->SaveSettings();
}

void TabbedSettingsDialog::OnOK(wxCommandEvent&)
{
    SaveWindowPlacement(this);
    // A page that returns false from SaveSettings stops the saving there and keeps the dialog
    // open.
    if (!SavePages())
        return;
    RaiseUpdateCounter();
    SetReturnCode(wxID_OK);
    EndDialog(wxID_OK);
}

}  // namespace Quorvel
