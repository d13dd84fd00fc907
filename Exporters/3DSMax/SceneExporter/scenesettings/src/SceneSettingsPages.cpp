#include "scenesettings/SceneSettingsPages.h"

#include "dialogs/UserDataSettingsPage.h"
#include "export/SettingsPageMakers.h"
#include "scenesettings/SceneSettingsDialog_EventsPage.h"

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
    // One SettingsPageMakers::RegisterScenePage line per page, in the pages' tab order.
    SettingsPageMakers::RegisterScenePage("User Data", UserDataSettingsPage::MakeScenePage);
    SettingsPageMakers::RegisterScenePage("Events", MakeScenePage<SceneSettingsDialog_EventsPage>);
}

}  // namespace Quorvel
