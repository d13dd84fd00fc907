#pragma once

#include "dialogs/QuorvelDialog.h"

#include <vector>

class wxCommandEvent;
class wxRadioButton;

namespace Quorvel {

class ApplicationChoiceCtrl;
class SpinnerControl;

// The spinner of a flag bit, 0 to 31.
SpinnerControl* CreateFlagBitSpinner(wxWindow* parent, int bit);

// Adds one query or visibility flag: an alias picked by name, or a bit from 0 to 31. A bit that has
// an alias comes back as that alias's name.
class FlagDialog : public QuorvelDialog {
public:
    // Entry i of both lists is one alias.
    FlagDialog(wxWindow* parent, const wxString& title, const std::vector<wxString>& aliasNames,
               const std::vector<int>& aliasBits);

    // After wxID_OK exactly one is set (the bit -1 means none), or neither when nothing could be chosen.
    wxString chosenFlagName;
    int chosenFlagBit = -1;

    wxRadioButton* GetNameButton() const { return nameButton; }
    wxRadioButton* GetBitButton() const { return bitButton; }
    ApplicationChoiceCtrl* GetAliasChoice() const { return aliasChoice; }
    SpinnerControl* GetBitSpinner() const { return bitSpinner; }

private:
    void OnOK(wxCommandEvent& event);

    std::vector<wxString> aliasNames;
    std::vector<int> aliasBits;
    wxRadioButton* nameButton = nullptr;
    wxRadioButton* bitButton = nullptr;
    ApplicationChoiceCtrl* aliasChoice = nullptr;
    SpinnerControl* bitSpinner = nullptr;
};

}  // namespace Quorvel
