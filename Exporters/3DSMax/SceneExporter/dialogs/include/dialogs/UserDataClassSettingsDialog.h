#pragma once

#include <wx/string.h>

#include "dialogs/QuorvelDialog.h"
#include "foundation/BaseDirectory.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

class wxButton;
class wxChoice;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

namespace Quorvel {

// Where the scene's user data class files are: a base directory and one location per line,
// "directory=..." or "file=...", or a bare path of an existing directory or file. OK stores them,
// checks that every location exists and reloads the classes; a failed check keeps the dialog open
// with the scene's settings as they were.
class UserDataClassSettingsDialog : public QuorvelDialog {
public:
    enum { ID_BASE_DIRECTORY_CHOICE = 0, ID_BROWSE = 1, ID_ADD_DIRECTORY = 2, ID_ADD_FILE = 3 };

    UserDataClassSettingsDialog(wxWindow* parent, QuorvelSceneSettingsAccessor sceneSettings);

    bool LoadSettings();
    void UpdateBaseDirectoryControls();

    wxChoice* GetBaseDirectoryChoice() const { return baseDirectoryChoice; }
    wxTextCtrl* GetBaseDirectoryText() const { return baseDirectoryText; }
    wxButton* GetBrowseButton() const { return browseButton; }
    wxTextCtrl* GetLocationsText() const { return locationsText; }

private:
    int SelectedBaseType() const;
    // The base the locations are relative to, as the controls give it, resolved.
    BaseDirectory DialogBaseDirectory() const;
    void AddLocation(int kind, const wxString& message, const wxString& wildcard, long style, const wxString& type);
    void OnBaseDirectoryChoice(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnAddDirectory(wxCommandEvent& event);
    void OnAddFile(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxString customBaseDirectory;
    QuorvelSceneSettingsAccessor sceneSettings;
    wxStaticText* baseDirectoryInfo = nullptr;
    wxStaticText* baseDirectoryLabel = nullptr;
    wxChoice* baseDirectoryChoice = nullptr;
    wxTextCtrl* baseDirectoryText = nullptr;
    wxButton* browseButton = nullptr;
    wxStaticText* locationsInfo = nullptr;
    wxTextCtrl* locationsText = nullptr;
    wxButton* addDirectoryButton = nullptr;
    wxButton* addFileButton = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;
};

}  // namespace Quorvel
