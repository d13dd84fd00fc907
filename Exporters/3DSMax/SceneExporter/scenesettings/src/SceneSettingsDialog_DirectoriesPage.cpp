/*
 * Builds the page that edits where an export goes: the default file, the export directory, and the
 * material, mesh, model and bitmap directories below it. The constructor only creates controls,
 * LoadSettings copies the scene settings into them, and SaveSettings copies them back, so an edit
 * lives in the controls until SaveSettings runs. The base directory is handled by a helper object
 * that loads and reads its type and directory together and also resolves the path handed to the
 * file browser. LoadSettings has to run before SaveSettings, or the empty initial controls would
 * overwrite the stored values.
 */
#include "scenesettings/SceneSettingsDialog_DirectoriesPage.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/DialogLayout.h"
#include "scenesettings/PageLayout.h"
#include "dialogs/PathChooser.h"
#include "export/ExporterHandler.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace Quorvel {

namespace {

// A height of -1 leaves the height to the control's default. The page becomes the parent and
// destroys the control with itself, so callers keep the raw pointer and do not delete it.
ApplicationTextCtrl* PathText(wxWindow* page, int width)
{
    return new ApplicationTextCtrl(page, wxID_ANY, wxEmptyString, wxSize(width, -1));
}

}  // namespace

SceneSettingsDialog_DirectoriesPage::SceneSettingsDialog_DirectoriesPage(wxWindow* parent,
                                                                         QuorvelSceneSettingsAccessor sceneSettings,
                                                                         const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size),
      settings(sceneSettings)
{
    wxStaticBoxSizer* defaultFile = PageGroup(this, "Default File");
    defaultFile->Add(PageLabel(this, "The default file is used when exporting the scene through the Quorvel menu."), 0,
                     wxALL, 5);
    exportToDefaultFile = new wxCheckBox(this, wxID_ANY, "Export to Default File");
    defaultFile->Add(exportToDefaultFile, 0, wxALL, 5);
    defaultFile->Add(PageLabel(this, "Base Directory"), 0, wxLEFT | wxRIGHT, 5);
    // Loading, saving and browsing all dereference this helper, so it has to exist once the
    // constructor is done.
    baseDirectory = std::make_unique<BaseDirectoryControls>(this, ID_BASE_DIRECTORY, ID_BROWSE_BASE_DIRECTORY);
    defaultFile->Add(baseDirectory->GetRow(), 0, wxEXPAND);
    defaultFile->Add(PageLabel(this, "File Name"), 0, wxLEFT | wxRIGHT, 5);
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileName = PathText(this, 285);
    auto* browseFile = new wxButton(this, wxID_ANY, "Browse...", wxDefaultPosition, wxSize(100, -1));
    KeepSizeAsLeast(browseFile);
    fileRow->Add(fileName, 1, wxLEFT | wxTOP | wxBOTTOM, 5);
    fileRow->Add(browseFile, 0, wxALL, 5);
    defaultFile->Add(fileRow, 0, wxEXPAND);

    wxStaticBoxSizer* exportDirectory = PageGroup(this, "Export Directory");
    exportDirectory->Add(
        PageLabel(this, "The export directory contains all of the mesh, material and other files that are generated when a\n"
                    "scene is exported. By default it is the same as the exported file's directory, but you may add a\n"
                    "path relative to that directory."),
        0, wxALL, 5);
    auto* exportRow = new wxBoxSizer(wxHORIZONTAL);
    exportRow->Add(PageLabel(this, "Directory"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    exportPath = PathText(this, 240);
    exportRow->Add(exportPath, 0, wxALL, 5);
    exportDirectory->Add(exportRow);

    wxStaticBoxSizer* directories = PageGroup(this, "Directories");
    directories->Add(PageLabel(this, "These directories are specified relative to the export directory."), 0, wxALL, 5);
    auto* grid = new wxFlexGridSizer(2);
    // Each call adds exactly two cells, a label and a text box, which fills one row of the
    // two-column grid. The order of the calls below is therefore the order of the rows.
    const auto addRow = [this, grid](const wxString& label) {
        grid->Add(PageLabel(this, label), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
        ApplicationTextCtrl* text = PathText(this, 240);
        grid->Add(text, 0, wxALL, 5);
        return text;
    };
    materialPath = addRow("Material");
    meshPath = addRow("Mesh");
    modelPath = addRow("Model");
    bitmapPath = addRow("Bitmap");
    directories->Add(grid);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(defaultFile, 0, wxEXPAND | wxTOP, 5);
    top->Add(exportDirectory, 0, wxEXPAND | wxTOP, 5);
    top->Add(directories, 0, wxEXPAND | wxTOP, 5);

    // The button was created with wxID_ANY and gets its real id here. Its click travels up to the
    // page, where the handler is bound to that same id.
    browseFile->SetId(ID_BROWSE_DEFAULT_FILE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { BrowseDefaultFile(); }, ID_BROWSE_DEFAULT_FILE);
    // SetSizer gives the page ownership of the whole sizer tree, including the nested rows.
    SetSizer(top);
    Layout();
}

bool SceneSettingsDialog_DirectoriesPage::LoadSettings()
{
    exportToDefaultFile->SetValue(settings.GetExportToDefaultSceneFile());
    fileName->SetValue(settings.GetDefaultSceneFileName());
    exportPath->SetValue(settings.GetExportPath());
    materialPath->SetValue(settings.GetMaterialPath());
    meshPath->SetValue(settings.GetMeshPath());
    modelPath->SetValue(settings.GetModelPath());
    bitmapPath->SetValue(settings.GetBitmapPath());
    baseDirectory->Load(settings.GetBaseDefaultSceneFileDirectoryType(), settings.GetBaseDefaultSceneFileDirectory());
    return true;
}

bool SceneSettingsDialog_DirectoriesPage::SaveSettings()
{
    settings.SetExportToDefaultSceneFile(exportToDefaultFile->GetValue());
    settings.SetDefaultSceneFileName(fileName->GetValue());
    // Read once, so that the type and the directory stored below come from the same state of the
    // controls.
    const BaseDirectory base = baseDirectory->Read();
    settings.SetBaseDefaultSceneFileDirectoryType(base.type);
    settings.SetBaseDefaultSceneFileDirectory(base.directory);
    settings.SetExportPath(exportPath->GetValue());
    settings.SetMaterialPath(materialPath->GetValue());
    settings.SetMeshPath(meshPath->GetValue());
    settings.SetModelPath(modelPath->GetValue());
    settings.SetBitmapPath(bitmapPath->GetValue());
    return true;
}

// Works from the base directory currently shown in the controls, so a changed but unsaved base is
// already used. The result goes into the text box alone and reaches the settings with the next
// SaveSettings.
void SceneSettingsDialog_DirectoriesPage::BrowseDefaultFile()
{
    PathChooser chooser;
    chooser.parent = this;
    chooser.baseDirectory = baseDirectory->Read().resolvedPath;
    chooser.message = "Choose File";
    chooser.kind = PathChooser::CHOOSE_FILE;
    chooser.wildcard = ExporterHandlerFactory::GetFileDialogWildcard();
    // A file that does not exist yet may be named.
    chooser.style = wxFD_OPEN;
    const wxString path = chooser.Choose();
    // An empty result means that no file was chosen, and the name already in the box stays.
    if (!path.empty())
        fileName->SetValue(path);
}

}  // namespace Quorvel
