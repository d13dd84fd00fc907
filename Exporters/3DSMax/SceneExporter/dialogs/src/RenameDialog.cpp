/*
 * Asks for a pair of texts, From and To, and ends with OK only when neither is empty. The
 * constructor builds the controls and fills them from the initial values, and OnOK copies the
 * typed texts back into from and to before checking them. The entered pair stays in those two
 * members after the dialog has ended.
 */
#include "dialogs/RenameDialog.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/DataEntryError.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace Quorvel {

RenameDialog::RenameDialog(wxWindow* parent, const wxString& title, const wxString& initialFrom,
                           const wxString& initialTo)
    : from(initialFrom), to(initialTo)
{
    CreateDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(307, 99), wxDEFAULT_DIALOG_STYLE,
                 "RenameDialog");

    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "From"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    fromText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(160, -1));
    grid->Add(fromText, 0, wxALL, 5);
    grid->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "To"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    toText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(160, -1));
    grid->Add(toText, 0, wxALL, 5);

    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(new wxButton(this, wxID_OK, "&OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button"),
                 0, wxLEFT | wxRIGHT | wxTOP, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                              "button"),
                 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);

    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(grid, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    fromText->SetValue(from);
    toText->SetValue(to);
    SetSizer(top);
    RestorePlacementOrCentre(this, false);

    Bind(wxEVT_BUTTON, &RenameDialog::OnOK, this, wxID_OK);
}

void RenameDialog::OnOK(wxCommandEvent&)
{
    SaveWindowPlacement(this);
    // Both members take the typed text even when the check below fails and the dialog stays open.
    // From is tested first: with both boxes empty only From is reported, and with "a" in From and
    // nothing in To, missing is toText.
    from = fromText->GetValue();
    to = toText->GetValue();
    // Each field's own name in the message, quoted.
    ApplicationTextCtrl* missing = from.empty() ? fromText : to.empty() ? toText : nullptr;
    if (!missing) {
        EndModal(wxID_OK);
        return;
    }
    ShowDataEntryError(this, missing == fromText ? "\"From\" field is required" : "\"To\" field is required");
    // Puts the focus in the box to fill; the dialog is still open because EndModal was not called.
    missing->SetFocus();
}

}  // namespace Quorvel
