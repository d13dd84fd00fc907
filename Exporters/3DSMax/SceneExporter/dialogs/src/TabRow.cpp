/*
 * Draws a row of tabs that wraps onto further rows when the width runs out, and lets the user
 * choose one by mouse or arrow keys. TabRectangles works out the layout afresh from the texts and
 * a width; painting, hit testing and the size methods rest on it, so they agree. User choices go
 * through SelectByUser, which sends wxEVT_TAB_ROW_SELECTION_CHANGED, while SetSelection,
 * InsertItem and DeleteItem change the selection without an event. selection_ is -1 when no tab is
 * selected.
 */
#include "dialogs/TabRow.h"

#include <wx/dcclient.h>
#include <wx/settings.h>
#include <wx/toplevel.h>

#include <algorithm>

namespace Quorvel {

wxDEFINE_EVENT(wxEVT_TAB_ROW_SELECTION_CHANGED, wxCommandEvent);

namespace {
const int kTextMargin = 8;
}  // namespace

TabRow::TabRow(wxWindow* parent, wxWindowID id, const wxSize& size, const wxString& name)
    : wxWindow(parent, id, wxDefaultPosition, size, wxFULL_REPAINT_ON_RESIZE, name)
{
    Bind(wxEVT_PAINT, &TabRow::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TabRow::OnLeftDown, this);
    Bind(wxEVT_KEY_DOWN, &TabRow::OnKeyDown, this);
    Bind(wxEVT_SIZE, &TabRow::OnSize, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) { Refresh(), event.Skip(); });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) { Refresh(), event.Skip(); });
}

int TabRow::InsertItem(int index, const wxString& text)
{
    if (index < 0 || index > GetItemCount())
        index = GetItemCount();
    texts_.insert(texts_.begin() + index, text);
    // Keeps the same tab selected: with tab 1 selected, inserting at 1 moves it to 2.
    if (selection_ >= index)
        ++selection_;
    InvalidateBestSize();
    Refresh();
    return index;
}

bool TabRow::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    texts_.erase(texts_.begin() + index);
    // Deleting the selected tab leaves none selected; deleting an earlier one shifts the index, so
    // 2 becomes 1 when tab 0 goes.
    if (selection_ == index)
        selection_ = -1;
    else if (selection_ > index)
        --selection_;
    InvalidateBestSize();
    Refresh();
    return true;
}

wxString TabRow::GetItemText(int index) const
{
    return index >= 0 && index < GetItemCount() ? texts_[size_t(index)] : wxString();
}

// An index of -1 clears the selection and one out of range leaves it as it was; the former index
// is returned either way.
int TabRow::SetSelection(int index)
{
    const int previous = selection_;
    if (index >= -1 && index < GetItemCount())
        selection_ = index;
    Refresh();
    return previous;
}

// A width of 0 or less turns wrapping off. With width 100 and tabs 60, 50 and 40 wide, the second
// would end at 110 and so starts row two, where the third fits, ending at 90. A tab wider than the
// whole width gets a row without leaving an empty one before it.
std::vector<wxRect> TabRow::TabRectangles(int width) const
{
    std::vector<wxRect> rectangles;
    int x = 0, y = 0;
    for (const wxString& text : texts_) {
        const int tabWidth = GetTextExtent(text).GetWidth() + 2 * kTextMargin;
        // A tab that does not fit what is left of the row starts the next one.
        if (x > 0 && width > 0 && x + tabWidth > width)
            x = 0, y += DefaultHeight;
        rectangles.emplace_back(x, y, tabWidth, DefaultHeight);
        x += tabWidth;
    }
    return rectangles;
}

std::vector<wxRect> TabRow::TabRectangles() const
{
    return TabRectangles(GetClientSize().GetWidth());
}

int TabRow::GetRowCount(int width) const
{
    const std::vector<wxRect> rectangles = TabRectangles(width);
    // GetBottom is the last pixel inside the tab, so a tab in the second row gives 2 *
    // DefaultHeight - 1, which divides to 1 and counts as 2 rows. Without tabs the height of one
    // row is kept.
    return rectangles.empty() ? 1 : rectangles.back().GetBottom() / DefaultHeight + 1;
}

wxSize TabRow::GetMinSize() const
{
    return wxSize(wxWindow::GetMinSize().GetWidth(), GetRowCount(GetSize().GetWidth()) * DefaultHeight);
}

wxRect TabRow::GetItemRect(int index) const
{
    const std::vector<wxRect> rectangles = TabRectangles();
    return index >= 0 && index < GetItemCount() ? rectangles[size_t(index)] : wxRect();
}

int TabRow::HitTest(const wxPoint& point) const
{
    const std::vector<wxRect> rectangles = TabRectangles();
    for (size_t i = 0; i < rectangles.size(); ++i)
        if (rectangles[i].Contains(point))
            return static_cast<int>(i);
    return -1;
}

void TabRow::SelectByUser(int index)
{
    if (index < 0 || index >= GetItemCount())
        return;
    // Selected before the event goes out, because a handler may read GetSelection, as TabbedPages
    // does.
    SetSelection(index);
    SetFocus();
    wxCommandEvent event(wxEVT_TAB_ROW_SELECTION_CHANGED, GetId());
    event.SetEventObject(this);
    event.SetInt(index);
    GetEventHandler()->ProcessEvent(event);
}

void TabRow::SelectNeighbourByUser(int direction)
{
    const int count = GetItemCount();
    if (count == 0)
        return;
    // With nothing selected, going forward starts at the first tab and going back at the last.
    // Adding count before the second % keeps the index from being negative: of 3 tabs, going back
    // from 0 gives -1, then 2.
    const int from = selection_ < 0 ? (direction > 0 ? -1 : 0) : selection_;
    SelectByUser(((from + direction) % count + count) % count);
}

// No wider than its widest tab: the row wraps rather than widen the window it is in.
wxSize TabRow::DoGetBestSize() const
{
    int width = 0;
    for (const wxRect& rectangle : TabRectangles(0))
        width = std::max(width, rectangle.GetWidth());
    return wxSize(width, GetRowCount(GetSize().GetWidth()) * DefaultHeight);
}

void TabRow::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetFont(GetFont());
    const wxColour background = GetBackgroundColour();
    const std::vector<wxRect> rectangles = TabRectangles();
    for (size_t i = 0; i < rectangles.size(); ++i) {
        const bool selected = static_cast<int>(i) == selection_;
        wxRect tab = rectangles[i];
        if (!selected)
            tab.y += 2, tab.height -= 2;
        dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_3DSHADOW)));
        dc.SetBrush(wxBrush(selected ? background.ChangeLightness(115) : background));
        // Drawn 4 pixels taller than the tab, so the lower rounded corners fall below its own
        // rectangle.
        dc.DrawRoundedRectangle(tab.x, tab.y, tab.width, tab.height + 4, 3);
        dc.SetTextForeground(GetForegroundColour());
        const wxSize extent = dc.GetTextExtent(texts_[i]);
        dc.DrawText(texts_[i], tab.x + kTextMargin, tab.y + (tab.height - extent.GetHeight()) / 2);
        if (selected && HasFocus()) {
            dc.SetPen(wxPen(GetForegroundColour(), 1, wxPENSTYLE_DOT));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(tab.x + 3, tab.y + 3, tab.width - 6, tab.height - 5);
        }
    }
}

void TabRow::OnLeftDown(wxMouseEvent& event)
{
    SelectByUser(HitTest(event.GetPosition()));
    event.Skip();
}

void TabRow::OnKeyDown(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
    case WXK_LEFT:
    case WXK_UP:
        SelectNeighbourByUser(-1);
        break;
    case WXK_RIGHT:
    case WXK_DOWN:
        SelectNeighbourByUser(1);
        break;
    default:
        event.Skip();
    }
}

// A width that moves tabs to another row changes the row's height: the window around it is laid
// out again once this size is settled.
void TabRow::OnSize(wxSizeEvent& event)
{
    event.Skip();
    Refresh();
    const int rows = GetRowCount(event.GetSize().GetWidth());
    if (rows == rows_)
        return;
    // Stored before the layout is asked for, so a resize that keeps this row count stops at the
    // check above.
    rows_ = rows;
    InvalidateBestSize();
    if (wxWindow* top = wxGetTopLevelParent(this))
        CallAfter([top] { top->Layout(); });
}

}  // namespace Quorvel
