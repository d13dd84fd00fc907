/*
 * Lets the user choose a flag by alias name or by bit number. The result is left in chosenFlagName
 * and chosenFlagBit, of which OnOK sets at most one. A bit that has an alias is returned as that
 * name, so the caller sees a bare bit only when no alias covers it.
 */
#include "dialogs/FlagDialog.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/SpinnerControl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include <algorithm>

namespace Quorvel {

// Shared with FlagAliasDialog so that both offer the same range, 0 to 31, the bit positions of a
// 32-bit word.
SpinnerControl* CreateFlagBitSpinner(wxWindow* parent, int bit)
{
    return new SpinnerControl(parent, wxID_ANY, -1, wxDefaultPosition, wxSize(50, -1), bit, 0, 31,
                              SpinnerControl::INT_VALUE, 1);
}

// The two lists run in parallel: the name at an index belongs to the bit at that index. They must
// be equally long, as OnOK uses a position found in one to read the other.
FlagDialog::FlagDialog(wxWindow* parent, const wxString& title, const std::vector<wxString>& names,
                       const std::vector<int>& bits)
    : aliasNames(names), aliasBits(bits)
{
    CreateDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(217, 133), wxDEFAULT_DIALOG_STYLE, "FlagDialog");

    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    nameButton = new wxRadioButton(this, wxID_ANY, "Name", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    grid->Add(nameButton, 0, wxALL, 5);
    aliasChoice = new ApplicationChoiceCtrl(this, wxID_ANY);
    grid->Add(aliasChoice, 0, wxALL, 5);
    bitButton = new wxRadioButton(this, wxID_ANY, "Bit");
    grid->Add(bitButton, 0, wxALL, 5);
    bitSpinner = CreateFlagBitSpinner(this, 0);
    grid->Add(bitSpinner, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* top = StackGridOverCentredButtons(this, grid);
    Bind(wxEVT_BUTTON, &FlagDialog::OnOK, this, wxID_OK);

    const bool hasAliases = !aliasNames.empty();
    if (hasAliases) {
        aliasChoice->Freeze();
        for (const wxString& name : aliasNames)
            aliasChoice->Append(name);
        aliasChoice->Thaw();
        // The first alias is selected when no name equals chosenFlagName.
        int selected = 0;
        for (size_t i = 0; i < aliasNames.size(); ++i)
            if (aliasNames[i] == chosenFlagName)
                selected = static_cast<int>(i);
        aliasChoice->SetSelection(selected);
    }
    nameButton->Enable(hasAliases);
    aliasChoice->Enable(hasAliases);
    // Without aliases Bit is the only usable choice. With aliases Name is checked unless a bare
    // bit is set: an empty name with bit 3 checks Bit, an empty name with bit -1 checks Name.
    const bool bitChecked = !hasAliases || (chosenFlagName.empty() && chosenFlagBit >= 0);
    (bitChecked ? bitButton : nameButton)->SetValue(true);

    SetSizer(top);
    RestorePlacementOrCentre(this, true);
}

void FlagDialog::OnOK(wxCommandEvent&)
{
    SaveWindowPlacement(this);
    chosenFlagName.clear();
    // -1 means that no bare bit was chosen, as 0 is a valid bit.
    chosenFlagBit = -1;
    const int selected = aliasChoice->GetSelection();
    if (nameButton->GetValue()) {
        // GetSelection gives wxNOT_FOUND, which is -1, when nothing is selected; the name then
        // stays empty.
        if (selected >= 0 && selected < static_cast<int>(aliasNames.size()))
            chosenFlagName = aliasNames[selected];
    } else if (bitButton->GetValue()) {
        const int bit = static_cast<int>(bitSpinner->GetValue());
        // With aliases A for bit 2 and B for bit 5, entering 5 finds index 1 and returns the name
        // B, while chosenFlagBit stays -1. Entering 4 finds nothing and returns bit 4.
        const auto alias = std::find(aliasBits.begin(), aliasBits.end(), bit);
        if (alias != aliasBits.end())
            chosenFlagName = aliasNames[alias - aliasBits.begin()];
        else
            chosenFlagBit = bit;
    }
    EndModal(wxID_OK);
}

}  // namespace Quorvel
