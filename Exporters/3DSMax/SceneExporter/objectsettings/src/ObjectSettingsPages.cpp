#include "objectsettings/ObjectSettingsPages.h"

#include "export/SettingsPageMakers.h"
#include "objectsettings/ObjectSettingsDialog_MeshAnimationsPage.h"
#include "objectsettings/ObjectSettingsDialog_NodeAnimationsPage.h"

namespace Quorvel {

void RegisterObjectSettingsPages()
{
    // One SettingsPageMakers::RegisterObjectPage line per page, in the pages' tab order.
    SettingsPageMakers::RegisterObjectPage("Node Animations", [](wxWindow* parent, ObjectAccessor node, QuorvelObjectSettingsAccessor settings, const wxSize& size) -> SettingsPage* { return new ObjectSettingsDialog_NodeAnimationsPage(parent, node, settings, wxID_ANY, wxDefaultPosition, size); });
    SettingsPageMakers::RegisterObjectPage("Mesh Animations", [](wxWindow* parent, ObjectAccessor node, QuorvelObjectSettingsAccessor settings, const wxSize& size) -> SettingsPage* { return new ObjectSettingsDialog_MeshAnimationsPage(parent, node, settings, wxID_ANY, wxDefaultPosition, size); });
}

}  // namespace Quorvel
