#include "objectsettings/ObjectSettingsPages.h"

#include "export/SettingsPageMakers.h"

namespace Quorvel {

void RegisterObjectSettingsPages()
{
    // One SettingsPageMakers::RegisterObjectPage line per page, in the pages' tab order.
}

}  // namespace Quorvel
