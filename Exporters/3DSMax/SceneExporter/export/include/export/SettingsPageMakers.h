#pragma once

#include <functional>
#include <initializer_list>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

class wxWindow;

namespace Quorvel {

class SettingsPage;
class TabbedPages;

// The pages are built on the export (they read its types), so the types cannot name them: the
// libraries that hold the pages register a maker per tab title, and the types ask for their titles.
// A title without a maker, or whose maker makes no page, adds no tab.
using ObjectSettingsPageMaker = std::function<SettingsPage*(wxWindow* parent, ObjectAccessor node,
                                                            QuorvelObjectSettingsAccessor settings, const wxSize& size)>;
using SceneSettingsPageMaker =
    std::function<SettingsPage*(wxWindow* parent, QuorvelSceneSettingsAccessor settings, const wxSize& size)>;

struct ObjectSettingsTab {
    const char* title;
    wxSize size;
};

class SettingsPageMakers {
public:
    // A second registration under one title replaces the first.
    static void RegisterObjectPage(const wxString& title, ObjectSettingsPageMaker maker);
    static void RegisterScenePage(const wxString& title, SceneSettingsPageMaker maker);

    // Makes each page that has a maker, as a child of the page set's owner, and adds it under its
    // title, in the order given.
    static void AddObjectPages(TabbedPages& pages, ObjectAccessor node, QuorvelObjectSettingsAccessor settings,
                               std::initializer_list<ObjectSettingsTab> tabs);
    // Makes and adds the page of that title; false when no maker is registered for it or it made none.
    static bool AddScenePage(TabbedPages& pages, QuorvelSceneSettingsAccessor settings, const wxString& title,
                             const wxSize& size);
};

}  // namespace Quorvel
