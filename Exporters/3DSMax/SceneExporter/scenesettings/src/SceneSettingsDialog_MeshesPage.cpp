/*
 * Builds the mesh page of the scene settings dialog and moves its values between the controls and
 * a settings accessor. The constructor creates, lays out and binds the controls; LoadSettings
 * fills them, and SaveSettings writes them back. Drop-downs go through keyword tables that pair a
 * shown label with a stored keyword. Two small rules keep dependent controls in step with the
 * naming choice and the immediate export box, after a load as well as on user events.
 * ignoredMeshLines ties names in the ignored mesh box to scene nodes; loading and adding fill it,
 * and saving resolves through it.
 */
#include "scenesettings/SceneSettingsDialog_MeshesPage.h"

#include "dialogs/ApplicationControls.h"
#include "scenesettings/PageLayout.h"
#include "dialogs/ChooseObjectsDialog.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/SpinnerControl.h"
#include "foundation/TextConversions.h"
#include "scenesettings/ExclusiveRadioButtons.h"
#include "scenesettings/TextLines.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <cfloat>
#include <cmath>

namespace Quorvel {

namespace {

// Each entry pairs the label shown with the keyword stored, and an empty keyword is the stored
// form of the first choice. Picking "Custom" stores custom, while the name typed by the user is
// stored as a separate setting.
const std::initializer_list<KeywordEntry> SubmeshNamingEntries = {
    {"\"submesh\"", ""}, {"Material Name", "material"}, {"Custom", "custom"}};
// Position of "Custom" in SubmeshNamingEntries, counted from 0. ApplyCustomNameRule compares it
// with the selected index, so the two must change together when entries are added or reordered.
constexpr int CustomSubmeshNaming = 2;
const std::initializer_list<KeywordEntry> ByteOrderEntries = {
    {"CPU Native", ""}, {"Little Endian", "little"}, {"Big Endian", "big"}};
const std::initializer_list<KeywordEntry> VertexColourFormatEntries = {
    {"Render System Native", ""}, {"Direct3D (ARGB)", "direct3d"}, {"OpenGL (ABGR)", "opengl"}};
const std::initializer_list<KeywordEntry> SemanticsEntries = {{"Tangent/Binormal", ""}, {"TexCoord0/1", "tex0tex1"}};
const std::initializer_list<KeywordEntry> ReductionTypeEntries = {{"Percent", "percent"}, {"Vertex", "vertex"}};

void LoadChoice(wxChoice* choice, std::initializer_list<KeywordEntry> entries, const wxString& stored)
{
    FillKeywordChoice(choice, entries);
    SelectKeyword(choice, stored);
}

// Each spacer takes one grid cell. The grids fill row by row, so a row with fewer controls than
// columns needs spacers to push the next control onto a new row: one check box in a four-column
// row needs three.
void AddSpacers(wxSizer* sizer, int count)
{
    for (int index = 0; index < count; ++index)
        sizer->Add(0, 0, 1, wxEXPAND);
}

// A flexible grid of so many columns; the rows follow from the items.
wxFlexGridSizer* ColumnGrid(int columns)
{
    auto* grid = new wxFlexGridSizer(columns);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    return grid;
}

}  // namespace

// Turns the typed amount into a number that can be stored. Infinity, NaN and plus or minus FLT_MAX
// become 0, while an ordinary value such as 12.5 passes through unchanged.
float ReadReductionAmount(const wxString& text)
{
    const float amount = ReadLeadingFloat(text);
    // The stream gives the largest float for a number beyond it.
    return std::isfinite(amount) && std::fabs(amount) != FLT_MAX ? amount : 0.0f;
}

// The controls are created with the page as parent, so wxWidgets destroys them with it and the
// member pointers do not own them. No setting is read here; the controls show no stored values
// until LoadSettings runs.
SceneSettingsDialog_MeshesPage::SceneSettingsDialog_MeshesPage(wxWindow* parent,
                                                               QuorvelSceneSettingsAccessor sceneSettings,
                                                               const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(sceneSettings)
{
    const auto box = [this](const wxString& label) { return new wxCheckBox(this, wxID_ANY, label); };

    wxStaticBoxSizer* naming = PageGroup(this, "Naming", wxHORIZONTAL);
    wxFlexGridSizer* namingGrid = ColumnGrid(2);
    namingGrid->Add(PageLabel(this, "Mesh/Skeleton Prefix"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    prefix = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(160, -1));
    namingGrid->Add(prefix, 0, wxLEFT | wxRIGHT, 5);
    namingGrid->Add(PageLabel(this, "Submesh Naming"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    auto* namingRow = new wxBoxSizer(wxHORIZONTAL);
    submeshNaming = new ApplicationChoiceCtrl(this, wxID_ANY);
    customName = new ApplicationTextCtrl(this, wxID_ANY);
    namingRow->Add(submeshNaming, 0, wxLEFT | wxRIGHT, 5);
    namingRow->Add(customName);
    namingGrid->Add(namingRow, 1, wxEXPAND);
    naming->Add(namingGrid, 1, wxEXPAND);

    wxStaticBoxSizer* general = PageGroup(this, "General Settings");
    // Four columns: each row is filled to four cells, with spacers where controls run out. The
    // binary row holds box, label, choice and one spacer, and the vertex colour row holds box,
    // label, choice and the white box. Only the last row stays short, since nothing follows it in
    // this grid.
    wxFlexGridSizer* generalGrid = ColumnGrid(4);
    exportXml = box("Export XML Files");
    generalGrid->Add(exportXml, 0, wxALL, 5);
    AddSpacers(generalGrid, 3);
    exportBinary = box("Export Binary Files");
    generalGrid->Add(exportBinary, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    generalGrid->Add(PageLabel(this, "Byte Order"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    byteOrder = new ApplicationChoiceCtrl(this, wxID_ANY, wxSize(145, -1));
    generalGrid->Add(byteOrder, 0, wxLEFT | wxRIGHT, 5);
    AddSpacers(generalGrid, 1);
    vertexColours = box("Export Vertex Colors");
    generalGrid->Add(vertexColours, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    generalGrid->Add(PageLabel(this, "Format"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    vertexColourFormat = new ApplicationChoiceCtrl(this, wxID_ANY, wxSize(145, -1));
    generalGrid->Add(vertexColourFormat, 0, wxLEFT | wxRIGHT, 5);
    white = box("White");
    generalGrid->Add(white, 0, wxALL, 5);
    edgeLists = box("Generate Edge Lists");
    removeDuplicates = box("Remove Duplicate Vertices");
    exportImmediately = box("Export Meshes Immediately");
    for (wxCheckBox* row : {edgeLists, removeDuplicates, exportImmediately}) {
        generalGrid->Add(row, 0, wxALL, 5);
        AddSpacers(generalGrid, 3);
    }
    checkInstances = box("Check for Mesh Instances");
    generalGrid->Add(checkInstances, 0, wxALL, 5);
    general->Add(generalGrid, 1, wxEXPAND);
    newSubmeshes = box("Always Create New Submeshes When Merging");
    general->Add(newSubmeshes, 0, wxALL, 5);

    wxStaticBoxSizer* vectors = PageGroup(this, "Normal/Tangent/Binormal Settings");
    auto* normalRow = new wxBoxSizer(wxHORIZONTAL);
    normals = box("Generate Normals");
    animatedNormals = box("Animated Normals");
    normalRow->Add(normals, 0, wxALL, 5);
    normalRow->Add(animatedNormals, 0, wxALL, 5);
    vectors->Add(normalRow, 1, wxEXPAND);
    auto* tangentRow = new wxBoxSizer(wxHORIZONTAL);
    tangents = box("Generate Tangents");
    binormals = box("Generate Binormals");
    tangentRow->Add(tangents, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    tangentRow->Add(binormals, 0, wxALL, 5);
    auto* semanticsRow = new wxBoxSizer(wxHORIZONTAL);
    semanticsRow->Add(PageLabel(this, "Semantics"), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    semantics = new ApplicationChoiceCtrl(this, wxID_ANY, wxSize(140, -1));
    semanticsRow->Add(semantics, 0, wxLEFT | wxRIGHT, 5);
    tangentRow->Add(semanticsRow, 0, wxEXPAND);
    vectors->Add(tangentRow, 1, wxEXPAND);
    wxFlexGridSizer* splitGrid = ColumnGrid(4);
    splitGrid->Add(20, 0, 0, wxEXPAND);
    splitMirrored = box("Split Mirrored");
    splitRotated = box("Split Rotated");
    parityInW = box("Store Parity In W");
    for (wxCheckBox* split : {splitMirrored, splitRotated, parityInW})
        splitGrid->Add(split, 0, wxALL, 5);
    vectors->Add(splitGrid, 0, wxEXPAND);

    wxStaticBoxSizer* skeleton = PageGroup(this, "Skeleton Settings");
    wxFlexGridSizer* skeletonGrid = ColumnGrid(4);
    optimizeSkeleton = box("Optimize Skeleton Animations");
    skeletonGrid->Add(optimizeSkeleton, 0, wxALL, 5);
    skeleton->Add(skeletonGrid, 1, wxEXPAND);

    wxStaticBoxSizer* lod = PageGroup(this, "Automatic Level-of-Detail (LOD) Settings");
    generateLod = box("Generate LOD");
    lod->Add(generateLod, 0, wxALL, 5);
    wxFlexGridSizer* lodGrid = ColumnGrid(3);
    lodGrid->Add(20, 0, 0, wxEXPAND);
    lodGrid->Add(PageLabel(this, "Number LOD Levels"), 0, wxALL, 5);
    auto* lodRow = new wxBoxSizer(wxHORIZONTAL);
    lodLevels = new SpinnerControl(this, wxID_ANY, -1, wxDefaultPosition, wxSize(60, -1), 0.0, 0.0, 100.0,
                                   SpinnerControl::INT_VALUE, 1);
    lodRow->Add(lodLevels, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    lodRow->Add(PageLabel(this, "Distance Between Levels"), 0, wxALL, 5);
    lodDistance = new SpinnerControl(this, wxID_ANY, -1, wxDefaultPosition, wxSize(90, -1), 0.0, 0.0, 10000000.0,
                                     SpinnerControl::UNIVERSE_VALUE, 2);
    lodRow->Add(lodDistance, 0, wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 5);
    lodGrid->Add(lodRow, 1, wxEXPAND);
    lodGrid->Add(20, 0, 0, wxEXPAND);
    lodGrid->Add(PageLabel(this, "Reduce Each Level By"), 0, wxALL, 5);
    auto* reductionRow = new wxBoxSizer(wxHORIZONTAL);
    reductionAmount = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(50, -1));
    reductionType = new ApplicationChoiceCtrl(this, wxID_ANY);
    reductionRow->Add(reductionAmount, 0, wxLEFT | wxRIGHT, 5);
    reductionRow->Add(reductionType, 0, wxRIGHT, 5);
    lodGrid->Add(reductionRow, 1, wxEXPAND);
    lod->Add(lodGrid, 1, wxEXPAND);

    wxStaticBoxSizer* ignore = PageGroup(this, "Ignore Meshes");
    // wxRB_GROUP starts a new radio group, and ignoreSome, created next without it, joins that
    // group, so wxWidgets lets only one of the two be selected.
    ignoreAll = new wxRadioButton(this, wxID_ANY, "All", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    ignoreSome = new wxRadioButton(this, wxID_ANY, "Some");
    auto* addIgnored = new wxButton(this, wxID_ANY, "Add...");
    ignoredMeshes = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultSize, wxTE_MULTILINE | wxHSCROLL);
    ignore->Add(ignoreAll, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    auto* someRow = new wxGridSizer(1, 2, 0, 0);
    someRow->Add(ignoreSome, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    someRow->Add(addIgnored, 0, wxLEFT | wxRIGHT | wxALIGN_RIGHT, 5);
    ignore->Add(someRow, 0, wxEXPAND);
    ignore->Add(ignoredMeshes, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    auto* top = new wxBoxSizer(wxVERTICAL);
    for (wxSizer* group : std::initializer_list<wxSizer*>{naming, general, vectors, skeleton, lod})
        top->Add(group, 0, wxEXPAND | wxTOP, 5);
    top->Add(ignore, 1, wxEXPAND | wxTOP, 5);

    // Command events travel from a control up to the page, and the Bind calls below match them by
    // these ids. A control left with its wxID_ANY id would not reach its handler.
    submeshNaming->SetId(ID_SUBMESH_NAMING);
    exportImmediately->SetId(ID_EXPORT_IMMEDIATELY);
    ignoreAll->SetId(ID_ALL);
    ignoreSome->SetId(ID_SOME);
    addIgnored->SetId(ID_ADD_IGNORED_MESH);
    Bind(
        wxEVT_CHOICE,
        [this](wxCommandEvent&) {
            ApplyCustomNameRule();
            Layout();
        },
        ID_SUBMESH_NAMING);
    Bind(
        wxEVT_CHECKBOX,
        [this](wxCommandEvent&) {
            ApplyInstanceCheckRule();
            Layout();
        },
        ID_EXPORT_IMMEDIATELY);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { AddIgnoredMeshes(); }, ID_ADD_IGNORED_MESH);
    SetSizer(top);
    Layout();
}

// Fills the controls from the settings. Values go in first and the two rules run last, because
// wxCheckBox::SetValue raises no event, so the check box handler bound in the constructor does not
// run here.
bool SceneSettingsDialog_MeshesPage::LoadSettings()
{
    prefix->SetValue(settings.GetMeshAndSkeletonNamePrefix());
    LoadChoice(submeshNaming, SubmeshNamingEntries, settings.GetSubmeshNaming());
    customName->SetValue(settings.GetSubmeshCustomName());
    vertexColours->SetValue(settings.GetExportVertexColors());
    LoadChoice(vertexColourFormat, VertexColourFormatEntries, settings.GetVertexColorFormat());
    white->SetValue(settings.GetVertexColorWhite());
    exportXml->SetValue(settings.GetExportTextMeshes());
    exportBinary->SetValue(settings.GetExportBinaryMeshes());
    LoadChoice(byteOrder, ByteOrderEntries, settings.GetByteOrder());
    edgeLists->SetValue(settings.GetGenerateEdgeLists());
    // The setting is the opposite of the box: fast export on means the box is cleared.
    // SaveSettings negates it again, so the two negations must stay paired.
    removeDuplicates->SetValue(!settings.GetFastExport());
    exportImmediately->SetValue(settings.GetExportMeshesImmediately());
    checkInstances->SetValue(settings.GetCheckMeshInstances());
    newSubmeshes->SetValue(settings.GetAlwaysCreateNewSubmeshesWhenMerging());
    normals->SetValue(settings.GetGenerateNormals());
    // The box is greyed out but still shows the stored value, and SaveSettings writes that same
    // value back, so the setting survives a pass through the page.
    animatedNormals->Disable();
    animatedNormals->SetValue(settings.GetExportAnimatedNormals());
    tangents->SetValue(settings.GetGenerateTangents());
    binormals->SetValue(settings.GetGenerateBinormals());
    LoadChoice(semantics, SemanticsEntries, settings.GetTangentBinormalSemantics());
    splitMirrored->SetValue(settings.GetSplitMirroredTangents());
    splitRotated->SetValue(settings.GetSplitRotatedTangents());
    parityInW->SetValue(settings.GetStoreTangentParityInW());
    optimizeSkeleton->SetValue(settings.GetOptimizeSkeletonAnimations());
    generateLod->SetValue(settings.GetGenerateLOD());
    lodLevels->SetValue(settings.GetNumLODLevels());
    lodDistance->SetValue(settings.GetLODDistance());
    reductionAmount->SetValue(FloatToString(settings.GetLODReductionAmount(), 6));
    LoadChoice(reductionType, ReductionTypeEntries, settings.GetLODReductionType());
    SelectExclusive(ignoreAll, ignoreSome, settings.GetExportMeshes());
    // JoinLines calls the function once per index in ascending order, so each node is remembered
    // under its full name at the moment its line is made. The text box alone holds only names; the
    // remembered nodes are there for SaveSettings to resolve the lines with.
    ignoredMeshes->SetValue(JoinLines(settings.GetDisallowedMeshesCount(), [this](int index) {
        const ObjectAccessor node = settings.GetDisallowedMeshes(index);
        const wxString name = node.GetFullName();
        ignoredMeshLines.Remember(name, node);
        return name;
    }));
    // Both rules read control values, so they run after those values are loaded. A stored pair
    // with immediate export and instance checking both on shows the instance box cleared, and the
    // next save writes it as off.
    ApplyCustomNameRule();
    ApplyInstanceCheckRule();
    Layout();
    return true;
}

// Writes the controls to the settings in place and returns true in every case, as no value here
// can refuse the save. Hidden or disabled controls are written too: a custom name typed earlier is
// stored even when another naming is selected.
bool SceneSettingsDialog_MeshesPage::SaveSettings()
{
    settings.SetMeshAndSkeletonNamePrefix(prefix->GetValue());
    settings.SetSubmeshNaming(GetSelectedKeyword(submeshNaming));
    settings.SetSubmeshCustomName(customName->GetValue());
    settings.SetExportVertexColors(vertexColours->GetValue());
    settings.SetVertexColorFormat(GetSelectedKeyword(vertexColourFormat));
    settings.SetVertexColorWhite(white->GetValue());
    settings.SetExportTextMeshes(exportXml->GetValue());
    settings.SetExportBinaryMeshes(exportBinary->GetValue());
    settings.SetByteOrder(GetSelectedKeyword(byteOrder));
    settings.SetGenerateEdgeLists(edgeLists->GetValue());
    settings.SetFastExport(!removeDuplicates->GetValue());
    settings.SetExportMeshesImmediately(exportImmediately->GetValue());
    settings.SetCheckMeshInstances(checkInstances->GetValue());
    settings.SetAlwaysCreateNewSubmeshesWhenMerging(newSubmeshes->GetValue());
    settings.SetGenerateNormals(normals->GetValue());
    settings.SetExportAnimatedNormals(animatedNormals->GetValue());
    settings.SetGenerateTangents(tangents->GetValue());
    settings.SetGenerateBinormals(binormals->GetValue());
    settings.SetTangentBinormalSemantics(GetSelectedKeyword(semantics));
    settings.SetSplitMirroredTangents(splitMirrored->GetValue());
    settings.SetSplitRotatedTangents(splitRotated->GetValue());
    settings.SetStoreTangentParityInW(parityInW->GetValue());
    settings.SetOptimizeSkeletonAnimations(optimizeSkeleton->GetValue());
    settings.SetGenerateLOD(generateLod->GetValue());
    settings.SetNumLODLevels(int(lodLevels->GetValue()));
    settings.SetLODDistance(float(lodDistance->GetValue()));
    settings.SetLODReductionAmount(ReadReductionAmount(reductionAmount->GetValue()));
    settings.SetLODReductionType(GetSelectedKeyword(reductionType));
    if (ignoreAll->GetValue()) {
        // "All" leaves the list as it is stored, whatever the entry shows.
        settings.SetExportMeshes(false);
    } else if (ignoreSome->GetValue()) {
        // The list is cleared before the lines are added, so it ends up following the text instead
        // of growing with each save.
        settings.SetExportMeshes(true);
        settings.ClearDisallowedMeshes();
        for (const ObjectAccessor& node : ignoredMeshLines.Resolve(
                 ignoredMeshes->GetValue(), [](const wxString& name) { return ObjectAccessor::FromName(name); }))
            settings.AddDisallowedMeshes(node);
    }
    return true;
}

// Shows the name box only while Custom is selected. Its text is kept when hidden, so switching
// away and back loses nothing. Callers run Layout afterwards, because the row needs a different
// amount of space.
void SceneSettingsDialog_MeshesPage::ApplyCustomNameRule()
{
    customName->Show(submeshNaming->GetSelection() == CustomSubmeshNaming);
}

// Immediate export and instance checking exclude each other. Ticking the first clears and disables
// the second; unticking it enables the second again but does not bring back the earlier tick.
void SceneSettingsDialog_MeshesPage::ApplyInstanceCheckRule()
{
    const bool immediately = exportImmediately->GetValue();
    if (immediately)
        checkInstances->SetValue(false);
    checkInstances->Enable(!immediately);
}

// Lets the user pick meshes and appends their names as lines. The settings are not touched until
// SaveSettings, and the radio buttons are not changed, so the new lines are stored only if Some is
// selected at that time. Cancelling leaves the box as it was.
void SceneSettingsDialog_MeshesPage::AddIgnoredMeshes()
{
    ObjectChooser chooser;
    chooser.parent = this;
    chooser.selectionMode = 0;
    chooser.allowedKinds = FilteredSceneObjects::MESHES;
    if (!chooser.Choose())
        return;
    for (const ObjectAccessor& node : chooser.chosenObjects) {
        ignoredMeshLines.Remember(node.GetFullName(), node);
        AppendListLine(ignoredMeshes, node.GetFullName());
    }
}

}  // namespace Quorvel
