#include "objectsettings/ObjectSettingsPages.h"

#include "export/SettingsPageMakers.h"
#include "objectsettings/BillboardPage.h"
#include "objectsettings/BillboardSetPage.h"
#include "objectsettings/EntityPage.h"
#include "objectsettings/ExternalPage.h"
#include "objectsettings/PlanePage.h"
#include "objectsettings/SkyPages.h"
#include "objectsettings/TextSettingPages.h"

namespace Quorvel {

namespace {

// Pages that edit the settings alone, not the node.
template <class Page>
void RegisterSettingsOnlyPage(const char* title)
{
    SettingsPageMakers::RegisterObjectPage(
        title, [](wxWindow* parent, ObjectAccessor, QuorvelObjectSettingsAccessor settings, const wxSize& size) {
            return new Page(parent, settings, size);
        });
}

}  // namespace

void RegisterObjectSettingsPages()
{
    // One SettingsPageMakers::RegisterObjectPage line per page, in the pages' tab order.
    RegisterSettingsOnlyPage<ObjectSettingsDialog_EntityPage>("Entity");
    RegisterSettingsOnlyPage<ObjectSettingsDialog_PlanePage>("Plane");
    RegisterSettingsOnlyPage<ObjectSettingsDialog_SkyBoxPage>("Sky Box");
    RegisterSettingsOnlyPage<ObjectSettingsDialog_SkyDomePage>("Sky Dome");
    RegisterSettingsOnlyPage<ObjectSettingsDialog_SkyPlanePage>("Sky Plane");
    RegisterSettingsOnlyPage<ObjectSettingsDialog_BillboardPage>("Billboard");
    RegisterSettingsOnlyPage<ObjectSettingsDialog_BillboardSetPage>("Billboard Set");
    RegisterSettingsOnlyPage<ObjectSettingsDialog_ExternalPage>("External");
    RegisterSettingsOnlyPage<ObjectSettingsDialog_ModelInstancePage>("Model Instance");
    RegisterSettingsOnlyPage<ObjectSettingsDialog_ParticleSystemFilePage>("Particle System File");
    RegisterSettingsOnlyPage<ObjectSettingsDialog_TerrainFilePage>("Terrain File");
}

}  // namespace Quorvel
