/*
 * Builds the scene settings pages the way the dialog does, from the registered settings types, and
 * checks them as one set. Type registration and page registration come first, then each type adds
 * its page to one shared TabbedPages. The test looks up tabs by title, compares each found page
 * with an expected class and size, and finally runs a load, an edit and a save through the page
 * set, reading the result back from the settings accessor.
 */
#include "scenesettings/SceneSettingsDialog_DirectoriesPage.h"
#include "scenesettings/SceneSettingsDialog_EnvironmentPage.h"
#include "scenesettings/SceneSettingsDialog_GeneralPage.h"
#include "scenesettings/SceneSettingsDialog_MaterialsPage.h"
#include "scenesettings/SceneSettingsDialog_MeshesPage.h"
#include "scenesettings/SceneSettingsDialog_OgrePage.h"
#include "scenesettings/SceneSettingsPages.h"

#include "ScenePageFixture.h"
#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"
#include "export/SceneSettingsType.h"

#include "TestSupport/FileEnvironment.h"

#include <wx/radiobut.h>

#include <algorithm>

using namespace Quorvel;
using namespace QuorvelScenePageTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

using ScenePageTabs = ScenePageTest;

// The scene settings types add these pages under their titles, at their sizes and in tab order; the
// pages load and save through the page set as the dialog runs them.
TEST_F(ScenePageTabs, TheTypesAddThePagesInTabOrderAndTheyLoadAndSave)
{
    SceneSettingsType::RegisterTypes();
    RegisterSceneSettingsPages();
    settings.SetBaseResourceDirectory(wxString::FromUTF8(folder.Path()));
    settings.SetUpAxis("z");
    TabbedPages pages(&dialog);
    for (SceneSettingsType* type : SceneSettingsType::GetRegisteredTypes())
        type->CreateSettingsPage(pages, settings);

    // The table lists pages in tab order, each with a cast that proves its class. Tabs that are
    // not in the table may stand between these.
    const struct {
        const char* title;
        wxSize size;
        bool (*isPage)(wxWindow*);
    } expected[] = {
        {"General", {464, 568}, [](wxWindow* w) { return dynamic_cast<SceneSettingsDialog_GeneralPage*>(w) != nullptr; }},
        {"Meshes", {509, 571}, [](wxWindow* w) { return dynamic_cast<SceneSettingsDialog_MeshesPage*>(w) != nullptr; }},
        {"Materials", {501, 561},
         [](wxWindow* w) { return dynamic_cast<SceneSettingsDialog_MaterialsPage*>(w) != nullptr; }},
        {"Environment", {485, 614},
         [](wxWindow* w) { return dynamic_cast<SceneSettingsDialog_EnvironmentPage*>(w) != nullptr; }},
        {"File/Directories", {500, 300},
         [](wxWindow* w) { return dynamic_cast<SceneSettingsDialog_DirectoriesPage*>(w) != nullptr; }},
        {"Ogre", {505, 563}, [](wxWindow* w) { return dynamic_cast<SceneSettingsDialog_OgrePage*>(w) != nullptr; }},
    };
    // Starting at -1 lets the first page sit at tab 0.
    int lastTab = -1;
    for (const auto& page : expected) {
        int tab = -1;
        for (int index = 0; index < pages.GetTabRow()->GetItemCount(); ++index) {
            if (pages.GetTabRow()->GetItemText(index) == page.title)
                tab = index;
        }
        // A title that was not found leaves tab at -1, which is not greater than lastTab, so a
        // missing page stops the test here, before tab is used as an index.
        ASSERT_GT(tab, lastTab) << page.title;
        lastTab = tab;
        wxWindow* made = pages.GetPages()[size_t(tab)];
        EXPECT_TRUE(page.isPage(made)) << page.title;
        EXPECT_EQ(&dialog, made->GetParent()) << page.title;
        EXPECT_EQ(page.size, made->GetSize()) << page.title;
        // Just the page of the first tab starts out visible.
        EXPECT_EQ(tab == 0, made->IsShown()) << page.title;
    }

    pages.LoadSettings();
    auto* general = dynamic_cast<SceneSettingsDialog_GeneralPage*>(pages.GetPages()[0]);
    ASSERT_NE(nullptr, general);
    EXPECT_TRUE(general->GetZAxisButton()->GetValue());
    // SetValue moves the selection without sending an event, so the save has to read the button
    // itself.
    general->GetYAxisButton()->SetValue(true);
    EXPECT_TRUE(pages.SaveSettings());
    // The Y axis is stored as empty text, so the earlier "z" must be gone.
    EXPECT_EQ("", settings.GetUpAxis());
    EXPECT_TRUE(boxes.empty());
}

}  // namespace
