/*
 * Turns animation settings into the texts of list rows and holds the name and list helpers that go
 * with them. The formatters take plain values and return strings, which SetRowTexts can put into
 * the cells of a row; ResolveSampling picks the sampling to show from several levels. Nothing is
 * kept between calls.
 */
#include "objectsettings/AnimationListText.h"

#include <wx/listctrl.h>

#include "settings/AnimationSettingsAccessors.h"

namespace Quorvel {

wxString FormatFrameRange(Interval interval)
{
    const int ticksPerFrame = GetTicksPerFrame();
    // Integer division drops a partial frame: at 160 ticks per frame, 0 to 16100 gives "0-100".
    return wxString::Format("%d-%d", interval.Start() / ticksPerFrame, interval.End() / ticksPerFrame);
}

wxString FormatAnimationLength(Interval interval, const wxString& timeScaleType, float timeScale)
{
    // 3ds Max counts 4800 ticks per second, whatever the frame rate, so 0 to 12000 is 2.5 seconds
    // before scaling.
    const float seconds = float(interval.End()) / 4800.0f - float(interval.Start()) / 4800.0f;
    const float length = seconds * GetAnimationTimeScale(timeScaleType, timeScale, interval);
    return wxString::Format("%.2fs", double(length));
}

wxString FormatSampleInterval(int type, float interval)
{
    // Returning here also keeps the reciprocal below from dividing by zero.
    if (interval == 0)
        return wxString();
    if (type == 0)
        return wxString::Format("%.2f %s/%s", double(interval), "s", "sample");
    // The interval is in seconds for this type too, so its inverse is shown: 0.04 gives "25.00
    // samples/s".
    if (type == 1)
        return wxString::Format("%.2f %s/%s", double(1.0f / interval), "samples", "s");
    return wxString();
}

SampleSetting ResolveSampling(std::initializer_list<SampleSetting> levels)
{
    // The first level that is set wins; when none is, the last one is returned, and an empty list
    // gives a default SampleSetting.
    SampleSetting chosen;
    for (const SampleSetting& level : levels) {
        chosen = level;
        if (level.IsSet())
            break;
    }
    return chosen;
}

namespace {

bool HasNameIgnoringCase(const std::vector<wxString>& names, const wxString& name)
{
    for (const wxString& other : names)
        if (other.IsSameAs(name, false))
            return true;
    return false;
}

}  // namespace

wxString CopyName(const wxString& name, const std::vector<wxString>& names)
{
    // Numbering starts at 2 and ignores case: "Walk" beside "walk 2" becomes "Walk 3", and copying
    // "Walk 2" gives "Walk 2 2".
    for (unsigned number = 2;; ++number) {
        const wxString candidate = wxString::Format("%s %u", name, number);
        if (!HasNameIgnoringCase(names, candidate))
            return candidate;
    }
}

void RemoveFirstNameIgnoringCase(std::vector<wxString>& names, const wxString& name)
{
    for (auto it = names.begin(); it != names.end(); ++it)
        if (it->IsSameAs(name, false)) {
            // Erasing invalidates the iterator, so the loop must end here; later duplicates stay.
            names.erase(it);
            return;
        }
}

void AppendColumns(wxListCtrl* list, std::initializer_list<ListColumn> columns)
{
    for (const ListColumn& column : columns)
        list->AppendColumn(column.title, wxLIST_FORMAT_LEFT, column.width);
}

void SetRowTexts(wxListCtrl* list, long row, std::initializer_list<wxString> texts)
{
    // Setting a cell repaints its row: only the cells whose text changes are set.
    int column = 0;
    for (const wxString& text : texts) {
        if (list->GetItemText(row, column) != text)
            list->SetItem(row, column, text);
        ++column;
    }
}

void SelectOnlyRow(wxListCtrl* list, long row)
{
    // Covers the -1 that FirstSelectedRow returns when nothing is selected.
    if (row < 0 || row >= list->GetItemCount())
        return;
    list->SetItemState(row, 0, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

long FirstSelectedRow(const wxListCtrl* list)
{
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

}  // namespace Quorvel
