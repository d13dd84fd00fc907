#include "objectsettings/ObjectSettingsPages.h"

#include "export/SettingsPageMakers.h"
#include "objectsettings/LightPage.h"
#include "objectsettings/MeshLodPage.h"
#include "objectsettings/MeshPage.h"
#include "objectsettings/ObjectSettingsDialog_MeshAnimationsPage.h"
#include "objectsettings/ObjectSettingsDialog_NodeAnimationsPage.h"

namespace Quorvel {

namespace {

// The pages made with the window id and position every page passes on to its panel.
template <class Page>
SettingsPage* MakePlacedPage(wxWindow* parent, ObjectAccessor node, QuorvelObjectSettingsAccessor settings,
                             const wxSize& size)
{
    return new Page(parent, node, settings, wxID_ANY, wxDefaultPosition, size);
}

}  // namespace

void RegisterObjectSettingsPages()
{
    SettingsPageMakers::RegisterObjectPage("Node Animations", MakePlacedPage<ObjectSettingsDialog_NodeAnimationsPage>);
    SettingsPageMakers::RegisterObjectPage("Mesh", &ObjectSettingsDialog_MeshPage::Make);
    SettingsPageMakers::RegisterObjectPage("Mesh LOD", &ObjectSettingsDialog_MeshLodPage::Make);
    SettingsPageMakers::RegisterObjectPage("Mesh Animations", MakePlacedPage<ObjectSettingsDialog_MeshAnimationsPage>);
    SettingsPageMakers::RegisterObjectPage("Light", &ObjectSettingsDialog_LightPage::Make);
}

}  // namespace Quorvel
