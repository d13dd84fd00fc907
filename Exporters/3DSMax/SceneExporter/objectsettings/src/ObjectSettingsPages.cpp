#include "objectsettings/ObjectSettingsPages.h"

#include "dialogs/UserDataSettingsPage.h"
#include "export/SettingsPageMakers.h"

namespace Quorvel {

void RegisterObjectSettingsPages()
{
    // One SettingsPageMakers::RegisterObjectPage line per page, in the pages' tab order.
    SettingsPageMakers::RegisterObjectPage("User Data", UserDataSettingsPage::MakeObjectPage);
}

}  // namespace Quorvel
