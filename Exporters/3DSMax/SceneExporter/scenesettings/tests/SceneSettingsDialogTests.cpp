/*
 * Tests the scene settings dialog apart from the real pages. SetUp registers a maker for each
 * settings type that produces a recording page, and those pages append their load and save calls
 * to one list owned by the fixture. Tests open the dialog, drive it while it is modal through Run,
 * and compare the list, the current tab and the settings' update counter. The last test goes
 * through the entry point instead, with a host window as parent. TearDown puts the real page
 * makers back.
 */
#include "scenesettings/SceneSettingsDialog.h"
#include "scenesettings/SceneSettingsPages.h"

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/WindowHandle.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"
#include "dialogs/WindowPlacement.h"
#include "export/SceneSettingsType.h"
#include "export/SettingsPageMakers.h"
#include "settings/ObjectAccessor.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <string>
#include <vector>

using namespace Quorvel;
using namespace QuorvelTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

using PageCalls = std::vector<std::string>;

// A page that writes down what the dialog asks of it, and refuses to save when told.
class RecordingScenePage : public SettingsPage {
public:
    // The call list is held by reference and must outlive the page, while refuse is fixed when the
    // page is made.
    RecordingScenePage(wxWindow* parent, std::string title, PageCalls& calls, bool refuse)
        : SettingsPage(parent), title(std::move(title)), calls(calls), refuse(refuse)
    {
    }
    bool LoadSettings() override
    {
        calls.push_back("load " + title);
        return true;
    }
    bool SaveSettings() override
    {
        // The call is recorded before the refusal, so a refusing page still appears in the list.
        calls.push_back("save " + title);
        return !refuse;
    }
    std::string title;
    PageCalls& calls;
    bool refuse;
};

// Every scene settings type's title gets a recording page while a test runs; afterwards the real
// pages are registered again (a recording maker left behind makes no page).
class SceneSettingsDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SceneSettingsType::RegisterTypes();
        for (SceneSettingsType* type : SceneSettingsType::GetRegisteredTypes()) {
            const std::string title = type->GetPageTitle().utf8_string();
            // The title is captured by value because the maker outlives this loop.
            SettingsPageMakers::RegisterScenePage(
                type->GetPageTitle(),
                [this, title](wxWindow* parent, QuorvelSceneSettingsAccessor, const wxSize&) -> SettingsPage* {
                    // The maker also holds a pointer to this fixture, which is gone once the test
                    // ends. Comparing it with Active first keeps a leftover maker from touching
                    // calls or refusing.
                    if (Active() != this)
                        return nullptr;
                    // Whether a page refuses is decided here, so a test must set refusing before
                    // it opens the dialog.
                    return new RecordingScenePage(parent, title, calls, title == refusing);
                });
        }
        Active() = this;
        // The index is shared by all dialogs in the process; without the reset a test would start
        // on the tab an earlier one chose.
        SceneSettingsDialog::LastScenePageIndex() = 0;
    }
    void TearDown() override
    {
        Active() = nullptr;
        RegisterSceneSettingsPages();
    }
    // Returning a reference to the static lets SetUp and TearDown assign to it.
    static SceneSettingsDialogTest*& Active()
    {
        static SceneSettingsDialogTest* active = nullptr;
        return active;
    }
    // Index -1 and an empty name ask for no particular page, so the dialog falls back to the index
    // chosen last.
    std::unique_ptr<SceneSettingsDialog> Open(const wxString& pageName = wxEmptyString)
    {
        return std::make_unique<SceneSettingsDialog>(nullptr, QuorvelSceneSettingsAccessor(true), -1, pageName);
    }
    static std::vector<std::string> Titles(const TabbedPages& pages)
    {
        std::vector<std::string> titles;
        for (int index = 0; index < pages.GetTabRow()->GetItemCount(); ++index)
            titles.push_back(pages.GetTabRow()->GetItemText(index).utf8_string());
        return titles;
    }
    // Runs the steps while the dialog is modal and returns its result code. stayedOpen tells
    // whether the steps left it open; in that case it is closed here, as the modal loop would
    // otherwise not end.
    int Run(SceneSettingsDialog& dialog, std::function<void()> steps)
    {
        ModalDialogAnswer answer([&](wxDialog*) {
            steps();
            stayedOpen = dialog.IsModal();
            if (stayedOpen)
                dialog.Close();
        });
        return RunModal(dialog);
    }

    MaxSdk::SceneFixture scene;
    PageCalls calls;
    std::string refusing;
    bool stayedOpen = false;
};

TEST_F(SceneSettingsDialogTest, OnePagePerTypeInRegistrationOrderEachLoaded)
{
    auto dialog = Open();
    EXPECT_EQ("Quorvel Scene Settings", dialog->GetTitle());
    EXPECT_EQ("QuorvelSceneSettingsDialog", dialog->GetName());
    EXPECT_FALSE(dialog->HasFlag(wxCLOSE_BOX));
    const std::vector<std::string> titles = {"General", "User Data", "Meshes", "Materials", "Environment",
                                             "File/Directories", "Events", "Ogre"};
    EXPECT_EQ(titles, Titles(*dialog->GetPages()));
    // The pages are loaded while the dialog is being built, one load each in tab order.
    PageCalls loads;
    for (const std::string& title : titles)
        loads.push_back("load " + title);
    EXPECT_EQ(loads, calls);
    EXPECT_EQ(0, dialog->GetPages()->GetCurrentPage());
}

TEST_F(SceneSettingsDialogTest, ThePageNameBeatsTheIndexChosenLast)
{
    {
        auto dialog = Open();
        // SelectByUser stands for a click on the tab, which is what updates the shared index; 6 is
        // Events.
        dialog->GetPages()->GetTabRow()->SelectByUser(6);
        EXPECT_EQ(6, SceneSettingsDialog::LastScenePageIndex());
        Run(*dialog, [&] { dialog->Close(); });
    }
    // An exact title wins, so "Ogre" gives 7 and "Meshes" gives 2. An empty or unknown name, or
    // one in different case such as "ogre", falls back to 6.
    const struct {
        const char* name;
        int page;
    } cases[] = {{"", 6}, {"Ogre", 7}, {"ogre", 6}, {"Nowhere", 6}, {"Meshes", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(c.page, Open(c.name)->GetPages()->GetCurrentPage()) << c.name;
    EXPECT_EQ(6, SceneSettingsDialog::LastScenePageIndex()) << "opening on a named page chooses no tab";
}

TEST_F(SceneSettingsDialogTest, OkSavesEveryPageUntilOneRefusesAndACloseRequestSavesNothing)
{
    QuorvelSceneSettingsAccessor sceneSettings(true);
    const int counter = sceneSettings.GetUpdateCounter();
    refusing = "Environment";
    {
        auto dialog = Open();
        // Opening has already recorded the loads; clearing leaves just the calls made by the
        // button.
        calls.clear();
        Run(*dialog, [&] { PressButton(dialog.get(), wxID_OK); });
        EXPECT_TRUE(stayedOpen);
        // Environment is fifth of the eight pages. The four before it have already saved, the
        // three after it are not asked, and the counter stays as it was.
        EXPECT_EQ((PageCalls{"save General", "save User Data", "save Meshes", "save Materials", "save Environment"}), calls);
        EXPECT_EQ(counter, sceneSettings.GetUpdateCounter());
        EXPECT_NE(nullptr, FindWindowPlacement("QuorvelSceneSettingsDialog"));
    }
    refusing.clear();
    {
        auto dialog = Open();
        calls.clear();
        // A close request ends the dialog with the cancel result and asks no page to save.
        EXPECT_EQ(wxID_CANCEL, Run(*dialog, [&] { dialog->Close(); }));
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(counter, sceneSettings.GetUpdateCounter());
    }
    auto dialog = Open();
    calls.clear();
    EXPECT_EQ(wxID_OK, Run(*dialog, [&] { PressButton(dialog.get(), wxID_OK); }));
    EXPECT_EQ(8u, calls.size());
    // The counter rises by one for the whole dialog, not once for each of the eight pages.
    EXPECT_EQ(counter + 1, sceneSettings.GetUpdateCounter());
}

TEST_F(SceneSettingsDialogTest, TheEntryPointMakesTheSettingsFirstAndDisablesTheHostWhileOpen)
{
    auto* host = new wxFrame(nullptr, wxID_ANY, "host");
    host->Show();
    GetCOREInterface()->SetMAXHWnd(MaxSdk::HandleOf(host));
    // The object must be absent at first, or finding it later would not prove that the entry point
    // made it.
    ASSERT_EQ(nullptr, ObjectAccessor::FromName("QuorvelSceneSettings01").node);
    std::vector<bool> enabledWhileOpen;
    std::vector<int> shownPages;
    {
        // This one answer serves both calls: the first dialog is closed, the second confirmed.
        // Results are collected in vectors and compared afterwards.
        ModalDialogAnswer answer([&](wxDialog* shown) {
            enabledWhileOpen.push_back(host->IsEnabled());
            EXPECT_EQ(host, shown->GetParent());
            auto* dialog = dynamic_cast<SceneSettingsDialog*>(shown);
            ASSERT_NE(nullptr, dialog);
            shownPages.push_back(dialog->GetPages()->GetCurrentPage());
            if (shownPages.size() == 1)
                dialog->Close();
            else
                PressButton(dialog, wxID_OK);
        });
        // With index -1 the page is 0, the shared index that SetUp reset; the second call picks
        // Ogre, page 7, by name.
        EXPECT_FALSE(Dialogs::ShowSceneSettingsDialog(-1, QuorvelSceneSettingsAccessor()));
        EXPECT_NE(nullptr, ObjectAccessor::FromName("QuorvelSceneSettings01").node) << "made even when cancelled";
        EXPECT_EQ(MaxSdk::HandleOf(host), GetActiveWindow());
        EXPECT_TRUE(host->IsEnabled());
        EXPECT_TRUE(Dialogs::ShowSceneSettingsDialog("Ogre", QuorvelSceneSettingsAccessor()));
        EXPECT_TRUE(host->IsEnabled());
    }
    EXPECT_EQ((std::vector<bool>{false, false}), enabledWhileOpen);
    EXPECT_EQ((std::vector<int>{0, 7}), shownPages);
    // The interface must let go of the handle before the window goes. Destroy on a frame merely
    // queues the deletion, so pending work is dispatched before the test ends.
    GetCOREInterface()->SetMAXHWnd(nullptr);
    host->Destroy();
    WxTestApplication::DispatchPending();
}

}  // namespace
