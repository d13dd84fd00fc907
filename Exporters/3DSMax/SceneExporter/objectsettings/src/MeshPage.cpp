/*
 * Builds the mesh settings page and edits two kinds of data: plain settings, which live in the
 * controls until SaveSettings reads them, and per-submesh records, which live in submeshes. Button
 * and text handlers change submeshes directly and then redraw the affected rows, and SaveSettings
 * hands the whole list to the accessor. The submesh choice decides what an edit reaches: its first
 * entry means all submeshes, and later entries mean one each. The constructor fetches the defaults
 * that LoadSettings merges in and the Refresh button copies back. LoadSettings appends columns and
 * entries without clearing, so it should run once per page.
 */
#include "objectsettings/MeshPage.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/Dialogs.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/SceneSettingChoice.h"
#include "mesh/SubmeshSettingsOperations.h"
#include "mesh/TextureCoordinateSetLists.h"
#include "objectsettings/ListRowSelection.h"
#include "PageLayout.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

namespace Quorvel {

namespace {


// Shared by the vertex and index buffer choices. Each pair holds the label shown and the keyword
// stored, so a label can be reworded freely, while a changed keyword would no longer match
// settings already saved. Freezing holds back repainting until the list is filled and the stored
// entry selected.
void FillBufferUsageChoice(wxChoice* choice, const wxString& stored)
{
    choice->Freeze();
    FillKeywordChoice(choice, {{"Static", "static"},
                               {"Dynamic", "dynamic"},
                               {"Write Only", "writeOnly"},
                               {"Static Write Only", "staticWriteOnly"},
                               {"Dynamic Write Only", "dynamicWriteOnly"}});
    SelectKeyword(choice, stored);
    choice->Thaw();
}

// "Remove Duplicate Vertices" is the inverse of the stored fast export: on keeps duplicates.
int InvertFastExport(int value)
{
    // The scene default has no opposite, so it passes through unchanged.
    if (value == SceneSettingChoice::USE_SCENE)
        return SceneSettingChoice::USE_SCENE;
    // Swaps YES and NO, so applying it twice gives the first value back: a stored NO shows as YES
    // and is saved as NO again. That is why LoadSettings and SaveSettings can share it.
    return value == SceneSettingChoice::NO ? SceneSettingChoice::YES : SceneSettingChoice::NO;
}

// Makes a titled group with its static box as a child of the page. Callers take the box from the
// returned sizer and use it as parent for the controls inside, then add the sizer to the page's
// layout.
wxStaticBoxSizer* Group(wxWindow* page, const wxString& title)
{
    auto* box = new wxStaticBox(page, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    return new wxStaticBoxSizer(box, wxVERTICAL);
}

// Both directions are flexible, so each column is as wide as its widest cell and each row as high
// as its tallest. Cells fill from left to right, so callers must add a full set of columns per
// row.
wxFlexGridSizer* Grid(int columns)
{
    auto* grid = new wxFlexGridSizer(columns, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    return grid;
}

}  // namespace

ObjectSettingsDialog_MeshPage::ObjectSettingsDialog_MeshPage(wxWindow* parent, ObjectAccessor meshNode,
                                                             QuorvelObjectSettingsAccessor meshSettings,
                                                             const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), node(meshNode), settings(meshSettings)
{
    // Read from the node once, before anything is shown; LoadSettings needs these defaults for its
    // merge and OnRefreshClicked for its copy.
    GetSubmeshSettings(node, defaultSubmeshes);

    auto* top = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* general = Group(this, "General Settings");
    wxWindow* generalBox = general->GetStaticBox();
    wxFlexGridSizer* generalGrid = Grid(2);
    auto label = [&](wxWindow* box, wxSizer* grid, const wxString& text) {
        auto* control = new ApplicationStaticTextCtrl(box, wxID_ANY, text);
        grid->Add(control, 0, wxALL, PAGE_BORDER);
        return control;
    };
    label(generalBox, generalGrid, "Mesh Name");
    meshNameText = new ApplicationTextCtrl(generalBox, wxID_ANY, wxEmptyString, wxSize(140, -1));
    generalGrid->Add(meshNameText, 0, wxLEFT | wxRIGHT, PAGE_BORDER);
    primitiveTypeChoice = AddChoiceRow(generalBox, generalGrid, "Primitive Type");
    // Makes two controls at once, so it hands them back through references to the member pointers.
    // Both sit in one row sizer because the grid has only one cell left after the label.
    auto usageRow = [&](const wxString& text, wxChoice*& choice, wxCheckBox*& shadow) {
        label(generalBox, generalGrid, text);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        choice = new ApplicationChoiceCtrl(generalBox, wxID_ANY, wxSize(140, -1));
        row->Add(choice, 0, wxLEFT | wxRIGHT, PAGE_BORDER);
        shadow = new wxCheckBox(generalBox, wxID_ANY, "Use Shadow", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "check");
        row->Add(shadow, 0, wxRIGHT | wxTOP | wxBOTTOM, PAGE_BORDER);
        generalGrid->Add(row, 1, wxEXPAND);
    };
    usageRow("Vertex Buffer Usage", vertexBufferUsageChoice, vertexBufferShadowBox);
    usageRow("Index Buffer Usage", indexBufferUsageChoice, indexBufferShadowBox);
    vertexColoursChoice = AddChoiceRow(generalBox, generalGrid, "Export Vertex Colors");
    edgeListsChoice = AddChoiceRow(generalBox, generalGrid, "Generate Edge Lists");
    removeDuplicatesChoice = AddChoiceRow(generalBox, generalGrid, "Remove Duplicate Vertices");
    general->Add(generalGrid, 1, wxEXPAND);
    checkMeshInstanceBox = new wxCheckBox(generalBox, wxID_ANY, "Check for Mesh Instance", wxDefaultPosition,
                                          wxDefaultSize, 0, wxDefaultValidator, "check");
    general->Add(checkMeshInstanceBox, 0, wxALL, PAGE_BORDER);
    top->Add(general, 0, wxEXPAND | wxTOP, PAGE_BORDER);

    wxStaticBoxSizer* normals = Group(this, "Normal/Tangent/Binormal Settings");
    wxWindow* normalsBox = normals->GetStaticBox();
    wxFlexGridSizer* normalsGrid = Grid(2);
    // Passing a label pointer to AddChoiceRow is what asks for an indented row. Only the label of
    // the animated normals row is needed later, so the other indented rows share this throwaway
    // variable.
    wxStaticText* indented = nullptr;
    normalsChoice = AddChoiceRow(normalsBox, normalsGrid, "Generate Normals");
    animatedNormalsChoice = AddChoiceRow(normalsBox, normalsGrid, "Animated Normals", &animatedNormalsLabel);
    // Built by hand rather than with AddChoiceRow because two choices, tangents and binormals,
    // share the second cell.
    auto* tangentsLabel = new ApplicationStaticTextCtrl(normalsBox, wxID_ANY, "Generate Tangents", wxSize(130, -1));
    normalsGrid->Add(tangentsLabel, 0, wxALL, PAGE_BORDER);
    auto* tangentsRow = new wxBoxSizer(wxHORIZONTAL);
    tangentsChoice = new ApplicationChoiceCtrl(normalsBox, wxID_ANY, wxSize(140, -1));
    tangentsRow->Add(tangentsChoice, 0, wxLEFT | wxRIGHT, PAGE_BORDER);
    tangentsRow->Add(new ApplicationStaticTextCtrl(normalsBox, wxID_ANY, "Binormals"), 0, wxALL, PAGE_BORDER);
    binormalsChoice = new ApplicationChoiceCtrl(normalsBox, wxID_ANY, wxSize(120, -1));
    tangentsRow->Add(binormalsChoice, 0, wxLEFT | wxRIGHT, PAGE_BORDER);
    normalsGrid->Add(tangentsRow, 1, wxEXPAND);
    splitMirroredChoice = AddChoiceRow(normalsBox, normalsGrid, "Split Mirrored", &indented);
    splitRotatedChoice = AddChoiceRow(normalsBox, normalsGrid, "Split Rotated", &indented);
    parityChoice = AddChoiceRow(normalsBox, normalsGrid, "Store Parity in W", &indented);
    normals->Add(normalsGrid, 1, wxEXPAND);
    top->Add(normals, 0, wxEXPAND | wxTOP, PAGE_BORDER);
    sceneSettingChoices = {vertexColoursChoice, edgeListsChoice,     normalsChoice,
                           animatedNormalsChoice, tangentsChoice,    binormalsChoice,
                           splitMirroredChoice, splitRotatedChoice, parityChoice};

    wxStaticBoxSizer* submeshGroup = Group(this, "Submeshes");
    wxWindow* submeshBox = submeshGroup->GetStaticBox();
    customizeSubmeshesBox = new wxCheckBox(submeshBox, wxID_ANY, "Customize Submeshes", wxDefaultPosition,
                                           wxDefaultSize, 0, wxDefaultValidator, "check");
    submeshGroup->Add(customizeSubmeshesBox, 0, wxALL, PAGE_BORDER);
    wxFlexGridSizer* submeshGrid = Grid(3);
    // The third column takes the spare width, which lets the submesh choice, added with wxEXPAND,
    // grow with the page.
    submeshGrid->AddGrowableCol(2);
    submeshGrid->AddSpacer(PAGE_INDENT);
    auto* submeshLabel = new ApplicationStaticTextCtrl(submeshBox, wxID_ANY, "Submesh/Material");
    submeshGrid->Add(submeshLabel, 0, wxALL, PAGE_BORDER);
    submeshChoice = new ApplicationChoiceCtrl(submeshBox, wxID_ANY, wxSize(140, -1));
    submeshGrid->Add(submeshChoice, 1, wxEXPAND | wxLEFT | wxRIGHT, PAGE_BORDER);
    submeshGrid->AddSpacer(PAGE_INDENT);
    auto* nameLabel = new ApplicationStaticTextCtrl(submeshBox, wxID_ANY, "Submesh Name");
    submeshGrid->Add(nameLabel, 0, wxALL, PAGE_BORDER);
    submeshNameText = new ApplicationTextCtrl(submeshBox, wxID_ANY, wxEmptyString, wxSize(140, -1));
    submeshGrid->Add(submeshNameText, 0, wxLEFT | wxRIGHT, PAGE_BORDER);
    submeshGrid->AddStretchSpacer();
    auto* setsLabel = new ApplicationStaticTextCtrl(submeshBox, wxID_ANY, "Texture Coordinate Sets");
    submeshGrid->Add(setsLabel, 0, wxALL, PAGE_BORDER);
    auto* refreshRow = new wxBoxSizer(wxHORIZONTAL);
    auto button = [&](const wxString& text, const wxSize& buttonSize = wxDefaultSize) {
        auto* made = new wxButton(submeshBox, wxID_ANY, text, wxDefaultPosition, buttonSize, 0, wxDefaultValidator,
                                  "button");
        KeepSizeAsLeast(made);
        return made;
    };
    wxButton* refresh = button("Refresh", wxSize(70, -1));
    wxButton* clear = button("Clear", wxSize(70, -1));
    refreshRow->Add(refresh, 0, wxLEFT, PAGE_BORDER);
    refreshRow->Add(clear);
    submeshGrid->Add(refreshRow);
    submeshGroup->Add(submeshGrid, 0, wxEXPAND);

    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listRow->AddSpacer(PAGE_INDENT);
    textureCoordinateSetList = new ApplicationListCtrl(submeshBox, wxID_ANY);
    listRow->Add(textureCoordinateSetList, 1, wxEXPAND | wxBOTTOM, PAGE_BORDER);
    auto* buttonColumn = new wxBoxSizer(wxVERTICAL);
    wxButton* moveUp = button("Move Up");
    wxButton* moveDown = button("Move Down");
    wxButton* remove = button("Remove");
    wxButton* typeU = button("U (1D)");
    wxButton* typeUV = button("UV (2D)");
    wxButton* typeUVW = button("UVW (3D)");
    buttonColumn->Add(moveUp, 0, wxLEFT, PAGE_BORDER);
    buttonColumn->Add(moveDown, 0, wxLEFT, PAGE_BORDER);
    buttonColumn->Add(remove, 0, wxLEFT | wxTOP, PAGE_BORDER);
    buttonColumn->Add(typeU, 0, wxLEFT | wxTOP, PAGE_BORDER);
    buttonColumn->Add(typeUV, 0, wxLEFT, PAGE_BORDER);
    buttonColumn->Add(typeUVW, 0, wxLEFT, PAGE_BORDER);
    listRow->Add(buttonColumn);
    submeshGroup->Add(listRow, 1, wxEXPAND);
    top->Add(submeshGroup, 1, wxEXPAND | wxTOP, PAGE_BORDER);

    // Everything that the "Customize Submeshes" box switches on and off. The box itself is left
    // out, since once disabled it could not be ticked again.
    submeshControls = {submeshLabel, submeshChoice, nameLabel, submeshNameText, setsLabel, refresh, clear,
                       textureCoordinateSetList, moveUp, moveDown, remove, typeU, typeUV, typeUVW};
    // A subset of the list above that makes sense for one submesh only. UpdateSubmeshControls
    // enables the full list first and then narrows this part, so these controls must be in both
    // lists.
    singleSubmeshControls = {nameLabel, submeshNameText};

    // Command events travel from the controls up to the page, where the ids pick the handler. A
    // control that keeps its automatic id, such as the mesh name field, therefore triggers none of
    // the handlers below.
    customizeSubmeshesBox->SetId(ID_CUSTOMIZE_SUBMESHES);
    submeshChoice->SetId(ID_SUBMESH);
    refresh->SetId(ID_REFRESH);
    clear->SetId(ID_CLEAR);
    submeshNameText->SetId(ID_SUBMESH_NAME);
    moveUp->SetId(ID_MOVE_UP);
    moveDown->SetId(ID_MOVE_DOWN);
    remove->SetId(ID_REMOVE);
    typeU->SetId(ID_TYPE_U);
    typeUV->SetId(ID_TYPE_UV);
    typeUVW->SetId(ID_TYPE_UVW);
    Bind(wxEVT_CHECKBOX, &ObjectSettingsDialog_MeshPage::OnCustomizeSubmeshesClicked, this, ID_CUSTOMIZE_SUBMESHES);
    Bind(wxEVT_CHOICE, &ObjectSettingsDialog_MeshPage::OnSubmeshSelected, this, ID_SUBMESH);
    Bind(wxEVT_BUTTON, &ObjectSettingsDialog_MeshPage::OnRefreshClicked, this, ID_REFRESH);
    Bind(wxEVT_BUTTON, &ObjectSettingsDialog_MeshPage::OnClearClicked, this, ID_CLEAR);
    Bind(wxEVT_TEXT, &ObjectSettingsDialog_MeshPage::OnSubmeshNameChanged, this, ID_SUBMESH_NAME);
    // The argument is a step in row numbers: -1 moves towards the top of the list and 1 towards
    // the bottom.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveSelectedTextureCoordinateSet(-1); }, ID_MOVE_UP);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { MoveSelectedTextureCoordinateSet(1); }, ID_MOVE_DOWN);
    Bind(wxEVT_BUTTON, &ObjectSettingsDialog_MeshPage::OnRemoveClicked, this, ID_REMOVE);
    // The type is a mask of components, so the three buttons pass U, then U with V, then all three
    // combined.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetSelectedTextureCoordinateSetType(SubmeshSettings::U); },
         ID_TYPE_U);
    Bind(wxEVT_BUTTON,
         [this](wxCommandEvent&) { SetSelectedTextureCoordinateSetType(SubmeshSettings::U | SubmeshSettings::V); },
         ID_TYPE_UV);
    Bind(wxEVT_BUTTON,
         [this](wxCommandEvent&) {
             SetSelectedTextureCoordinateSetType(SubmeshSettings::U | SubmeshSettings::V | SubmeshSettings::W);
         },
         ID_TYPE_UVW);

    SetSizer(top, true);
    Layout();
}

// Adds exactly two cells, a label and a choice, to keep a two-column grid aligned. indentedLabel
// is both a switch and an output: when it is null the label is added flush, otherwise the label is
// indented and its pointer is stored there.
wxChoice* ObjectSettingsDialog_MeshPage::AddChoiceRow(wxWindow* box, wxSizer* grid, const wxString& text,
                                                     wxStaticText** indentedLabel)
{
    if (indentedLabel) {
        // The indent and the label go into a sizer of their own so that together they still count
        // as one cell.
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddSpacer(PAGE_INDENT);
        *indentedLabel = new ApplicationStaticTextCtrl(box, wxID_ANY, text);
        row->Add(*indentedLabel, 0, wxALL, PAGE_BORDER);
        grid->Add(row);
    } else {
        grid->Add(new ApplicationStaticTextCtrl(box, wxID_ANY, text), 0, wxALL, PAGE_BORDER);
    }
    auto* choice = new ApplicationChoiceCtrl(box, wxID_ANY, wxSize(140, -1));
    grid->Add(choice, 0, wxLEFT | wxRIGHT, PAGE_BORDER);
    return choice;
}

bool ObjectSettingsDialog_MeshPage::LoadSettings()
{
    meshNameText->ChangeValue(settings.GetMeshName());
    primitiveTypeChoice->Freeze();
    // The empty keyword stands for the default, so a mesh with no stored primitive type selects
    // the first entry.
    FillKeywordChoice(primitiveTypeChoice, {{"Default", ""}, {"Line List", "lines"}, {"Point List", "points"}});
    SelectKeyword(primitiveTypeChoice, settings.GetPrimitiveType());
    primitiveTypeChoice->Thaw();
    FillBufferUsageChoice(vertexBufferUsageChoice, settings.GetVertexBufferUsage());
    vertexBufferShadowBox->SetValue(settings.GetVertexBufferShadowed());
    FillBufferUsageChoice(indexBufferUsageChoice, settings.GetIndexBufferUsage());
    indexBufferShadowBox->SetValue(settings.GetIndexBufferShadowed());
    SceneSettingChoice::Fill(vertexColoursChoice, settings.GetExportVertexColors());
    SceneSettingChoice::Fill(edgeListsChoice, settings.GetGenerateEdgeLists());
    SceneSettingChoice::Fill(removeDuplicatesChoice, InvertFastExport(settings.GetFastExport()));
    checkMeshInstanceBox->SetValue(settings.GetCheckMeshInstance());

    SceneSettingChoice::Fill(normalsChoice, settings.GetGenerateNormals());
    // Kept and saved, but not offered: normals are not animated yet.
    animatedNormalsLabel->Disable();
    animatedNormalsChoice->Disable();
    SceneSettingChoice::Fill(animatedNormalsChoice, settings.GetExportAnimatedNormals());
    SceneSettingChoice::Fill(tangentsChoice, settings.GetGenerateTangents());
    SceneSettingChoice::Fill(binormalsChoice, settings.GetGenerateBinormals());
    SceneSettingChoice::Fill(splitMirroredChoice, settings.GetSplitMirroredTangents());
    SceneSettingChoice::Fill(splitRotatedChoice, settings.GetSplitRotatedTangents());
    SceneSettingChoice::Fill(parityChoice, settings.GetStoreTangentParityInW());

    const bool customize = settings.GetUseCustomSubmeshes();
    customizeSubmeshesBox->SetValue(customize);
    // The stored records are merged with the defaults before anything reads submeshes. The choice
    // entries below and the position lookup in OnRefreshClicked rely on the order this leaves, so
    // the list must not be reordered afterwards.
    settings.GetSubmeshSettings(submeshes);
    MergeSubmeshSettings(submeshes, defaultSubmeshes, customize);

    submeshChoice->Freeze();
    // This entry takes index 0 and pushes each submesh one place down: three submeshes give four
    // entries, and submeshes[2] is at index 3. ShownSubmesh subtracts the one again.
    submeshChoice->Append("All");
    for (const SubmeshSettings& submesh : submeshes) {
        // An unnamed material would give a blank entry, so a placeholder text is shown; the record
        // itself is not changed.
        const wxString name = submesh.material.GetName();
        submeshChoice->Append(name.empty() ? wxString("No Material") : name);
    }
    submeshChoice->Thaw();
    // Starts on "All" only if the submeshes share the same sets, the condition OnSubmeshSelected
    // also enforces; otherwise it starts on the first submesh.
    submeshChoice->SetSelection(AllSubmeshTextureCoordinateSetsEqual(submeshes) ? 0 : 1);

    textureCoordinateSetList->InsertColumn(0, "Source Map Channel", wxLIST_FORMAT_LEFT, 170);
    textureCoordinateSetList->InsertColumn(1, "Destination Number", wxLIST_FORMAT_LEFT, 120);
    textureCoordinateSetList->InsertColumn(2, "Type", wxLIST_FORMAT_LEFT, 65);
    // Must follow the column setup and the selection, since it fills cells in those columns for
    // the submesh selected.
    UpdateSubmeshControls();
    return true;
}

// Copies every control to the accessor, including the disabled animated normals choice, so its
// loaded value is kept. The submesh records are written whether or not customizing is ticked, so
// edits are not dropped when the box is cleared.
bool ObjectSettingsDialog_MeshPage::SaveSettings()
{
    settings.SetMeshName(meshNameText->GetValue());
    settings.SetPrimitiveType(GetSelectedKeyword(primitiveTypeChoice));
    settings.SetVertexBufferUsage(GetSelectedKeyword(vertexBufferUsageChoice));
    settings.SetVertexBufferShadowed(vertexBufferShadowBox->GetValue());
    settings.SetIndexBufferUsage(GetSelectedKeyword(indexBufferUsageChoice));
    settings.SetIndexBufferShadowed(indexBufferShadowBox->GetValue());
    settings.SetExportVertexColors(SceneSettingChoice::GetValue(vertexColoursChoice));
    settings.SetGenerateEdgeLists(SceneSettingChoice::GetValue(edgeListsChoice));
    settings.SetFastExport(InvertFastExport(SceneSettingChoice::GetValue(removeDuplicatesChoice)));
    settings.SetCheckMeshInstance(checkMeshInstanceBox->GetValue());
    settings.SetGenerateNormals(SceneSettingChoice::GetValue(normalsChoice));
    settings.SetExportAnimatedNormals(SceneSettingChoice::GetValue(animatedNormalsChoice));
    settings.SetGenerateTangents(SceneSettingChoice::GetValue(tangentsChoice));
    settings.SetGenerateBinormals(SceneSettingChoice::GetValue(binormalsChoice));
    settings.SetSplitMirroredTangents(SceneSettingChoice::GetValue(splitMirroredChoice));
    settings.SetSplitRotatedTangents(SceneSettingChoice::GetValue(splitRotatedChoice));
    settings.SetStoreTangentParityInW(SceneSettingChoice::GetValue(parityChoice));
    settings.SetUseCustomSubmeshes(customizeSubmeshesBox->GetValue());
    settings.SetSubmeshSettings(submeshes);
    return true;
}

bool ObjectSettingsDialog_MeshPage::IsSingleSubmeshSelected() const
{
    // Index 0 is "All" and -1 means no selection; both count as not single, so SelectedSubmeshes
    // then returns every record.
    return submeshChoice->GetSelection() >= 1;
}

// Finds the record whose sets the list displays. Under "All" the first submesh stands for the
// rest, and choice index 3 gives submeshes[2]. The result is null if there are no submeshes, so
// callers must test it, and it points into the vector, so it must not be kept across a change in
// the vector's size.
SubmeshSettings* ObjectSettingsDialog_MeshPage::ShownSubmesh()
{
    const size_t index = IsSingleSubmeshSelected() ? static_cast<size_t>(submeshChoice->GetSelection() - 1) : 0;
    return index < submeshes.size() ? &submeshes[index] : nullptr;
}

// Gives the records an edit applies to: the chosen one, or all of them under "All". The pointers
// lead into submeshes, so edits through them are what SaveSettings later stores.
std::vector<SubmeshSettings*> ObjectSettingsDialog_MeshPage::SelectedSubmeshes()
{
    std::vector<SubmeshSettings*> selected;
    if (IsSingleSubmeshSelected()) {
        if (SubmeshSettings* shown = ShownSubmesh())
            selected.push_back(shown);
    } else {
        for (SubmeshSettings& submesh : submeshes)
            selected.push_back(&submesh);
    }
    return selected;
}

int ObjectSettingsDialog_MeshPage::SelectedRow() const
{
    // Returns -1 when no row is selected, which the handlers test before they use it as an index.
    return static_cast<int>(GetSelectedListRow(textureCoordinateSetList));
}

// Brings the whole submesh group in line with the checkbox, the choice and the records. Handlers
// call it when the number of rows or the shown submesh may have changed; changes within existing
// rows use UpdateTextureCoordinateSetRow instead.
void ObjectSettingsDialog_MeshPage::UpdateSubmeshControls()
{
    const bool customize = customizeSubmeshesBox->GetValue();
    for (wxWindow* control : submeshControls)
        control->Enable(customize);
    if (!customize) {
        // Only the display is emptied. The records stay in submeshes, so ticking the box again
        // brings the rows back.
        textureCoordinateSetList->DeleteAllItems();
        return;
    }
    SubmeshSettings* shown = ShownSubmesh();
    if (!shown)
        return;
    // Read before the rows are deleted, because deleting them loses the selection. No selection
    // counts as row 0.
    int row = std::max(SelectedRow(), 0);
    const bool single = IsSingleSubmeshSelected();
    // ChangeValue raises no text event, so filling the field does not run OnSubmeshNameChanged as
    // typing would. The field is blank under "All", as no single name applies.
    submeshNameText->ChangeValue(single ? shown->name : wxString());
    for (wxWindow* control : singleSubmeshControls)
        control->Enable(single);
    textureCoordinateSetList->DeleteAllItems();
    for (size_t index = 0; index < shown->textureCoordinateSets.size(); ++index) {
        // The row has to exist before its cells can be set.
        textureCoordinateSetList->InsertItem(static_cast<long>(index), wxString());
        UpdateTextureCoordinateSetRow(static_cast<int>(index));
    }
    // Keeps the old position if it still exists: row 2 in a list now two rows long becomes row 1.
    // An empty list gives -1, which SelectListRow ignores.
    row = std::min(row, textureCoordinateSetList->GetItemCount() - 1);
    SelectListRow(textureCoordinateSetList, row);
}

void ObjectSettingsDialog_MeshPage::UpdateTextureCoordinateSetRow(int row)
{
    SubmeshSettings* shown = ShownSubmesh();
    // The row is checked against the shown record because callers pass rows taken from the list
    // control or computed by a move.
    if (!shown || row < 0 || row >= static_cast<int>(shown->textureCoordinateSets.size()))
        return;
    const SubmeshSettings::TextureCoordinateSet& set = shown->textureCoordinateSets[row];
    textureCoordinateSetList->SetItem(row, 0, GetSourceText(set));
    // The index counts from 0 and is shown from 1, so a stored 0 appears as "1".
    textureCoordinateSetList->SetItem(row, 1, wxString::Format("%d", set.destinationIndex + 1));
    textureCoordinateSetList->SetItem(row, 2, GetComponentsText(set.components));
}

void ObjectSettingsDialog_MeshPage::OnCustomizeSubmeshesClicked(wxCommandEvent&)
{
    UpdateSubmeshControls();
}

void ObjectSettingsDialog_MeshPage::OnSubmeshSelected(wxCommandEvent&)
{
    // Under "All" the list shows the first submesh's sets and edits go to every submesh by row
    // number, which makes sense only if the sets agree. Otherwise the choice falls back to the
    // first submesh.
    if (submeshChoice->GetSelection() == 0 && !AllSubmeshTextureCoordinateSetsEqual(submeshes)) {
        Dialogs::ShowMessageBox(
            "Texture coordinate sets must be the same among all submeshes in order to edit them at the same time.",
            "Quorvel Error", wxOK | wxICON_EXCLAMATION);
        submeshChoice->SetSelection(1);
    }
    // Setting the selection in code raises no choice event, so the controls are refreshed here for
    // both outcomes.
    UpdateSubmeshControls();
}

void ObjectSettingsDialog_MeshPage::OnRefreshClicked(wxCommandEvent&)
{
    // The pointers lead into submeshes, so subtracting the start of the vector gives a record's
    // position: with choice index 3 selected the position is 2, and defaultSubmeshes[2] supplies
    // the sets.
    for (SubmeshSettings* submesh : SelectedSubmeshes()) {
        // Both lists hold the same materials in the same order; a record the defaults lack keeps its sets.
        const size_t position = static_cast<size_t>(submesh - submeshes.data());
        if (position < defaultSubmeshes.size())
            submesh->textureCoordinateSets = defaultSubmeshes[position].textureCoordinateSets;
    }
    UpdateSubmeshControls();
}

void ObjectSettingsDialog_MeshPage::OnClearClicked(wxCommandEvent&)
{
    for (SubmeshSettings& submesh : submeshes)
        submesh.textureCoordinateSets.clear();
    UpdateSubmeshControls();
}

void ObjectSettingsDialog_MeshPage::OnSubmeshNameChanged(wxCommandEvent&)
{
    // A name belongs to one submesh, so under "All" nothing is written.
    if (!IsSingleSubmeshSelected())
        return;
    if (SubmeshSettings* shown = ShownSubmesh())
        shown->name = submeshNameText->GetValue();
}

// Moves the same row in every selected record, then redraws only the two rows that the move
// involves.
void ObjectSettingsDialog_MeshPage::MoveSelectedTextureCoordinateSet(int direction)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // Stays negative if there is no record to move in, and a negative result from the last move
    // also ends the method with the display untouched.
    int target = -1;
    for (SubmeshSettings* submesh : SelectedSubmeshes())
        target = MoveTextureCoordinateSet(submesh->textureCoordinateSets, row, direction);
    if (target < 0)
        return;
    UpdateTextureCoordinateSetRow(row);
    UpdateTextureCoordinateSetRow(target);
    // The selection follows the moved set, so repeated clicks keep moving the same one.
    SelectListRow(textureCoordinateSetList, target);
}

void ObjectSettingsDialog_MeshPage::OnRemoveClicked(wxCommandEvent&)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    for (SubmeshSettings* submesh : SelectedSubmeshes())
        RemoveTextureCoordinateSet(submesh->textureCoordinateSets, row);
    // The number of rows changes, so the list is rebuilt rather than patched. The selection stays
    // at the same row or moves to the new last one: removing row 2 of three rows selects row 1.
    UpdateSubmeshControls();
}

// Replaces the component mask of the selected row instead of adding to it, so choosing U on a UV
// set drops V. The source and destination of the set stay as they are.
void ObjectSettingsDialog_MeshPage::SetSelectedTextureCoordinateSetType(int components)
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    for (SubmeshSettings* submesh : SelectedSubmeshes()) {
        // The row comes from the shown submesh, so each record's own length is checked before
        // indexing.
        if (row < static_cast<int>(submesh->textureCoordinateSets.size()))
            submesh->textureCoordinateSets[row].components = components;
    }
    UpdateTextureCoordinateSetRow(row);
}

}  // namespace Quorvel
