/*
 * Edits how materials and bitmaps are named and exported, including lists of additional materials,
 * ignored materials and two kinds of rename. Each list is edited as text with one entry per line.
 * For materials, a LineReferences object beside each text control remembers which material a line
 * stands for; LoadSettings and AddMaterial fill it, and SaveSettings uses it to turn the lines
 * back into materials. The stored material lists are rewritten through WriteMaterials, which holds
 * references to the materials while the old list is cleared. Renames are plain from=to lines that
 * need no such memory.
 */
#include "scenesettings/SceneSettingsDialog_MaterialsPage.h"

#include "dialogs/ApplicationControls.h"
#include "scenesettings/PageLayout.h"
#include "dialogs/RenameDialog.h"
#include "foundation/TextConversions.h"
#include "scenesettings/ExclusiveRadioButtons.h"
#include "scenesettings/TextLines.h"
#include "settings/MaterialChooser.h"

#include "MaxSdk/Mtl.h"
#include "MaxSdk/Reference.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace Quorvel {

namespace {

ApplicationTextCtrl* ListEntry(wxWindow* page)
{
    return new ApplicationTextCtrl(page, wxID_ANY, wxEmptyString, wxDefaultSize, wxTE_MULTILINE | wxHSCROLL);
}

ApplicationTextCtrl* NameEntry(wxWindow* page)
{
    return new ApplicationTextCtrl(page, wxID_ANY, wxEmptyString, wxSize(140, -1));
}

// A group of an "Add..." button above its list.
wxStaticBoxSizer* ListGroup(wxWindow* page, const wxString& label, int addId, ApplicationTextCtrl*& list)
{
    wxStaticBoxSizer* group = PageGroup(page, label);
    auto* add = new wxButton(page, wxID_ANY, "Add...");
    list = ListEntry(page);
    group->Add(add, 0, wxLEFT | wxRIGHT, 5);
    group->Add(list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    // The page binds its click handler to this id, so each group needs an id of its own. The
    // button pointer is not needed afterwards, since the page owns the window.
    add->SetId(addId);
    return group;
}

// Shows the stored materials by name; each line keeps standing for its own material.
template <class Get>
wxString LoadMaterialList(int count, Get get, LineReferences<MaterialReference>& lines)
{
    return JoinLines(count, [&](int index) {
        const MaterialReference material = get(index);
        const wxString name = material.GetName();
        // The name remembered must be the very text returned as the line, because the line is what
        // gets resolved later. The reference is kept as well because 3ds Max allows several
        // materials with the same name, which text alone could not tell apart.
        lines.Remember(name, material);
        return name;
    });
}

// Turns the edited lines back into materials with the help of what was remembered for them. The
// callback finds a material from its name alone, which a line typed by hand needs because no
// reference was recorded for it.
std::vector<MaterialReference> SavedMaterials(const wxString& text, const LineReferences<MaterialReference>& lines)
{
    return lines.Resolve(text, [](const wxString& name) { return MaterialReference::FromName(name); });
}

// Holds the materials while their list is cleared and written again: the host deletes a material
// when its last reference goes, and a material the scene does not use may be held by the list alone.
class HeldMaterials : public ReferenceMaker {
public:
    // The slots are created as null before the first ReplaceReference, which calls back into
    // SetReference and needs the slot to exist. Each entry gets a slot of its own, so a material
    // listed twice is held twice.
    explicit HeldMaterials(const std::vector<MaterialReference>& materials) : held(materials.size(), nullptr)
    {
        for (size_t index = 0; index < materials.size(); ++index)
            ReplaceReference(int(index), materials[index].material);
    }
    // The references have to be released here and not in the base class, since SetReference and
    // the slots are reachable only while this destructor runs.
    ~HeldMaterials() override
    {
        // What the list no longer holds goes as the host lets it.
        for (size_t index = 0; index < held.size(); ++index)
            ReplaceReference(int(index), nullptr);
    }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    int NumRefs() override { return int(held.size()); }
    RefTargetHandle GetReference(int index) override { return held[size_t(index)]; }
    // This only stores the pointer. ReplaceReference does the reference bookkeeping with the host
    // and then calls this, so a direct call would change the slot without registering anything.
    void SetReference(int index, RefTargetHandle target) override { held[size_t(index)] = target; }
    // Changes to a held material need no action, because nothing is derived from it or cached
    // here.
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }

private:
    std::vector<RefTargetHandle> held;
};

// Writes the list through clear and add without letting a material die in between.
template <class Clear, class Add>
void WriteMaterials(const std::vector<MaterialReference>& materials, Clear clear, Add add)
{
    // This must come before clear() and last until the final add. For a material referenced by the
    // stored list alone, the count goes from 1 to 2 here, to 1 at clear(), to 2 at add, and back
    // to 1 when hold is destroyed. Without it, the count would reach 0 at clear().
    HeldMaterials hold(materials);
    clear();
    for (const MaterialReference& material : materials)
        add(material);
}

// Produces the from=to lines that SaveRenames reads back, so the separator has to stay the same in
// both, and in AddRename.
template <class Get>
wxString RenameText(int count, Get get)
{
    return JoinLines(count, [&get](int index) {
        wxString from;
        wxString to;
        get(index, from, to);
        return from + "=" + to;
    });
}

// Passes each line that parses to add, in text order, and skips the rest without a message.
// Nothing is cleared here; the caller empties the stored list first. Unlike the flag aliases on
// the general page, repeated names are passed on as they are.
template <class Add>
void SaveRenames(const wxString& text, Add add)
{
    for (const wxString& line : SplitLines(text)) {
        int next = 0;
        wxString from;
        wxString to;
        if (ParseNameValueLine(line, 0, next, from, to))
            add(from, to);
    }
}

}  // namespace

SceneSettingsDialog_MaterialsPage::SceneSettingsDialog_MaterialsPage(wxWindow* parent,
                                                                     QuorvelSceneSettingsAccessor sceneSettings,
                                                                     const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(sceneSettings)
{
    wxStaticBoxSizer* naming = PageGroup(this, "Material Naming");
    auto* namingGrid = new wxFlexGridSizer(2, 3, 0, 0);
    // Columns count from zero, so the third one, with the explanation, takes the spare width.
    namingGrid->AddGrowableCol(2);
    namingGrid->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Prefix"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    materialPrefix = NameEntry(this);
    namingGrid->Add(materialPrefix, 0, wxLEFT | wxRIGHT, 5);
    // This empty cell completes the first row. The grid fills in order, so without it the next
    // label would land in the third column of this row.
    namingGrid->Add(0, 0, 1, wxEXPAND);
    namingGrid->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "\"No Material\" Name"), 0, wxALL, 5);
    noMaterialName = NameEntry(this);
    namingGrid->Add(noMaterialName, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    namingGrid->Add(new ApplicationStaticTextCtrl(this, wxID_ANY,
                                                  "Name of the default material assigned to\nobjects that have no material."),
                    0, wxRIGHT, 5);
    naming->Add(namingGrid, 1, wxEXPAND);
    includeParent = new wxCheckBox(this, wxID_ANY, "Include Parent Material in Name");
    naming->Add(includeParent, 0, wxALL, 5);

    auto* materialLists = new wxBoxSizer(wxHORIZONTAL);
    materialLists->Add(ListGroup(this, "Additional Materials", ID_ADD_ADDITIONAL_MATERIAL, additionalMaterials), 1,
                       wxEXPAND | wxRIGHT | wxTOP, 5);
    wxStaticBoxSizer* ignore = PageGroup(this, "Ignore Materials");
    // wxRB_GROUP makes All and Some one exclusive pair, with Some joining as the next radio button
    // created.
    ignoreAll = new wxRadioButton(this, wxID_ANY, "All", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    ignoreSome = new wxRadioButton(this, wxID_ANY, "Some");
    auto* addIgnored = new wxButton(this, wxID_ANY, "Add...");
    ignoredMaterials = ListEntry(this);
    ignore->Add(ignoreAll, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* someRow = new wxGridSizer(1, 2, 0, 0);
    someRow->Add(ignoreSome, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    someRow->Add(addIgnored, 0, wxLEFT | wxRIGHT | wxALIGN_RIGHT, 5);
    ignore->Add(someRow, 0, wxEXPAND);
    ignore->Add(ignoredMaterials, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    materialLists->Add(ignore, 1, wxEXPAND | wxTOP, 5);

    wxStaticBoxSizer* bitmapExport = PageGroup(this, "Bitmap Export Control");
    copyBitmaps = new wxCheckBox(this, wxID_ANY, "Copy Bitmaps to Export Directory");
    bitmapExport->Add(copyBitmaps, 0, wxALL, 5);
    bitmapExport->Add(
        new ApplicationStaticTextCtrl(
            this, wxID_ANY,
            "For non-absolute bitmap file names to be copied successfully, the resource locations containing\n"
            "those files must be added on the Ogre tab."),
        0, wxALL, 5);

    wxStaticBoxSizer* bitmapNaming = PageGroup(this, "Bitmap Naming");
    auto* prefixRow = new wxBoxSizer(wxHORIZONTAL);
    prefixRow->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Prefix"), 0, wxALL, 5);
    bitmapPrefix = NameEntry(this);
    // A horizontal box aligns only vertically.
    prefixRow->Add(bitmapPrefix, 0, wxALIGN_BOTTOM);
    bitmapNaming->Add(prefixRow, 1, wxEXPAND);

    auto* renameLists = new wxBoxSizer(wxHORIZONTAL);
    renameLists->Add(ListGroup(this, "Rename Bitmaps", ID_ADD_BITMAP_RENAME, bitmapRenames), 1, wxEXPAND | wxRIGHT, 5);
    renameLists->Add(ListGroup(this, "Rename Bitmap Extensions", ID_ADD_EXTENSION_RENAME, extensionRenames), 1,
                     wxEXPAND);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(naming, 0, wxEXPAND | wxTOP, 5);
    top->Add(materialLists, 1, wxEXPAND);
    top->Add(bitmapExport, 0, wxEXPAND | wxTOP, 5);
    top->Add(bitmapNaming, 0, wxEXPAND | wxTOP, 5);
    top->Add(renameLists, 1, wxEXPAND | wxTOP, 5);

    // The ids of the other Add buttons were set in ListGroup. These have to be in place too before
    // a click can reach the handlers bound by id below.
    ignoreAll->SetId(ID_ALL);
    ignoreSome->SetId(ID_SOME);
    addIgnored->SetId(ID_ADD_IGNORED_MATERIAL);
    // Each text control goes together with its own line memory. Crossing the pairs would record a
    // material for one list while its line appears in the other.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddMaterial(additionalMaterials, additionalMaterialLines); },
         ID_ADD_ADDITIONAL_MATERIAL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddMaterial(ignoredMaterials, ignoredMaterialLines); },
         ID_ADD_IGNORED_MATERIAL);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddRename(bitmapRenames, "Rename Bitmap"); }, ID_ADD_BITMAP_RENAME);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddRename(extensionRenames, "Rename Bitmap Extension"); },
         ID_ADD_EXTENSION_RENAME);
    SetSizer(top);
    Layout();
}

bool SceneSettingsDialog_MaterialsPage::LoadSettings()
{
    includeParent->SetValue(settings.GetIncludeParentMaterialName());
    materialPrefix->SetValue(settings.GetMaterialNamePrefix());
    noMaterialName->SetValue(settings.GetNoMaterialName());
    additionalMaterials->SetValue(LoadMaterialList(
        settings.GetAdditionalMaterialsCount(), [this](int index) { return settings.GetAdditionalMaterials(index); },
        additionalMaterialLines));
    // The setting says whether materials are exported, so true selects Some and false selects All,
    // which matches what SaveSettings writes.
    SelectExclusive(ignoreAll, ignoreSome, settings.GetExportMaterials());
    // The ignored materials are loaded even when All is selected, so that switching to Some starts
    // from the stored list.
    ignoredMaterials->SetValue(LoadMaterialList(
        settings.GetDisallowedMaterialsCount(), [this](int index) { return settings.GetDisallowedMaterials(index); },
        ignoredMaterialLines));
    copyBitmaps->SetValue(settings.GetCopyBitmaps());
    bitmapPrefix->SetValue(settings.GetBitmapPrefix());
    bitmapRenames->SetValue(RenameText(settings.GetRenameBitmapsFromCount(),
                                            [this](int index, wxString& from, wxString& to) {
                                                settings.GetRenameBitmapsFrom(index, from, to);
                                            }));
    extensionRenames->SetValue(RenameText(settings.GetRenameBitmapExtensionsFromCount(),
                                               [this](int index, wxString& from, wxString& to) {
                                                   settings.GetRenameBitmapExtensionsFrom(index, from, to);
                                               }));
    return true;
}

bool SceneSettingsDialog_MaterialsPage::SaveSettings()
{
    settings.SetIncludeParentMaterialName(includeParent->GetValue());
    settings.SetMaterialNamePrefix(materialPrefix->GetValue());
    settings.SetNoMaterialName(noMaterialName->GetValue());
    // The lines are resolved into a separate vector before WriteMaterials runs, so the new content
    // is complete before the stored list is cleared.
    WriteMaterials(
        SavedMaterials(additionalMaterials->GetValue(), additionalMaterialLines),
        [this] { settings.ClearAdditionalMaterials(); },
        [this](const MaterialReference& material) { settings.AddAdditionalMaterials(material); });
    // If neither button is set, both the flag and the stored list keep their values.
    if (ignoreAll->GetValue()) {
        // "All" leaves the list as it is stored, whatever the entry shows.
        settings.SetExportMaterials(false);
    } else if (ignoreSome->GetValue()) {
        settings.SetExportMaterials(true);
        WriteMaterials(
            SavedMaterials(ignoredMaterials->GetValue(), ignoredMaterialLines),
            [this] { settings.ClearDisallowedMaterials(); },
            [this](const MaterialReference& material) { settings.AddDisallowedMaterials(material); });
    }
    settings.SetCopyBitmaps(copyBitmaps->GetValue());
    settings.SetBitmapPrefix(bitmapPrefix->GetValue());
    // Clearing first makes the text replace the stored renames. A line "a.png=b.png" becomes one
    // call with "a.png" and "b.png", and a line that does not parse is no longer stored after
    // this.
    settings.ClearRenameBitmapsFrom();
    SaveRenames(bitmapRenames->GetValue(),
                [this](const wxString& from, const wxString& to) { settings.AddRenameBitmapsFrom(from, to); });
    settings.ClearRenameBitmapExtensionsFrom();
    SaveRenames(extensionRenames->GetValue(),
                [this](const wxString& from, const wxString& to) { settings.AddRenameBitmapExtensionsFrom(from, to); });
    return true;
}

// Adds the chosen materials to the text and to its line memory, and leaves the settings alone
// until SaveSettings. Backing out of the chooser changes nothing.
void SceneSettingsDialog_MaterialsPage::AddMaterial(ApplicationTextCtrl* list, LineReferences<MaterialReference>& lines)
{
    MaterialChooser chooser(this, false);
    if (!chooser.Choose())
        return;
    for (const MaterialReference& material : chooser.GetChosenMaterials()) {
        // The material is recorded under the same name that is appended as its line, so that
        // saving can lead from the line to this exact material and not just to one of that name.
        lines.Remember(material.GetName(), material);
        AppendListLine(list, material.GetName());
    }
}

void SceneSettingsDialog_MaterialsPage::AddRename(ApplicationTextCtrl* list, const wxString& title)
{
    // Both fields start empty. On OK the pair is appended in the from=to form SaveRenames expects,
    // and with another result the list is left as it is.
    RenameDialog dialog(this, title, wxString(), wxString());
    if (RunModal(dialog) == wxID_OK)
        AppendListLine(list, dialog.from + "=" + dialog.to);
}

}  // namespace Quorvel
