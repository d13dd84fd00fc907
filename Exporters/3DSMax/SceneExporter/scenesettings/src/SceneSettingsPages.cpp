#include "scenesettings/SceneSettingsPages.h"

#include "dialogs/UserDataSettingsPage.h"
#include "export/SettingsPageMakers.h"

namespace Quorvel {

void RegisterSceneSettingsPages()
{
    // One SettingsPageMakers::RegisterScenePage line per page, in the pages' tab order.
    SettingsPageMakers::RegisterScenePage("User Data", UserDataSettingsPage::MakeScenePage);
}

}  // namespace Quorvel
