#pragma once

#include "dialogs/QuorvelDialog.h"

class wxStaticText;
class wxTextCtrl;

namespace Quorvel {

// Asks for one character code, or a start and an end code, and hands the texts back exactly as
// typed; they are parsed only when rendering.
class FontCharactersDialog : public QuorvelDialog {
public:
    FontCharactersDialog(wxWindow* parent, bool range);

    wxString startCode;
    wxString endCode;  // always empty in single-code mode

    wxTextCtrl* GetStartBox() const { return startBox; }
    wxTextCtrl* GetEndBox() const { return endBox; }
    wxStaticText* GetEndLabel() const { return endLabel; }

private:
    void OnOK(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxTextCtrl* startBox = nullptr;
    wxStaticText* endLabel = nullptr;
    wxTextCtrl* endBox = nullptr;
};

}  // namespace Quorvel
