/*
 * Lets the user pick one bone from a set of candidates and say whether to include or exclude it,
 * with or without its descendants. The choices end up in the dialog's fields, which are complete
 * once it closes with OK.
 */
#include "dialogs/IncludeExcludeBoneDialog.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/ChooseObjectsDialog.h"
#include "dialogs/DataEntryError.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

namespace Quorvel {

IncludeExcludeBoneDialog::IncludeExcludeBoneDialog(wxWindow* parent, const ObjectAccessorSet& candidates)
{
    CreateDialog(parent, wxID_ANY, "Include/Exclude Bone", wxDefaultPosition, wxSize(300, 146),
                 wxDEFAULT_DIALOG_STYLE, "IncludeExcludeBoneDialog");

    auto* boneRow = new wxBoxSizer(wxHORIZONTAL);
    boneRow->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Bone"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Read-only, so the shown text can change only through the chooser and not by typing.
    boneText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(160, -1), wxTE_READONLY);
    boneRow->Add(boneText, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    auto* choose = new wxButton(this, wxID_ANY, "Choose...");
    boneRow->Add(choose, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    includeButton = new wxRadioButton(this, wxID_ANY, "Include", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    excludeButton = new wxRadioButton(this, wxID_ANY, "Exclude");
    modeRow->Add(includeButton, 0, wxALL, 5);
    modeRow->Add(excludeButton, 0, wxALL, 5);
    descendantsBox = new wxCheckBox(this, wxID_ANY, "Apply to Bone and Descendants");

    wxBoxSizer* buttons = CreateOkCancelRow(this);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(boneRow, 0, wxEXPAND);
    top->Add(modeRow, 0, wxEXPAND);
    top->Add(descendantsBox, 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT);

    candidateBones = candidates;
    SetSizer(top);
    // The button was made with wxID_ANY; it needs this id for the binding below to match its
    // clicks.
    choose->SetId(ID_CHOOSE);
    Bind(wxEVT_BUTTON, &IncludeExcludeBoneDialog::OnChooseBone, this, ID_CHOOSE);
    Bind(wxEVT_BUTTON, &IncludeExcludeBoneDialog::OnOK, this, wxID_OK);
    RestorePlacementOrCentre(this, false);
}

void IncludeExcludeBoneDialog::OnChooseBone(wxCommandEvent&)
{
    ObjectChooser chooser;
    chooser.parent = this;
    chooser.candidates = candidateBones;
    // The chooser gets both the bone and its text box, so that the two can change together.
    chooser.ChooseInto(bone, boneText);
}

void IncludeExcludeBoneDialog::OnOK(wxCommandEvent&)
{
    SaveWindowPlacement(this);
    include = includeButton->GetValue();
    applyToDescendants = descendantsBox->GetValue();
    // Without a bone the dialog stays open after the message and the user can try again. The two
    // flags were already stored above, but the next OK reads them afresh.
    if (bone.node)
        EndModal(wxID_OK);
    else
        ShowDataEntryError(this, "You must choose a bone.");
}

}  // namespace Quorvel
