/*
 * Builds the settings page for the render system and the two lists of resource locations, shown as
 * text with one type=path entry per line. Loading turns stored locations into that text, and
 * saving parses it back, testing each line against the disk first. SaveSettings takes a snapshot,
 * writes the new values, asks the resource manager to validate them, and puts the snapshot back if
 * they are refused. A stored render system missing from the offered names is kept in
 * unofferedRenderSystem, so a save does not lose it unless the user makes a choice.
 */
#include "scenesettings/SceneSettingsDialog_OgrePage.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/DialogLayout.h"
#include "scenesettings/PageLayout.h"
#include "dialogs/PathChooser.h"
#include "foundation/FilePaths.h"
#include "foundation/StringConstants.h"
#include "foundation/TextConversions.h"
#include "renderer/QuorvelRenderer.h"
#include "renderer/QuorvelResourceManager.h"
#include "scenesettings/ListText.h"
#include "scenesettings/TextLines.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace Quorvel {

namespace {

// These words are stored as location types and also stand before the equals sign in the text
// lists, so the lines AddLocation writes are in the form ReadResourceLocationLines accepts.
const wxString DirectoryType = "directory";
const wxString ZipType = "zip";

bool IsZipFile(const wxString& path) { return GetFileExtension(path, true).IsSameAs(".zip", false); }

const std::vector<wxString>& RenderSystemNames() { return QuorvelRenderer::GetInstance().GetRenderSystemNames(); }

// Everything the page writes, so that a refused OK can put it back.
struct StoredOgreSettings {
    // Copies the values at construction, so the object must be made before the first setter runs.
    // The recursive flag is copied as well, since the page's text does not show it.
    explicit StoredOgreSettings(const QuorvelSceneSettingsAccessor& settings)
        : renderSystem(settings.GetRenderSystem()),
          exportLocations(settings.GetExportResourceLocations()),
          baseType(settings.GetBaseResourceDirectoryType()),
          baseDirectory(settings.GetBaseResourceDirectory())
    {
        Read(settings.GetResourceLocationsCount(),
             [&settings](int index, wxString& path, wxString& type, bool* recursive) {
                 settings.GetResourceLocations(index, path, type, recursive);
             },
             locations);
        Read(settings.GetOtherResourceLocationsCount(),
             [&settings](int index, wxString& path, wxString& type, bool* recursive) {
                 settings.GetOtherResourceLocations(index, path, type, recursive);
             },
             otherLocations);
    }

    void Restore(QuorvelSceneSettingsAccessor& settings) const
    {
        settings.SetRenderSystem(renderSystem);
        settings.SetExportResourceLocations(exportLocations);
        settings.SetBaseResourceDirectoryType(baseType);
        settings.SetBaseResourceDirectory(baseDirectory);
        // Clearing first keeps the refused entries from staying beside the restored ones, and
        // adding in vector order keeps the order in which they were read.
        settings.ClearResourceLocations();
        for (const Location& location : locations)
            settings.AddResourceLocations(location.path, location.type, location.recursive);
        settings.ClearOtherResourceLocations();
        for (const Location& location : otherLocations)
            settings.AddOtherResourceLocations(location.path, location.type, location.recursive);
    }

    struct Location {
        wxString path;
        wxString type;
        bool recursive = false;
    };
    template <class Get>
    static void Read(int count, Get get, std::vector<Location>& into)
    {
        // The vector gets its full size first, so get can write straight into each element. The
        // count must not be negative, as the cast to size_t would turn it into a huge size.
        into.resize(size_t(count));
        for (int index = 0; index < count; ++index)
            get(index, into[size_t(index)].path, into[size_t(index)].type, &into[size_t(index)].recursive);
    }

    wxString renderSystem;
    bool exportLocations;
    int baseType;
    wxString baseDirectory;
    std::vector<Location> locations;
    std::vector<Location> otherLocations;
};

// Gives one type=path line per location, such as directory=textures. The recursive flag is left
// out of the text, and SaveSettings writes it as false for each line.
template <class Get>
wxString LocationText(int count, Get get)
{
    return JoinLines(count, [&get](int index) {
        wxString path;
        wxString type;
        get(index, path, type);
        return type + "=" + path;
    });
}

// A location list with its "Add Directory..." and "Add Zip File..." column.
ApplicationTextCtrl* LocationList(wxWindow* page, wxSizer* group, int directoryId, int zipId)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* text = new ApplicationTextCtrl(page, wxID_ANY, wxEmptyString, wxSize(305, -1), wxTE_MULTILINE | wxHSCROLL);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto* addDirectory = new wxButton(page, wxID_ANY, "Add Directory...", wxDefaultPosition, wxSize(100, -1));
    auto* addZip = new wxButton(page, wxID_ANY, "Add Zip File...", wxDefaultPosition, wxSize(100, -1));
    KeepSizeAsLeast(addDirectory);
    KeepSizeAsLeast(addZip);
    buttons->Add(addDirectory, 0, wxBOTTOM, 5);
    buttons->Add(addZip);
    row->Add(text, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    row->Add(buttons, 0, wxRIGHT | wxBOTTOM, 5);
    group->Add(row, 1, wxEXPAND);
    addDirectory->SetId(directoryId);
    addZip->SetId(zipId);
    return text;
}

}  // namespace

// Turns the text into locations, trying the disk before the type=path form. A line whose joined
// path is an existing directory or zip file is taken whole, so a name containing an equals sign
// still works. An existing file of another kind is dropped. Otherwise directory=textures gives the
// location textures with the type directory. A line that does not parse is kept only with
// takeUnreadLines, and its extension then decides the type.
std::vector<ResourceLocationLine> ReadResourceLocationLines(const wxString& text, const wxString& baseDirectory,
                                                            bool takeUnreadLines)
{
    std::vector<ResourceLocationLine> read;
    for (const wxString& line : SplitLines(text)) {
        const wxString path = JoinPath(baseDirectory, line);
        if (wxFileName::DirExists(path)) {
            read.push_back({line, DirectoryType});
            continue;
        }
        if (wxFileName::FileExists(path)) {
            if (IsZipFile(line))
                read.push_back({line, ZipType});
            continue;
        }
        int next = 0;
        wxString type;
        wxString location;
        if (ParseNameValueLine(line, 0, next, type, location)) {
            // The type match ignores case, but the type is stored as typed. A parsed line with
            // another type or with no location is dropped, and takeUnreadLines does not rescue it,
            // because that branch covers only lines that fail to parse.
            if ((type.IsSameAs(DirectoryType, false) || type.IsSameAs(ZipType, false)) && !location.empty())
                read.push_back({location, type});
        } else if (takeUnreadLines) {
            read.push_back({line, IsZipFile(line) ? ZipType : DirectoryType});
        }
    }
    return read;
}

SceneSettingsDialog_OgrePage::SceneSettingsDialog_OgrePage(wxWindow* parent, QuorvelSceneSettingsAccessor sceneSettings,
                                                           const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(sceneSettings)
{
    wxStaticBoxSizer* renderGroup = PageGroup(this, "Render System");
    renderGroup->Add(PageLabel(this, "The render system determines which vertex/pixel shaders you may choose when creating\n"
                                 "Quorvel materials, and which renderer is used in the Ogre material viewer."),
                     0, wxALL, 5);
    auto* renderRow = new wxBoxSizer(wxHORIZONTAL);
    renderSystem = new ApplicationChoiceCtrl(this, wxID_ANY, wxSize(220, -1));
    renderSystemLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, wxEmptyString);
    renderRow->Add(renderSystem, 0, wxALL, 5);
    renderRow->Add(renderSystemLabel, 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    renderGroup->Add(renderRow, 0, wxEXPAND);

    wxStaticBoxSizer* locationGroup = PageGroup(this, "Resource Locations");
    exportLocations = new wxCheckBox(this, wxID_ANY, "Export Resource Locations");
    locationGroup->Add(exportLocations, 0, wxALL, 5);
    locationGroup->Add(
        PageLabel(this, "The base resource directory is the directory that resource locations are specified relative to."),
        0, wxALL, 5);
    locationGroup->Add(PageLabel(this, "Base Directory"), 0, wxLEFT | wxRIGHT, 5);
    baseDirectory = std::make_unique<BaseDirectoryControls>(this, ID_BASE_DIRECTORY, ID_BROWSE_BASE_DIRECTORY);
    locationGroup->Add(baseDirectory->GetRow(), 0, wxEXPAND);
    locationGroup->Add(
        PageLabel(this, "These locations are used to locate Ogre-based resources such as bitmap file names and shaders,\n"
                    "which can be selected when creating Quorvel materials. These locations are not searched\n"
                    "recursively."),
        0, wxALL, 5);
    locations = LocationList(this, locationGroup, ID_ADD_RESOURCE_DIRECTORY, ID_ADD_RESOURCE_ZIP);

    wxStaticBoxSizer* otherGroup = PageGroup(this, "Other Resource Locations");
    otherGroup->Add(PageLabel(this, "These locations are exported, but not used within " + ProductTexts::HostName + "."), 0,
                    wxALL, 5);
    otherLocations = LocationList(this, otherGroup, ID_ADD_OTHER_DIRECTORY, ID_ADD_OTHER_ZIP);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(renderGroup, 0, wxEXPAND | wxTOP, 5);
    top->Add(locationGroup, 2, wxEXPAND | wxTOP, 5);
    top->Add(otherGroup, 1, wxEXPAND | wxTOP, 5);

    renderSystem->SetId(ID_RENDER_SYSTEM);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            // A choice by the user replaces the kept name. Picking Default then saves an empty
            // render system instead of the old one.
            unofferedRenderSystem.clear();
            UpdateRenderSystemLabel();
        },
        ID_RENDER_SYSTEM);
    const struct {
        int id;
        ApplicationTextCtrl* list;
        bool directory;
        bool relativeToBase;
    } adders[] = {{ID_ADD_RESOURCE_DIRECTORY, locations, true, true},
                  {ID_ADD_RESOURCE_ZIP, locations, false, true},
                  {ID_ADD_OTHER_DIRECTORY, otherLocations, true, false},
                  {ID_ADD_OTHER_ZIP, otherLocations, false, false}};
    // The handlers run after this constructor has returned, so each lambda copies its table entry;
    // a reference would point into the destroyed local array.
    for (const auto& adder : adders) {
        Bind(
            wxEVT_BUTTON, [this, adder](wxCommandEvent&) { AddLocation(adder.list, adder.directory, adder.relativeToBase); },
            adder.id);
    }
    SetSizer(top);
    Layout();
}

bool SceneSettingsDialog_OgrePage::LoadSettings()
{
    renderSystem->Clear();
    renderSystem->Append("Default");
    for (const wxString& name : RenderSystemNames())
        renderSystem->Append(name);
    const wxString stored = settings.GetRenderSystem();
    int selection = 0;
    // Starts at 1 to skip Default and ignores case. With an empty or unknown stored name the
    // selection stays 0.
    for (unsigned index = 1; index < renderSystem->GetCount() && !stored.empty(); ++index) {
        if (renderSystem->GetString(index).IsSameAs(stored, false)) {
            selection = int(index);
            break;
        }
    }
    renderSystem->SetSelection(selection);
    // Selection 0 may mean a stored name that is not offered now. It is kept here so that
    // SaveSettings writes it back unchanged.
    unofferedRenderSystem = selection == 0 ? stored : wxString();

    exportLocations->SetValue(settings.GetExportResourceLocations());
    locations->SetValue(LocationText(settings.GetResourceLocationsCount(),
                                     [this](int index, wxString& path, wxString& type) {
                                         settings.GetResourceLocations(index, path, type);
                                     }));
    otherLocations->SetValue(LocationText(settings.GetOtherResourceLocationsCount(),
                                          [this](int index, wxString& path, wxString& type) {
                                              settings.GetOtherResourceLocations(index, path, type);
                                          }));
    UpdateRenderSystemLabel();
    baseDirectory->Load(settings.GetBaseResourceDirectoryType(), settings.GetBaseResourceDirectory());
    return true;
}

// Returns false, with the earlier settings restored, when the resource manager refuses the
// locations. The new values have to be written first, because the validation is given the settings
// object.
bool SceneSettingsDialog_OgrePage::SaveSettings()
{
    const StoredOgreSettings before(settings);
    const int selection = renderSystem->GetSelection();
    const std::vector<wxString>& names = RenderSystemNames();
    // Entry 0 is Default, so a list index is one above the index in names: selection 1 writes
    // names[0]. Default, no selection or an index past the names writes the kept name, which may
    // be empty.
    if (selection > 0 && size_t(selection) <= names.size())
        settings.SetRenderSystem(names[size_t(selection - 1)]);
    else
        settings.SetRenderSystem(unofferedRenderSystem);
    settings.SetExportResourceLocations(exportLocations->GetValue());
    const BaseDirectory base = baseDirectory->Read();
    settings.SetBaseResourceDirectoryType(base.type);
    settings.SetBaseResourceDirectory(base.directory);
    settings.ClearResourceLocations();
    // Lines are checked against the base directory just read from the controls. This list passes
    // false and so drops unparsed lines that are not found on disk, while the other list below
    // keeps them.
    for (const ResourceLocationLine& line : ReadResourceLocationLines(locations->GetValue(), base.resolvedPath, false))
        settings.AddResourceLocations(line.location, line.type, false);
    settings.ClearOtherResourceLocations();
    for (const ResourceLocationLine& line : ReadResourceLocationLines(otherLocations->GetValue(), base.resolvedPath, true))
        settings.AddOtherResourceLocations(line.location, line.type, false);

    if (QuorvelResourceManager::GetInstance().ValidateResourceLocationList(settings))
        return true;
    before.Restore(settings);
    return false;
}

// Entry 0 is explained by the first render system name, or None when there are no names. A
// concrete choice needs no hint, so the label is emptied.
void SceneSettingsDialog_OgrePage::UpdateRenderSystemLabel()
{
    if (renderSystem->GetSelection() > 0) {
        renderSystemLabel->SetLabel(wxString());
        return;
    }
    const std::vector<wxString>& names = RenderSystemNames();
    renderSystemLabel->SetLabel(wxString::Format("(Default: %s)", names.empty() ? wxString("None") : names.front()));
}

// Appends the picked path with its type in front, the form ReadResourceLocationLines parses. With
// relativeToBase the chooser gets the base directory from the controls as they are now, so a base
// not yet saved already counts. An empty path from the chooser adds no line.
void SceneSettingsDialog_OgrePage::AddLocation(ApplicationTextCtrl* list, bool directory, bool relativeToBase)
{
    PathChooser chooser;
    chooser.parent = this;
    if (relativeToBase)
        chooser.baseDirectory = baseDirectory->Read().resolvedPath;
    if (directory) {
        chooser.kind = PathChooser::CHOOSE_DIRECTORY;
        chooser.message = "Choose Directory";
        chooser.style = wxDD_DEFAULT_STYLE;
    } else {
        chooser.kind = PathChooser::CHOOSE_FILE;
        chooser.message = "Choose File";
        chooser.wildcard = "Zip Files (*.zip)|*.zip";
        chooser.style = wxFD_OPEN;
    }
    const wxString path = chooser.Choose();
    if (!path.empty())
        AppendListLine(list, (directory ? DirectoryType : ZipType) + "=" + path);
}

}  // namespace Quorvel
