/*
 * Registers a title and a maker function for each object settings page with SettingsPageMakers.
 * The makers share one signature of parent, node, settings and size, while the page constructors
 * differ, so three templates adapt the call: one drops the node, one passes it on, and one also
 * fills in a window id and a position. RegisterObjectSettingsPages has to run before a page can be
 * looked up among the registered makers; no page is built until its maker is called.
 */
#include "objectsettings/ObjectSettingsPages.h"

#include "dialogs/UserDataSettingsPage.h"
#include "export/SettingsPageMakers.h"
#include "objectsettings/BillboardPage.h"
#include "objectsettings/BillboardSetPage.h"
#include "objectsettings/EntityPage.h"
#include "objectsettings/ExternalPage.h"
#include "objectsettings/LightPage.h"
#include "objectsettings/MeshLodPage.h"
#include "objectsettings/MeshPage.h"
#include "objectsettings/ObjectSettingsDialog_MeshAnimationsPage.h"
#include "objectsettings/ObjectSettingsDialog_NodeAnimationsPage.h"
#include "objectsettings/PlanePage.h"
#include "objectsettings/SkyPages.h"
#include "objectsettings/TextSettingPages.h"

namespace Quorvel {

namespace {

// Pages that edit the settings alone, not the node.
template <class Page>
void RegisterSettingsOnlyPage(const char* title)
{
    // The lambda captures nothing; the page type is fixed by the template argument, so each
    // instantiation yields its own maker.
    SettingsPageMakers::RegisterObjectPage(
        title, [](wxWindow* parent, ObjectAccessor, QuorvelObjectSettingsAccessor settings, const wxSize& size) {
            // The new page belongs to its parent window, which destroys it along with its other
            // children.
            return new Page(parent, settings, size);
        });
}

// Pages that also read the node.
template <class Page>
void RegisterNodePage(const char* title)
{
    SettingsPageMakers::RegisterObjectPage(
        title, [](wxWindow* parent, ObjectAccessor node, QuorvelObjectSettingsAccessor settings, const wxSize& size) {
            return new Page(parent, node, settings, size);
        });
}

// Pages that take the panel's window id and position as well.
template <class Page>
void RegisterPlacedNodePage(const char* title)
{
    SettingsPageMakers::RegisterObjectPage(
        title, [](wxWindow* parent, ObjectAccessor node, QuorvelObjectSettingsAccessor settings, const wxSize& size) {
            // The id and position are fixed here because the maker's signature carries neither;
            // the size is passed through.
            return new Page(parent, node, settings, wxID_ANY, wxDefaultPosition, size);
        });
}

}  // namespace

void RegisterObjectSettingsPages()
{
    // This page brings its own maker function, so it is registered without a template.
    SettingsPageMakers::RegisterObjectPage("User Data", UserDataSettingsPage::MakeObjectPage);
    RegisterPlacedNodePage<ObjectSettingsDialog_NodeAnimationsPage>("Node Animations");
    // For a new page, pick the helper by the constructor's parameter list; a wrong pick fails to
    // compile.
    RegisterSettingsOnlyPage<ObjectSettingsDialog_EntityPage>("Entity");
    RegisterNodePage<ObjectSettingsDialog_MeshPage>("Mesh");
    RegisterNodePage<ObjectSettingsDialog_MeshLodPage>("Mesh LOD");
    RegisterPlacedNodePage<ObjectSettingsDialog_MeshAnimationsPage>("Mesh Animations");
    RegisterSettingsOnlyPage<ObjectSettingsDialog_LightPage>("Light");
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
