/*
 * Checks how two settings pages turn stored words into control contents and back. Each test stores
 * or types a value, saves the page and reads the node's settings, which are the only link between
 * one page and the next. The entity page reduces its word to one of two spellings, while the
 * external page keeps its texts untouched.
 */
#include "ObjectPageFixture.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

#include "MaxSdk/Object.h"
#include "TestSupport/FileEnvironment.h"
#include "objectsettings/EntityPage.h"
#include "objectsettings/ExternalPage.h"

namespace {

using namespace Quorvel;
using namespace QuorvelObjectSettingsTest;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

using EntityAndExternalPages = ObjectPageFixture;

TEST_F(EntityAndExternalPages, BlendModesShowTheirEntryAndAverageIsStoredAsTheEmptyWord)
{
    // A word that matches no entry, such as "blend", shows Average and is saved as the empty word,
    // so saving an unedited page can still change what is stored.
    const struct {
        const char* stored;
        const char* shown;
        int chosen;  // -1 keeps what loading selected
        const char* saved;
    } cases[] = {
        {"", "Average", -1, ""},
        {"cumulative", "Cumulative", -1, "cumulative"},
        // The export reads the word ignoring case, so this one means cumulative and keeps doing so.
        {"Cumulative", "Cumulative", -1, "cumulative"},
        {"average", "Average", -1, ""},
        {"blend", "Average", -1, ""},
        {"", "Average", 1, "cumulative"},
        {"cumulative", "Cumulative", 0, ""},
    };
    for (const auto& c : cases) {
        // A new node for each case keeps the word saved by one case from reaching the next.
        INode* node = scene.AddNode("Entity", new BoxObject);
        Settings(node).SetSkeletonAnimationBlendMode(c.stored);
        auto* page = Make<ObjectSettingsDialog_EntityPage>(node);
        wxChoice* choice = ControlsOf<wxChoice>(page).at(0);
        EXPECT_EQ((std::vector<std::string>{"Average", "Cumulative"}), EntriesOf(choice));
        EXPECT_EQ(c.shown, choice->GetStringSelection()) << c.stored;
        if (c.chosen >= 0)
            choice->SetSelection(c.chosen);
        ASSERT_TRUE(page->SaveSettings());
        EXPECT_EQ(c.saved, Settings(node).GetSkeletonAnimationBlendMode()) << c.stored;
    }
}

TEST_F(EntityAndExternalPages, ExternalTextsAreShownAndStoredExactlyAsTyped)
{
    INode* node = scene.AddNode("Trigger", new BoxObject);
    auto* page = Make<ObjectSettingsDialog_ExternalPage>(node);
    std::vector<wxTextCtrl*> texts = ControlsOf<wxTextCtrl>(page);
    ASSERT_EQ(2u, texts.size());
    EXPECT_EQ("", texts[0]->GetValue());
    EXPECT_EQ("", texts[1]->GetValue());
    // The two leading spaces and the trailing one must survive, so the page may not trim.
    // ChangeValue sends no text event, which leaves SaveSettings to do the storing.
    texts[0]->ChangeValue("  trigger zone ");
    texts[1]->ChangeValue("../data/My Trigger.xml");
    ASSERT_TRUE(page->SaveSettings());
    EXPECT_EQ("  trigger zone ", Settings(node).GetExternalItemType());
    EXPECT_EQ("../data/My Trigger.xml", Settings(node).GetFileName());

    // A second page on the same node can know the texts only from the stored settings.
    page = Make<ObjectSettingsDialog_ExternalPage>(node);
    texts = ControlsOf<wxTextCtrl>(page);
    EXPECT_EQ("  trigger zone ", texts[0]->GetValue());
    EXPECT_EQ("../data/My Trigger.xml", texts[1]->GetValue());
    texts[0]->ChangeValue("");
    ASSERT_TRUE(page->SaveSettings());
    EXPECT_EQ("", Settings(node).GetExternalItemType());
}

}  // namespace
