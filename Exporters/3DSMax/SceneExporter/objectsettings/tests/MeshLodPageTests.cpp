/*
 * Drives the manual and automatic LOD controls of a mesh's settings page and checks what reaches
 * the node's stored settings. The fixture builds a scene with one mesh and three further nodes to
 * use as its LODs, and Open makes a page from whatever is stored at that moment, so it has to run
 * before the helpers that read the page's list. Most controls are written by SaveSettings, while
 * the add, edit and remove buttons of the LOD list change the stored tables at once. Add and edit
 * bring up a modal dialog, which the fixture answers from a callback.
 */
#include "objectsettings/MeshLodPage.h"

#include "ObjectPageTestScene.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"
#include "dialogs/ManualLodDialog.h"
#include "dialogs/SpinnerControl.h"
#include "settings/ApplicationAccessor.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

using namespace Quorvel;
using QuorvelTest::PressButton;
using TestedLodPage = ObjectSettingsDialog_MeshLodPage;

// The pages and dialogs are wxWidgets windows, which need a running application object before one
// can be created.
QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

class MeshLodPage : public ::testing::Test {
protected:
    MeshLodPage() : mesh(scene.AddMeshNode("Tree", QuorvelTest::ObjectPageTestScene::GridMesh(1)))
    {
        // These nodes must exist under exactly these names, because the tests pick them by name as
        // LOD objects.
        for (const char* name : {"Tree LOD1", "Tree LOD2", "Tree LOD3"})
            scene.AddMeshNode(name, QuorvelTest::ObjectPageTestScene::GridMesh(1));
    }

    // Each call makes a new page from the stored settings and points page at it, so the list
    // helpers follow the latest page while a reference from an earlier call still means the
    // earlier one.
    TestedLodPage& Open()
    {
        page = new TestedLodPage(scene.dialog, ObjectAccessor(mesh), scene.SettingsOf(mesh), wxSize(494, 573));
        page->LoadSettings();
        return *page;
    }
    QuorvelObjectSettingsAccessor Settings() { return scene.SettingsOf(mesh); }

    // Rows as "distance object", the distance as the scene's units show it.
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int row = 0; row < page->GetLodList()->GetItemCount(); ++row)
            rows.push_back((page->GetLodList()->GetItemText(row, 0) + " " + page->GetLodList()->GetItemText(row, 1))
                               .utf8_string());
        return rows;
    }
    // Formats the expected distance with the application's own function, so the comparisons hold
    // whatever unit text it yields.
    static std::string Row(float distance, const char* object)
    {
        return (ApplicationAccessor::FormatUniverseValue(distance) + " " + object).utf8_string();
    }
    // The search starts before the first row, and wxWidgets returns -1 when no row is selected.
    long SelectedRow() const { return page->GetLodList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); }

    // Presses the button with the manual LOD dialog answered: the object and distance chosen, or
    // cancelled for a null object. Keeps the dialog's title and the objects it leaves out.
    void PressWithAnswer(int button, const char* object, double distance)
    {
        // The answer is set up before the press because the dialog runs modally inside it. If the
        // button opens no dialog the callback never runs, and titles and excluded stay as they
        // were.
        QuorvelTest::ModalDialogAnswer answer([&](wxDialog* shown) {
            auto& dialog = static_cast<ManualLodDialog&>(*shown);
            titles.push_back(dialog.GetTitle().utf8_string());
            // Only the latest dialog's excluded objects are kept, while titles gather over several
            // presses until a test clears them.
            excluded.clear();
            for (const ObjectAccessor& node : dialog.excludedObjects)
                excluded.push_back(node.GetFullName().utf8_string());
            if (!object) {
                PressButton(&dialog, wxID_CANCEL);
                return;
            }
            // The object is put straight into the dialog's field and the distance into its
            // spinner, so both are in place when OK is pressed.
            dialog.object = ObjectAccessor::FromName(object);
            dialog.GetDistanceSpinner()->SetValue(distance);
            PressButton(&dialog, wxID_OK);
        });
        PressButton(page, button);
    }
    void SelectRow(long row)
    {
        page->GetLodList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    // Must be declared before mesh: members are initialized in declaration order, and mesh is
    // created through this scene.
    QuorvelTest::ObjectPageTestScene scene;
    INode* mesh;
    TestedLodPage* page = nullptr;
    std::vector<std::string> titles;
    std::vector<std::string> excluded;
};

TEST_F(MeshLodPage, ANewMeshShowsAutomaticWithTheSceneSettingsAndAnEmptyList)
{
    TestedLodPage& shown = Open();
    EXPECT_TRUE(shown.GetAutomaticButton()->GetValue());
    EXPECT_FALSE(shown.GetManualButton()->GetValue());
    EXPECT_EQ("Use Scene Setting", shown.GetGenerateLodChoice()->GetStringSelection());
    EXPECT_EQ(0, shown.GetLevelsSpinner()->GetValue());
    EXPECT_EQ(0, shown.GetDistanceSpinner()->GetValue());
    EXPECT_EQ("Use Scene Setting", shown.GetReductionTypeChoice()->GetStringSelection());
    EXPECT_FALSE(shown.GetReductionAmountText()->IsShown());
    // The amount is filled in even while its box is hidden.
    EXPECT_EQ("0", shown.GetReductionAmountText()->GetValue());
    EXPECT_EQ(0, shown.GetLodList()->GetItemCount());
    EXPECT_EQ(2, shown.GetLodList()->GetColumnCount());
    EXPECT_TRUE(shown.SaveSettings());
    EXPECT_EQ(0, Settings().GetLODType());
    // 2 is the stored number behind "Use Scene Setting" here, and an empty reduction type stands
    // for the same entry in the other choice.
    EXPECT_EQ(2, Settings().GetGenerateLOD());
    EXPECT_EQ("", Settings().GetLODReductionType());
}

// Both buttons carry wxRB_SINGLE, so the page keeps them exclusive; types other than 0 and 1 show
// neither and save as automatic.
TEST_F(MeshLodPage, TheRadioButtonsStayExclusiveAndUnknownTypesSaveAsAutomatic)
{
    const struct {
        int stored;
        bool automatic;
        bool manual;
    } types[] = {{0, true, false}, {1, false, true}, {7, false, false}, {-1, false, false}};
    // Stored 7 checks neither button and is saved as 0, whereas stored 1 checks the manual button
    // and stays 1.
    for (const auto& type : types) {
        Settings().SetLODType(type.stored);
        TestedLodPage& shown = Open();
        EXPECT_EQ(type.automatic, shown.GetAutomaticButton()->GetValue()) << type.stored;
        EXPECT_EQ(type.manual, shown.GetManualButton()->GetValue()) << type.stored;
        shown.SaveSettings();
        EXPECT_EQ(type.manual ? 1 : 0, Settings().GetLODType()) << type.stored;
    }
    TestedLodPage& shown = Open();
    // The loop above last saved 0, so the page opens on automatic. The sequence switches to
    // manual, back, and to manual again, which is why 1 is saved at the end.
    for (wxRadioButton* button : {shown.GetManualButton(), shown.GetAutomaticButton(), shown.GetManualButton()}) {
        button->SetValue(true);
        // SetValue sends no event in wxWidgets, so the event is sent separately to let the page
        // clear the other button.
        PressButton(&shown, button->GetId(), wxEVT_RADIOBUTTON);
        EXPECT_NE(shown.GetAutomaticButton()->GetValue(), shown.GetManualButton()->GetValue());
        EXPECT_TRUE(button->GetValue());
        EXPECT_TRUE(shown.GetGenerateLodChoice()->IsEnabled());
        EXPECT_TRUE(shown.GetLodList()->IsEnabled());
    }
    shown.SaveSettings();
    EXPECT_EQ(1, Settings().GetLODType());
}

TEST_F(MeshLodPage, TheReductionAmountIsReadStreamStyleAndOnlyKeptWithAReductionType)
{
    const struct {
        const char* storedType;
        const char* shownType;
        const char* text;
        const char* savedType;
        float saved;
    } cases[] = {
        {"percent", "Percent", "12.5%", "percent", 12.5f},
        {"vertex", "Vertex", "7.5 %", "vertex", 7.5f},
        {"PERCENT", "Percent", "0x10", "percent", 0.0f},
        {"Vertex", "Vertex", "010", "vertex", 10.0f},
        {"percent", "Percent", "letters", "percent", 0.0f},
        {"", "Use Scene Setting", "25", "", 0.0f},
        {"halves", "Use Scene Setting", "25", "", 0.0f},
    };
    // Types match without regard to case and are saved in lower case. Numbers are read up to the
    // first character that does not fit: "12.5%" gives 12.5, "0x10" gives 0 rather than 16, "010"
    // gives 10 rather than 8, and "letters" gives 0. Without a known type the amount is saved as
    // 0, even with "25" in the box.
    for (const auto& c : cases) {
        Settings().SetLODReductionType(c.storedType);
        // Stored anew for each case, since a case without a reduction type leaves 0 behind.
        Settings().SetLODReductionAmount(12.5f);
        TestedLodPage& shown = Open();
        EXPECT_EQ("12.5", shown.GetReductionAmountText()->GetValue()) << c.text;
        EXPECT_EQ(c.shownType, shown.GetReductionTypeChoice()->GetStringSelection()) << c.storedType;
        EXPECT_EQ(c.savedType[0] != 0, shown.GetReductionAmountText()->IsShown()) << c.storedType;
        shown.GetReductionAmountText()->SetValue(c.text);
        shown.SaveSettings();
        EXPECT_EQ(c.savedType, Settings().GetLODReductionType()) << c.text;
        EXPECT_FLOAT_EQ(c.saved, Settings().GetLODReductionAmount()) << c.text;
    }
    // Choosing a type shows or hides the amount at once.
    TestedLodPage& shown = Open();
    // The last case saved no type, so the amount starts hidden; this order shows it, hides it and
    // shows it again.
    for (int item : {1, 0, 2}) {
        shown.GetReductionTypeChoice()->SetSelection(item);
        PressButton(&shown, TestedLodPage::ID_REDUCTION_TYPE, wxEVT_CHOICE);
        EXPECT_EQ(item > 0, shown.GetReductionAmountText()->IsShown()) << item;
    }
    shown.GetGenerateLodChoice()->SetSelection(1);
    shown.GetLevelsSpinner()->SetValue(4);
    shown.GetDistanceSpinner()->SetValue(250.25);
    shown.SaveSettings();
    EXPECT_EQ(1, Settings().GetGenerateLOD());
    EXPECT_EQ(4, Settings().GetNumLODLevels());
    EXPECT_FLOAT_EQ(250.25f, Settings().GetLODDistance());
}

// Rows follow the distances, the tables the order of adding; every change is written at once.
TEST_F(MeshLodPage, AddEditAndRemoveWriteTheTablesAtOnceAndListByDistance)
{
    TestedLodPage& shown = Open();
    PressWithAnswer(TestedLodPage::ID_ADD, "Tree LOD3", 300);
    // The mesh cannot be its own LOD, so it is left out from the first dialog on.
    EXPECT_EQ((std::vector<std::string>{"Tree"}), excluded);
    PressWithAnswer(TestedLodPage::ID_ADD, "Tree LOD1", 100);
    PressWithAnswer(TestedLodPage::ID_ADD, "Tree LOD2", 200);
    EXPECT_EQ((std::vector<std::string>{"Add Manual LOD", "Add Manual LOD", "Add Manual LOD"}), titles);
    // These are the objects the third dialog left out: the mesh and the two LODs already added.
    // They are sorted because their order does not matter here.
    std::vector<std::string> offered = excluded;
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ((std::vector<std::string>{"Tree", "Tree LOD1", "Tree LOD3"}), offered);
    EXPECT_EQ((std::vector<std::string>{Row(100, "Tree LOD1"), Row(200, "Tree LOD2"), Row(300, "Tree LOD3")}), Rows());
    // A cancelled dialog must leave both the page's objects and the stored tables at three
    // entries.
    PressWithAnswer(TestedLodPage::ID_ADD, nullptr, 0);
    EXPECT_EQ(3u, shown.GetLodObjects().size());
    EXPECT_EQ(3, Settings().GetLODNodesCount());

    // The row of 200 is table position 2.
    SelectRow(1);
    PressButton(&shown, TestedLodPage::ID_REMOVE);
    EXPECT_EQ((std::vector<std::string>{Row(100, "Tree LOD1"), Row(300, "Tree LOD3")}), Rows());
    // The selection goes to the first row, not to row 1, where the entry of 300 has moved up.
    EXPECT_EQ(0, SelectedRow());
    ASSERT_EQ(2, Settings().GetLODNodesCount());
    ObjectAccessor node(nullptr);
    // The tables were filled in the order 300, 100, 200, so position 0 still holds 300 although
    // its row is now the second.
    EXPECT_FLOAT_EQ(300, Settings().GetLODNodes(0, node));
    EXPECT_EQ("Tree LOD3", node.GetFullName());

    // Editing the first row to a larger distance moves it down; the edit keeps its table position.
    titles.clear();
    // Row 0 shows the 100 entry at table position 1. Its new distance 400 puts it below 300 in the
    // list, but it is still read back from position 1.
    PressWithAnswer(TestedLodPage::ID_EDIT, "Tree LOD2", 400);
    EXPECT_EQ((std::vector<std::string>{"Edit Manual LOD"}), titles);
    EXPECT_EQ((std::vector<std::string>{Row(300, "Tree LOD3"), Row(400, "Tree LOD2")}), Rows());
    EXPECT_FLOAT_EQ(400, Settings().GetLODNodes(1, node));
    EXPECT_EQ("Tree LOD2", node.GetFullName());

    // After a removal, editing a row edits the object that row shows.
    SelectRow(0);
    PressButton(&shown, TestedLodPage::ID_REMOVE);
    EXPECT_EQ(0, SelectedRow());
    // The entry left over moved from table position 1 to 0 with the removal, so a row that still
    // held the old position would point past the end.
    PressWithAnswer(TestedLodPage::ID_EDIT, "Tree LOD1", 50);
    EXPECT_EQ((std::vector<std::string>{Row(50, "Tree LOD1")}), Rows());
    PressButton(&shown, TestedLodPage::ID_REMOVE);
    EXPECT_EQ(0, Settings().GetLODNodesCount());
    EXPECT_EQ(-1, SelectedRow());
    // Nothing selected: edit and remove do nothing.
    titles.clear();
    PressWithAnswer(TestedLodPage::ID_EDIT, "Tree LOD1", 50);
    PressButton(&shown, TestedLodPage::ID_REMOVE);
    EXPECT_TRUE(titles.empty());
}

// Tables of other lengths are shown and edited without harm; a node deleted from the scene takes
// its entry out of both tables.
TEST_F(MeshLodPage, UnevenTablesAndDeletedNodesAreListedAndRemovable)
{
    QuorvelObjectSettingsAccessor settings = Settings();
    settings.AddLODNodes(ObjectAccessor::FromName("Tree LOD1"), 10);
    settings.AddLODNodes(ObjectAccessor::FromName("Tree LOD2"), 20);
    // Only the nodes table gets a third entry.
    INode* third = scene.Host().GetINodeByName("Tree LOD3");
    settings.object->GetBlock()->Append(70, 1, &third);
    // The count follows the nodes table: three nodes against two distances give 3.
    ASSERT_EQ(3, settings.GetLODNodesCount());
    // The nodes become LOD1 and LOD3 and the distances just 10. Had the 20 stayed behind, LOD3
    // would have taken it over instead of reading 0.
    scene.Host().DeleteNode(scene.Host().GetINodeByName("Tree LOD2"));
    TestedLodPage& shown = Open();
    // The node without a distance reads the distance 0.
    EXPECT_EQ((std::vector<std::string>{Row(0, "Tree LOD3"), Row(10, "Tree LOD1")}), Rows());
    // Row 1 is LOD1, which has a distance; row 0 is then LOD3, which has none, so both kinds of
    // entry are removed.
    for (long row : {1, 0}) {
        SelectRow(row);
        PressButton(&shown, TestedLodPage::ID_REMOVE);
    }
    EXPECT_EQ(0, shown.GetLodList()->GetItemCount());
    EXPECT_EQ(0, settings.GetLODNodesCount());
}

}  // namespace
