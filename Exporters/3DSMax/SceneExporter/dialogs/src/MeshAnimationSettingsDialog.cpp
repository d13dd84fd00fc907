/*
 * Edits one mesh animation's settings in a working member that the constructor fills from its
 * argument. LoadControls copies settings into the controls, ReadControls copies them back on OK,
 * and rows does the same for the name, range and timing fields shared with other animation
 * dialogs. UpdateControlStates enables controls to suit the selected track, the separate skeleton
 * choice and the root start override. Bone rules live as editable text while the dialog is open
 * and are parsed only on OK.
 */
#include "dialogs/MeshAnimationSettingsDialog.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/BoneRulesText.h"
#include "dialogs/IncludeExcludeBoneDialog.h"
#include "dialogs/SpinnerControl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace Quorvel {

namespace {

// Compared with the id of the selected MeshAnimationTrack, so the numbers must match the ids the
// offered tracks carry.
enum TrackKind { OBJECT_TRACK = 0, MORPHER_TRACK = 1, PHYSIQUE_TRACK = 2, SKIN_TRACK = 3 };

}  // namespace

MeshAnimationSettingsDialog::MeshAnimationSettingsDialog(wxWindow* parent, const wxString& title,
                                                         const ObjectAccessorSet& bones,
                                                         const std::vector<wxString>& otherNames,
                                                         const std::vector<MeshAnimationTrack>& offeredTracks,
                                                         int trackIndex, const MeshAnimationSettings& edited)
    : settings(edited), candidateBones(bones), otherAnimationNames(otherNames), tracks(offeredTracks),
      initialTrackIndex(trackIndex)
{
    CreateDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(342, 446), wxDEFAULT_DIALOG_STYLE,
                 "MeshAnimationSettingsDialog");
    // The stored root start time is passed along with both ends of the range, because the root
    // start spinner further down takes its minimum and maximum from these same limits.
    const Interval limits = TimeSpinnerLimits(
        {settings.TimeInterval.Start(), settings.TimeInterval.End(), settings.AnimatedRootStartTime});

    auto* grid = new wxFlexGridSizer(2);
    rows.AddNameRow(grid);
    grid->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Track"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    trackChoice = new ApplicationChoiceCtrl(this, wxID_ANY, wxSize(120, -1));
    grid->Add(trackChoice, 0, wxALL, 5);
    rows.AddRangeRow(grid, limits);
    rows.AddTimingRows(grid, ID_TIME_SCALING, ID_SAMPLING);
    // The label and choice parameters are references to member pointers, so the new controls are
    // stored in the dialog. The labels are kept as well because UpdateControlStates greys them
    // together with their choices.
    auto addThreeState = [&](const char* label, wxStaticText*& labelControl, wxChoice*& choice) {
        labelControl = new ApplicationStaticTextCtrl(this, wxID_ANY, label);
        grid->Add(labelControl, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        choice = new ApplicationChoiceCtrl(this, wxID_ANY);
        grid->Add(choice, 0, wxALL, 5);
    };
    addThreeState("Morph Whole Object", morphWholeObjectLabel, morphWholeObjectChoice);
    addThreeState("Separate Skeleton File", separateSkeletonLabel, separateSkeletonChoice);
    addThreeState("Link to Main Skeleton", linkToMainLabel, linkToMainChoice);

    auto* checks = new wxBoxSizer(wxVERTICAL);
    copyFirstKeyBox = new wxCheckBox(this, wxID_ANY, "Copy First Animation Key to Last");
    exportAsMorphBox = new wxCheckBox(this, wxID_ANY, "Export as Morph");
    checks->Add(copyFirstKeyBox, 0, wxALL, 5);
    checks->Add(exportAsMorphBox, 0, wxALL, 5);
    auto* rootRow = new wxBoxSizer(wxHORIZONTAL);
    overrideRootStartBox = new wxCheckBox(this, wxID_ANY, wxString("Override Animated Root Start ") + "Frame");
    rootStartSpinner = new SpinnerControl(this, wxID_ANY, -1, wxDefaultPosition, wxSize(70, -1), limits.Start(),
                                          limits.Start(), limits.End(), SpinnerControl::TIME_VALUE, 1);
    rootRow->Add(overrideRootStartBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    rootRow->Add(rootStartSpinner, 0, wxALIGN_CENTER_VERTICAL);
    checks->Add(rootRow, 0, wxALL, 5);

    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, "Skeleton Animation");
    auto* bonesRow = new wxBoxSizer(wxHORIZONTAL);
    bonesRow->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Include/Exclude Bones"), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
    bonesRow->AddStretchSpacer();
    addBoneButton = new wxButton(this, wxID_ANY, "Add Bone...");
    bonesRow->Add(addBoneButton, 0, wxALL, 5);
    group->Add(bonesRow, 0, wxEXPAND);
    bonesText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(-1, 100), wxTE_MULTILINE | wxHSCROLL);
    group->Add(bonesText, 1, wxEXPAND | wxALL, 5);

    wxBoxSizer* buttons = CreateOkCancelRow(this);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 5);
    top->Add(checks, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(group, 1, wxEXPAND | wxALL, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT);

    // Fills the controls before any handler is bound; LoadControls therefore calls
    // UpdateControlStates itself to set the initial enabled states.
    LoadControls();
    // These controls were created with generated ids. The Bind calls below listen on the dialog
    // and filter by id, so each control needs its fixed id to be heard.
    trackChoice->SetId(ID_TRACK);
    separateSkeletonChoice->SetId(ID_SEPARATE_SKELETON);
    overrideRootStartBox->SetId(ID_OVERRIDE_ROOT_START);
    addBoneButton->SetId(ID_ADD_BONE);
    Bind(wxEVT_BUTTON, &MeshAnimationSettingsDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_BUTTON, &MeshAnimationSettingsDialog::OnAddBone, this, ID_ADD_BONE);
    // These two selections decide which other controls apply. The override box has a Bind of its
    // own because it sends a checkbox event, not a choice event.
    for (int id : {int(ID_TRACK), int(ID_SEPARATE_SKELETON)})
        Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateControlStates(true); }, id);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControlStates(true); }, ID_OVERRIDE_ROOT_START);

    SetSizer(top);
    RestorePlacementOrCentre(this, false);
}

void MeshAnimationSettingsDialog::LoadControls()
{
    trackChoice->Freeze();
    // Each entry carries a plain pointer to an element of tracks, which ReadControls and
    // UpdateControlStates cast back. The loop must use a reference, and tracks must not grow,
    // shrink or be reassigned while the choice is in use, or those pointers would dangle.
    for (MeshAnimationTrack& track : tracks)
        trackChoice->Append(track.displayName, &track);
    trackChoice->Thaw();
    trackChoice->SetSelection(initialTrackIndex);

    FillValueChoice(morphWholeObjectChoice, ThreeStateEntries(), settings.MorphWholeObject);
    FillValueChoice(separateSkeletonChoice, ThreeStateEntries(), settings.ExportToSeparateFileInherited);
    FillValueChoice(linkToMainChoice, ThreeStateEntries(), settings.LinkToMainObjectInherited);
    copyFirstKeyBox->SetValue(settings.CopyFirstKeyToLast);
    exportAsMorphBox->SetValue(settings.ExportAsMorph);
    overrideRootStartBox->SetValue(settings.OverrideAnimatedRootStartTime);
    // Shown whatever the override says, so OK with the override off keeps the stored time.
    rootStartSpinner->SetValue(settings.AnimatedRootStartTime);
    // ChangeValue sets the text without sending a text event, unlike SetValue.
    bonesText->ChangeValue(FormatBoneRules(settings.AllowExportBones));
    rows.Load(AnimationSettingsRows::ValuesOf(settings));
    UpdateControlStates(false);
    Layout();
}

// Reads disabled controls too, so a value that does not apply to the selected track survives. Bone
// rules entered for a skin track, for example, are still stored after switching to an object
// track.
void MeshAnimationSettingsDialog::ReadControls()
{
    const int selection = trackChoice->GetSelection();
    // Without a selection there is no client data to read, and TrackName keeps its earlier value.
    if (selection >= 0)
        settings.TrackName = static_cast<MeshAnimationTrack*>(trackChoice->GetClientData(selection))->key;
    AnimationSettingsRows::Store(rows.Read(), settings);
    settings.MorphWholeObject = SelectedChoiceValue(morphWholeObjectChoice, ThreeStateEntries());
    settings.ExportToSeparateFileInherited = SelectedChoiceValue(separateSkeletonChoice, ThreeStateEntries());
    settings.LinkToMainObjectInherited = SelectedChoiceValue(linkToMainChoice, ThreeStateEntries());
    settings.CopyFirstKeyToLast = copyFirstKeyBox->GetValue();
    settings.ExportAsMorph = exportAsMorphBox->GetValue();
    settings.OverrideAnimatedRootStartTime = overrideRootStartBox->GetValue();
    settings.AnimatedRootStartTime = TimeValue(rootStartSpinner->GetValue());
    // The whole text is parsed, so rules typed by hand count just as those added by OnAddBone.
    settings.AllowExportBones = ParseBoneRules(bonesText->GetValue());
}

// Derives every state afresh from the current selections, so it can run at any time after the
// controls are filled. With a SKIN_TRACK selected and a separate skeleton value of 0, the bone
// controls and the separate skeleton choice are enabled, but linking to the main skeleton is not.
void MeshAnimationSettingsDialog::UpdateControlStates(bool relayout)
{
    const int selection = trackChoice->GetSelection();
    // No selection is treated as an object track, which leaves the skeletal controls disabled.
    const int kind = selection >= 0 ? static_cast<MeshAnimationTrack*>(trackChoice->GetClientData(selection))->id
                                    : OBJECT_TRACK;
    const bool skeletal = kind == PHYSIQUE_TRACK || kind == SKIN_TRACK;
    // Any value other than 0 counts as separate, so a third state that is not a plain yes also
    // enables the link choice.
    const bool separate = SelectedChoiceValue(separateSkeletonChoice, ThreeStateEntries()) != 0;
    // Holds wxWindow pointers so that labels, choices, boxes and the spinner can share one loop.
    // Disabling a control does not change its value.
    const struct {
        wxWindow* control;
        bool enabled;
    } states[] = {
        {morphWholeObjectLabel, kind == OBJECT_TRACK},
        {morphWholeObjectChoice, kind == OBJECT_TRACK},
        {exportAsMorphBox, kind != OBJECT_TRACK},
        {bonesText, skeletal},
        {addBoneButton, skeletal},
        {separateSkeletonLabel, skeletal},
        {separateSkeletonChoice, skeletal},
        {linkToMainLabel, skeletal && separate},
        {linkToMainChoice, skeletal && separate},
        {overrideRootStartBox, skeletal},
        {rootStartSpinner, skeletal && overrideRootStartBox->GetValue()},
    };
    for (const auto& state : states)
        state.control->Enable(state.enabled);
    // LoadControls passes false because it lays the dialog out itself straight afterwards.
    if (relayout)
        Layout();
}

// Adds the new rule to the text only; settings are untouched until OK. On cancel the text stays as
// it is.
void MeshAnimationSettingsDialog::OnAddBone(wxCommandEvent&)
{
    IncludeExcludeBoneDialog dialog(this, candidateBones);
    if (RunModal(dialog) != wxID_OK)
        return;
    // A text whose last line has no line break gets one first, so the new rule is a line of its own.
    const wxString text = bonesText->GetValue();
    if (!text.empty() && !text.EndsWith("\n"))
        bonesText->AppendText("\n");
    // The chosen bone and flags are read from the dialog object after its modal loop has ended,
    // which works because it lives on this function's stack.
    bonesText->AppendText(FormatBoneRule({dialog.bone, dialog.include, dialog.applyToDescendants}));
}

// ReadControls must come before Check, since Check looks at the values now in settings. If it
// refuses them, the dialog stays open with settings already overwritten, and the next OK reads the
// controls again.
void MeshAnimationSettingsDialog::OnOK(wxCommandEvent&)
{
    SaveWindowPlacement(this);
    ReadControls();
    if (rows.Check(AnimationSettingsRows::ValuesOf(settings), otherAnimationNames))
        EndModal(wxID_OK);
}

}  // namespace Quorvel
