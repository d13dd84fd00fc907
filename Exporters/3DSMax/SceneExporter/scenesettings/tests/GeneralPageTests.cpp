/*
 * Checks the general page of the scene settings dialog and the parser behind its flag alias boxes.
 * The page tests share one path: they fill the fixture's settings, load a page from them, work its
 * controls as a user would, call SaveSettings and read the settings back. What is compared is
 * therefore the outcome of a whole load and save, not of one handler. The last test also sends the
 * settings through a scene file before it loads a second page.
 */
#include "scenesettings/SceneSettingsDialog_GeneralPage.h"

#include "ScenePageFixture.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/FlagAliasDialog.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/SpinnerControl.h"

#include "TestSupport/FileEnvironment.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

using namespace Quorvel;
using namespace QuorvelScenePageTest;

namespace {

// wx controls need an initialised application, so one has to exist before a test here builds a
// page.
QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

using GeneralPage = ScenePageTest;

// Flattens a parsed list to "name:bit " pairs, so that one string in a table row states the order,
// names and bits together. An empty list gives an empty string.
std::string Aliases(const std::vector<FlagAliasLine>& aliases)
{
    std::string text;
    for (const FlagAliasLine& alias : aliases)
        text += alias.name.utf8_string() + ":" + std::to_string(alias.bit) + " ";
    return text;
}

// A line is kept when it has a name, a plain decimal number that fits an int, and neither its name
// nor its bit belongs to an earlier kept line. A refused line drops without ending the parse.
TEST(FlagAliasText, KeepsTheFirstNameAndBitOfDecimalLines)
{
    // In the first row B=1 drops because A holds bit 1, A=2 because the name is taken, and F = 4
    // loses its blanks. The second row refuses signs, hex, fractions and inner blanks but takes
    // 40, so the parser does not stop at bit 31. Walls and walls count as two names. 2147483647 is
    // the largest 32-bit int, so the number after it drops. The last row has carriage returns,
    // empty lines and no final newline.
    const struct {
        const char* text;
        const char* aliases;
    } cases[] = {
        {"A=1\nB=1\nA=2\n#C=3\nD=x\nE=\n=5\n  F = 4 \n", "A:1 F:4 "},
        {"a=-1\nb=+1\nc=0x10\nd=1.5\ne=1 2\nf=40\n", "f:40 "},
        {"Walls=0\nwalls=3\n", "Walls:0 walls:3 "},
        {"big=2147483647\nbigger=2147483648\nhuge=99999999999999999999\n", "big:2147483647 "},
        {"", ""},
        {"\r\nA=1\r\n\r\nB=2", "A:1 B:2 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.aliases, Aliases(ParseFlagAliasText(wxString::FromUTF8(c.text)))) << c.text;
}

// A word that matches an entry apart from case selects it and is saved in the entry's own
// spelling. A word without an entry falls back by field: the axis "up" reads as Y, "parsecs" shows
// as Active and saves as empty, but an unknown scene manager turns on Custom and keeps its text.
TEST_F(GeneralPage, StoredWordsLoadAsTheirEntriesAndSaveBack)
{
    // The first three columns are stored, the middle ones are what the page shows and the last two
    // are what saving writes. The saved axis is worked out from zUp: "z" for Z and an empty string
    // for Y, so a stored "y" comes back empty.
    const struct {
        const char* upAxis;
        const char* sceneManager;
        const char* scaleUnit;
        bool zUp;
        bool standard;
        const char* managerEntry;
        const char* customText;
        const char* scaleEntry;
        const char* savedManager;
        const char* savedUnit;
    } cases[] = {
        {"Z", "exteriorFar", "feet", true, true, "Exterior Far", "", "Feet", "exteriorFar", "feet"},
        {"y", "", "", false, true, "Generic", "", "Active", "", ""},
        // The readers compare these words ignoring case, so they keep their meaning.
        {"z", "exteriorfar", "Meters", true, true, "Exterior Far", "", "Meters", "exteriorFar", "meters"},
        {"up", "OctreeSceneManager", "parsecs", false, false, "Generic", "OctreeSceneManager", "Active",
         "OctreeSceneManager", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sceneManager);
        settings.SetUpAxis(c.upAxis);
        settings.SetSceneManager(c.sceneManager);
        settings.SetSceneScaleUnit(c.scaleUnit);
        auto* page = LoadedPage<SceneSettingsDialog_GeneralPage>();
        EXPECT_EQ(c.zUp, page->GetZAxisButton()->GetValue());
        // The two buttons have to hold opposite values, which also rules out both being off.
        EXPECT_NE(c.zUp, page->GetYAxisButton()->GetValue());
        EXPECT_EQ(c.standard, page->GetStandardButton()->GetValue());
        EXPECT_NE(c.standard, page->GetCustomButton()->GetValue());
        EXPECT_EQ(c.managerEntry, page->GetSceneManagerChoice()->GetStringSelection());
        EXPECT_EQ(c.customText, page->GetCustomManagerText()->GetValue());
        EXPECT_EQ(c.scaleEntry, page->GetScaleChoice()->GetStringSelection());
        EXPECT_TRUE(page->SaveSettings());
        EXPECT_EQ(c.zUp ? "z" : "", settings.GetUpAxis());
        EXPECT_EQ(c.savedManager, settings.GetSceneManager());
        EXPECT_EQ(c.savedUnit, settings.GetSceneScaleUnit());
        page->Destroy();
    }
}

TEST_F(GeneralPage, StandardAndCustomStayExclusiveApartFromTheAxis)
{
    auto* page = LoadedPage<SceneSettingsDialog_GeneralPage>();
    page->GetZAxisButton()->SetValue(true);
    page->GetCustomButton()->SetValue(true);
    // SetValue on a wx radio button sends no event, so Click delivers the one a user's choice
    // would cause and the page can react to it.
    Click(page, page->GetCustomButton(), wxEVT_RADIOBUTTON);
    EXPECT_FALSE(page->GetStandardButton()->GetValue());
    EXPECT_TRUE(page->GetZAxisButton()->GetValue()) << "the axis group is apart";
    // An empty custom name saves the same empty word as Generic, so such a page would load as
    // Standard the next time.
    page->GetCustomManagerText()->SetValue("");
    page->SaveSettings();
    EXPECT_EQ("", settings.GetSceneManager()) << "an empty custom text";

    page->GetStandardButton()->SetValue(true);
    Click(page, page->GetStandardButton(), wxEVT_RADIOBUTTON);
    EXPECT_FALSE(page->GetCustomButton()->GetValue());
    EXPECT_TRUE(page->GetZAxisButton()->GetValue());
    page->GetSceneManagerChoice()->SetSelection(4);
    page->SaveSettings();
    EXPECT_EQ("TerrainSceneManager", settings.GetSceneManager());
}

// The export switch and the alias lists are saved independently, so turning the switch off loses
// no aliases.
TEST_F(GeneralPage, AliasesShowAsLinesAndSaveTheValidOnesEvenWithTheSwitchOff)
{
    settings.AddQueryFlagNames("Walls", 0);
    settings.AddQueryFlagNames("Doors", 3);
    settings.SetExportQueryFlags(true);
    auto* page = LoadedPage<SceneSettingsDialog_GeneralPage>();
    EXPECT_EQ("Walls=0\nDoors=3\n", page->GetQueryAliasText()->GetValue());
    EXPECT_TRUE(page->GetExportQueryAliasesBox()->GetValue());
    EXPECT_EQ("", page->GetVisibilityAliasText()->GetValue());

    page->GetExportQueryAliasesBox()->SetValue(false);
    // The lines stand in another order than the stored pairs. Finding Doors at index 0 afterwards
    // shows that saving rebuilds the list from the text and does not append to it. Doors=4 drops
    // because the name is taken.
    page->GetQueryAliasText()->SetValue("Doors=3\nWalls=0\nDoors=4\n");
    // 4294967296 is 2 to the power of 32 and would turn into bit 0 if it were cut to 32 bits; the
    // line has to drop instead.
    page->GetVisibilityAliasText()->SetValue("Sky=31\nGround=4294967296\n");
    page->SaveSettings();
    EXPECT_FALSE(settings.GetExportQueryFlags());
    ASSERT_EQ(2, settings.GetQueryFlagNamesCount());
    wxString name;
    int bit = -1;
    settings.GetQueryFlagNames(0, name, bit);
    EXPECT_EQ("Doors", name);
    EXPECT_EQ(3, bit);
    ASSERT_EQ(1, settings.GetVisibilityFlagNamesCount());
    settings.GetVisibilityFlagNames(0, name, bit);
    EXPECT_EQ("Sky", name);
    EXPECT_EQ(31, bit);
}

TEST_F(GeneralPage, AddOffersTheDialogWhatIsUsedAndStartsANewLine)
{
    auto* page = LoadedPage<SceneSettingsDialog_GeneralPage>();
    page->GetQueryAliasText()->SetValue("Walls=0\nDoors=3");
    bool refused = false;
    wxString title;
    {
        // The press below opens a modal dialog and does not return until this callback has closed
        // it, so the callback must be in place first.
        QuorvelTest::ModalDialogAnswer answer([&](wxDialog* shown) {
            auto* aliasDialog = static_cast<FlagAliasDialog*>(shown);
            title = shown->GetTitle();
            aliasDialog->GetNameText()->SetValue("Windows");
            aliasDialog->GetBitSpinner()->SetValue(0);
            QuorvelTest::PressButton(shown, wxID_OK);
            // Bit 0 is used: the dialog refuses and stays open.
            refused = shown->IsModal();
            aliasDialog->GetBitSpinner()->SetValue(5);
            QuorvelTest::PressButton(shown, wxID_OK);
        });
        QuorvelTest::PressButton(page, SceneSettingsDialog_GeneralPage::ID_ADD_QUERY_ALIAS);
    }
    EXPECT_EQ("Add Query Flag Alias", title);
    EXPECT_TRUE(refused) << "the used bit was offered as used";
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ("Data Entry Error", boxes[0].caption);
    // The text had no newline after Doors=3, so Add puts one in front of its own line as well as
    // one behind it.
    EXPECT_EQ("Walls=0\nDoors=3\nWindows=5\n", page->GetQueryAliasText()->GetValue());

    // The first answer ended with its block, so this one meets the next dialog. Cancelling must
    // leave the text as it was.
    QuorvelTest::ModalDialogAnswer cancel([&](wxDialog* shown) {
        title = shown->GetTitle();
        QuorvelTest::PressButton(shown, wxID_CANCEL);
    });
    QuorvelTest::PressButton(page, SceneSettingsDialog_GeneralPage::ID_ADD_VISIBILITY_ALIAS);
    EXPECT_EQ("Add Visibility Flag Alias", title);
    EXPECT_EQ("", page->GetVisibilityAliasText()->GetValue());
}

TEST_F(GeneralPage, SettingsAwayFromTheirDefaultsSurviveTheSceneFile)
{
    auto* page = LoadedPage<SceneSettingsDialog_GeneralPage>();
    page->GetZAxisButton()->SetValue(true);
    page->GetScaleChoice()->SetSelection(2);
    page->GetDivisorSpinner()->SetValue(12.5);
    // Flipping a box from whatever it shows gives a value away from the default without the test
    // having to know the default.
    page->GetSeparateUserDataBox()->SetValue(!page->GetSeparateUserDataBox()->GetValue());
    page->GetIgnoreHiddenBox()->SetValue(!page->GetIgnoreHiddenBox()->GetValue());
    page->GetCustomButton()->SetValue(true);
    Click(page, page->GetCustomButton(), wxEVT_RADIOBUTTON);
    page->GetCustomManagerText()->SetValue("BspSceneManager");
    page->GetPrefixText()->SetValue("lvl1_");
    page->GetPrefixAnimationsBox()->SetValue(!page->GetPrefixAnimationsBox()->GetValue());
    page->GetExportVisibilityAliasesBox()->SetValue(true);
    page->GetVisibilityAliasText()->SetValue("Sky=7\n");
    ASSERT_TRUE(page->SaveSettings());
    // The flipped states are copied out before Destroy, since the controls go with their page.
    const bool separate = page->GetSeparateUserDataBox()->GetValue();
    const bool ignore = page->GetIgnoreHiddenBox()->GetValue();
    const bool prefixAnimations = page->GetPrefixAnimationsBox()->GetValue();
    page->Destroy();

    SaveAndReopen();
    auto* reopened = LoadedPage<SceneSettingsDialog_GeneralPage>();
    EXPECT_TRUE(reopened->GetZAxisButton()->GetValue());
    EXPECT_EQ("Kilometers", reopened->GetScaleChoice()->GetStringSelection());
    EXPECT_FLOAT_EQ(12.5f, float(reopened->GetDivisorSpinner()->GetValue()));
    EXPECT_EQ(separate, reopened->GetSeparateUserDataBox()->GetValue());
    EXPECT_EQ(ignore, reopened->GetIgnoreHiddenBox()->GetValue());
    EXPECT_TRUE(reopened->GetCustomButton()->GetValue());
    EXPECT_EQ("BspSceneManager", reopened->GetCustomManagerText()->GetValue());
    EXPECT_EQ("lvl1_", reopened->GetPrefixText()->GetValue());
    EXPECT_EQ(prefixAnimations, reopened->GetPrefixAnimationsBox()->GetValue());
    EXPECT_TRUE(reopened->GetExportVisibilityAliasesBox()->GetValue());
    EXPECT_EQ("Sky=7\n", reopened->GetVisibilityAliasText()->GetValue());
}

}  // namespace
