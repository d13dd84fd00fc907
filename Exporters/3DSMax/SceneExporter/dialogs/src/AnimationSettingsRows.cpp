/*
 * Builds the form rows for an animation's name, frame range, time scaling and sampling, and moves
 * values between those controls and a Values record. The row-adding methods create the controls,
 * so they must run before Load, Read or Check. Load fills the controls and then refreshes which of
 * them are enabled; Read builds a new record from them. Check tests such a record, reports the
 * first problem and puts the focus on the control to correct. The choice helpers translate between
 * list positions and stored values.
 */
#include "dialogs/AnimationSettingsRows.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/DataEntryError.h"
#include "dialogs/SpinnerControl.h"
#include "foundation/TextConversions.h"

#include "MaxSdk/Interface.h"

#include <wx/sizer.h>

#include <algorithm>
#include <cmath>

namespace Quorvel {

namespace {

// Positions in TimeScalingEntries, not stored values, so the constants and that list must be
// reordered together.
const int kNone = 0, kScale = 1, kLength = 2, kNormalize = 3;
// Unlike the constants above, this is a stored value: in SamplingEntries it stands at position 0
// but has the value 2.
const int kUseObjectSetting = 2;

// Entry positions matter here ("None" and "Scale" share a value), so these choices are read by index.
const std::vector<ChoiceEntry<wxString>>& TimeScalingEntries()
{
    static const std::vector<ChoiceEntry<wxString>> entries = {
        {"None", ""}, {"Scale", ""}, {"Length", "length"}, {"Normalize", "normalize"}};
    return entries;
}

const std::vector<ChoiceEntry<int>>& SamplingEntries()
{
    static const std::vector<ChoiceEntry<int>> entries = {
        {"Use Object Setting", kUseObjectSetting}, {"Seconds Between Samples", 0}, {"Samples Per Second", 1}};
    return entries;
}

// The number the text begins with; 0 for none and for what is no finite number.
float ReadSamplingNumber(const wxString& text)
{
    const float value = ReadLeadingFloat(text);
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

// Refills the choice and selects the first entry whose value equals the given one; a value found
// nowhere selects entry 0.
template <class Value>
void FillValueChoice(wxChoice* choice, const std::vector<ChoiceEntry<Value>>& entries, const Value& selected)
{
    // Repainting is held back while the entries are replaced, to avoid flicker.
    choice->Freeze();
    choice->Clear();
    for (const ChoiceEntry<Value>& entry : entries)
        choice->Append(entry.text);
    choice->Thaw();
    const auto match = std::find_if(entries.begin(), entries.end(),
                                    [&](const ChoiceEntry<Value>& entry) { return entry.value == selected; });
    choice->SetSelection(match == entries.end() ? 0 : int(match - entries.begin()));
}

// With nothing selected wxWidgets reports -1, which is read here as entry 0, so the entries must
// not be empty.
template <class Value>
Value SelectedChoiceValue(const wxChoice* choice, const std::vector<ChoiceEntry<Value>>& entries)
{
    const int selection = choice->GetSelection();
    return entries[selection >= 0 && selection < int(entries.size()) ? selection : 0].value;
}

// The template bodies are in this source file, so other sources can link only to the value types
// instantiated here; a new type needs its own pair of lines.
template void FillValueChoice<int>(wxChoice*, const std::vector<ChoiceEntry<int>>&, const int&);
template void FillValueChoice<wxString>(wxChoice*, const std::vector<ChoiceEntry<wxString>>&, const wxString&);
template int SelectedChoiceValue<int>(const wxChoice*, const std::vector<ChoiceEntry<int>>&);
template wxString SelectedChoiceValue<wxString>(const wxChoice*, const std::vector<ChoiceEntry<wxString>>&);

const std::vector<ChoiceEntry<int>>& ThreeStateEntries()
{
    static const std::vector<ChoiceEntry<int>> entries = {{"Use Object Setting", 2}, {"Yes", 1}, {"No", 0}};
    return entries;
}

// Widens the scene's animation range until it takes in every given time, so that a record reaching
// outside the scene still fits the spinners. A scene of 0 to 16000 with record times -800 and
// 12000 gives -800 to 16000; an empty list gives the scene's range.
Interval TimeSpinnerLimits(std::initializer_list<TimeValue> recordTimes)
{
    const Interval scene = GetCOREInterface()->GetAnimRange();
    TimeValue start = scene.Start(), end = scene.End();
    for (TimeValue time : recordTimes) {
        start = std::min(start, time);
        end = std::max(end, time);
    }
    return Interval(start, end);
}

void AnimationSettingsRows::AddNameRow(wxFlexGridSizer* grid)
{
    grid->Add(new ApplicationStaticTextCtrl(dialog, wxID_ANY, "Name"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    nameText = new ApplicationTextCtrl(dialog, wxID_ANY, wxEmptyString, wxSize(200, -1));
    grid->Add(nameText, 0, wxALL, 5);
}

SpinnerControl* AnimationSettingsRows::AddTimeSpinner(wxWindow* parent, Interval limits)
{
    // The spinner begins at its lower limit until Load gives it the record's time.
    return new SpinnerControl(parent, wxID_ANY, -1, wxDefaultPosition, wxSize(70, -1), limits.Start(), limits.Start(),
                              limits.End(), SpinnerControl::TIME_VALUE, 1);
}

void AnimationSettingsRows::AddRangeRow(wxFlexGridSizer* grid, Interval limits)
{
    grid->Add(new ApplicationStaticTextCtrl(dialog, wxID_ANY, wxString("Start/End ") + "Frames"), 0,
              wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    startSpinner = AddTimeSpinner(dialog, limits);
    endSpinner = AddTimeSpinner(dialog, limits);
    row->Add(startSpinner, 0, wxALIGN_CENTER_VERTICAL);
    row->Add(new ApplicationStaticTextCtrl(dialog, wxID_ANY, "-"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    row->Add(endSpinner, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(row, 0, wxALL, 5);
}

void AnimationSettingsRows::AddTimingRows(wxFlexGridSizer* grid, int timeScalingId, int samplingId)
{
    grid->Add(new ApplicationStaticTextCtrl(dialog, wxID_ANY, "Time Scaling"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* scalingRow = new wxBoxSizer(wxHORIZONTAL);
    timeScalingChoice = new ApplicationChoiceCtrl(dialog, wxID_ANY);
    timeScaleSpinner = new SpinnerControl(dialog, wxID_ANY, -1, wxDefaultPosition, wxSize(60, -1), 0, 0, 100,
                                          SpinnerControl::FLOAT_VALUE, 2);
    scalingRow->Add(timeScalingChoice, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    scalingRow->Add(timeScaleSpinner, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(scalingRow, 0, wxALL, 5);

    grid->Add(new ApplicationStaticTextCtrl(dialog, wxID_ANY, "Sampling"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* samplingRow = new wxBoxSizer(wxHORIZONTAL);
    samplingText = new ApplicationTextCtrl(dialog, wxID_ANY, wxEmptyString, wxSize(40, -1));
    samplingChoice = new ApplicationChoiceCtrl(dialog, wxID_ANY);
    samplingRow->Add(samplingText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    samplingRow->Add(samplingChoice, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(samplingRow, 0, wxALL, 5);

    // Both choices are bound on the dialog, so the caller's two ids must differ for each event to
    // reach its own handler.
    timeScalingChoice->SetId(timeScalingId);
    samplingChoice->SetId(samplingId);
    // The handlers keep this pointer, so the rows object must stay alive and in place for as long
    // as the dialog can send these events.
    dialog->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateTimeScaling(); dialog->Layout(); }, timeScalingId);
    dialog->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { UpdateSampling(); dialog->Layout(); }, samplingId);
}

void AnimationSettingsRows::Load(const Values& values)
{
    // ChangeValue, unlike SetValue, sends no text event, so loading does not look like typing.
    nameText->ChangeValue(values.name);
    startSpinner->SetValue(values.range.Start());
    endSpinner->SetValue(values.range.End());

    samplingText->ChangeValue(FormatSampleValue(values.sampleType, values.sampleInterval));
    // An interval of 0 or a type other than 0 and 1 is shown as "Use Object Setting", whatever
    // else the record holds.
    const bool knownType = values.sampleType == 0 || values.sampleType == 1;
    FillValueChoice(samplingChoice, SamplingEntries(),
                    values.sampleInterval == 0.0f || !knownType ? kUseObjectSetting : values.sampleType);

    // The first entry of the type: the empty type is "None", and a positive scale makes it "Scale".
    FillValueChoice(timeScalingChoice, TimeScalingEntries(), values.timeScaleType);
    // With an empty type and a scale of 2, the look-up above stops at position 0 and this moves it
    // to position 1; with a scale of 0 it stays on "None".
    if (values.timeScale > 0.0f && timeScalingChoice->GetSelection() == kNone)
        timeScalingChoice->SetSelection(kScale);
    timeScaleSpinner->SetValue(values.timeScale);
    nameText->SetFocus();
    // Selecting an entry from code sends no choice event, so the enabled states have to be brought
    // up to date by hand.
    UpdateTimeScaling();
    UpdateSampling();
}

// Starts from a default record and sets only what the chosen entries use; the other fields keep
// the defaults of Values.
AnimationSettingsRows::Values AnimationSettingsRows::Read() const
{
    Values values;
    values.name = nameText->GetValue();
    values.range = Interval(TimeValue(startSpinner->GetValue()), TimeValue(endSpinner->GetValue()));

    const float number = ReadSamplingNumber(samplingText->GetValue());
    const int sampling = SelectedChoiceValue(samplingChoice, SamplingEntries());
    // The record holds seconds between samples, so a rate is inverted: 30 samples per second
    // becomes 1/30, about 0.033. A rate of 0 cannot be inverted and leaves the defaults, as "Use
    // Object Setting" does.
    if (sampling == 0) {
        values.sampleInterval = number;
    } else if (sampling == 1 && number != 0.0f) {
        values.sampleType = 1;
        values.sampleInterval = 1.0f / number;
    }

    // The position is needed beside the type, since the type alone cannot tell whether the
    // spinner's number counts.
    const int scaling = timeScalingChoice->GetSelection();
    values.timeScaleType = SelectedChoiceValue(timeScalingChoice, TimeScalingEntries());
    if (scaling == kScale || scaling == kLength)
        values.timeScale = static_cast<float>(timeScaleSpinner->GetValue());
    return values;
}

// Names are compared without regard to case, so "Walk" clashes with "walk". The caller must leave
// the edited animation's own name out of the list, or it would clash with itself.
bool AnimationSettingsRows::Check(const Values& values, const std::vector<wxString>& otherAnimationNames) const
{
    const bool nameUsed = std::any_of(otherAnimationNames.begin(), otherAnimationNames.end(),
                                      [&](const wxString& other) { return other.CmpNoCase(values.name) == 0; });
    // The order decides which message is shown, as the loop stops at the first failure. Equal
    // start and end frames fail too, so a range must have some length.
    const struct {
        bool failed;
        const char* message;
        wxWindow* focus;
    } checks[] = {
        {values.name.empty(), "Animation name required.", nameText},
        {nameUsed, "There is already an animation with this name. Please enter a unique name.", nameText},
        {values.range.Start() >= values.range.End(), "The start frame must be less than the end frame.",
         startSpinner},
    };
    for (const auto& check : checks) {
        if (check.failed) {
            ShowDataEntryError(dialog, check.message);
            check.focus->SetFocus();
            return false;
        }
    }
    return true;
}

void AnimationSettingsRows::UpdateTimeScaling()
{
    // Matches the condition in Read: the spinner is enabled just for the two entries whose number
    // is read.
    const int scaling = timeScalingChoice->GetSelection();
    timeScaleSpinner->Enable(scaling == kScale || scaling == kLength);
}

void AnimationSettingsRows::UpdateSampling()
{
    // Read ignores the number under "Use Object Setting", so the box is disabled then.
    samplingText->Enable(SelectedChoiceValue(samplingChoice, SamplingEntries()) != kUseObjectSetting);
}

}  // namespace Quorvel
