#pragma once

#include <wx/string.h>

#include <initializer_list>
#include <vector>

#include "MaxSdk/TimeValue.h"

class wxListCtrl;

namespace Quorvel {

// What the animation pages' lists show of one animation, and the list operations both pages share.

// The start and end frame as "%d-%d": each tick time divided by the ticks per frame, the quotient
// truncated toward zero (so -80 to 240 ticks at 160 per frame is 0-1).
wxString FormatFrameRange(Interval interval);
// The exported length in seconds as "%.2fs": the range's length (each end over 4800 in single
// precision) times the time scale factor, rounded to single precision.
wxString FormatAnimationLength(Interval interval, const wxString& timeScaleType, float timeScale);
// "%.2f s/sample" for type 0, the inverse as "%.2f samples/s" for type 1; empty for an interval of 0
// or any other type.
wxString FormatSampleInterval(int type, float interval);

// One level of an animation's sampling. Type 2 or an interval of 0 leaves it to the next level.
struct SampleSetting {
    int type = 0;
    float interval = 0;
    bool IsSet() const { return type != 2 && interval != 0; }
};
// The first level that is set; the last level when none is.
SampleSetting ResolveSampling(std::initializer_list<SampleSetting> levels);

// The name a copy of an animation takes: "<name> 2", else the next number that no name has, names
// compared ignoring case (OGRE refuses two animations of one name).
wxString CopyName(const wxString& name, const std::vector<wxString>& names);
// Drops the first name equal to this one ignoring case, so an animation may keep its own name.
void RemoveFirstNameIgnoringCase(std::vector<wxString>& names, const wxString& name);

struct ListColumn {
    const char* title;
    int width;
};
// Appends left-aligned columns.
void AppendColumns(wxListCtrl* list, std::initializer_list<ListColumn> columns);
// The cells of one row, left to right.
void SetRowTexts(wxListCtrl* list, long row, std::initializer_list<wxString> texts);
// Clears the focus and selection of the row, then selects it; nothing for a row the list lacks.
void SelectOnlyRow(wxListCtrl* list, long row);
// The first selected row; -1 when none is.
long FirstSelectedRow(const wxListCtrl* list);

}  // namespace Quorvel
