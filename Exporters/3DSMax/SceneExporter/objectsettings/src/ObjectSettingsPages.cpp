#include "objectsettings/ObjectSettingsPages.h"

#include "export/SettingsPageMakers.h"
#include "objectsettings/LightPage.h"
#include "objectsettings/MeshLodPage.h"
#include "objectsettings/MeshPage.h"

namespace Quorvel {

void RegisterObjectSettingsPages()
{
    // One SettingsPageMakers::RegisterObjectPage line per page, in the pages' tab order.
    SettingsPageMakers::RegisterObjectPage("Mesh", &ObjectSettingsDialog_MeshPage::Make);
    SettingsPageMakers::RegisterObjectPage("Mesh LOD", &ObjectSettingsDialog_MeshLodPage::Make);
    SettingsPageMakers::RegisterObjectPage("Light", &ObjectSettingsDialog_LightPage::Make);
}

}  // namespace Quorvel
