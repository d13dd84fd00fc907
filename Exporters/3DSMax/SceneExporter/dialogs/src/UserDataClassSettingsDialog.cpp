/*
 * Lets the user edit a base directory and a list of locations, the latter as plain text with one
 * "type=path" line per location. The constructor builds the controls and fills them from the scene
 * settings; after that the handlers change the controls alone. OK is the point where the text is
 * parsed and written to the settings. The resource manager then checks those settings, and either
 * the old values are put back and the dialog stays open, or the types are loaded and the dialog
 * closes.
 */
#include "dialogs/UserDataClassSettingsDialog.h"

#include "dialogs/DialogLayout.h"
#include "dialogs/ApplicationColours.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/BaseDirectoryBrowse.h"
#include "dialogs/PathChooser.h"
#include "dialogs/WindowPlacement.h"
#include "foundation/BaseDirectory.h"
#include "foundation/FilePaths.h"
#include "foundation/TextConversions.h"
#include "renderer/QuorvelResourceManager.h"
#include "settings/ApplicationAccessor.h"
#include "UserPrompts/UserPrompts.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <vector>

namespace Quorvel {

namespace {

// The recursive flag is kept so that a restore is exact; the locations OnOK adds itself all pass
// false.
struct StoredLocation {
    wxString path, type;
    bool recursive = false;
};

// What OK overwrites, so a refused OK can put it back.
struct StoredClassSettings {
    // Copies every value out at once, because OnOK clears the location list before the check that
    // may refuse it.
    explicit StoredClassSettings(const QuorvelSceneSettingsAccessor& scene)
        : baseType(scene.GetBaseUserDataTypesDirectoryType()), baseDirectory(scene.GetBaseUserDataTypesDirectory())
    {
        for (int index = 0; index < scene.GetUserDataTypesLocationsCount(); ++index) {
            StoredLocation location;
            scene.GetUserDataTypesLocations(index, location.path, location.type, &location.recursive);
            locations.push_back(location);
        }
    }
    // Clears the list first so that the refused locations do not stay beside the old ones, then
    // adds the old ones back in their stored order.
    void Restore(QuorvelSceneSettingsAccessor& scene) const
    {
        scene.SetBaseUserDataTypesDirectoryType(baseType);
        scene.SetBaseUserDataTypesDirectory(baseDirectory);
        scene.ClearUserDataTypesLocations();
        for (const StoredLocation& location : locations)
            scene.AddUserDataTypesLocations(location.path, location.type, location.recursive);
    }

    int baseType;
    wxString baseDirectory;
    std::vector<StoredLocation> locations;
};

wxButton* MakeButton(wxWindow* parent, wxWindowID id, const wxString& label, int width = -1)
{
    auto* button =
        new wxButton(parent, id, label, wxDefaultPosition, wxSize(width, -1), 0, wxDefaultValidator, "button");
    KeepSizeAsLeast(button);
    return button;
}

// The name as typed: "directory =x" names no location type.
bool IsLocationType(const wxString& name) { return name.IsSameAs("directory", false) || name.IsSameAs("file", false); }

}  // namespace

UserDataClassSettingsDialog::UserDataClassSettingsDialog(wxWindow* parent, QuorvelSceneSettingsAccessor sceneSettings)
    : sceneSettings(sceneSettings)
{
    // When the window cannot be created, no controls are made, no handlers are bound and no
    // settings are read.
    if (!CreateDialog(parent, wxID_ANY, "User Data Class Settings", wxDefaultPosition, wxSize(505, 358),
                      wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "UserDataClassSettingsDialog"))
        return;
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* box = new wxStaticBoxSizer(
        new wxStaticBox(this, wxID_ANY, "File Locations", wxDefaultPosition, wxDefaultSize, 0, "groupBox"), wxVERTICAL);
    top->Add(box, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 5);
    baseDirectoryInfo = new ApplicationStaticTextCtrl(
        this, wxID_ANY, "The base resource directory is the directory that other resource locations are specified relative to.");
    box->Add(baseDirectoryInfo, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    baseDirectoryLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "Base Directory");
    box->Add(baseDirectoryLabel, 0, wxALL, 5);
    auto* baseRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(baseRow, 0, wxEXPAND, 5);
    baseDirectoryChoice = new ApplicationChoiceCtrl(this, wxID_ANY, wxDefaultSize, "choice");
    ApplyApplicationTextColours(baseDirectoryChoice);
    baseRow->Add(baseDirectoryChoice, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    baseDirectoryText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(285, -1), wxTE_READONLY);
    baseRow->Add(baseDirectoryText, 1, wxBOTTOM, 5);
    browseButton = MakeButton(this, wxID_ANY, "Browse...", 100);
    baseRow->Add(browseButton, 0, wxLEFT | wxBOTTOM, 5);
    locationsInfo = new ApplicationStaticTextCtrl(
        this, wxID_ANY,
        "These locations are used to locate files that contain user data classes, which can be used to \n"
        "configure scene, object, and material user data. Directories will be searched\n"
        "non-recursively for files with the .userdatatypes.xml extension.");
    box->Add(locationsInfo, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* locationsRow = new wxBoxSizer(wxHORIZONTAL);
    box->Add(locationsRow, 1, wxEXPAND, 5);
    locationsText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultSize, wxTE_MULTILINE | wxHSCROLL);
    locationsText->SetMinSize(wxSize(365, 150));
    locationsRow->Add(locationsText, 1, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, 5);
    auto* addButtons = new wxBoxSizer(wxVERTICAL);
    locationsRow->Add(addButtons, 0, wxEXPAND, 5);
    addDirectoryButton = MakeButton(this, wxID_ANY, "Add Directory...", 100);
    addButtons->Add(addDirectoryButton, 0, wxLEFT | wxTOP, 5);
    addFileButton = MakeButton(this, wxID_ANY, "Add File...", 100);
    addButtons->Add(addFileButton, 0, wxLEFT | wxBOTTOM, 5);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxALIGN_RIGHT, 5);
    okButton = MakeButton(this, wxID_OK, "&OK");
    buttonRow->Add(okButton, 0, wxALL, 5);
    cancelButton = MakeButton(this, wxID_CANCEL, "Cancel");
    buttonRow->Add(cancelButton, 0, wxRIGHT | wxTOP | wxBOTTOM, 5);

    // The Bind calls below filter by these ids, so a button that kept its automatic id would never
    // reach its handler. OK and Cancel need no such step because they were created with their
    // standard ids.
    baseDirectoryChoice->SetId(ID_BASE_DIRECTORY_CHOICE);
    browseButton->SetId(ID_BROWSE);
    addDirectoryButton->SetId(ID_ADD_DIRECTORY);
    addFileButton->SetId(ID_ADD_FILE);
    Bind(wxEVT_CHOICE, &UserDataClassSettingsDialog::OnBaseDirectoryChoice, this, ID_BASE_DIRECTORY_CHOICE);
    Bind(wxEVT_BUTTON, &UserDataClassSettingsDialog::OnBrowse, this, ID_BROWSE);
    Bind(wxEVT_BUTTON, &UserDataClassSettingsDialog::OnAddDirectory, this, ID_ADD_DIRECTORY);
    Bind(wxEVT_BUTTON, &UserDataClassSettingsDialog::OnAddFile, this, ID_ADD_FILE);
    Bind(wxEVT_BUTTON, &UserDataClassSettingsDialog::OnOK, this, wxID_OK);

    // Must come after all controls exist, since it fills the choice and both text fields and
    // enables or disables the browse button.
    LoadSettings();
    SetSizer(top);
    // A restored placement is used as it is. Otherwise the size that fits the contents also
    // becomes the minimum size.
    if (!RestoreWindowPlacement(this)) {
        GrowToContents(this);
        SetMinSize(GetSize());
        CentreOnOpener(this);
    }
}

// Builds one line per location, such as "file=a.userdatatypes.xml", which is the form OnOK reads
// back. ChangeValue sets the text without sending a text event.
bool UserDataClassSettingsDialog::LoadSettings()
{
    BaseDirectory base;
    base.type = sceneSettings.GetBaseUserDataTypesDirectoryType();
    base.directory = sceneSettings.GetBaseUserDataTypesDirectory();
    base.Resolve();
    base.ToControls(baseDirectoryChoice, baseDirectoryText);
    wxString lines;
    for (int index = 0; index < sceneSettings.GetUserDataTypesLocationsCount(); ++index) {
        wxString path, type;
        sceneSettings.GetUserDataTypesLocations(index, path, type);
        lines << type << "=" << path << "\n";
    }
    locationsText->ChangeValue(lines);
    // Has to be set before the call below, which shows it when the custom entry is selected.
    customBaseDirectory = sceneSettings.GetBaseUserDataTypesDirectory();
    UpdateBaseDirectoryControls();
    return true;
}

// The choice stores the type number itself in each entry's client data pointer, not an address to
// follow. Going through wxIntPtr keeps the cast valid where pointers are wider than int. With
// nothing selected the result is MAX_DIRECTORY.
int UserDataClassSettingsDialog::SelectedBaseType() const
{
    const int selection = baseDirectoryChoice->GetSelection();
    if (selection == wxNOT_FOUND)
        return BaseDirectory::MAX_DIRECTORY;
    return static_cast<int>(reinterpret_cast<wxIntPtr>(baseDirectoryChoice->GetClientData(selection)));
}

// The custom path lives in customBaseDirectory and not just in the text field, so it comes back
// when the user switches to another type and then returns. Other types show the path they resolve
// to.
void UserDataClassSettingsDialog::UpdateBaseDirectoryControls()
{
    const int type = SelectedBaseType();
    if (type == BaseDirectory::CUSTOM_DIRECTORY) {
        baseDirectoryText->ChangeValue(customBaseDirectory);
    } else {
        BaseDirectory base;
        base.type = type;
        base.Resolve();
        baseDirectoryText->ChangeValue(base.resolvedPath);
    }
    browseButton->Enable(type != BaseDirectory::MAX_DIRECTORY);
    Layout();
}

// Reads the directory from the controls, not from the stored settings, so it reflects edits not
// yet confirmed. A custom choice is returned as type MAX_DIRECTORY with directory filled in; this
// pair is also what OnOK stores.
BaseDirectory UserDataClassSettingsDialog::DialogBaseDirectory() const
{
    BaseDirectory base;
    base.type = SelectedBaseType();
    if (base.type == BaseDirectory::CUSTOM_DIRECTORY) {
        base.type = BaseDirectory::MAX_DIRECTORY;
        base.directory = baseDirectoryText->GetValue();
    }
    base.Resolve();
    return base;
}

void UserDataClassSettingsDialog::OnBaseDirectoryChoice(wxCommandEvent&) { UpdateBaseDirectoryControls(); }

// An empty path leaves everything as it was. A path for the custom type is also remembered, since
// the next change of type overwrites the text field.
void UserDataClassSettingsDialog::OnBrowse(wxCommandEvent&)
{
    const int type = SelectedBaseType();
    const wxString path = BrowseBaseDirectory(this, type);
    if (path.empty())
        return;
    if (type == BaseDirectory::CUSTOM_DIRECTORY)
        customBaseDirectory = path;
    baseDirectoryText->ChangeValue(path);
}

// Starts the chooser from the base directory now shown, then appends a line such as
// "directory=textures" to the text. The settings are not touched until OK.
void UserDataClassSettingsDialog::AddLocation(int kind, const wxString& message, const wxString& wildcard, long style,
                                              const wxString& type)
{
    PathChooser chooser;
    chooser.parent = this;
    chooser.baseDirectory = DialogBaseDirectory().resolvedPath;
    chooser.message = message;
    chooser.kind = kind;
    chooser.wildcard = wildcard;
    chooser.style = style;
    const wxString chosen = chooser.Choose();
    if (!chosen.empty())
        locationsText->SetValue(locationsText->GetValue() + type + "=" + chosen + "\n");
}

void UserDataClassSettingsDialog::OnAddDirectory(wxCommandEvent&)
{
    AddLocation(PathChooser::CHOOSE_DIRECTORY, "Choose Directory", wxEmptyString, wxDD_DEFAULT_STYLE, "directory");
}

void UserDataClassSettingsDialog::OnAddFile(wxCommandEvent&)
{
    AddLocation(PathChooser::CHOOSE_FILE, "Choose File", "User Data Types Files (*.userdatatypes.xml)|*.userdatatypes.xml",
                wxFD_OPEN, "file");
}

// The window placement is saved before anything is checked, so it is kept even when OK is refused.
void UserDataClassSettingsDialog::OnOK(wxCommandEvent&)
{
    SaveWindowPlacement(this);
    // Must be taken before the first setter below, or Restore would put back the new values.
    const StoredClassSettings before(sceneSettings);

    const BaseDirectory base = DialogBaseDirectory();
    sceneSettings.SetBaseUserDataTypesDirectoryType(base.type);
    sceneSettings.SetBaseUserDataTypesDirectory(base.directory);

    std::vector<wxString> lines;
    SplitString(lines, locationsText->GetValue(), "\n", SPLIT_TRIM);
    sceneSettings.ClearUserDataTypesLocations();
    // Tests run from the most literal reading to the parsed one: an existing file, an existing
    // directory, then "type=path". A line that exists below the base is stored as typed, not as
    // the joined path. "File=a.userdatatypes.xml" passes the last test because the type is
    // compared without regard to case, and the type is stored as typed. A line that fails all
    // three adds nothing, and an empty line skips the two disk tests.
    for (const wxString& line : lines) {
        // A bare path names a location as the resource manager will look for it: below the base.
        const wxString bare = line.empty() ? wxString() : JoinPath(base.resolvedPath, line);
        wxString name, value;
        int next = 0;
        if (!bare.empty() && wxFileName::FileExists(bare))
            sceneSettings.AddUserDataTypesLocations(line, "file", false);
        else if (!bare.empty() && wxFileName::DirExists(bare))
            sceneSettings.AddUserDataTypesLocations(line, "directory", false);
        else if (ParseNameValueLine(line, 0, next, name, value) && IsLocationType(name) &&
                 line.BeforeFirst('=') == name)
            sceneSettings.AddUserDataTypesLocations(value, name, false);
    }

    QuorvelResourceManager& resources = QuorvelResourceManager::GetInstance();
    // The check reads the scene settings, which is why they are written first. On refusal the
    // controls are left alone, so the user's text is still there to correct.
    if (!resources.ValidateUserDataTypesLocations(sceneSettings)) {
        before.Restore(sceneSettings);
        return;
    }
    // Loads the types while the dialog is still open, so they are in place when the caller gets
    // wxID_OK.
    resources.LoadUserDataTypes(sceneSettings);
    EndModal(wxID_OK);
}

}  // namespace Quorvel
