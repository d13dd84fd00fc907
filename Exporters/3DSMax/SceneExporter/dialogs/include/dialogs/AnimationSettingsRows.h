#pragma once

#include "MaxSdk/TimeValue.h"

#include <wx/string.h>

#include <initializer_list>
#include <vector>

class wxChoice;
class wxFlexGridSizer;
class wxTextCtrl;
class wxWindow;

namespace Quorvel {

class SpinnerControl;

// A choice whose entries each stand for one value of a record field.
template <class Value>
struct ChoiceEntry {
    const char* text;
    Value value;
};

// Fills the choice (frozen meanwhile) and selects the first entry of the value, else the first entry.
template <class Value>
void FillValueChoice(wxChoice* choice, const std::vector<ChoiceEntry<Value>>& entries, const Value& selected);
// The value of the selected entry; the first entry's when none is selected.
template <class Value>
Value SelectedChoiceValue(const wxChoice* choice, const std::vector<ChoiceEntry<Value>>& entries);

// "Use Object Setting" = 2, "Yes" = 1, "No" = 0.
const std::vector<ChoiceEntry<int>>& ThreeStateEntries();

// The scene's animation range taken together with the times a record holds, so a time spinner
// never cuts an animation that lies outside the scene's range.
Interval TimeSpinnerLimits(std::initializer_list<TimeValue> recordTimes);

// The rows and checks the mesh and node animation dialogs share: the name, the start and end
// frames, time scaling and sampling, and the checks on OK.
class AnimationSettingsRows {
public:
    // The rows' values as both animation records hold them.
    struct Values {
        wxString name;
        Interval range;
        wxString timeScaleType;
        float timeScale = 0.0f;
        int sampleType = 0;
        float sampleInterval = 0.0f;
    };

    template <class Record>
    static Values ValuesOf(const Record& record)
    {
        return {record.AnimationName, record.TimeInterval, record.TimeScaleType, record.TimeScale,
                record.SampleType, record.SampleInterval};
    }
    template <class Record>
    static void Store(const Values& values, Record& record)
    {
        record.AnimationName = values.name;
        record.TimeInterval = values.range;
        record.TimeScaleType = values.timeScaleType;
        record.TimeScale = values.timeScale;
        record.SampleType = values.sampleType;
        record.SampleInterval = values.sampleInterval;
    }

    explicit AnimationSettingsRows(wxWindow* dialog) : dialog(dialog) {}

    void AddNameRow(wxFlexGridSizer* grid);
    // "Start/End Frames" with spinners of the given limits (ticks).
    void AddRangeRow(wxFlexGridSizer* grid, Interval limits);
    // "Time Scaling" and "Sampling"; each choice takes its id, and its changes update the enabling.
    void AddTimingRows(wxFlexGridSizer* grid, int timeScalingId, int samplingId);

    void Load(const Values& values);
    Values Read() const;
    // False after telling the first failed check (an empty name, a name another animation has in any
    // letter case, a start not before the end) with the named control focused.
    bool Check(const Values& values, const std::vector<wxString>& otherAnimationNames) const;

    // The scale spinner enabled for "Scale" and "Length"; the sampling text unless "Use Object Setting".
    void UpdateTimeScaling();
    void UpdateSampling();

    wxTextCtrl* nameText = nullptr;
    SpinnerControl* startSpinner = nullptr;
    SpinnerControl* endSpinner = nullptr;
    wxChoice* timeScalingChoice = nullptr;
    SpinnerControl* timeScaleSpinner = nullptr;
    wxTextCtrl* samplingText = nullptr;
    wxChoice* samplingChoice = nullptr;

private:
    SpinnerControl* AddTimeSpinner(wxWindow* parent, Interval limits);

    wxWindow* dialog;
};

}  // namespace Quorvel
