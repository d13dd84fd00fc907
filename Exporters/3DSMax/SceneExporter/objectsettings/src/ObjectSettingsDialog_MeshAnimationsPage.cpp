/*
 * Builds and runs the settings page for how a mesh's skeleton and vertex animations are exported,
 * together with its list of animations. The constructor creates and lays out the controls,
 * LoadSettings fills them from the object's settings accessor, and SaveSelectedSettings writes
 * them back, wholly or in part according to a bit mask made of control ids. Type and sampling
 * changes are stored at once, because the list rows are computed from stored sampling values. Row
 * n of the list and element n of meshAnimations stand for the same animation, and the add, copy
 * and remove handlers change both together.
 */
#include "objectsettings/ObjectSettingsDialog_MeshAnimationsPage.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <exception>

#include "MaxSdk/Interface.h"
#include "dialogs/AnimationSettingsRecords.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ChooseObjectsDialog.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/MeshAnimationSettingsDialog.h"
#include "foundation/MaxUpAxisConversion.h"
#include "mesh/MeshSkeleton.h"
#include "objectsettings/AnimationListText.h"
#include "plugin/QuorvelGlobalSettings.h"

namespace Quorvel {

namespace {

const int Border = 5;
const int AllSides = wxLEFT | wxRIGHT | wxTOP | wxBOTTOM;

// A width of -1 leaves the width to wxWidgets, which fits it to the label; the two choose buttons
// pass 100 to be equally wide.
wxButton* MakeButton(wxWindow* parent, int id, const char* label, int width = -1)
{
    auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxSize(width, -1), 0, wxDefaultValidator, "button");
    KeepSizeAsLeast(button);
    return button;
}

wxCheckBox* MakeCheck(wxWindow* parent, int id, const char* label)
{
    return new wxCheckBox(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
}

wxStaticBoxSizer* Group(wxWindow* parent, const char* title)
{
    return new wxStaticBoxSizer(
        new wxStaticBox(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, 0, "groupBox"), wxVERTICAL);
}

// A null track, as UpdateAnimationRow gets for a track name it cannot match, counts as not
// skeletal, so such a row falls to vertex sampling.
bool IsSkeletonTrack(const MeshAnimationTrack* track) { return track && (track->id == 2 || track->id == 3); }

// This is a range test, so the skeleton types must keep neighbouring values: a new type numbered
// between the two ends would count as exporting a skeleton. No type at all gives false.
bool ExportsSkeleton(const MeshAnimationChoice* type)
{
    return type && type->id >= MESH_ANIMATION_TYPE_SKELETON && type->id <= MESH_ANIMATION_TYPE_SKELETON_MORPH;
}

SampleSetting GlobalSampling(const QuorvelGlobalSettings::AnimationSampling& sampling)
{
    return {sampling.type, sampling.interval};
}

// The bones of the node's Skin or Physique skeleton; none when it has none or it cannot be read.
ObjectAccessorSet SkeletonBones(const ObjectAccessor& object)
{
    ObjectAccessorSet bones;
    if (!object.node)
        return bones;
    // A failure while bones are being collected may leave some of them in the set, so the handler
    // empties it: the page sees the complete set or none.
    try {
        MeshSkeleton skeleton(nullptr);
        if (skeleton.Create(object.node, MaxUpAxisConversion::GetIdentity(), 1.0f))
            skeleton.CollectBoneNodes(bones);
    } catch (const std::exception&) {
        // The reader has logged why; the page stays usable without bones.
        bones.clear();
    }
    return bones;
}

}  // namespace

// Some of these ids double as mask bits for SaveSelectedSettings. The ids for the type, the
// skeleton sampling, the vertex sampling and the animated root must not share bits between those
// four groups, or saving one would also write another. ID_ANIMATED_ROOT has no entry here: its
// text is read-only and the root changes through the choose buttons.
wxBEGIN_EVENT_TABLE(ObjectSettingsDialog_MeshAnimationsPage, SettingsPage)
    EVT_CHOICE(ID_TYPE, ObjectSettingsDialog_MeshAnimationsPage::OnTypeChanged)
    EVT_TEXT(ID_SKELETON_SAMPLE_INTERVAL, ObjectSettingsDialog_MeshAnimationsPage::OnSamplingChanged)
    EVT_CHOICE(ID_SKELETON_SAMPLE_TYPE, ObjectSettingsDialog_MeshAnimationsPage::OnSamplingChanged)
    EVT_TEXT(ID_VERTEX_SAMPLE_INTERVAL, ObjectSettingsDialog_MeshAnimationsPage::OnSamplingChanged)
    EVT_CHOICE(ID_VERTEX_SAMPLE_TYPE, ObjectSettingsDialog_MeshAnimationsPage::OnSamplingChanged)
    EVT_BUTTON(ID_CHOOSE_BONE, ObjectSettingsDialog_MeshAnimationsPage::OnChooseBone)
    EVT_BUTTON(ID_CHOOSE_OBJECT, ObjectSettingsDialog_MeshAnimationsPage::OnChooseObject)
    EVT_CHECKBOX(ID_SEPARATE_FILES, ObjectSettingsDialog_MeshAnimationsPage::OnSeparateFilesClicked)
    EVT_BUTTON(ID_ADD, ObjectSettingsDialog_MeshAnimationsPage::OnAddAnimation)
    EVT_BUTTON(ID_EDIT, ObjectSettingsDialog_MeshAnimationsPage::OnEditAnimation)
    EVT_BUTTON(ID_COPY, ObjectSettingsDialog_MeshAnimationsPage::OnCopyAnimation)
    EVT_BUTTON(ID_REMOVE, ObjectSettingsDialog_MeshAnimationsPage::OnRemoveAnimation)
    EVT_BUTTON(ID_SYNC, ObjectSettingsDialog_MeshAnimationsPage::OnSyncToBipedMixer)
    EVT_LIST_ITEM_ACTIVATED(ID_LIST, ObjectSettingsDialog_MeshAnimationsPage::OnListActivated)
wxEND_EVENT_TABLE()

ObjectSettingsDialog_MeshAnimationsPage::ObjectSettingsDialog_MeshAnimationsPage(
    wxWindow* parent, ObjectAccessor object, QuorvelObjectSettingsAccessor settings, wxWindowID id,
    const wxPoint& position, const wxSize& size, long)
    : SettingsPage(parent, id, position, size), object(object), settings(settings),
      bones(SkeletonBones(object)), animatedRoot(settings.GetAnimatedRoot())
{
    // The rows and both the add and edit dialogs look tracks up in this detector, so it is filled
    // here, before LoadSettings builds the first rows.
    tracksDetector.DetectTracks(object);

    auto* typeLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "Mesh Animation Type");
    typeChoice = new ApplicationChoiceCtrl(this, ID_TYPE, wxSize(140, -1));
    defaultTypeLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, wxEmptyString);
    auto* exportSkeletonLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "Export Skeleton", wxSize(90, -1));
    exportSkeletonChoice = new ApplicationChoiceCtrl(this, wxID_ANY);
    auto* skeletonNameLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "Skeleton Name", wxSize(90, -1));
    skeletonNameText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(140, -1));
    auto* animatedRootLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "Animated Root", wxSize(90, -1));
    animatedRootText = new ApplicationTextCtrl(this, ID_ANIMATED_ROOT, wxEmptyString, wxSize(320, -1), wxTE_READONLY);
    chooseBoneButton = MakeButton(this, ID_CHOOSE_BONE, "Choose Bone...", 100);
    chooseObjectButton = MakeButton(this, ID_CHOOSE_OBJECT, "Choose Object...", 100);
    auto* skeletonSamplingLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "Skeleton Animation Sampling");
    skeletonSampling.Create(this, ID_SKELETON_SAMPLE_INTERVAL, ID_SKELETON_SAMPLE_TYPE);
    separateFilesBox = MakeCheck(this, ID_SEPARATE_FILES, "Export Animations to Separate Skeleton Files");
    linkToMainBox = MakeCheck(this, wxID_ANY, "Link Separate Animations to Main Skeleton");
    removeBonesBox = MakeCheck(this, wxID_ANY, "Remove Bones With No Influence");
    exportPosesBox = MakeCheck(this, wxID_ANY, "Export Poses");
    auto* vertexSamplingLabel = new ApplicationStaticTextCtrl(this, wxID_ANY, "Vertex Animation Sampling");
    vertexSampling.Create(this, ID_VERTEX_SAMPLE_INTERVAL, ID_VERTEX_SAMPLE_TYPE);
    wxButton* listButtons[] = {MakeButton(this, ID_ADD, "Add..."), MakeButton(this, ID_EDIT, "Edit..."),
                               MakeButton(this, ID_COPY, "Copy"), MakeButton(this, ID_REMOVE, "Remove")};
    syncButton = MakeButton(this, ID_SYNC, "Sync to Biped Mixer");
    animationList = new ApplicationListCtrl(this, ID_LIST);

    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    typeRow->Add(typeLabel, 0, AllSides | wxALIGN_CENTER_VERTICAL, Border);
    typeRow->Add(typeChoice, 0, wxLEFT | wxRIGHT | wxBOTTOM, Border);
    typeRow->Add(defaultTypeLabel, 0, AllSides, Border);

    wxStaticBoxSizer* skeletonGroup = Group(this, "Skeleton Settings");
    auto* exportRow = new wxBoxSizer(wxHORIZONTAL);
    exportRow->Add(exportSkeletonLabel, 0, wxLEFT | wxRIGHT | wxALIGN_CENTER_VERTICAL, Border);
    exportRow->Add(exportSkeletonChoice, 0, wxRIGHT | wxBOTTOM, Border);
    skeletonGroup->Add(exportRow, 0, wxEXPAND);
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(skeletonNameLabel, 0, AllSides, Border);
    nameRow->Add(skeletonNameText, 0, wxRIGHT, Border);
    skeletonGroup->Add(nameRow, 0, wxEXPAND);
    // Two columns and four cells: label and text on the first row, an empty cell and the choose
    // buttons on the second. Without the empty cell the buttons would land under the label instead
    // of under the text.
    auto* rootGrid = new wxFlexGridSizer(2, 0, 0);
    rootGrid->SetFlexibleDirection(wxBOTH);
    rootGrid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    rootGrid->Add(animatedRootLabel, 0, AllSides, Border);
    rootGrid->Add(animatedRootText, 1);
    rootGrid->Add(0, 0, 1, wxEXPAND);
    auto* rootButtons = new wxBoxSizer(wxHORIZONTAL);
    rootButtons->Add(chooseBoneButton, 0, wxRIGHT, Border);
    rootButtons->Add(chooseObjectButton, 0, wxRIGHT, Border);
    rootGrid->Add(rootButtons, 1, wxEXPAND);
    skeletonGroup->Add(rootGrid, 0, wxEXPAND);
    auto* skeletonSamplingRow = new wxBoxSizer(wxHORIZONTAL);
    skeletonSamplingRow->Add(skeletonSamplingLabel, 0, wxLEFT | wxRIGHT | wxTOP | wxALIGN_CENTER_VERTICAL, Border);
    auto* skeletonSamplingControls = new wxBoxSizer(wxHORIZONTAL);
    skeletonSamplingControls->Add(skeletonSampling.text, 0, wxLEFT | wxTOP | wxBOTTOM, Border);
    skeletonSamplingControls->Add(skeletonSampling.choice, 1, AllSides, Border);
    skeletonSamplingRow->Add(skeletonSamplingControls, 0, wxEXPAND);
    skeletonGroup->Add(skeletonSamplingRow, 1, wxEXPAND);
    auto* separateRow = new wxBoxSizer(wxHORIZONTAL);
    separateRow->Add(separateFilesBox, 0, AllSides, Border);
    separateRow->Add(linkToMainBox, 0, AllSides, Border);
    skeletonGroup->Add(separateRow, 0, wxEXPAND);
    skeletonGroup->Add(removeBonesBox, 0, AllSides, Border);

    wxStaticBoxSizer* poseGroup = Group(this, "Pose Settings");
    poseGroup->Add(exportPosesBox, 0, AllSides, Border);

    wxStaticBoxSizer* morphGroup = Group(this, "Morph Settings");
    auto* vertexSamplingRow = new wxBoxSizer(wxHORIZONTAL);
    vertexSamplingRow->Add(vertexSamplingLabel, 0, wxLEFT | wxRIGHT | wxTOP, Border);
    auto* vertexSamplingControls = new wxBoxSizer(wxHORIZONTAL);
    vertexSamplingControls->Add(vertexSampling.text, 0, wxLEFT | wxBOTTOM, Border);
    vertexSamplingControls->Add(vertexSampling.choice, 1, wxLEFT | wxBOTTOM, Border);
    vertexSamplingRow->Add(vertexSamplingControls, 0, wxEXPAND);
    morphGroup->Add(vertexSamplingRow, 1, wxEXPAND);

    wxStaticBoxSizer* animationsGroup = Group(this, "Mesh Animations");
    // One row of two equally wide cells, so the edit buttons stay at the left while the sync
    // button is aligned to the right edge.
    auto* buttonGrid = new wxGridSizer(1, 2, 0, 0);
    auto* leftButtons = new wxBoxSizer(wxHORIZONTAL);
    // Only the first button gets the left border of 5; the others sit directly against their
    // neighbour.
    for (wxButton* button : listButtons)
        leftButtons->Add(button, 0, button == listButtons[0] ? wxLEFT : 0, Border);
    buttonGrid->Add(leftButtons, 1, wxEXPAND);
    buttonGrid->Add(syncButton, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, Border);
    animationsGroup->Add(buttonGrid, 0, wxEXPAND);
    animationsGroup->Add(animationList, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, Border);

    auto* page = new wxBoxSizer(wxVERTICAL);
    page->Add(typeRow, 0, wxEXPAND | wxTOP, Border);
    page->Add(skeletonGroup, 0, wxEXPAND | wxTOP, Border);
    page->Add(poseGroup, 0, wxEXPAND | wxTOP, Border);
    page->Add(morphGroup, 0, wxEXPAND | wxTOP, Border);
    // Only this group has a proportion above 0, so extra page height goes to it and, through the
    // list's own proportion of 1, to the list.
    page->Add(animationsGroup, 1, wxEXPAND | wxTOP, Border);
    // The page owns the sizer from here on and destroys it with itself.
    SetSizer(page, true);
    Layout();
}

bool ObjectSettingsDialog_MeshAnimationsPage::LoadSettings()
{
    // Holds off OnTypeChanged and OnSamplingChanged while the controls are being filled.
    // SaveSelectedSettings writes several controls whatever its mask, so an event raised by
    // filling the sampling controls would otherwise store the two separate-file boxes before they
    // are loaded.
    loading = true;
    syncButton->Show(bipedMixerSync.Detect(object, settings));

    const wxString type = settings.GetMeshAnimationType();
    // The first detector is given no stored type and supplies what Default stands for; the second
    // gets the stored type and supplies the entries listed after Default.
    defaultTypeDetector.DetectTracks(object, nullptr);
    storedTypeDetector.DetectTracks(object, &type);
    typeChoice->Freeze();
    typeChoice->Append("Default");
    // Position 0 is Default, so detected entry i sits at position i + 1: a match at entry 2
    // selects position 3, which SelectedType turns back into entry 2. The selection stays 0 when
    // nothing matches, and the test for 0 keeps the first of several equal keys.
    int selected = 0;
    for (size_t index = 0; index < storedTypeDetector.entries.size(); ++index) {
        const MeshAnimationChoice& entry = storedTypeDetector.entries[index];
        typeChoice->Append(entry.displayName);
        if (!selected && storedTypeDetector.selected && entry.key == storedTypeDetector.selected->key)
            selected = int(index) + 1;
    }
    typeChoice->Thaw();
    typeChoice->SetSelection(selected);

    skeletonNameText->ChangeValue(settings.GetSkeletonName());
    FillKeywordChoice(exportSkeletonChoice, {{"Yes", ""}, {"No", "no"}, {"Link Only", "linkOnly"}});
    SelectKeyword(exportSkeletonChoice, settings.GetExportSkeleton());
    exportPosesBox->SetValue(settings.GetAlwaysExportPoses());
    removeBonesBox->SetValue(settings.GetRemoveBonesWithNoVertexInfluence());
    skeletonSampling.Load(settings.GetSkeletonAnimationSampling(), settings.GetSkeletonAnimationSampleType(),
                          settings.GetSkeletonAnimationSampleInterval());
    vertexSampling.Load(settings.GetVertexAnimationSampling(), settings.GetVertexAnimationSampleType(),
                        settings.GetVertexAnimationSampleInterval());
    chooseBoneButton->Show(!bones.empty());
    separateFilesBox->SetValue(settings.GetExportMeshAnimationsToSeparateFile());
    linkToMainBox->SetValue(settings.GetLinkMeshAnimationsToMainObject());

    AppendColumns(animationList, {{"Name", 160}, {"Track", 60}, {"Frames", 65}, {"Length", 55}, {"Sampling", 115}});
    // The sampling column depends on SelectedType, so the type choice must have its selection by
    // now.
    FillRows();
    SelectOnlyRow(animationList, 0);
    UpdateDefaultTypeLabel();
    linkToMainBox->Enable(separateFilesBox->GetValue());
    Layout();
    // A root without a node shows as empty text. ChangeValue, unlike SetValue, sends no text
    // event.
    animatedRootText->ChangeValue(animatedRoot.node ? animatedRoot.GetFullName() : wxString());
    loading = false;
    return true;
}

// All bits are set, so this also writes the animated root, which the handlers of this page leave
// unsaved.
bool ObjectSettingsDialog_MeshAnimationsPage::SaveSettings() { return SaveSelectedSettings(~0u); }

// The mask guards the type, the two sampling pairs and the animated root; the remaining controls
// are written on each call. A changed type, passed as ID_TYPE, therefore also stores the skeleton
// name, the export choice and the check boxes, so the controls must hold loaded values before this
// is called.
bool ObjectSettingsDialog_MeshAnimationsPage::SaveSelectedSettings(unsigned bits)
{
    const MeshAnimationChoice* type = SelectedType();
    if ((bits & ID_TYPE) && type)
        settings.SetMeshAnimationType(type->key);
    settings.SetSkeletonName(skeletonNameText->GetValue());
    settings.SetExportSkeleton(GetSelectedKeyword(exportSkeletonChoice));
    settings.SetAlwaysExportPoses(exportPosesBox->GetValue());
    settings.SetRemoveBonesWithNoVertexInfluence(removeBonesBox->GetValue());
    // Interval and type are stored by one call, so a change to either control writes the pair.
    if (bits & (ID_SKELETON_SAMPLE_INTERVAL | ID_SKELETON_SAMPLE_TYPE)) {
        const int sampleType = skeletonSampling.GetType();
        settings.SetSkeletonAnimationSampling(skeletonSampling.GetValue(), sampleType, sampleType != 2);
    }
    if (bits & (ID_VERTEX_SAMPLE_INTERVAL | ID_VERTEX_SAMPLE_TYPE)) {
        const int sampleType = vertexSampling.GetType();
        settings.SetVertexAnimationSampling(vertexSampling.GetValue(), sampleType, sampleType != 2);
    }
    if (bits & (ID_ANIMATED_ROOT | ID_CHOOSE_BONE | ID_CHOOSE_OBJECT))
        settings.SetAnimatedRoot(animatedRoot);
    settings.SetExportMeshAnimationsToSeparateFile(separateFilesBox->GetValue());
    settings.SetLinkMeshAnimationsToMainObject(linkToMainBox->GetValue());
    return true;
}

// The result belongs to one of the two detectors, so do not keep it past that detector's next run.
// It is null when the choice has no selection, when the position lies beyond the entries, or when
// Default is chosen and its detector selected nothing. With 3 entries, positions 1 to 3 give
// entries 0 to 2 and position 4 gives null.
const MeshAnimationChoice* ObjectSettingsDialog_MeshAnimationsPage::SelectedType() const
{
    const int selection = typeChoice->GetSelection();
    if (selection == 0)
        return defaultTypeDetector.selected;
    if (selection < 0 || size_t(selection) > storedTypeDetector.entries.size())
        return nullptr;
    return &storedTypeDetector.entries[size_t(selection) - 1];
}

// Names the type that Default resolves to; for an explicit choice, or a default that resolves to
// nothing, the label is emptied.
void ObjectSettingsDialog_MeshAnimationsPage::UpdateDefaultTypeLabel()
{
    const MeshAnimationChoice* type = SelectedType();
    defaultTypeLabel->SetLabel(typeChoice->GetSelection() == 0 && type
                                   ? wxString::Format("(Default: %s)", type->displayName)
                                   : wxString());
}

// Holds what is the same for each row, so that refreshing the whole list reads the object's and
// the global sampling once instead of once per row.
struct ObjectSettingsDialog_MeshAnimationsPage::RowSampling {
    bool exportsSkeleton = false;
    SampleSetting skeleton, globalSkeleton, vertex, globalVertex;
};

// The sampling comes from the stored settings and not from the controls, whereas the type comes
// from the choice. A handler must therefore save a sampling change before it refreshes rows.
ObjectSettingsDialog_MeshAnimationsPage::RowSampling ObjectSettingsDialog_MeshAnimationsPage::ReadRowSampling() const
{
    const QuorvelGlobalSettings& global = QuorvelGlobalSettings::GetInstance();
    return {ExportsSkeleton(SelectedType()),
            {settings.GetSkeletonAnimationSampleType(), settings.GetSkeletonAnimationSampleInterval()},
            GlobalSampling(global.skeletonAnimationSampling),
            {settings.GetVertexAnimationSampleType(), settings.GetVertexAnimationSampleInterval()},
            GlobalSampling(global.vertexAnimationSampling)};
}

void ObjectSettingsDialog_MeshAnimationsPage::UpdateAnimationRow(long row)
{
    UpdateAnimationRow(row, ReadRowSampling());
}

// The row must already exist in the list and have its accessor at the same index in
// meshAnimations. A track name without a match leaves the track column blank.
void ObjectSettingsDialog_MeshAnimationsPage::UpdateAnimationRow(long row, const RowSampling& sampling)
{
    const QuorvelMeshAnimationSettingsAccessor& animation = meshAnimations[size_t(row)];
    const Interval range = animation.GetTimeInterval();
    const MeshAnimationTrack* track = tracksDetector.FindTrack(animation.GetTrackName());
    const SampleSetting own{animation.GetSampleType(), animation.GetSampleInterval()};
    // Skeleton sampling applies only if three things hold: the track is skeletal, the selected
    // type exports a skeleton, and the animation is not exported as morph. A track with id 2 thus
    // uses vertex sampling once the animation's morph flag is set. ResolveSampling is given the
    // animation's own setting, then the object's, then the global one.
    const SampleSetting used = IsSkeletonTrack(track) && sampling.exportsSkeleton && !animation.GetExportAsMorph()
                                   ? ResolveSampling({own, sampling.skeleton, sampling.globalSkeleton})
                                   : ResolveSampling({own, sampling.vertex, sampling.globalVertex});
    SetRowTexts(animationList, row,
                {animation.GetAnimationName(), track ? track->displayName : wxString(), FormatFrameRange(range),
                 FormatAnimationLength(range, animation.GetTimeScaleType(), animation.GetTimeScale()),
                 FormatSampleInterval(used.type, used.interval)});
}

// Changes texts in place, so the selection stays, unlike in FillRows, which deletes the rows and
// inserts new ones.
void ObjectSettingsDialog_MeshAnimationsPage::UpdateAllRows()
{
    const RowSampling sampling = ReadRowSampling();
    animationList->Freeze();
    for (long row = 0; row < long(meshAnimations.size()); ++row)
        UpdateAnimationRow(row, sampling);
    animationList->Thaw();
}

// Fetches the accessors again and rebuilds the list from nothing, for loading and for changes made
// outside the add, copy and remove handlers. Each row is inserted empty first, because
// UpdateAnimationRow only sets the texts of an existing row.
void ObjectSettingsDialog_MeshAnimationsPage::FillRows()
{
    settings.GetMeshAnimationSettingsList(meshAnimations);
    animationList->Freeze();
    animationList->DeleteAllItems();
    const RowSampling sampling = ReadRowSampling();
    for (long row = 0; row < long(meshAnimations.size()); ++row) {
        animationList->InsertItem(row, wxEmptyString);
        UpdateAnimationRow(row, sampling);
    }
    animationList->Thaw();
}

// The accessor goes in first, since UpdateAnimationRow reads it by row index. With 4 animations
// listed, it becomes element 4 and the new item is inserted at row 4.
void ObjectSettingsDialog_MeshAnimationsPage::AppendRow(const QuorvelMeshAnimationSettingsAccessor& animation)
{
    meshAnimations.push_back(animation);
    UpdateAnimationRow(animationList->InsertItem(animationList->GetItemCount(), wxEmptyString));
}

void ObjectSettingsDialog_MeshAnimationsPage::OnTypeChanged(wxCommandEvent&)
{
    if (loading)
        return;
    SaveSelectedSettings(ID_TYPE);
    UpdateDefaultTypeLabel();
    // A new type can switch rows between skeleton and vertex sampling, so the rows are recomputed
    // along with the label.
    UpdateAllRows();
}

// The four sampling controls: the event's id is the bit it saves.
void ObjectSettingsDialog_MeshAnimationsPage::OnSamplingChanged(wxCommandEvent& event)
{
    if (loading)
        return;
    // This runs for each edit of an interval text too. Saving comes before UpdateAllRows, which
    // reads the sampling back from the settings.
    SaveSelectedSettings(unsigned(event.GetId()));
    if (event.GetId() == ID_SKELETON_SAMPLE_TYPE)
        skeletonSampling.ShowTextForType();
    if (event.GetId() == ID_VERTEX_SAMPLE_TYPE)
        vertexSampling.ShowTextForType();
    // Only a change of sample type can alter which interval field is shown; typing in a field
    // needs no new layout.
    if (event.GetEventType() == wxEVT_CHOICE)
        Layout();
    UpdateAllRows();
}

// Offers the bones found when the page was built; LoadSettings hides the button if there were
// none. The pick goes to animatedRoot and is stored by a save whose mask includes one of the
// root's bits, as in SaveSettings.
void ObjectSettingsDialog_MeshAnimationsPage::OnChooseBone(wxCommandEvent&)
{
    ObjectChooser chooser;
    chooser.parent = this;
    chooser.candidates = bones;
    chooser.ChooseInto(animatedRoot, animatedRootText);
}

// Sets no candidates, so the choice is not narrowed to the skeleton's bones.
void ObjectSettingsDialog_MeshAnimationsPage::OnChooseObject(wxCommandEvent&)
{
    ObjectChooser chooser;
    chooser.parent = this;
    chooser.ChooseInto(animatedRoot, animatedRootText);
}

// Disabling the link box does not clear it: its tick is kept and still saved, and it applies again
// once separate files are switched back on.
void ObjectSettingsDialog_MeshAnimationsPage::OnSeparateFilesClicked(wxCommandEvent&)
{
    linkToMainBox->Enable(separateFilesBox->GetValue());
}

void ObjectSettingsDialog_MeshAnimationsPage::OnAddAnimation(wxCommandEvent&)
{
    std::vector<wxString> names;
    settings.GetMeshAnimationNames(names);
    // A new animation starts with the scene's whole animation range and its root start time at the
    // beginning of that range: for frames 0 to 100, that is frame 0.
    MeshAnimationSettings record;
    record.TimeInterval = GetCOREInterface()->GetAnimRange();
    record.AnimatedRootStartTime = record.TimeInterval.Start();
    // 2: follow the object's settings.
    record.MorphWholeObject = record.ExportToSeparateFileInherited = record.LinkToMainObjectInherited = 2;
    // The dialog is given track index 1 when at least two tracks were detected, and 0 otherwise.
    MeshAnimationSettingsDialog dialog(this, "Add Mesh Animation", bones, names, tracksDetector.entries,
                                       tracksDetector.entries.size() > 1 ? 1 : 0, record);
    if (RunModal(dialog) != wxID_OK)
        return;
    // Created only after OK, so cancelling leaves no unfinished animation in the settings. The
    // record is saved into it before AppendRow, which reads the row's texts from it.
    QuorvelMeshAnimationSettingsAccessor animation = settings.CreateMeshAnimation();
    dialog.settings.Save(animation);
    AppendRow(animation);
}

// Serves both the Edit button and activating a row. The dialog is given a record loaded from the
// animation, and the settings are written only after OK.
void ObjectSettingsDialog_MeshAnimationsPage::EditSelectedAnimation()
{
    const long row = FirstSelectedRow(animationList);
    if (row < 0)
        return;
    // Refers to the element inside meshAnimations, so nothing may add or remove elements before
    // its last use below.
    QuorvelMeshAnimationSettingsAccessor& animation = meshAnimations[size_t(row)];
    MeshAnimationSettings record;
    record.Load(animation);
    std::vector<wxString> names;
    settings.GetMeshAnimationNames(names);
    // The animation's own name is taken out, so the dialog gets only the names of the others:
    // editing Walk among Run and Walk passes just Run.
    RemoveFirstNameIgnoringCase(names, record.AnimationName);
    MeshAnimationSettingsDialog dialog(this, "Edit Mesh Animation", bones, names, tracksDetector.entries,
                                       tracksDetector.FindTrackIndex(animation.GetTrackName()), record);
    if (RunModal(dialog) != wxID_OK)
        return;
    dialog.settings.Save(animation);
    UpdateAnimationRow(row);
}

void ObjectSettingsDialog_MeshAnimationsPage::OnEditAnimation(wxCommandEvent&) { EditSelectedAnimation(); }

void ObjectSettingsDialog_MeshAnimationsPage::OnListActivated(wxListEvent&) { EditSelectedAnimation(); }

void ObjectSettingsDialog_MeshAnimationsPage::OnCopyAnimation(wxCommandEvent&)
{
    const long row = FirstSelectedRow(animationList);
    if (row < 0)
        return;
    // The names are gathered before the copy is added, so that CopyName works against the existing
    // animations and not against the copy itself.
    std::vector<wxString> names;
    settings.GetMeshAnimationNames(names);
    // The row number is passed as the animation's index in the settings, which holds only while
    // the list keeps the settings' order.
    QuorvelMeshAnimationSettingsAccessor copy = settings.AddMeshAnimation(int(row));
    copy.SetAnimationName(CopyName(copy.GetAnimationName(), names));
    AppendRow(copy);
}

void ObjectSettingsDialog_MeshAnimationsPage::OnRemoveAnimation(wxCommandEvent&)
{
    const long row = FirstSelectedRow(animationList);
    if (row < 0)
        return;
    // The settings entry is deleted through the accessor, so this must come before the erase that
    // drops the accessor. Leaving out the erase or the list deletion would make later rows point
    // at the wrong animation.
    settings.DeleteMeshAnimation(meshAnimations[size_t(row)]);
    meshAnimations.erase(meshAnimations.begin() + row);
    animationList->DeleteItem(row);
    // Selects the row above the removed one: after removing row 2 that is row 1, and after
    // removing row 0 it is the row that moved up into 0.
    SelectOnlyRow(animationList, row > 0 ? row - 1 : 0);
}

void ObjectSettingsDialog_MeshAnimationsPage::OnSyncToBipedMixer(wxCommandEvent&)
{
    // A sync that reports success may have changed the set of animations, so the accessors are
    // fetched again instead of patching rows; otherwise the list and its selection stay.
    if (bipedMixerSync.SyncMeshAnimations())
        FillRows();
}

}  // namespace Quorvel
