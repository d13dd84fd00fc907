/*
 * Implements a modal dialog that asks for a scene or mesh file, an up axis, a render system and a
 * list of resource locations. The caller fills the dialog's data members, shows it and reads them
 * back after OK. TransferDataToWindow copies the members into the controls, and
 * TransferDataFromWindow checks the file name and copies the controls back. The browse and add
 * buttons only edit the text controls, so nothing they do reaches the members before that second
 * transfer.
 */
#include "WinViewer/FileOpenDialog.h"

#include "SceneLoader/QuorvelUtilities.h"
#include "UserPrompts/UserPrompts.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace Quorvel {

// The class information creates objects through the default constructor; such an object has no
// window until Create is called.
wxIMPLEMENT_DYNAMIC_CLASS(FileOpenDialog, wxDialog);

namespace {

// Descriptions and patterns alternate between the bars. The order of the pairs fixes the indices
// 0, 1 and 2 that GetBrowseFilterIndex returns, so the two must change together.
const char* const SceneFileWildcard =
    "All Supported Files (*.scene,*.mesh)|*.scene;*.mesh|Quorvel Scene Files (*.scene)|*.scene|Mesh Files (*.mesh)|*.mesh";

bool IsMeshFileName(const wxString& name)
{
    return QuorvelUtilities::EndsWithNoCase(name.ToStdString(wxConvUTF8), ".mesh");
}

}  // namespace

FileOpenDialog::FileOpenDialog() = default;

FileOpenDialog::FileOpenDialog(wxWindow* parent)
{
    Create(parent);
}

bool FileOpenDialog::Create(wxWindow* parent)
{
    // The window must exist before CreateControls runs, because every control takes it as parent.
    // On failure no control has been made and nothing is bound.
    if (!wxDialog::Create(parent, wxID_ANY, "Open File", wxDefaultPosition, wxSize(557, 318),
                          wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog"))
        return false;
    CreateControls();
    // Binding after CreateControls means that no text event can reach UpdateControls while the
    // axis controls are still unset.
    Bind(wxEVT_BUTTON, &FileOpenDialog::OnBrowse, this, ID_BROWSE);
    Bind(wxEVT_BUTTON, &FileOpenDialog::OnAddDirectory, this, ID_ADD_DIRECTORY);
    Bind(wxEVT_BUTTON, &FileOpenDialog::OnAddZipFile, this, ID_ADD_ZIP_FILE);
    Bind(wxEVT_TEXT, &FileOpenDialog::OnFileNameChanged, this, ID_FILE_NAME);
    Bind(wxEVT_CLOSE_WINDOW, &FileOpenDialog::OnClose, this);
    Centre(wxBOTH);
    return true;
}

void FileOpenDialog::CreateControls()
{
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);

    auto* grid = new wxFlexGridSizer(2, 5, 5);
    // Column 1 holds the inputs and takes the extra width when the dialog grows; the label column
    // keeps its size.
    grid->AddGrowableCol(1);
    const int labelFlags = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL;

    grid->Add(new wxStaticText(this, wxID_ANY, "File"), 0, labelFlags);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileNameText = new wxTextCtrl(this, ID_FILE_NAME, wxEmptyString, wxDefaultPosition, wxSize(285, -1));
    fileRow->Add(fileNameText, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    fileRow->Add(new wxButton(this, ID_BROWSE, "Browse...", wxDefaultPosition, wxSize(100, -1)), 0);
    grid->Add(fileRow, 1, wxEXPAND);

    upAxisLabel = new wxStaticText(this, wxID_ANY, "Up Axis");
    grid->Add(upAxisLabel, 0, labelFlags);
    auto* axisRow = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP starts a new group and the Z button joins it, so choosing one clears the other.
    upAxisY = new wxRadioButton(this, ID_UP_AXIS_Y, "Y", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    upAxisZ = new wxRadioButton(this, ID_UP_AXIS_Z, "Z");
    axisRow->Add(upAxisY, 0, wxRIGHT, 5);
    axisRow->Add(upAxisZ, 0);
    grid->Add(axisRow, 0);

    grid->Add(new wxStaticText(this, wxID_ANY, "Render System"), 0, labelFlags);
    renderSystemChoice = new wxChoice(this, ID_RENDER_SYSTEM, wxDefaultPosition, wxSize(220, -1));
    grid->Add(renderSystemChoice, 0);
    mainSizer->Add(grid, 0, wxEXPAND | wxALL, 5);

    mainSizer->Add(new wxStaticText(this, wxID_ANY, "Resource Locations"), 0, wxLEFT | wxRIGHT, 5);
    auto* locationsRow = new wxBoxSizer(wxHORIZONTAL);
    locationsText = new wxTextCtrl(this, ID_RESOURCE_LOCATIONS, wxEmptyString, wxDefaultPosition, wxSize(305, -1),
                                   wxTE_MULTILINE | wxHSCROLL);
    locationsRow->Add(locationsText, 1, wxEXPAND | wxRIGHT, 5);
    auto* locationButtons = new wxBoxSizer(wxVERTICAL);
    locationButtons->Add(new wxButton(this, ID_ADD_DIRECTORY, "Add Directory...", wxDefaultPosition, wxSize(100, -1)),
                         0, wxBOTTOM, 5);
    locationButtons->Add(new wxButton(this, ID_ADD_ZIP_FILE, "Add Zip File...", wxDefaultPosition, wxSize(100, -1)));
    locationsRow->Add(locationButtons, 0);
    // Proportion 1 gives this row the extra height, so the multi-line list grows with the dialog.
    mainSizer->Add(locationsRow, 1, wxEXPAND | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // With these standard ids wxDialog does the work itself: OK closes only if
    // TransferDataFromWindow returns true, and Cancel closes without a transfer.
    buttons->Add(new wxButton(this, wxID_OK, "&OK"), 0, wxRIGHT, 5);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0);
    mainSizer->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);

    SetSizer(mainSizer);
    Layout();
}

bool FileOpenDialog::TransferDataToWindow()
{
    // ChangeValue sends no text event, so the axis controls are brought up to date by the explicit
    // UpdateControls call below.
    fileNameText->ChangeValue(fileName);
    (upAxis == UP_AXIS_Z ? upAxisZ : upAxisY)->SetValue(true);
    renderSystemChoice->Clear();
    // Items are appended in list order, so a choice index is also an index into renderSystemNames.
    // If renderSystemName is not in the list, nothing is selected.
    for (const wxString& name : renderSystemNames) {
        const int index = renderSystemChoice->Append(name);
        if (name == renderSystemName)
            renderSystemChoice->SetSelection(index);
    }
    locationsText->Clear();
    for (const wxString& location : resourceLocations)
        locationsText->AppendText(location + "\n");
    UpdateControls();
    return true;
}

bool FileOpenDialog::TransferDataFromWindow()
{
    fileName = fileNameText->GetValue();
    if (fileName.empty())
        return RejectFileName("File name is required.");
    // Directories are tested first because wxFileExists is false for them too, and the user would
    // be told that an existing path does not exist.
    if (wxDirExists(fileName))
        return RejectFileName("A directory was specified. You must choose a file.");
    if (!wxFileExists(fileName))
        return RejectFileName("File does not exist.");

    upAxis = upAxisY->GetValue() ? UP_AXIS_Y : UP_AXIS_Z;
    // With no selection the previous renderSystemName is kept.
    const int selection = renderSystemChoice->GetSelection();
    if (selection != wxNOT_FOUND && selection < static_cast<int>(renderSystemNames.size()))
        renderSystemName = renderSystemNames[selection];

    resourceLocations.clear();
    // The '\0' escape character turns off wxSplit's escape handling, so backslashes in paths
    // survive. The text "/a\n /b \n\n" is stored as "/a" and "/b": pieces are trimmed at both ends
    // and blank lines are dropped.
    for (wxString piece : wxSplit(locationsText->GetValue(), '\n', '\0')) {
        piece.Trim(true).Trim(false);
        if (!piece.empty())
            resourceLocations.Add(piece);
    }
    return true;
}

// Returns false in every case, so a failed check can return this call directly and keep the dialog
// open with the focus on the file name.
bool FileOpenDialog::RejectFileName(const wxString& message)
{
    fileNameText->SetFocus();
    MessagePrompt::Show(this, message, "Invalid File Name", wxOK | wxICON_INFORMATION);
    return false;
}

// Runs after the initial fill and on each change of the file name. Disabled radio buttons keep
// their state, so an axis can still be read back for a scene file.
void FileOpenDialog::UpdateControls()
{
    // A scene file carries its own up axis; only a single mesh needs one.
    const bool isMesh = IsMeshFileName(fileNameText->GetValue());
    upAxisLabel->Enable(isMesh);
    upAxisY->Enable(isMesh);
    upAxisZ->Enable(isMesh);
}

// Maps the extension, ignoring case, to a position in SceneFileWildcard: "duck.MESH" gives 2,
// while an empty name or another extension gives 0, the filter for all supported files.
int FileOpenDialog::GetBrowseFilterIndex(const wxString& name)
{
    const wxString extension = wxFileName(name).GetExt().Lower();
    if (extension == "scene")
        return 1;
    if (extension == "mesh")
        return 2;
    return 0;
}

void FileOpenDialog::OnBrowse(wxCommandEvent&)
{
    FilePrompt::Request request;
    request.parent = this;
    request.message = "Choose File";
    request.wildcard = SceneFileWildcard;
    request.style = wxFD_OPEN;
    request.filterIndex = GetBrowseFilterIndex(fileNameText->GetValue());
    const FilePrompt::Answer answer = FilePrompt::Show(request);
    // Unlike ChangeValue, SetValue sends a text event, so the axis controls follow the chosen
    // file.
    if (answer.result == wxID_OK)
        fileNameText->SetValue(answer.path);
}

void FileOpenDialog::OnAddDirectory(wxCommandEvent&)
{
    FilePrompt::Request request;
    request.parent = this;
    request.chooseDirectory = true;
    request.message = "Choose Directory";
    const FilePrompt::Answer answer = FilePrompt::Show(request);
    if (answer.result == wxID_OK)
        AppendLocation(answer.path);
}

void FileOpenDialog::OnAddZipFile(wxCommandEvent&)
{
    FilePrompt::Request request;
    request.parent = this;
    request.message = "Choose Zip File";
    request.wildcard = "Zip Files (*.zip)|*.zip";
    request.style = wxFD_OPEN;
    const FilePrompt::Answer answer = FilePrompt::Show(request);
    if (answer.result == wxID_OK)
        AppendLocation(answer.path);
}

// Writes the form that TransferDataFromWindow splits: one path, then a newline.
void FileOpenDialog::AppendLocation(const wxString& path)
{
    locationsText->AppendText(path + "\n");
}

void FileOpenDialog::OnFileNameChanged(wxCommandEvent&)
{
    UpdateControls();
}

// Ends the modal loop with the same result as Cancel, so the caller discards the edits.
void FileOpenDialog::OnClose(wxCloseEvent&)
{
    EndModal(wxID_CANCEL);
}

}  // namespace Quorvel
