#include "dialogs/SettingsPage.h"

#include "dialogs/ApplicationColours.h"
#include "dialogs/DialogLayout.h"

#include <wx/settings.h>
#include <wx/toplevel.h>

#include <algorithm>

#include <gtk/gtk.h>

namespace Quorvel {

namespace {

constexpr int SCROLL_STEP = 10;

}  // namespace

SettingsPage::SettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxScrolled<wxPanel>(parent, id, position, size, wxTAB_TRAVERSAL | wxVSCROLL, "panel"), leastSize(size)
{
    SetMinSize(wxDefaultSize);
    SetScrollRate(0, SCROLL_STEP);
    // The toolkit's scroll bars otherwise lie over the page and show only while the pointer moves
    // over it.
    if (GTK_IS_SCROLLED_WINDOW(GetHandle()))
        gtk_scrolled_window_set_overlay_scrolling(GTK_SCROLLED_WINDOW(GetHandle()), FALSE);
    ApplyApplicationColours(this);
}

void SettingsPage::ScrollWindow(int, int, const wxRect*)
{
    Layout();
    Refresh();
}

void SettingsPage::LimitHeight(int height)
{
    if (height == heightLimit)
        return;
    heightLimit = height;
    InvalidateBestSize();
}

wxSize SettingsPage::GetNeededSize() const
{
    // What the controls need of the client area, whether or not the scroll bar takes from it now.
    const wxSize needed = GetSizer() ? GetSizer()->GetMinSize() : wxPanel::DoGetBestSize();
    return wxSize(std::max(needed.x, leastSize.x), std::max(needed.y, leastSize.y));
}

wxSize SettingsPage::DoGetBestSize() const
{
    wxSize best = GetNeededSize();
    if (heightLimit != NO_LIMIT && best.y > heightLimit) {
        // The scroll bar takes its width from the controls.
        best.y = std::max(heightLimit, SCROLL_STEP);
        best.x += wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    }
    return best;
}

void SettingsPage::RowsChanged()
{
    LayOutAgain();
    // The toolkit measures controls shown for the first time truly only once it has placed them:
    // once more then.
    CallAfter([this] { LayOutAgain(); });
}

void SettingsPage::LayOutAgain()
{
    InvalidateBestSize();
    if (auto* window = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(this)))
        GrowToContents(window);
    FitInside();
    Layout();
    if (GetParent())
        GetParent()->Refresh(true);
}

}  // namespace Quorvel
