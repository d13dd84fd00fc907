/*
 * Maps page titles to the functions that make settings pages, with separate maps for object and
 * scene pages. A maker has to be registered before its title is requested: an unknown title is
 * passed over for objects and returns false for a scene page. Registering a title again replaces
 * its maker.
 */
#include "export/SettingsPageMakers.h"

#include <map>

#include "dialogs/SettingsPage.h"
#include "dialogs/TabbedPages.h"

namespace Quorvel {

namespace {

// The map is built on the first call, so makers can register during static initialization in
// whatever order.
std::map<wxString, ObjectSettingsPageMaker>& ObjectMakers()
{
    static std::map<wxString, ObjectSettingsPageMaker> makers;
    return makers;
}

std::map<wxString, SceneSettingsPageMaker>& SceneMakers()
{
    static std::map<wxString, SceneSettingsPageMaker> makers;
    return makers;
}

}  // namespace

void SettingsPageMakers::RegisterObjectPage(const wxString& title, ObjectSettingsPageMaker maker)
{
    ObjectMakers()[title] = std::move(maker);
}

void SettingsPageMakers::RegisterScenePage(const wxString& title, SceneSettingsPageMaker maker)
{
    SceneMakers()[title] = std::move(maker);
}

void SettingsPageMakers::AddObjectPages(TabbedPages& pages, ObjectAccessor node, QuorvelObjectSettingsAccessor settings,
                                        std::initializer_list<ObjectSettingsTab> tabs)
{
    for (const ObjectSettingsTab& tab : tabs) {
        auto found = ObjectMakers().find(tab.title);
        if (found == ObjectMakers().end())
            continue;
        // A maker may return null to leave its tab out; the remaining tabs still follow in list
        // order.
        if (SettingsPage* page = found->second(pages.GetOwner(), node, settings, tab.size))
            pages.AddPage(page, tab.title);
    }
}

bool SettingsPageMakers::AddScenePage(TabbedPages& pages, QuorvelSceneSettingsAccessor settings, const wxString& title,
                                      const wxSize& size)
{
    auto found = SceneMakers().find(title);
    if (found == SceneMakers().end())
        return false;
    SettingsPage* page = found->second(pages.GetOwner(), settings, size);
    if (!page)
        return false;
    pages.AddPage(page, title);
    return true;
}

}  // namespace Quorvel
