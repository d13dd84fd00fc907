/*
 * Registers makers for the scene settings pages under their titles. All but the User Data page
 * share one template, which builds the page from the parent window, the settings accessor and the
 * size.
 */
#include "scenesettings/SceneSettingsPages.h"

#include "dialogs/UserDataSettingsPage.h"
#include "export/SettingsPageMakers.h"
#include "scenesettings/SceneSettingsDialog_DirectoriesPage.h"
#include "scenesettings/SceneSettingsDialog_EnvironmentPage.h"
#include "scenesettings/SceneSettingsDialog_EventsPage.h"
#include "scenesettings/SceneSettingsDialog_GeneralPage.h"
#include "scenesettings/SceneSettingsDialog_MaterialsPage.h"
#include "scenesettings/SceneSettingsDialog_MeshesPage.h"
#include "scenesettings/SceneSettingsDialog_OgrePage.h"

namespace Quorvel {

namespace {

// Page must derive from SettingsPage and have a constructor taking these three arguments. The
// parent window owns the new page, so callers do not delete it.
template <class Page>
SettingsPage* MakeScenePage(wxWindow* parent, QuorvelSceneSettingsAccessor settings, const wxSize& size)
{
    return new Page(parent, settings, size);
}

}  // namespace

void RegisterSceneSettingsPages()
{
    SettingsPageMakers::RegisterScenePage("General", MakeScenePage<SceneSettingsDialog_GeneralPage>);
    // This page brings its own maker, which has to be usable in the same place as the template's
    // functions.
    SettingsPageMakers::RegisterScenePage("User Data", UserDataSettingsPage::MakeScenePage);
    SettingsPageMakers::RegisterScenePage("Meshes", MakeScenePage<SceneSettingsDialog_MeshesPage>);
    SettingsPageMakers::RegisterScenePage("Materials", MakeScenePage<SceneSettingsDialog_MaterialsPage>);
    SettingsPageMakers::RegisterScenePage("Environment", MakeScenePage<SceneSettingsDialog_EnvironmentPage>);
    SettingsPageMakers::RegisterScenePage("File/Directories", MakeScenePage<SceneSettingsDialog_DirectoriesPage>);
    SettingsPageMakers::RegisterScenePage("Events", MakeScenePage<SceneSettingsDialog_EventsPage>);
    SettingsPageMakers::RegisterScenePage("Ogre", MakeScenePage<SceneSettingsDialog_OgrePage>);
}

}  // namespace Quorvel
