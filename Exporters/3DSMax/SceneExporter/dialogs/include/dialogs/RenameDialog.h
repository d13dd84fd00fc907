#pragma once

#include "dialogs/QuorvelDialog.h"

class wxCommandEvent;

namespace Quorvel {

class ApplicationTextCtrl;

// Asks for a "From" and a "To" value, both required; after wxID_OK `from` and `to` hold them as
// entered (not trimmed). Any other result leaves the initial values or those of the last refused OK.
class RenameDialog : public QuorvelDialog {
public:
    RenameDialog(wxWindow* parent, const wxString& title, const wxString& from, const wxString& to);

    wxString from;
    wxString to;

    ApplicationTextCtrl* GetFromText() const { return fromText; }
    ApplicationTextCtrl* GetToText() const { return toText; }

private:
    void OnOK(wxCommandEvent& event);

    ApplicationTextCtrl* fromText = nullptr;
    ApplicationTextCtrl* toText = nullptr;
};

}  // namespace Quorvel
