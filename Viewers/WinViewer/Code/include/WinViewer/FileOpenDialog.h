#pragma once

#include "SceneLoader/UpAxis.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxChoice;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

namespace Quorvel {

// Asks for the file to show and its load options before the viewer opens it. It only edits the values
// below; the caller fills them in and copies them back when the dialog ends with wxID_OK.
class FileOpenDialog : public wxDialog {
public:
    enum ControlId {
        ID_FILE_NAME = 0,
        ID_BROWSE = 1,
        ID_RENDER_SYSTEM = 2,
        ID_UP_AXIS_Y = 3,
        ID_UP_AXIS_Z = 4,
        ID_RESOURCE_LOCATIONS = 5,
        ID_ADD_DIRECTORY = 6,
        ID_ADD_ZIP_FILE = 7
    };

    FileOpenDialog();
    explicit FileOpenDialog(wxWindow* parent);

    bool Create(wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The filter the browse dialog starts on for a file name: 1 scenes, 2 meshes, else 0.
    static int GetBrowseFilterIndex(const wxString& fileName);

    wxString fileName;
    UpAxis upAxis = UP_AXIS_Y;
    wxString renderSystemName;
    wxArrayString renderSystemNames;
    wxArrayString resourceLocations;

    wxTextCtrl* GetFileNameControl() const { return fileNameText; }
    wxRadioButton* GetUpAxisYButton() const { return upAxisY; }
    wxRadioButton* GetUpAxisZButton() const { return upAxisZ; }
    wxChoice* GetRenderSystemChoice() const { return renderSystemChoice; }
    wxTextCtrl* GetResourceLocationsControl() const { return locationsText; }

private:
    void CreateControls();
    void UpdateControls();
    bool RejectFileName(const wxString& message);
    void AppendLocation(const wxString& path);

    void OnBrowse(wxCommandEvent& event);
    void OnAddDirectory(wxCommandEvent& event);
    void OnAddZipFile(wxCommandEvent& event);
    void OnFileNameChanged(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxTextCtrl* fileNameText = nullptr;
    wxChoice* renderSystemChoice = nullptr;
    wxStaticText* upAxisLabel = nullptr;
    wxRadioButton* upAxisY = nullptr;
    wxRadioButton* upAxisZ = nullptr;
    wxTextCtrl* locationsText = nullptr;

    wxDECLARE_DYNAMIC_CLASS(FileOpenDialog);
};

}  // namespace Quorvel
