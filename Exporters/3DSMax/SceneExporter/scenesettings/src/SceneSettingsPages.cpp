#include "scenesettings/SceneSettingsPages.h"

#include "export/SettingsPageMakers.h"
#include "scenesettings/SceneSettingsDialog_EventsPage.h"
#include "scenesettings/SceneSettingsDialog_GeneralPage.h"
#include "scenesettings/SceneSettingsDialog_MeshesPage.h"

namespace Quorvel {

namespace {

template <class Page>
SettingsPage* MakeScenePage(wxWindow* parent, QuorvelSceneSettingsAccessor settings, const wxSize& size)
{
    return new Page(parent, settings, size);
}

}  // namespace

void RegisterSceneSettingsPages()
{
    SettingsPageMakers::RegisterScenePage("General", MakeScenePage<SceneSettingsDialog_GeneralPage>);
    SettingsPageMakers::RegisterScenePage("Meshes", MakeScenePage<SceneSettingsDialog_MeshesPage>);
    SettingsPageMakers::RegisterScenePage("Events", MakeScenePage<SceneSettingsDialog_EventsPage>);
}

}  // namespace Quorvel
