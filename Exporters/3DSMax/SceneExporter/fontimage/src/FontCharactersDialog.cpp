/*
 * Asks, in a modal dialog, for one character code or for the two ends of a range, and hands the
 * typed texts back unparsed. The range flag given to the constructor decides whether the end row
 * is visible, and OnOK reads that visibility to know whether there is an end to fetch. The caller
 * reads startCode and endCode after the dialog has ended with wxID_OK; closing the window ends it
 * with wxID_CANCEL and leaves both texts unset.
 */
#include "fontimage/FontCharactersDialog.h"

#include "dialogs/ApplicationControls.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace Quorvel {

FontCharactersDialog::FontCharactersDialog(wxWindow* parent, bool range)
{
    // The window must exist before the controls below, which are created as its children.
    CreateDialog(parent, wxID_ANY, range ? "Add Character Range" : "Add Character", wxDefaultPosition,
                 wxSize(194, 140), wxDEFAULT_DIALOG_STYLE, "dialog");

    // Both examples denote the same character, as hexadecimal 31 is 49.
    auto* note = new ApplicationStaticTextCtrl(
        this, wxID_ANY, "Character codes are entered in\ndecimal form (example: 49) or\n hexadecimal (example: 031)",
        wxDefaultSize, wxBORDER_THEME);
    auto* startLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, range ? "Start Code" : "Code");
    startBox = new ApplicationTextCtrl(this, wxID_ANY);
    endLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "End Code");
    endBox = new ApplicationTextCtrl(this, wxID_ANY);
    auto* ok = new wxButton(this, wxID_OK, "&OK");
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel");

    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    grid->Add(startLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(startBox, 0, wxALL, 5);
    grid->Add(endLabel, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(endBox, 0, wxALL, 5);

    auto* inner = new wxBoxSizer(wxVERTICAL);
    inner->Add(note, 0, wxEXPAND | wxALL, 5);
    inner->Add(grid, 1, wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(ok, 0, wxALL, 5);
    buttons->Add(cancel, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(inner, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER, 5);
    SetSizer(top);
    Layout();
    // Hidden windows take no room in a sizer, so hiding the end row before Fit makes the
    // single-code dialog shorter.
    endLabel->Show(range);
    endBox->Show(range);
    Fit();

    Bind(wxEVT_BUTTON, &FontCharactersDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_CLOSE_WINDOW, &FontCharactersDialog::OnClose, this);
}

void FontCharactersDialog::OnOK(wxCommandEvent&)
{
    startCode = startBox->GetValue();
    if (endLabel->IsShown())
        endCode = endBox->GetValue();
    EndModal(wxID_OK);
}

void FontCharactersDialog::OnClose(wxCloseEvent&)
{
    EndModal(wxID_CANCEL);
}

}  // namespace Quorvel
