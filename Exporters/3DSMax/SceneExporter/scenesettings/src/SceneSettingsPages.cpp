#include "scenesettings/SceneSettingsPages.h"

#include "export/SettingsPageMakers.h"

namespace Quorvel {

void RegisterSceneSettingsPages()
{
    // One SettingsPageMakers::RegisterScenePage line per page, in the pages' tab order.
}

}  // namespace Quorvel
