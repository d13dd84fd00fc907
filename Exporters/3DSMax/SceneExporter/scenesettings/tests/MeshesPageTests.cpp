/*
 * Checks the meshes page of the scene settings dialog and the function that reads its reduction
 * amount. Tables pair stored words with the entry a choice should show and the word it should
 * save, and further tests cover controls that depend on each other, such as the custom name and
 * the instance check. The ignored meshes are edited as lines of names but stored as nodes, so the
 * tests compare INode pointers to see which node a line reached. As SetValue and SetSelection do
 * not send the radio, check box and choice events, Click follows wherever the page has to react.
 */
#include "scenesettings/SceneSettingsDialog_MeshesPage.h"

#include "ScenePageFixture.h"
#include "dialogs/ApplicationControls.h"
#include "dialogs/ChooseObjectsDialog.h"
#include "dialogs/SpinnerControl.h"

#include "TestSupport/FileEnvironment.h"

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>

#include <limits>

using namespace Quorvel;
using namespace QuorvelScenePageTest;

namespace {

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

class MeshesPage : public ScenePageTest {
protected:
    SceneSettingsDialog_MeshesPage* Loaded() { return LoadedPage<SceneSettingsDialog_MeshesPage>(wxSize(509, 571)); }

    // Gives the nodes in stored order, so that two nodes named Box can be told apart by pointer.
    std::vector<INode*> StoredIgnoredMeshes()
    {
        std::vector<INode*> nodes;
        for (int index = 0; index < settings.GetDisallowedMeshesCount(); ++index)
            nodes.push_back(settings.GetDisallowedMeshes(index).node);
        return nodes;
    }
};

// Leading blanks are skipped and reading stops at the first character that cannot continue the
// number, so " 7 8" gives 7, "-2.5x" gives -2.5 and "0x10" gives the 0 before the x. Text without
// a number gives 0, and so do nan, inf and values too large for a float, so the result stays
// finite in all these rows.
TEST(ReductionAmount, ReadsTheLeadingNumberAsAStreamDoes)
{
    const struct {
        const char* text;
        float amount;
    } cases[] = {{"12.5", 12.5f}, {"  4", 4.0f}, {" 7 8", 7.0f}, {"3e2", 300.0f}, {"0x10", 0.0f}, {"abc", 0.0f},
                 {"", 0.0f},      {"nan", 0.0f}, {"inf", 0.0f},  {"1e999", 0.0f}, {"-1e999", 0.0f}, {"-2.5x", -2.5f}};
    // Exact comparison is sound here because every expected amount can be held in a float without
    // rounding.
    for (const auto& c : cases)
        EXPECT_EQ(c.amount, ReadReductionAmount(c.text)) << c.text;
}

// Stored words are matched ignoring case and saved in the entry's spelling, so CUSTOM comes back
// as custom. An unknown word shows the first entry and is then saved as that entry's word. For
// most choices this is the empty string, but the reduction type writes out "percent" even when
// nothing was stored.
TEST_F(MeshesPage, EachChoiceShowsItsStoredWordAndSavesItsEntrysWord)
{
    // The five tables share one row type but differ in length, from three rows for the semantics
    // to five for the byte orders.
    const struct {
        const char* stored;
        int entry;
        const char* saved;
    } namings[] = {{"", 0, ""}, {"material", 1, "material"}, {"CUSTOM", 2, "custom"}, {"other", 0, ""}},
      byteOrders[] = {{"", 0, ""}, {"little", 1, "little"}, {"Little", 1, "little"}, {"big", 2, "big"}, {"middle", 0, ""}},
      formats[] = {{"", 0, ""}, {"direct3d", 1, "direct3d"}, {"OpenGL", 2, "opengl"}, {"argb", 0, ""}},
      semantics[] = {{"", 0, ""}, {"tex0tex1", 1, "tex0tex1"}, {"x", 0, ""}},
      reductions[] = {{"", 0, "percent"}, {"vertex", 1, "vertex"}, {"Vertex", 1, "vertex"}, {"percent", 0, "percent"}};
    // Five is the length of the longest tables, so the loop reaches every row of all of them.
    for (size_t index = 0; index < 5; ++index) {
        // Shorter tables repeat their last row: at index 4 the semantics table, with three rows,
        // gives min(4, 2) = 2. Taking the table by reference keeps its array type, which std::size
        // needs.
        const auto pick = [index](const auto& table) { return table[std::min(index, std::size(table) - 1)]; };
        settings.SetSubmeshNaming(pick(namings).stored);
        settings.SetByteOrder(pick(byteOrders).stored);
        settings.SetVertexColorFormat(pick(formats).stored);
        settings.SetTangentBinormalSemantics(pick(semantics).stored);
        settings.SetLODReductionType(pick(reductions).stored);
        auto* page = Loaded();
        EXPECT_EQ(pick(namings).entry, page->GetSubmeshNamingChoice()->GetSelection()) << index;
        EXPECT_EQ(pick(byteOrders).entry, page->GetByteOrderChoice()->GetSelection()) << index;
        EXPECT_EQ(pick(formats).entry, page->GetVertexColourFormatChoice()->GetSelection()) << index;
        EXPECT_EQ(pick(semantics).entry, page->GetSemanticsChoice()->GetSelection()) << index;
        EXPECT_EQ(pick(reductions).entry, page->GetReductionTypeChoice()->GetSelection()) << index;
        page->SaveSettings();
        EXPECT_EQ(pick(namings).saved, settings.GetSubmeshNaming()) << index;
        EXPECT_EQ(pick(byteOrders).saved, settings.GetByteOrder()) << index;
        EXPECT_EQ(pick(formats).saved, settings.GetVertexColorFormat()) << index;
        EXPECT_EQ(pick(semantics).saved, settings.GetTangentBinormalSemantics()) << index;
        EXPECT_EQ(pick(reductions).saved, settings.GetLODReductionType()) << index;
        page->Destroy();
    }
    // The first label has quotation marks of its own, and the order has to agree with the entry
    // numbers in the namings table.
    const wxString labels[] = {"\"submesh\"", "Material Name", "Custom"};
    auto* page = Loaded();
    ASSERT_EQ(3u, page->GetSubmeshNamingChoice()->GetCount());
    for (unsigned index = 0; index < 3; ++index)
        EXPECT_EQ(labels[index], page->GetSubmeshNamingChoice()->GetString(index));
}

// Hiding the custom name is a matter of display: the name typed while Custom was chosen is saved
// even after the naming has gone back to the first entry.
TEST_F(MeshesPage, TheCustomNameShowsOnlyForCustomNamingAndIsAlwaysSaved)
{
    settings.SetSubmeshNaming("material");
    settings.SetSubmeshCustomName("part");
    auto* page = Loaded();
    EXPECT_FALSE(page->GetCustomNameText()->IsShown());
    page->GetSubmeshNamingChoice()->SetSelection(2);
    // Without the event the page would not learn of the new selection and the text would stay
    // hidden.
    Click(page, page->GetSubmeshNamingChoice(), wxEVT_CHOICE);
    EXPECT_TRUE(page->GetCustomNameText()->IsShown());
    page->GetCustomNameText()->SetValue("piece");
    page->GetSubmeshNamingChoice()->SetSelection(0);
    Click(page, page->GetSubmeshNamingChoice(), wxEVT_CHOICE);
    EXPECT_FALSE(page->GetCustomNameText()->IsShown());
    page->SaveSettings();
    EXPECT_EQ("piece", settings.GetSubmeshCustomName());
    EXPECT_EQ("", settings.GetSubmeshNaming());
}

// Writing meshes at once rules out the instance check, on loading as well as on a click.
TEST_F(MeshesPage, MeshesWrittenAtOnceAreNotCheckedForInstances)
{
    settings.SetExportMeshesImmediately(true);
    // The two settings contradict each other on purpose. The page shows the check as off and
    // disabled, and saving then writes that state back.
    settings.SetCheckMeshInstances(true);
    auto* page = Loaded();
    EXPECT_FALSE(page->GetCheckInstancesBox()->GetValue());
    EXPECT_FALSE(page->GetCheckInstancesBox()->IsEnabled());
    page->SaveSettings();
    EXPECT_FALSE(settings.GetCheckMeshInstances());

    page->GetExportImmediatelyBox()->SetValue(false);
    Click(page, page->GetExportImmediatelyBox(), wxEVT_CHECKBOX);
    EXPECT_TRUE(page->GetCheckInstancesBox()->IsEnabled());
    // Leaving immediate export makes the box available again but does not restore an earlier tick;
    // the user has to set it anew.
    EXPECT_FALSE(page->GetCheckInstancesBox()->GetValue());
    page->GetCheckInstancesBox()->SetValue(true);
    page->GetExportImmediatelyBox()->SetValue(true);
    Click(page, page->GetExportImmediatelyBox(), wxEVT_CHECKBOX);
    EXPECT_FALSE(page->GetCheckInstancesBox()->GetValue());
    EXPECT_FALSE(page->GetCheckInstancesBox()->IsEnabled());
}

// The remove duplicates box is the inverse of the fast export setting. With fast false it loads
// ticked, the test clears it, and saving stores fast export as true. The animated normals box is
// disabled but still shows the stored value, and saving leaves that value alone.
TEST_F(MeshesPage, DuplicatesAreRemovedUnlessExportIsFastAndAnimatedNormalsOnlyShow)
{
    for (bool fast : {false, true}) {
        settings.SetFastExport(fast);
        settings.SetExportAnimatedNormals(fast);
        auto* page = Loaded();
        EXPECT_EQ(!fast, page->GetRemoveDuplicatesBox()->GetValue());
        EXPECT_FALSE(page->GetAnimatedNormalsBox()->IsEnabled());
        EXPECT_EQ(fast, page->GetAnimatedNormalsBox()->GetValue());
        page->GetRemoveDuplicatesBox()->SetValue(fast);
        page->SaveSettings();
        EXPECT_EQ(!fast, settings.GetFastExport());
        EXPECT_EQ(fast, settings.GetExportAnimatedNormals());
        page->Destroy();
    }
}

// The stored float is shown with six significant digits, so 33.3333333 appears as 33.3333.
TEST_F(MeshesPage, TheAmountShowsSixDigitsAndSavesWhatTheTextBeginsWith)
{
    settings.SetLODReductionAmount(33.3333333f);
    auto* page = Loaded();
    EXPECT_EQ("33.3333", page->GetReductionAmountText()->GetValue());
    // The order matters: after 7 has been stored, the overflowing text must write 0 and not leave
    // the 7 in place.
    for (const char* text : {" 7 8", "1e999"}) {
        page->GetReductionAmountText()->SetValue(text);
        page->SaveSettings();
        EXPECT_EQ(std::string(text) == " 7 8" ? 7.0f : 0.0f, settings.GetLODReductionAmount()) << text;
    }
}

// Loaded lines stay tied to their nodes, while typed lines are resolved by name on saving. An
// entry whose node has been deleted disappears with the next save.
TEST_F(MeshesPage, IgnoredMeshLinesKeepTheirNodesAndTypedLinesAreLookedUp)
{
    INode* a = scene.AddNode("A");
    INode* firstBox = scene.AddNode("Box");
    INode* secondBox = scene.AddNode("Box");
    INode* blanks = scene.AddNode(" Padded ");
    INode* c = scene.AddNode("C");
    INode* gone = scene.AddNode("Gone");
    for (INode* node : {a, firstBox, secondBox, blanks, gone})
        settings.AddDisallowedMeshes(ObjectAccessor(node));
    settings.SetExportMeshes(true);
    // The node is deleted after the settings have taken it, so the page meets an entry that no
    // longer leads to a node.
    scene.Host().DeleteNode(gone);
    auto* page = Loaded();
    // A deleted node's entry holds no node: an empty line, if the list kept it at all.
    EXPECT_TRUE(page->GetIgnoredMeshesText()->GetValue().StartsWith("A\nBox\nBox\n Padded \n"));

    page->SaveSettings();
    EXPECT_EQ((std::vector<INode*>{a, firstBox, secondBox, blanks}), StoredIgnoredMeshes()) << "the deleted node drops";

    // The first Box line takes the first Box node and the second takes the other; the third has
    // none left and drops. C is found after trimming and its repeat drops, Nope and the empty line
    // give nothing, and " Padded " matches with its blanks. The stored order follows the lines,
    // not the scene.
    page->GetIgnoredMeshesText()->SetValue("Box\n  C \nNope\nA\nC\n\n Padded \nBox\nBox\n");
    page->SaveSettings();
    EXPECT_EQ((std::vector<INode*>{firstBox, c, a, blanks, secondBox}), StoredIgnoredMeshes());

    page->GetAllButton()->SetValue(true);
    Click(page, page->GetAllButton(), wxEVT_RADIOBUTTON);
    EXPECT_FALSE(page->GetSomeButton()->GetValue());
    // Under "All" the text is not read back, so an empty box must leave the five stored nodes in
    // place.
    page->GetIgnoredMeshesText()->SetValue("");
    page->SaveSettings();
    EXPECT_FALSE(settings.GetExportMeshes());
    EXPECT_EQ(5u, StoredIgnoredMeshes().size()) << "\"All\" keeps the stored list";
}

TEST_F(MeshesPage, AddAppendsTheChosenMeshesOnLinesOfTheirOwn)
{
    INode* box = scene.AddMeshNode("Box", MaxSdk::SceneFixture::GridMesh());
    scene.AddMeshNode("Other", MaxSdk::SceneFixture::GridMesh());
    auto* page = Loaded();
    page->GetIgnoredMeshesText()->SetValue("Other");
    unsigned kindBoxes = 0;
    QuorvelTest::ModalDialogAnswer answer([&](wxDialog* shown) {
        auto* chooser = static_cast<ChooseObjectsDialog*>(shown);
        // Adds up the values of the kinds whose boxes are shown. Each is a separate bit, so a sum
        // of 1 means that the first kind is offered and no other.
        for (unsigned kind : {1u, 2u, 4u, 8u, 16u})
            kindBoxes += chooser->GetKindBox(kind) && chooser->GetKindBox(kind)->IsShown() ? kind : 0;
        wxListBox* list = chooser->GetObjectList();
        list->SetSelection(list->FindString("Box"));
        QuorvelTest::PressButton(shown, wxID_OK);
    });
    QuorvelTest::PressButton(page, SceneSettingsDialog_MeshesPage::ID_ADD_IGNORED_MESH);
    EXPECT_EQ(1u, kindBoxes) << "meshes only";
    EXPECT_EQ("Other\nBox\n", page->GetIgnoredMeshesText()->GetValue());
    // Saving under "All" would keep the old list, so "Some" has to be chosen before the new lines
    // can be stored.
    page->GetSomeButton()->SetValue(true);
    Click(page, page->GetSomeButton(), wxEVT_RADIOBUTTON);
    page->SaveSettings();
    ASSERT_EQ(2u, StoredIgnoredMeshes().size());
    EXPECT_EQ(box, StoredIgnoredMeshes()[1]);
}

TEST_F(MeshesPage, SettingsAwayFromTheirDefaultsSurviveTheSceneFile)
{
    // The Box line typed below needs a node of that name, or saving would drop it.
    scene.AddNode("Box");
    auto* page = Loaded();
    page->GetPrefixText()->SetValue("m_");
    page->GetSubmeshNamingChoice()->SetSelection(2);
    page->GetCustomNameText()->SetValue("part");
    page->GetByteOrderChoice()->SetSelection(2);
    page->GetVertexColourFormatChoice()->SetSelection(1);
    page->GetSemanticsChoice()->SetSelection(1);
    page->GetReductionTypeChoice()->SetSelection(1);
    page->GetReductionAmountText()->SetValue("12.5");
    page->GetLodLevelsSpinner()->SetValue(4);
    page->GetLodDistanceSpinner()->SetValue(250.0);
    std::vector<wxCheckBox*> boxes = {
        page->GetExportXmlBox(),    page->GetExportBinaryBox(), page->GetVertexColoursBox(), page->GetWhiteBox(),
        page->GetTangentsBox(),     page->GetNormalsBox(),      page->GetBinormalsBox(),     page->GetEdgeListsBox(),
        page->GetRemoveDuplicatesBox(), page->GetNewSubmeshesBox(), page->GetSplitMirroredBox(),
        page->GetSplitRotatedBox(), page->GetParityInWBox(),    page->GetOptimizeSkeletonBox(), page->GetGenerateLodBox()};
    // States are kept by position, so a check box added to one of the two lists in this test must
    // go to the same place in the other.
    std::vector<bool> states;
    for (wxCheckBox* checkBox : boxes) {
        // Flipping whatever is shown moves each box off its default without the test having to
        // name that default.
        checkBox->SetValue(!checkBox->GetValue());
        states.push_back(checkBox->GetValue());
    }
    page->GetSomeButton()->SetValue(true);
    Click(page, page->GetSomeButton(), wxEVT_RADIOBUTTON);
    page->GetIgnoredMeshesText()->SetValue("Box\n");
    page->SaveSettings();
    page->Destroy();

    SaveAndReopen();
    auto* reopened = Loaded();
    EXPECT_EQ("m_", reopened->GetPrefixText()->GetValue());
    EXPECT_EQ(2, reopened->GetSubmeshNamingChoice()->GetSelection());
    EXPECT_EQ("part", reopened->GetCustomNameText()->GetValue());
    EXPECT_EQ(2, reopened->GetByteOrderChoice()->GetSelection());
    EXPECT_EQ(1, reopened->GetVertexColourFormatChoice()->GetSelection());
    EXPECT_EQ(1, reopened->GetSemanticsChoice()->GetSelection());
    EXPECT_EQ(1, reopened->GetReductionTypeChoice()->GetSelection());
    EXPECT_EQ("12.5", reopened->GetReductionAmountText()->GetValue());
    EXPECT_EQ(4, int(reopened->GetLodLevelsSpinner()->GetValue()));
    EXPECT_FLOAT_EQ(250.0f, float(reopened->GetLodDistanceSpinner()->GetValue()));
    // The first list points to controls of a destroyed page, so the boxes are gathered again from
    // the new one.
    const std::vector<wxCheckBox*> reopenedBoxes = {
        reopened->GetExportXmlBox(),  reopened->GetExportBinaryBox(), reopened->GetVertexColoursBox(),
        reopened->GetWhiteBox(),      reopened->GetTangentsBox(),     reopened->GetNormalsBox(),
        reopened->GetBinormalsBox(),  reopened->GetEdgeListsBox(),    reopened->GetRemoveDuplicatesBox(),
        reopened->GetNewSubmeshesBox(), reopened->GetSplitMirroredBox(), reopened->GetSplitRotatedBox(),
        reopened->GetParityInWBox(),  reopened->GetOptimizeSkeletonBox(), reopened->GetGenerateLodBox()};
    for (size_t index = 0; index < reopenedBoxes.size(); ++index)
        EXPECT_EQ(states[index], reopenedBoxes[index]->GetValue()) << reopenedBoxes[index]->GetLabel();
    EXPECT_TRUE(reopened->GetSomeButton()->GetValue());
    EXPECT_EQ("Box\n", reopened->GetIgnoredMeshesText()->GetValue());
}

}  // namespace
