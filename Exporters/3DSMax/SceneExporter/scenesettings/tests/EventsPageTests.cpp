/*
 * Covers the page on which the user types the commands to run before and after an export, one on
 * each line. Loading joins the stored commands into text, and saving splits the text into trimmed
 * lines that replace the stored list. The tests go through the page's text controls and compare
 * them with the settings, then check that the registered Events type builds this page.
 */
#include "scenesettings/SceneSettingsDialog_EventsPage.h"
#include "scenesettings/SceneSettingsPages.h"

#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"
#include "export/SceneSettingsType.h"

#include "SettingsFixture.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

using namespace Quorvel;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// Copies the list into standard strings, so a test can compare the whole of it, order and
// duplicates included, in one step.
std::vector<std::string> BeforeCommands(const QuorvelSceneSettingsAccessor& settings)
{
    std::vector<std::string> commands;
    for (int index = 0; index < settings.GetBeforeExportCommandsCount(); ++index)
        commands.push_back(settings.GetBeforeExportCommands(index).ToStdString());
    return commands;
}

class EventsPageTest : public ::testing::Test {
protected:
    QuorvelTest::SettingsFixture scene;
    QuorvelSceneSettingsAccessor settings{true};
    wxDialog dialog{nullptr, wxID_ANY, "Scene Settings"};
};

TEST_F(EventsPageTest, ShowsEachCommandOnALineAndTheFourMacros)
{
    settings.AddBeforeExportCommands("copy \"$(ExportFilePath)\" backup");
    settings.AddBeforeExportCommands("#not a comment");
    settings.AddAfterExportCommands("viewer $(ExportFileName)");
    // The page lives on the stack and is destroyed before the dialog, so it leaves its parent's
    // list of children before the dialog deletes those that remain.
    SceneSettingsDialog_EventsPage page(&dialog, settings, wxSize(500, 562));
    EXPECT_EQ("", page.GetBeforeExportText()->GetValue());  // the constructor reads nothing
    ASSERT_TRUE(page.LoadSettings());
    // Each command ends in a line break, the last one too, and the macros stay as typed instead of
    // being expanded.
    EXPECT_EQ("copy \"$(ExportFilePath)\" backup\n#not a comment\n", page.GetBeforeExportText()->GetValue());
    EXPECT_EQ("viewer $(ExportFileName)\n", page.GetAfterExportText()->GetValue());
    EXPECT_EQ("$(AppDir) - 3D Studio Max application directory (with trailing separator)\n"
              "$(ExportDir) - Export directory (with trailing separator)\n"
              "$(ExportFilePath) - Full path to the exported file\n"
              "$(ExportFileName) - Name of the exported file",
              page.GetMacrosText()->GetValue());
    EXPECT_FALSE(page.GetMacrosText()->IsEditable());
    EXPECT_TRUE(page.GetBeforeExportText()->IsMultiLine());
}

// Lines are commands as typed, trimmed: no line is a comment or a name=value pair here.
TEST_F(EventsPageTest, SavesTheTrimmedLinesInOrderAndAnEmptyEntryEmptiesItsList)
{
    // Blank lines are dropped and the ends trimmed, but spaces inside a command are kept, so "
    // run  a   b  " is stored as "run  a   b". Repeated commands stay, and both kinds of line
    // break separate lines.
    const struct {
        const char* text;
        std::vector<std::string> stored;
    } cases[] = {
        {"", {}},
        {"\n  \n\t\n", {}},
        {"  run  a   b  \n", {"run  a   b"}},
        {"#hash\nname=value\n=x", {"#hash", "name=value", "=x"}},
        {"same\nsame\r\nlast without break", {"same", "same", "last without break"}},
    };
    SceneSettingsDialog_EventsPage page(&dialog, settings, wxSize(500, 562));
    for (const auto& testCase : cases) {
        // Adds an entry to whatever the last case left, so the cases with an empty result pass
        // only if saving really clears the list.
        settings.AddBeforeExportCommands("old");
        page.GetBeforeExportText()->SetValue(testCase.text);
        EXPECT_TRUE(page.SaveSettings());
        EXPECT_EQ(testCase.stored, BeforeCommands(settings)) << testCase.text;
    }

    // What the page stored loads and saves again unchanged, for both lists.
    settings.ClearAfterExportCommands();
    settings.AddAfterExportCommands("after one");
    settings.AddAfterExportCommands("after two");
    // Loading must replace the text of the last case; adding to it would store the commands twice.
    page.LoadSettings();
    page.SaveSettings();
    EXPECT_EQ((std::vector<std::string>{"same", "same", "last without break"}), BeforeCommands(settings));
    ASSERT_EQ(2, settings.GetAfterExportCommandsCount());
    EXPECT_EQ("after two", settings.GetAfterExportCommands(1));
}

TEST_F(EventsPageTest, TheEventsTypeMakesThePageAtItsSize)
{
    SceneSettingsType::RegisterTypes();
    RegisterSceneSettingsPages();
    TabbedPages pages(&dialog);
    // Only the Events type gets to make a page, so exactly one page with one tab is expected.
    for (SceneSettingsType* type : SceneSettingsType::GetRegisteredTypes()) {
        if (type->GetPageTitle() == "Events")
            type->CreateSettingsPage(pages, settings);
    }
    ASSERT_EQ(1u, pages.GetPages().size());
    EXPECT_EQ("Events", pages.GetTabRow()->GetItemText(0));
    EXPECT_NE(nullptr, dynamic_cast<SceneSettingsDialog_EventsPage*>(pages.GetPages()[0]));
    EXPECT_EQ(wxSize(500, 562), pages.GetPages()[0]->GetSize());
}

}  // namespace
