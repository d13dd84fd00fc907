#include "dialogs/TabRow.h"

#include <wx/dcclient.h>
#include <wx/settings.h>

namespace Quorvel {

wxDEFINE_EVENT(wxEVT_TAB_ROW_SELECTION_CHANGED, wxCommandEvent);

namespace {
const int kTextMargin = 8;
}  // namespace

TabRow::TabRow(wxWindow* parent, wxWindowID id, const wxSize& size, const wxString& name)
    : wxWindow(parent, id, wxDefaultPosition, size, wxFULL_REPAINT_ON_RESIZE, name)
{
    SetMinSize(wxSize(-1, size.GetHeight() > 0 ? size.GetHeight() : DefaultHeight));
    Bind(wxEVT_PAINT, &TabRow::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &TabRow::OnLeftDown, this);
}

int TabRow::InsertItem(int index, const wxString& text)
{
    if (index < 0 || index > GetItemCount())
        index = GetItemCount();
    texts_.insert(texts_.begin() + index, text);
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

int TabRow::SetSelection(int index)
{
    const int previous = selection_;
    if (index >= -1 && index < GetItemCount())
        selection_ = index;
    Refresh();
    return previous;
}

std::vector<wxRect> TabRow::TabRectangles() const
{
    std::vector<wxRect> rectangles;
    const int height = GetClientSize().GetHeight() > 0 ? GetClientSize().GetHeight() : DefaultHeight;
    int x = 0;
    for (const wxString& text : texts_) {
        const int width = GetTextExtent(text).GetWidth() + 2 * kTextMargin;
        rectangles.emplace_back(x, 0, width, height);
        x += width;
    }
    return rectangles;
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
    SetSelection(index);
    wxCommandEvent event(wxEVT_TAB_ROW_SELECTION_CHANGED, GetId());
    event.SetEventObject(this);
    event.SetInt(index);
    GetEventHandler()->ProcessEvent(event);
}

wxSize TabRow::DoGetBestSize() const
{
    int width = 0;
    for (const wxRect& rectangle : TabRectangles())
        width += rectangle.GetWidth();
    return wxSize(width, DefaultHeight);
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
        dc.DrawRoundedRectangle(tab.x, tab.y, tab.width, tab.height + 4, 3);
        dc.SetTextForeground(GetForegroundColour());
        const wxSize extent = dc.GetTextExtent(texts_[i]);
        dc.DrawText(texts_[i], tab.x + kTextMargin, tab.y + (tab.height - extent.GetHeight()) / 2);
    }
}

void TabRow::OnLeftDown(wxMouseEvent& event)
{
    SelectByUser(HitTest(event.GetPosition()));
    event.Skip();
}

}  // namespace Quorvel
