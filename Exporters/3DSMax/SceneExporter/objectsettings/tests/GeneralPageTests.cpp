/*
 * Drives the general page of the object settings dialog the way a user would and compares the
 * object's stored settings before and after SaveSettings. Page() builds a dialog over whatever the
 * test has stored, the helpers send the events that wx leaves out when a value is set from code,
 * and modal dialogs are answered by a handler set up before the click that opens them. Edits stay
 * in the controls until the page is saved, so many checks come in pairs around that call. The
 * parsing and formatting of flag lines is also tested without a page.
 */
#include "ObjectSettingsDialogFixture.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/ChooseObjectsDialog.h"
#include "dialogs/CustomParameterDialog.h"
#include "dialogs/FlagDialog.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/SpinnerControl.h"
#include "objectsettings/FlagLines.h"
#include "objectsettings/GeneralPage.h"

#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"

#include <wx/checkbox.h>
#include <wx/radiobut.h>

using namespace Quorvel;
using namespace QuorvelTest;
using namespace ObjectSettingsTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new WxTestApplication);

// The fixture owns the dialog and the dialog owns its page, so a reference from Page() is good
// only until the next Page() call or the end of the test. Settings have to be stored before Page()
// is called for the page to show them.
class GeneralPageTest : public ObjectSettingsScene {
protected:
    // The page of a fresh dialog over the box's stored settings.
    ObjectSettingsDialog_GeneralPage& Page()
    {
        // The assignment destroys the dialog of an earlier call, and its page with it, once the
        // new one has been built.
        dialog = std::make_unique<ObjectSettingsDialog>(nullptr, ObjectAccessor(box), SettingsOf(box), sceneSettings);
        return *dialog->GetGeneralPage();
    }
    static void Choose(wxChoice* choice, int entry)
    {
        // SetSelection sends no event, so the page would not notice the change. The event is built
        // by hand and handled before Choose returns, so the test can check the result straight
        // away.
        choice->SetSelection(entry);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(entry);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    static void Click(wxWindow* page, int id)
    {
        wxWindow* button = page->FindWindow(id);
        // A failed assertion here leaves only this helper; the test itself goes on.
        ASSERT_NE(nullptr, button);
        wxCommandEvent event(wxEVT_BUTTON, id);
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    }
    std::unique_ptr<ObjectSettingsDialog> dialog;
};

// Stored words in any case select their entry and are saved in the entry's spelling; unknown ones
// fall to the default entry.
TEST_F(GeneralPageTest, KeywordChoicesRoundTrip)
{
    // The defaults are saved differently: an unknown visibility or sorting becomes the empty word,
    // while an unknown or empty queue is written out as "main".
    const struct {
        const char* visibility;
        const char* queue;
        const char* sorting;
        const char* shownVisibility;
        const char* shownQueue;
        const char* shownSorting;
        const char* savedVisibility;
        const char* savedQueue;
        const char* savedSorting;
    } cases[] = {
        {"treeHidden", "overlay", "idNumber", "Tree Hidden", "Overlay", "ID Number", "treeHidden", "overlay", "idNumber"},
        {"VISIBLE", "SkiesLate", "NAME", "Visible", "Skies Late", "Name", "visible", "skiesLate", "name"},
        {"bogus", "", "x", "Default", "Main", "None", "", "main", ""},
        {"", "queue99", "", "Default", "Main", "None", "", "main", ""},
    };
    for (const auto& c : cases) {
        // The accessor is made before the page, yet it is used to read what the page saved: it
        // reads the object's current settings, not a copy taken here.
        QuorvelObjectSettingsAccessor settings = SettingsOf(box);
        settings.SetVisibility(c.visibility);
        settings.SetRenderQueueName(c.queue);
        settings.SetChildSorting(c.sorting);
        ObjectSettingsDialog_GeneralPage& page = Page();
        EXPECT_EQ(c.shownVisibility, page.GetVisibilityChoice()->GetStringSelection()) << c.visibility;
        EXPECT_EQ(c.shownQueue, page.GetRenderQueueChoice()->GetStringSelection()) << c.queue;
        EXPECT_EQ(c.shownSorting, page.GetSortingChoice()->GetStringSelection()) << c.sorting;
        page.SaveSettings();
        EXPECT_EQ(c.savedVisibility, settings.GetVisibility());
        EXPECT_EQ(c.savedQueue, settings.GetRenderQueueName());
        EXPECT_EQ(c.savedSorting, settings.GetChildSorting());
    }
}

TEST_F(GeneralPageTest, PlainSettingsLoadAndSave)
{
    INode* other = scene.AddNode("Other", new BoxObject());
    QuorvelObjectSettingsAccessor settings = SettingsOf(box);
    settings.SetRenderQueueAdd(7);
    settings.SetRenderingDistance(12.5f);
    settings.SetChildOrder(3);
    settings.SetIsAttachedObject(true);
    settings.SetIgnoreChildren(true);
    settings.SetIsModel(true);
    settings.SetModelName("Crate");
    settings.SetExportedParent(ObjectAccessor(other));
    // Cleared first so that "Steps" is the only name, as the exact text check below needs.
    settings.ClearNoteTrackNames();
    settings.AddNoteTrackNames("Steps");
    ObjectSettingsDialog_GeneralPage& page = Page();
    EXPECT_EQ(7, page.GetRenderQueueAddSpinner()->GetValue());
    EXPECT_FLOAT_EQ(12.5f, static_cast<float>(page.GetRenderingDistanceSpinner()->GetValue()));
    EXPECT_EQ(3, page.GetOrderSpinner()->GetValue());
    EXPECT_EQ("Other", page.GetExportedParentText()->GetValue());
    EXPECT_EQ("Crate", page.GetModelNameText()->GetValue());
    EXPECT_EQ("Steps\n", page.GetNoteTrackNamesText()->GetValue());

    page.GetRenderQueueAddSpinner()->SetValue(9);
    page.GetOrderSpinner()->SetValue(4);
    page.GetIgnoreChildrenCheck()->SetValue(false);
    page.GetModelNameText()->SetValue("Barrel");
    // Each line is trimmed at both ends and blank lines are dropped, while inner spaces stay: this
    // text gives the two names "Walk cycle" and "second".
    page.GetNoteTrackNamesText()->SetValue("  Walk cycle  \n\n second\n");
    EXPECT_EQ(7, settings.GetRenderQueueAdd()) << "nothing written before saving";
    page.SaveSettings();
    EXPECT_EQ(9, settings.GetRenderQueueAdd());
    EXPECT_EQ(4, settings.GetChildOrder());
    EXPECT_FALSE(settings.GetIgnoreChildren());
    // The page was not touched here, so saving must write back the value it loaded.
    EXPECT_TRUE(settings.GetIsAttachedObject());
    EXPECT_EQ("Barrel", settings.GetModelName());
    EXPECT_EQ(other, settings.GetExportedParent().node);
    ASSERT_EQ(2, settings.GetNoteTrackNamesCount());
    EXPECT_EQ("Walk cycle", settings.GetNoteTrackNames(0));
    EXPECT_EQ("second", settings.GetNoteTrackNames(1));
}

// The stored values start out contradicting each other: selectable but not usable, and affecting
// the object only while the visibility is "treeHidden". The page resolves both on loading, and
// saving stores the resolved values.
TEST_F(GeneralPageTest, SelectableNeedsUsableAndAffectObjectOnlyNeedsVisibleOrHidden)
{
    QuorvelObjectSettingsAccessor settings = SettingsOf(box);
    settings.SetUseInQuorvelViewports(false);
    settings.SetSelectableInQuorvelViewports(true);
    settings.SetVisibility("treeHidden");
    settings.SetVisibilityAffectObjectOnly(true);
    ObjectSettingsDialog_GeneralPage& page = Page();
    EXPECT_FALSE(page.GetSelectableCheck()->IsEnabled());
    EXPECT_FALSE(page.GetSelectableCheck()->GetValue());
    EXPECT_FALSE(page.GetAffectObjectOnlyCheck()->IsShown());
    page.SaveSettings();
    EXPECT_FALSE(settings.GetSelectableInQuorvelViewports());
    EXPECT_FALSE(settings.GetVisibilityAffectObjectOnly());

    page.GetUsableCheck()->SetValue(true);
    // Setting a check box from code sends no event, so the page is told by hand; only then does it
    // enable the selectable box.
    wxCommandEvent usable(wxEVT_CHECKBOX, page.GetUsableCheck()->GetId());
    page.GetUsableCheck()->GetEventHandler()->ProcessEvent(usable);
    EXPECT_TRUE(page.GetSelectableCheck()->IsEnabled());
    // Entry 2 is the one saved as "hidden". The affect-object-only box comes back still checked
    // although the save above stored false, because that save left the control's own value alone.
    Choose(page.GetVisibilityChoice(), 2);
    EXPECT_TRUE(page.GetAffectObjectOnlyCheck()->IsShown());
    EXPECT_TRUE(page.GetAffectObjectOnlyCheck()->GetValue()) << "kept while hidden";
    page.SaveSettings();
    EXPECT_EQ("hidden", settings.GetVisibility());
    EXPECT_TRUE(settings.GetVisibilityAffectObjectOnly());
}

TEST_F(GeneralPageTest, TheDefaultEntryAndTheDefaultTypesOwnEntryBothStoreAnEmptyType)
{
    ObjectSettingsDialog_GeneralPage& page = Page();
    wxChoice* types = page.GetTypeChoice();
    ASSERT_NE(nullptr, dialog->GetDefaultType());
    // The name is taken from the dialog, so the test does not depend on which type is the default
    // for a box.
    const wxString defaultName = wxString::FromUTF8(dialog->GetDefaultType()->GetDescriptor().GetDisplayName());
    EXPECT_EQ("Default", types->GetString(0));
    EXPECT_EQ(defaultName, types->GetStringSelection()) << "the type in effect is selected";
    EXPECT_EQ("", page.GetDefaultTypeLabel()->GetLabel());
    page.SaveSettings();
    EXPECT_EQ("", SettingsOf(box).GetType());

    // Picking entry 0 fills the label with the type that Default stands for. Picking that type by
    // its own name leaves the label empty, yet both are saved as an empty type.
    Choose(types, 0);
    EXPECT_EQ("(Default: " + defaultName + ")", page.GetDefaultTypeLabel()->GetLabel());
    page.SaveSettings();
    EXPECT_EQ("", SettingsOf(box).GetType());

    const int empty = types->FindString("Empty");
    ASSERT_NE(wxNOT_FOUND, empty);
    Choose(types, empty);
    EXPECT_EQ("", page.GetDefaultTypeLabel()->GetLabel());
    EXPECT_EQ("", SettingsOf(box).GetType()) << "the choice alone writes nothing";
    page.SaveSettings();
    EXPECT_EQ("empty", SettingsOf(box).GetType());
}

TEST_F(GeneralPageTest, CustomParametersAreAddedEditedAndRemovedInTheList)
{
    QuorvelObjectSettingsAccessor settings = SettingsOf(box);
    settings.ClearCustomParameterIDs();
    settings.AddCustomParameterIDs(1, Point4(1, 2, 3, 4));
    settings.AddCustomParameterIDs(2, Point4(0.5f, 0, 0, 1));
    settings.AddCustomParameterIDs(3, Point4(9, 9, 9, 9));
    ObjectSettingsDialog_GeneralPage& page = Page();
    ApplicationListCtrl* list = page.GetCustomParameterList();
    ASSERT_EQ(3, list->GetItemCount());
    EXPECT_EQ("1", list->GetItemText(0, 0));
    EXPECT_EQ("1,2,3,4", list->GetItemText(0, 1));
    EXPECT_EQ(wxLIST_STATE_SELECTED, list->GetItemState(0, wxLIST_STATE_SELECTED));

    list->SetItemState(1, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // Row 1 holds ID 2, so IDs 1 and 3 remain. The removal leaves no row selected, which is why
    // the second click changes nothing.
    Click(&page, ObjectSettingsDialog_GeneralPage::ID_CUSTOM_PARAMETER_REMOVE);
    ASSERT_EQ(2, list->GetItemCount());
    EXPECT_EQ(-1, list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) << "no row selected after a removal";
    Click(&page, ObjectSettingsDialog_GeneralPage::ID_CUSTOM_PARAMETER_REMOVE);
    EXPECT_EQ(2, list->GetItemCount()) << "nothing selected: nothing removed";
    {
        // The answer has to exist before the click, because a modal dialog holds up the click
        // until it is closed. The block limits the answer to this one dialog.
        ModalDialogAnswer answer([](wxDialog* shown) {
            auto* parameterDialog = dynamic_cast<CustomParameterDialog*>(shown);
            ASSERT_NE(nullptr, parameterDialog);
            EXPECT_EQ("Add Custom Parameter", parameterDialog->GetTitle());
            parameterDialog->GetIndexSpinner()->SetValue(7);
            PressButton(parameterDialog, wxID_OK);
        });
        Click(&page, ObjectSettingsDialog_GeneralPage::ID_CUSTOM_PARAMETER_ADD);
    }
    ASSERT_EQ(3, list->GetItemCount());
    EXPECT_EQ("7", list->GetItemText(2, 0));
    // The added parameter lands in the last row and becomes the selected one.
    EXPECT_EQ(2, list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
    page.SaveSettings();
    std::vector<CustomParameter> saved;
    settings.GetCustomParameters(saved);
    ASSERT_EQ(3u, saved.size());
    EXPECT_EQ(1, saved[0].id);
    EXPECT_EQ(3, saved[1].id);
    EXPECT_EQ(7, saved[2].id);
}

TEST_F(GeneralPageTest, TheExportedParentIsNeverTheObjectOrOneOfItsDescendants)
{
    INode* child = scene.AddNode("Child", new BoxObject(), box);
    INode* grandChild = scene.AddNode("GrandChild", new BoxObject(), child);
    scene.AddNode("Elsewhere", new BoxObject());
    QuorvelObjectSettingsAccessor settings = SettingsOf(box);
    // A grandchild as parent would make a cycle. The page shows an empty text for it, and saving
    // then clears the stored parent.
    settings.SetExportedParent(ObjectAccessor(grandChild));
    ObjectSettingsDialog_GeneralPage& page = Page();
    EXPECT_EQ("", page.GetExportedParentText()->GetValue()) << "a stored cycle is not shown";
    page.SaveSettings();
    EXPECT_EQ(nullptr, settings.GetExportedParent().node) << "and not stored again";

    settings.SetExportedParent(ObjectAccessor(child));
    ObjectSettingsDialog_GeneralPage& reopened = Page();
    // The stored child is not shown either, so the text is filled in by hand; otherwise an empty
    // text after the chooser closes would prove nothing.
    reopened.GetExportedParentText()->SetValue("Elsewhere");
    ObjectAccessorSet excluded;
    {
        ModalDialogAnswer answer([&](wxDialog* shown) {
            auto* chooser = dynamic_cast<ChooseObjectsDialog*>(shown);
            ASSERT_NE(nullptr, chooser);
            // Copied out while the chooser is open, since the test checks the set only after the
            // click has returned.
            excluded = chooser->GetSceneObjects().excluded;
            PressButton(chooser, wxID_OK);
        });
        Click(&reopened, ObjectSettingsDialog_GeneralPage::ID_EXPORTED_PARENT_CHOOSE);
    }
    // The object itself is excluded along with its child and grandchild, while "Elsewhere" can
    // still be chosen.
    EXPECT_EQ((ObjectAccessorSet{ObjectAccessor(box), ObjectAccessor(child), ObjectAccessor(grandChild)}), excluded);
    EXPECT_EQ("", reopened.GetExportedParentText()->GetValue()) << "OK without a choice clears the parent";
    reopened.SaveSettings();
    EXPECT_EQ(nullptr, settings.GetExportedParent().node);
}

TEST(FlagLines, DigitsCountByValueNamesExactlyTheFirstOfEachKept)
{
    // The second line is trimmed and has the value 3 again, so it is dropped as a repeat. Foo and
    // foo differ, because names are compared with case. 2147483648 is one more than a 32-bit int
    // holds and is dropped, while 2147483647 is kept. "-1" is not all digits and so becomes a
    // name.
    const std::vector<NamedFlag> flags =
        ParseFlagLines("3\n 03 \nFoo\nFoo\nfoo\n\n99999999999\n2147483648\n2147483647\n-1\na b\n");
    const std::vector<NamedFlag> expected = {
        {"", 3}, {"Foo", -1}, {"foo", -1}, {"", 2147483647}, {"-1", -1}, {"a b", -1}};
    EXPECT_EQ(expected, flags) << "lines beyond a stored number are dropped";
    // An entry with neither a name nor a bit gives no line at all.
    EXPECT_EQ("3\nFoo\n", FormatFlagLines({{"", 3}, {"", -1}, {"Foo", -1}}));
}

TEST_F(GeneralPageTest, FlagTextsKeepNamesTheSceneNoLongerDefinesAndAddLinesFromTheFlagDialog)
{
    sceneSettings.ClearQueryFlagNames();
    sceneSettings.AddQueryFlagNames("Walls", 3);
    QuorvelObjectSettingsAccessor settings = SettingsOf(box);
    settings.ClearQueryFlagNames();
    // A bit of -1 marks a flag kept by name, while an empty name with a bit of 0 or more is kept
    // by number. The entry below with neither gives no line, so four entries show as three lines.
    settings.AddQueryFlagNames("Walls", -1);
    settings.AddQueryFlagNames("Gone", -1);
    settings.AddQueryFlagNames("", 5);
    settings.AddQueryFlagNames("", -1);
    settings.ClearVisibilityFlagNames();
    settings.AddVisibilityFlagNames("", 1);
    ObjectSettingsDialog_GeneralPage& page = Page();
    EXPECT_EQ("Walls\nGone\n5\n", page.GetQueryFlagsText()->GetValue());
    EXPECT_EQ("1\n", page.GetVisibilityFlagsText()->GetValue());

    // The last line is left without a line break on purpose: the add button must put one in, or
    // the result would read "Gone6".
    page.GetQueryFlagsText()->SetValue("Walls\nGone");
    {
        ModalDialogAnswer answer([](wxDialog* shown) {
            auto* flagDialog = dynamic_cast<FlagDialog*>(shown);
            ASSERT_NE(nullptr, flagDialog);
            EXPECT_EQ("Add Query Flag", flagDialog->GetTitle());
            // With the bit button on, the dialog gives a number instead of a name, so bit 6
            // arrives as the line "6".
            flagDialog->GetBitButton()->SetValue(true);
            flagDialog->GetBitSpinner()->SetValue(6);
            PressButton(flagDialog, wxID_OK);
        });
        Click(&page, ObjectSettingsDialog_GeneralPage::ID_QUERY_FLAG_ADD);
    }
    EXPECT_EQ("Walls\nGone\n6\n", page.GetQueryFlagsText()->GetValue()) << "the new flag starts its own line";
    page.SaveSettings();
    ASSERT_EQ(3, settings.GetQueryFlagNamesCount());
    wxString name;
    int bit = 0;
    settings.GetQueryFlagNames(1, name, bit);
    EXPECT_EQ("Gone", name);
    EXPECT_EQ(-1, bit);
    settings.GetQueryFlagNames(2, name, bit);
    EXPECT_EQ("", name);
    EXPECT_EQ(6, bit);
    // The visibility flags were only loaded, and the save writes their single entry back.
    ASSERT_EQ(1, settings.GetVisibilityFlagNamesCount());
}

}  // namespace
