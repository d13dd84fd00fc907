#pragma once

#include "foundation/BaseDirectory.h"

#include <wx/string.h>

class wxButton;
class wxCommandEvent;
class wxSizer;
class wxWindow;

namespace Quorvel {

class ApplicationChoiceCtrl;
class ApplicationTextCtrl;

// The base directory of a scene page ("3DS Max", "Project" or "Custom", the resolved path and
// "Browse..."): a BaseDirectory record in controls and back. The page keeps the custom directory
// apart, so switching to another entry and back to "Custom" shows it again.
class BaseDirectoryControls {
public:
    // Makes the choice, the read-only path box and the button on the page, the two reacting ones
    // with the page's small ids; their events reach the page under those ids.
    BaseDirectoryControls(wxWindow* page, int choiceId, int browseId);

    // The row of the three controls, the path box stretching.
    wxSizer* GetRow() const { return row; }

    // Shows the stored type and directory.
    void Load(int type, const wxString& directory);
    // The record the controls stand for, resolved; no selection counts as "3DS Max".
    BaseDirectory Read() const;
    // The path box and the button after a change of the choice.
    void Update();
    // Asks for a folder: "Custom" keeps it as the custom directory, "Project" makes it the host's
    // project folder.
    void Browse();

    ApplicationChoiceCtrl* GetChoice() const { return choice; }
    ApplicationTextCtrl* GetPathBox() const { return pathBox; }
    wxButton* GetBrowseButton() const { return browseButton; }

private:
    int SelectedEntry() const;

    wxWindow* page;
    ApplicationChoiceCtrl* choice;
    ApplicationTextCtrl* pathBox;
    wxButton* browseButton;
    wxSizer* row;
    wxString customDirectory;
};

}  // namespace Quorvel
