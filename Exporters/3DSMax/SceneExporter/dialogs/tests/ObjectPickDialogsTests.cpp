/*
 * Runs the bone and manual LOD dialogs against a sample scene, including the object chooser that
 * each of them opens. A ModalRun presses the outer dialog's buttons in its steps and passes a
 * nested dialog to its nested callback, where a ChooserPerson records the list and makes a choice.
 * Refused entries are read from the recorded message boxes, and the accepted values from the
 * dialog's own fields after the run. The scene must be open before any node is looked up by name.
 */
#include "dialogs/ChooseObjectsDialog.h"
#include "dialogs/IncludeExcludeBoneDialog.h"
#include "dialogs/ManualLodDialog.h"
#include "dialogs/SpinnerControl.h"

#include "DialogTestScript.h"
#include "TestSupport/FileEnvironment.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

using namespace Quorvel;
using namespace QuorvelDialogTest;
using QuorvelTest::PressButton;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// Works the object chooser: keeps what it listed, then picks the named object (none: OK with
// nothing selected; "cancel": cancels).
struct ChooserPerson {
    std::string pick;
    std::vector<std::string> listed;
    wxString title;

    // Title and list are recorded before a button is pressed, so a cancelled chooser is recorded
    // too.
    void operator()(wxDialog* shown)
    {
        auto& chooser = static_cast<ChooseObjectsDialog&>(*shown);
        title = chooser.GetTitle();
        wxListBox* list = chooser.GetObjectList();
        // One person may work several choosers in a row; without this the lists would add up.
        listed.clear();
        for (unsigned item = 0; item < list->GetCount(); ++item)
            listed.push_back(list->GetString(item).utf8_string());
        if (pick == "cancel") {
            PressButton(&chooser, wxID_CANCEL);
            return;
        }
        if (!pick.empty())
            list->SetStringSelection(wxString::FromUTF8(pick));
        PressButton(&chooser, wxID_OK);
    }
};

class PickDialogs : public ::testing::Test {
protected:
    // Opened for each test, since the Node calls in the tests look their objects up in this scene.
    void SetUp() override { OpenAnimatedRig(); }
    RecordedMessages messages;
};

TEST_F(PickDialogs, OkWithoutABoneStaysOpenAndTheChoiceIsIncludeAloneUntilChanged)
{
    const ObjectAccessorSet bones = {Node("Bip01 Spine"), Node("Bip01 Hand"), Node("Bip01 Finger")};
    const struct {
        const char* what;
        std::vector<std::string> picks;
        bool exclude;
        bool descendants;
        int result;
        // Each entry in picks opens the chooser once, in order. In the third row Hand is chosen
        // and then Spine, so Spine must remain; in the last the second chooser is cancelled and
        // Finger must stay.
        std::string bone;
    } cases[] = {
        {"no choice", {}, false, false, wxID_CANCEL, ""},
        {"include alone", {"Bip01 Hand"}, false, false, wxID_OK, "Bip01 Hand"},
        {"chosen again, exclude the tree", {"Bip01 Hand", "Bip01 Spine"}, true, true, wxID_OK, "Bip01 Spine"},
        {"a cancelled choice keeps the bone", {"Bip01 Finger", "cancel"}, false, true, wxID_OK, "Bip01 Finger"},
    };
    for (const auto& c : cases) {
        messages.boxes.clear();
        // A new dialog for each row, so the checks below see the starting choice and not what the
        // previous row left.
        IncludeExcludeBoneDialog dialog(nullptr, bones);
        EXPECT_EQ("Include/Exclude Bone", dialog.GetTitle());
        EXPECT_TRUE(dialog.GetIncludeButton()->GetValue());
        EXPECT_FALSE(dialog.GetDescendantsBox()->GetValue());
        ChooserPerson person;
        ModalRun run;
        size_t next = 0;
        run.nested = [&](wxDialog* shown) {
            // Moves on by one at each chooser shown, so the second press of the choose button gets
            // the second pick.
            person.pick = c.picks[next++];
            person(shown);
        };
        run.steps = [&] {
            // Pressed before a bone is chosen: the dialog must refuse and stay open, or the steps
            // after it would have nothing to work on.
            PressButton(&dialog, wxID_OK);
            for (size_t i = 0; i < c.picks.size(); ++i)
                PressButton(&dialog, IncludeExcludeBoneDialog::ID_CHOOSE);
            if (c.exclude)
                dialog.GetExcludeButton()->SetValue(true);
            dialog.GetDescendantsBox()->SetValue(c.descendants);
            PressButton(&dialog, wxID_OK);
        };
        EXPECT_EQ(c.result, run.Run(dialog)) << c.what;
        // The first OK is refused in each row. Without a pick the second is refused as well, which
        // makes two messages instead of one.
        const size_t refusals = c.picks.empty() ? 2 : 1;
        EXPECT_EQ(std::vector<std::string>(refusals, "Data Entry Error: You must choose a bone."), messages.boxes)
            << c.what;
        EXPECT_EQ(c.bone, dialog.bone.GetFullName().utf8_string()) << c.what;
        EXPECT_EQ(c.bone, dialog.GetBoneText()->GetValue().utf8_string()) << c.what;
        EXPECT_EQ(!c.exclude, dialog.include) << c.what;
        EXPECT_EQ(c.descendants, dialog.applyToDescendants) << c.what;
        // Without a pick no chooser came up and nothing was recorded. The list is in name order,
        // although the set was written with Spine first.
        if (!c.picks.empty()) {
            EXPECT_EQ("Choose Object", person.title);
            EXPECT_EQ((std::vector<std::string>{"Bip01 Finger", "Bip01 Hand", "Bip01 Spine"}), person.listed);
        }
    }
}

TEST_F(PickDialogs, AnEmptyBoneSetOffersTheWholeScene)
{
    IncludeExcludeBoneDialog dialog(nullptr, {});
    ChooserPerson person{"Plain"};
    ModalRun run{[&] {
        PressButton(&dialog, IncludeExcludeBoneDialog::ID_CHOOSE);
        PressButton(&dialog, wxID_OK);
    }};
    // Passed by reference, because a copy inside the function object would keep the list and leave
    // this person empty.
    run.nested = std::ref(person);
    EXPECT_EQ(wxID_OK, run.Run(dialog));
    // The sample scene has 12 objects, so an empty set means no restriction and not an empty list.
    EXPECT_EQ(12u, person.listed.size());
    EXPECT_EQ("Plain", dialog.bone.GetFullName());
}

TEST_F(PickDialogs, TheLodChooserOffersOnlyMeshesThatAreNotExcluded)
{
    const ObjectAccessorSet excluded = {Node("Body"), Node("Morphed")};
    const struct {
        const char* what;
        const char* title;
        const char* object;
        float distance;
        std::string pick;
        double typedDistance;
        int result;
        std::string chosen;
        // Two values are switches: the pick "none" leaves the chooser unopened, while an empty
        // pick opens it and confirms nothing, and a negative typedDistance leaves the spinner
        // alone. So "edit unchanged" must return 40 as it was given.
        float distanceAfter;
    } cases[] = {
        {"add without choosing", "Add Manual LOD", nullptr, 0.0f, "", 0, wxID_CANCEL, "", 0.0f},
        {"add", "Add Manual LOD", nullptr, 0.0f, "Plain", 250.5, wxID_OK, "Plain", 250.5f},
        {"edit unchanged", "Edit Manual LOD", "Physiqued", 40.0f, "none", -1, wxID_OK, "Physiqued", 40.0f},
        {"edit, chooser cancelled", "Edit Manual LOD", "Physiqued", 40.0f, "cancel", -1, wxID_OK, "Physiqued", 40.0f},
    };
    for (const auto& c : cases) {
        messages.boxes.clear();
        // A row without an object starts from an empty accessor, which must show as empty text.
        // The excluded set is passed by address and outlives the dialog.
        ManualLodDialog dialog(nullptr, c.title, c.object ? Node(c.object) : ObjectAccessor(nullptr), c.distance,
                               &excluded);
        EXPECT_EQ(c.object ? c.object : "", dialog.GetObjectText()->GetValue().utf8_string()) << c.what;
        EXPECT_FLOAT_EQ(c.distance, dialog.GetDistanceSpinner()->GetValue()) << c.what;
        ChooserPerson person{c.pick};
        ModalRun run{[&] {
            if (c.pick != "none")
                PressButton(&dialog, ManualLodDialog::ID_CHOOSE);
            if (c.typedDistance >= 0)
                dialog.GetDistanceSpinner()->SetValue(c.typedDistance);
            PressButton(&dialog, wxID_OK);
        }};
        run.nested = std::ref(person);
        EXPECT_EQ(c.result, run.Run(dialog)) << c.what;
        // Only the row without an object is refused, and its run ends as a cancel.
        EXPECT_EQ(c.result == wxID_OK ? std::vector<std::string>{}
                                       : std::vector<std::string>{"Data Entry Error: You must choose an object."},
                  messages.boxes)
            << c.what;
        EXPECT_EQ(c.chosen, dialog.object.GetFullName().utf8_string()) << c.what;
        EXPECT_FLOAT_EQ(c.distanceAfter, dialog.distance) << c.what;
        // Body and Morphed are missing because they are excluded. Physiqued is listed even while
        // it is the object being edited.
        if (c.pick != "none")
            EXPECT_EQ((std::vector<std::string>{"Name = with # marks", "Physiqued", "Plain"}), person.listed) << c.what;
    }
}

}  // namespace
