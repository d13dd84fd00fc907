/*
 * Builds the page that sets how a mesh gets its levels of detail, either generated automatically
 * or taken from a list of other scene objects. The plain controls are read back only in
 * SaveSettings, while adding, editing or removing a list entry changes the accessor at once. After
 * such a change lodObjects is read again from the accessor and the rows are rewritten from it, so
 * row n of the list control stands for lodObjects[n]. LoadSettings adds columns and rows without
 * clearing the list, so it should run once per page.
 */
#include "objectsettings/MeshLodPage.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/ManualLodDialog.h"
#include "dialogs/SceneSettingChoice.h"
#include "dialogs/SpinnerControl.h"
#include "foundation/TextConversions.h"
#include "objectsettings/ListRowSelection.h"
#include "PageLayout.h"
#include "settings/ApplicationAccessor.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace Quorvel {

ObjectSettingsDialog_MeshLodPage::ObjectSettingsDialog_MeshLodPage(wxWindow* parent, ObjectAccessor meshNode,
                                                                   QuorvelObjectSettingsAccessor meshSettings,
                                                                   const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), node(meshNode), settings(meshSettings)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(
        new wxStaticBox(this, wxID_ANY, "Level-of-Detail (LOD) Settings", wxDefaultPosition, wxDefaultSize, 0,
                        "groupBox"),
        wxVERTICAL);
    wxWindow* box = group->GetStaticBox();
    // wxRB_GROUP starts a radio group here; the two later radio buttons lack the flag and so join
    // it, which makes the three exclude one another.
    automaticButton = new wxRadioButton(box, wxID_ANY, "Automatic", wxDefaultPosition, wxDefaultSize, wxRB_GROUP,
                                        wxDefaultValidator, "radioButton");
    group->Add(automaticButton, 0, wxLEFT | wxRIGHT | wxTOP, PAGE_BORDER);

    auto* grid = new wxFlexGridSizer(3, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    // Fills the first two of three cells in a row, an indent and the label. The caller must add
    // exactly one more item, or the later rows slip sideways; that is why several controls are
    // first packed into a row sizer.
    auto labelCell = [&](const wxString& text) {
        grid->AddSpacer(PAGE_INDENT);
        grid->Add(new ApplicationStaticTextCtrl(box, wxID_ANY, text), 0, wxALL, PAGE_BORDER);
    };
    labelCell("Generate LOD");
    generateLodChoice = new ApplicationChoiceCtrl(box, wxID_ANY, wxSize(140, -1));
    grid->Add(generateLodChoice, 0, wxLEFT | wxRIGHT, PAGE_BORDER);
    labelCell("Number LOD Levels");
    auto* levelsRow = new wxBoxSizer(wxHORIZONTAL);
    levelsSpinner = new SpinnerControl(box, wxID_ANY, -1, wxDefaultPosition, wxSize(60, -1), 0, 0, 100,
                                       SpinnerControl::INT_VALUE, 1, wxEmptyString);
    levelsRow->Add(levelsSpinner, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, PAGE_BORDER);
    levelsRow->Add(new ApplicationStaticTextCtrl(box, wxID_ANY, "Distance Between Levels"), 0, wxALL, PAGE_BORDER);
    distanceSpinner = new SpinnerControl(box, wxID_ANY, -1, wxDefaultPosition, wxSize(90, -1), 0, 0, 10000000,
                                         SpinnerControl::UNIVERSE_VALUE, 2, wxEmptyString);
    levelsRow->Add(distanceSpinner, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, PAGE_BORDER);
    grid->Add(levelsRow, 1, wxEXPAND);
    labelCell("Reduce Each Level By");
    auto* reductionRow = new wxBoxSizer(wxHORIZONTAL);
    reductionAmountText = new ApplicationTextCtrl(box, wxID_ANY, wxEmptyString, wxSize(50, -1));
    reductionRow->Add(reductionAmountText, 0, wxLEFT, PAGE_BORDER);
    reductionTypeChoice = new ApplicationChoiceCtrl(box, wxID_ANY, wxSize(140, -1));
    reductionRow->Add(reductionTypeChoice, 0, wxLEFT | wxRIGHT, PAGE_BORDER);
    grid->Add(reductionRow, 1, wxEXPAND);
    group->Add(grid, 0, wxEXPAND);

    manualButton = new wxRadioButton(box, wxID_ANY, "Manual", wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "radioButton");
    // A radio group cannot be cleared by unchecking its buttons, so LoadSettings checks this
    // hidden member to leave both visible ones off.
    neitherButton = new wxRadioButton(box, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      wxDefaultValidator, "radioButton");
    neitherButton->Hide();
    group->Add(manualButton, 0, wxLEFT | wxRIGHT | wxTOP, PAGE_BORDER);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listRow->AddSpacer(PAGE_INDENT);
    lodList = new ApplicationListCtrl(box, wxID_ANY);
    listRow->Add(lodList, 1, wxEXPAND | wxLEFT | wxTOP | wxBOTTOM, PAGE_BORDER);
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    auto button = [&](const wxString& text) {
        auto* made = new wxButton(box, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button");
        buttons->Add(made, 0, wxLEFT, PAGE_BORDER);
        return made;
    };
    wxButton* add = button("Add...");
    wxButton* edit = button("Edit...");
    wxButton* remove = button("Remove");
    listRow->Add(buttons, 0, wxEXPAND);
    group->Add(listRow, 1, wxEXPAND);
    top->Add(group, 1, wxEXPAND | wxTOP, PAGE_BORDER);

    // The handlers below are bound on the page and matched by id, as command events travel up from
    // the controls to their parent windows.
    automaticButton->SetId(ID_AUTOMATIC);
    manualButton->SetId(ID_MANUAL);
    reductionTypeChoice->SetId(ID_REDUCTION_TYPE);
    lodList->SetId(ID_LOD_LIST);
    add->SetId(ID_ADD);
    edit->SetId(ID_EDIT);
    remove->SetId(ID_REMOVE);
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateReductionAmount(); }, ID_REDUCTION_TYPE);
    // Activating a row, by double click or Enter, takes the same path as the Edit button.
    Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) { EditSelectedLodObject(); }, ID_LOD_LIST);
    Bind(wxEVT_BUTTON, &ObjectSettingsDialog_MeshLodPage::OnAddClicked, this, ID_ADD);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditSelectedLodObject(); }, ID_EDIT);
    Bind(wxEVT_BUTTON, &ObjectSettingsDialog_MeshLodPage::OnRemoveClicked, this, ID_REMOVE);

    SetSizer(top, true);
    Layout();
}

bool ObjectSettingsDialog_MeshLodPage::LoadSettings()
{
    // Any other type checks neither.
    const int type = settings.GetLODType();
    (type == 0 ? automaticButton : type == 1 ? manualButton : neitherButton)->SetValue(true);
    SceneSettingChoice::Fill(generateLodChoice, settings.GetGenerateLOD());
    levelsSpinner->SetValue(settings.GetNumLODLevels());
    distanceSpinner->SetValue(settings.GetLODDistance());
    reductionAmountText->ChangeValue(FloatToString(settings.GetLODReductionAmount(), 6));
    reductionTypeChoice->Freeze();
    FillKeywordChoice(reductionTypeChoice, {{"Use Scene Setting", ""}, {"Percent", "percent"}, {"Vertex", "vertex"}});
    SelectKeyword(reductionTypeChoice, settings.GetLODReductionType());
    reductionTypeChoice->Thaw();
    lodList->InsertColumn(0, "Distance", wxLIST_FORMAT_LEFT, 116);
    lodList->InsertColumn(1, "Object", wxLIST_FORMAT_LEFT, 226);
    settings.GetLODObjects(lodObjects);
    // Blank rows come first because UpdateLodObjectRows sets text only in rows that already exist.
    for (size_t row = 0; row < lodObjects.size(); ++row)
        lodList->InsertItem(static_cast<long>(row), wxString());
    UpdateLodObjectRows();
    SelectListRow(lodList, 0);
    // Runs after the reduction type is selected, since that selection decides whether the amount
    // field is shown.
    UpdateReductionAmount();
    return true;
}

bool ObjectSettingsDialog_MeshLodPage::SaveSettings()
{
    settings.SetLODType(manualButton->GetValue() ? 1 : 0);
    settings.SetGenerateLOD(SceneSettingChoice::GetValue(generateLodChoice));
    settings.SetNumLODLevels(static_cast<int>(levelsSpinner->GetValue()));
    settings.SetLODDistance(static_cast<float>(distanceSpinner->GetValue()));
    // An empty keyword is "Use Scene Setting". The amount is then stored as 0, whatever text the
    // hidden field still holds.
    const wxString reductionType = GetSelectedKeyword(reductionTypeChoice);
    settings.SetLODReductionType(reductionType);
    // Read stream-style: "12.5%" is 12.5, and "0x10" is no number.
    settings.SetLODReductionAmount(reductionType.empty() ? 0.0f : ReadLeadingFloat(reductionAmountText->GetValue()));
    return true;
}

void ObjectSettingsDialog_MeshLodPage::UpdateLodObjectRows()
{
    // Stops at the shorter of the two lists, so a call made while records and rows differ in
    // number touches no row or record that does not exist.
    for (size_t row = 0; row < lodObjects.size() && static_cast<int>(row) < lodList->GetItemCount(); ++row) {
        lodList->SetItem(static_cast<long>(row), 0, ApplicationAccessor::FormatUniverseValue(lodObjects[row].distance));
        lodList->SetItem(static_cast<long>(row), 1, lodObjects[row].node.GetFullName());
    }
}

void ObjectSettingsDialog_MeshLodPage::UpdateReductionAmount()
{
    // Index 0 is "Use Scene Setting", which needs no amount; with nothing selected the index is -1
    // and the field is hidden too.
    reductionAmountText->Show(reductionTypeChoice->GetSelection() > 0);
    RowsChanged();
}

// Collects the mesh itself and the objects already used as levels, for the dialog that picks an
// object. It is built afresh for each dialog because the list changes between calls.
ObjectAccessorSet ObjectSettingsDialog_MeshLodPage::ExcludedObjects() const
{
    ObjectAccessorSet excluded = {node};
    for (const LODObject& lodObject : lodObjects)
        excluded.insert(lodObject.node);
    return excluded;
}

void ObjectSettingsDialog_MeshLodPage::OnAddClicked(wxCommandEvent&)
{
    // The dialog receives a pointer to this set, so the set is declared first and outlives it.
    const ObjectAccessorSet excluded = ExcludedObjects();
    ManualLodDialog dialog(this, "Add Manual LOD", ObjectAccessor(nullptr), 0.0f, &excluded);
    if (RunModal(dialog) != wxID_OK)
        return;
    settings.AddLODNodes(dialog.object, dialog.distance);
    settings.GetLODObjects(lodObjects);
    // The reread list already counts the new entry, so its size less one is the row to append:
    // with three rows on screen and four records, the new row is 3.
    lodList->InsertItem(static_cast<long>(lodObjects.size()) - 1, wxString());
    UpdateLodObjectRows();
}

void ObjectSettingsDialog_MeshLodPage::EditSelectedLodObject()
{
    const long row = GetSelectedListRow(lodList);
    if (row < 0 || row >= static_cast<long>(lodObjects.size()))
        return;
    // Taken as a copy, so the entry's index and starting values do not depend on lodObjects while
    // the dialog is open.
    const LODObject edited = lodObjects[row];
    const ObjectAccessorSet excluded = ExcludedObjects();
    ManualLodDialog dialog(this, "Edit Manual LOD", edited.node, edited.distance, &excluded);
    if (RunModal(dialog) != wxID_OK)
        return;
    // The accessor is addressed by the entry's own index, not by its row on screen.
    settings.SetLODNodes(edited.index, dialog.object, dialog.distance);
    settings.GetLODObjects(lodObjects);
    UpdateLodObjectRows();
}

void ObjectSettingsDialog_MeshLodPage::OnRemoveClicked(wxCommandEvent&)
{
    const long row = GetSelectedListRow(lodList);
    if (row < 0 || row >= static_cast<long>(lodObjects.size()))
        return;
    // The index must be read before lodObjects is loaded again, when this position may hold
    // another entry or none.
    settings.RemoveLODNodes(lodObjects[row].index);
    lodList->DeleteItem(row);
    settings.GetLODObjects(lodObjects);
    UpdateLodObjectRows();
    // Selects the row above the removed one, so removing row 3 selects row 2. Removing row 0
    // selects the new row 0, and if the list is now empty SelectListRow does nothing.
    SelectListRow(lodList, row > 0 ? row - 1 : 0);
}

}  // namespace Quorvel
