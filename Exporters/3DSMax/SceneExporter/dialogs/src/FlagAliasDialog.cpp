/*
 * Asks for the name and bit of a flag alias and refuses entries that clash with those in use. The
 * constructor takes the used names and bits and fills the inputs; OnOK reads them back and runs a
 * list of checks. The dialog closes with wxID_OK only when all of them pass, and otherwise stays
 * open after a message.
 */
#include "dialogs/FlagAliasDialog.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/DataEntryError.h"
#include "dialogs/FlagDialog.h"
#include "dialogs/SpinnerControl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"

#include <wx/button.h>
#include <wx/sizer.h>

#include <cctype>

namespace Quorvel {

namespace {

// True for an empty string too, which is why OnOK tests for an empty name first. Digits outside
// ASCII do not count, and the ASCII test also keeps the value within the range std::isdigit
// accepts.
bool IsAllDigits(const wxString& text)
{
    for (wxUniChar c : text)
        if (!c.IsAscii() || !std::isdigit(static_cast<unsigned char>(c.GetValue())))
            return false;
    return true;
}

}  // namespace

FlagAliasDialog::FlagAliasDialog(wxWindow* parent, const wxString& title, const std::set<wxString>& names,
                                 const std::set<int>& bits, const wxString& initialName)
    : aliasName(initialName), usedNames(names), usedBits(bits)
{
    CreateDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(207, 127), wxDEFAULT_DIALOG_STYLE,
                 "FlagAliasDialog");

    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Name"), 0, wxALL, 5);
    nameText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(150, -1));
    grid->Add(nameText, 0, wxTOP | wxRIGHT | wxLEFT, 5);
    grid->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Bit"), 0, wxALL, 5);
    bitSpinner = CreateFlagBitSpinner(this, aliasBit);
    grid->Add(bitSpinner, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    wxBoxSizer* top = StackGridOverCentredButtons(this, grid);
    Bind(wxEVT_BUTTON, &FlagAliasDialog::OnOK, this, wxID_OK);

    nameText->ChangeValue(aliasName);
    bitSpinner->SetValue(aliasBit);
    SetSizer(top);
    RestorePlacementOrCentre(this, true);
}

// The members take the entered values before the checks run, so they also change on a refused
// entry. They are a valid result only once the dialog has ended with wxID_OK.
void FlagAliasDialog::OnOK(wxCommandEvent&)
{
    SaveWindowPlacement(this);
    aliasName = nameText->GetValue();
    aliasBit = static_cast<int>(bitSpinner->GetValue());
    // The first failing check is the one told. A name holding "=" or a line break would be split
    // wrongly when the page reads its "name=bit" lines back.
    const struct {
        bool failed;
        const char* message;
        bool focusName;
    } checks[] = {
        {aliasName.empty(), "You must enter a flag name.", true},
        {IsAllDigits(aliasName),
         "The flag name cannot be a number. You must add at least one non-numeric character.", true},
        {aliasName.find_first_of("=\r\n") != wxString::npos,
         "The flag name cannot contain \"=\" or a line break.", true},
        {usedNames.count(aliasName) != 0,
         "The flag name you have entered is already in use. Please enter a unique name.", true},
        {usedBits.count(aliasBit) != 0,
         "The flag bit you have selected is already in use. Please select a unique bit.", false},
    };
    // One message at a time: the name "12" with a bit already in use reports only the numeric
    // name, and the bit is reported on a later OK if it is still taken.
    for (const auto& check : checks) {
        if (!check.failed)
            continue;
        ShowDataEntryError(this, check.message);
        // A problem with the bit leaves the focus alone; the others send the user back to the
        // name.
        if (check.focusName)
            nameText->SetFocus();
        return;
    }
    EndModal(wxID_OK);
}

}  // namespace Quorvel
