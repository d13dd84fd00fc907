#include "dialogs/SettingsPage.h"

#include "dialogs/ApplicationColours.h"

#include <algorithm>

namespace Quorvel {

SettingsPage::SettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL, "panel"), leastSize(size)
{
    SetMinSize(wxDefaultSize);
    ApplyApplicationColours(this);
}

wxSize SettingsPage::DoGetBestSize() const
{
    const wxSize needed = wxPanel::DoGetBestSize();
    return wxSize(std::max(needed.x, leastSize.x), std::max(needed.y, leastSize.y));
}

}  // namespace Quorvel
