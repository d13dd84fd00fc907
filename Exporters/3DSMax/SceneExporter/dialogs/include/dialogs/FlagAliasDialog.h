#pragma once

#include "dialogs/QuorvelDialog.h"

#include <set>

class wxCommandEvent;

namespace Quorvel {

class ApplicationTextCtrl;
class SpinnerControl;

// Adds one flag alias: a name for one bit of the query or visibility flags. Empty, numeric and used
// names are refused, and so are used bits and names that would break the "name=bit" line the
// alias is kept in.
class FlagAliasDialog : public QuorvelDialog {
public:
    FlagAliasDialog(wxWindow* parent, const wxString& title, const std::set<wxString>& usedNames,
                    const std::set<int>& usedBits, const wxString& initialName);

    // After wxID_OK, what was entered.
    wxString aliasName;
    int aliasBit = 0;

    ApplicationTextCtrl* GetNameText() const { return nameText; }
    SpinnerControl* GetBitSpinner() const { return bitSpinner; }

private:
    void OnOK(wxCommandEvent& event);

    std::set<wxString> usedNames;
    std::set<int> usedBits;
    ApplicationTextCtrl* nameText = nullptr;
    SpinnerControl* bitSpinner = nullptr;
};

}  // namespace Quorvel
