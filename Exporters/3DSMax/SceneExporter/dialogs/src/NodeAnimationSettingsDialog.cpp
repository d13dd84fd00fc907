/*
 * Edits one node animation's settings: name, time range, timing, interpolation types and four
 * flags. LoadControls fills the controls from the settings member, and OnOK reads them back and
 * validates them before closing. The shared name, range and timing fields are handled by rows,
 * while the two interpolation tables translate between visible labels and stored strings in both
 * directions.
 */
#include "dialogs/NodeAnimationSettingsDialog.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

namespace Quorvel {

namespace {

// Pairs each label with the string kept in the settings, so picking "Spline" stores "spline".
// LoadControls and ReadControls must use the same table, or a value loaded under one label could
// be saved as another. The static local is built once and returned by reference.
const std::vector<ChoiceEntry<wxString>>& TranslationEntries()
{
    static const std::vector<ChoiceEntry<wxString>> entries = {
        {"Use Object Setting", ""}, {"Default", "default"}, {"Linear", "linear"}, {"Spline", "spline"}};
    return entries;
}

// Kept apart from the translation table because the last entry differs: rotations offer
// "spherical" where translations offer "spline".
const std::vector<ChoiceEntry<wxString>>& RotationEntries()
{
    static const std::vector<ChoiceEntry<wxString>> entries = {
        {"Use Object Setting", ""}, {"Default", "default"}, {"Linear", "linear"}, {"Spherical", "spherical"}};
    return entries;
}

}  // namespace

NodeAnimationSettingsDialog::NodeAnimationSettingsDialog(wxWindow* parent, const wxString& title,
                                                         const std::vector<wxString>& otherNames,
                                                         const NodeAnimationSettings& edited)
    : settings(edited), otherAnimationNames(otherNames)
{
    CreateDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(316, 297), wxDEFAULT_DIALOG_STYLE,
                 "NodeAnimationSettingsDialog");

    auto* grid = new wxFlexGridSizer(2);
    rows.AddNameRow(grid);
    // The limits come from the stored range alone, as this dialog has no other time field to
    // cover.
    rows.AddRangeRow(grid, TimeSpinnerLimits({settings.TimeInterval.Start(), settings.TimeInterval.End()}));
    rows.AddTimingRows(grid, ID_TIME_SCALING, ID_SAMPLING);

    auto* interpolation = new wxFlexGridSizer(2);
    // Both columns may grow, so the two expanding choices share the dialog's width.
    interpolation->AddGrowableCol(0);
    interpolation->AddGrowableCol(1);
    interpolation->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Translation Interpolation"), 0, wxALL, 5);
    interpolation->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Rotation Interpolation"), 0, wxALL, 5);
    translationChoice = new ApplicationChoiceCtrl(this, wxID_ANY);
    rotationChoice = new ApplicationChoiceCtrl(this, wxID_ANY);
    interpolation->Add(translationChoice, 1, wxEXPAND | wxALL, 5);
    interpolation->Add(rotationChoice, 1, wxEXPAND | wxALL, 5);

    auto* checks = new wxBoxSizer(wxVERTICAL);
    enabledBox = new wxCheckBox(this, wxID_ANY, "Enabled");
    loopedBox = new wxCheckBox(this, wxID_ANY, "Looped");
    useStartTimeBox = new wxCheckBox(this, wxID_ANY, "Use Defined Animation Start Time");
    copyFirstKeyBox = new wxCheckBox(this, wxID_ANY, "Copy First Animation Key to Last");
    for (wxCheckBox* box : {enabledBox, loopedBox, useStartTimeBox, copyFirstKeyBox})
        checks->Add(box, 0, wxALL, 5);

    wxBoxSizer* buttons = CreateOkCancelRow(this);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxALL, 5);
    top->Add(interpolation, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    // The only item with a proportion of 1, so spare height collects below the check boxes and the
    // buttons stay at the bottom.
    top->Add(checks, 1, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT);
    Bind(wxEVT_BUTTON, &NodeAnimationSettingsDialog::OnOK, this, wxID_OK);

    LoadControls();
    SetSizer(top);
    // Larger than the 316 by 297 given at creation, and set before the placement is restored so
    // the minimum already applies then.
    SetMinSize(wxSize(380, 456));
    RestorePlacementOrCentre(this, false);
}

// Needs the controls and the rows to exist, so the constructor calls it after building them all.
void NodeAnimationSettingsDialog::LoadControls()
{
    FillValueChoice(translationChoice, TranslationEntries(), settings.TranslationInterpolationType);
    FillValueChoice(rotationChoice, RotationEntries(), settings.RotationInterpolationType);
    enabledBox->SetValue(settings.Enabled);
    loopedBox->SetValue(settings.Looped);
    useStartTimeBox->SetValue(settings.UseAnimationStartTime);
    copyFirstKeyBox->SetValue(settings.CopyFirstKeyToLast);
    rows.Load(AnimationSettingsRows::ValuesOf(settings));
    Layout();
}

// Overwrites settings without checking anything; validation is left to OnOK. Fields that have no
// control here keep the values the dialog was given.
void NodeAnimationSettingsDialog::ReadControls()
{
    AnimationSettingsRows::Store(rows.Read(), settings);
    settings.TranslationInterpolationType = SelectedChoiceValue(translationChoice, TranslationEntries());
    settings.RotationInterpolationType = SelectedChoiceValue(rotationChoice, RotationEntries());
    settings.Enabled = enabledBox->GetValue();
    settings.Looped = loopedBox->GetValue();
    settings.UseAnimationStartTime = useStartTimeBox->GetValue();
    settings.CopyFirstKeyToLast = copyFirstKeyBox->GetValue();
}

// Check works on the values just read, together with the names of the other animations. When it
// fails, the window stays open for correction, with settings already changed and the placement
// already saved.
void NodeAnimationSettingsDialog::OnOK(wxCommandEvent&)
{
    SaveWindowPlacement(this);
    ReadControls();
    if (rows.Check(AnimationSettingsRows::ValuesOf(settings), otherAnimationNames))
        EndModal(wxID_OK);
}

}  // namespace Quorvel
