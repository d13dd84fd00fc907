#include "dialogs/SettingsPage.h"

#include "dialogs/ApplicationColours.h"

namespace Quorvel {

SettingsPage::SettingsPage(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size)
    : wxPanel(parent, id, position, size, wxTAB_TRAVERSAL, "panel")
{
    ApplyApplicationColours(this);
}

}  // namespace Quorvel
