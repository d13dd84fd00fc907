#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include <vector>

namespace Quorvel {

// Sent (a command event with the row's id) when the user picks another tab.
wxDECLARE_EVENT(wxEVT_TAB_ROW_SELECTION_CHANGED, wxCommandEvent);

// A row of tabs and nothing else: it draws the tab titles and reports clicks and keys; the pages under
// it are ordinary windows that their owner shows and hides (TabbedPages). Tabs that do not fit the
// row's width wrap onto further rows, as the host's tab control does, so every tab stays in sight.
class TabRow : public wxWindow {
public:
    static constexpr int DefaultHeight = 22;

    TabRow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxSize& size = wxSize(-1, DefaultHeight),
           const wxString& name = "tabCtrl");

    // Inserts a tab before the index (at the end for an index past it); returns its index.
    int InsertItem(int index, const wxString& text);
    bool DeleteItem(int index);
    int GetItemCount() const { return static_cast<int>(texts_.size()); }
    wxString GetItemText(int index) const;
    // The current tab, -1 when there is none.
    int GetSelection() const { return selection_; }
    // Makes the tab current without an event; returns the previous one.
    int SetSelection(int index);
    // Where the tab is drawn (client coordinates); empty for an index outside the tabs.
    wxRect GetItemRect(int index) const;
    // The tab under the point (client coordinates), or -1.
    int HitTest(const wxPoint& point) const;
    // What a click on the tab does: makes it current and sends the selection event.
    void SelectByUser(int index);
    // The user's step to the next (or, with -1, the previous) tab, wrapping round at the ends.
    void SelectNeighbourByUser(int direction);
    // The rows the tabs take at the width.
    int GetRowCount(int width) const;

    // As high as the rows the tabs take at the current width.
    wxSize GetMinSize() const override;
    bool AcceptsFocus() const override { return GetItemCount() > 0; }

protected:
    wxSize DoGetBestSize() const override;

private:
    std::vector<wxRect> TabRectangles(int width) const;
    std::vector<wxRect> TabRectangles() const;
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnSize(wxSizeEvent& event);

    std::vector<wxString> texts_;
    int selection_ = -1;
    int rows_ = 1;
};

}  // namespace Quorvel
