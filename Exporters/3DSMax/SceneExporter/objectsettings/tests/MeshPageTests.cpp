/*
 * Checks the page that edits a mesh's export settings and the texture coordinate sets of its
 * submeshes, along with the functions that compare and describe such sets. A test stores settings
 * on a node, opens a page on it, works the controls and then looks at the page's submesh records
 * or at what SaveSettings wrote back. The records come from merging the stored submeshes with
 * defaults derived from the node's mesh and material. Setting a wxWidgets control from code does
 * not notify the page, so the helpers also send the event a user's action would cause.
 */
#include "objectsettings/MeshPage.h"

#include "ObjectPageTabs.h"
#include "ObjectPageTestScene.h"
#include "TestSupport/FileEnvironment.h"
#include "TestSupport/WxTestApplication.h"
#include "UserPrompts/UserPrompts.h"
#include "dialogs/SceneSettingChoice.h"
#include "export/ObjectTypes.h"
#include "mesh/TextureCoordinateSetLists.h"
#include "objectsettings/MeshLodPage.h"
#include "objectsettings/ObjectSettingsPages.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Quorvel;
using QuorvelTest::PressButton;
using Set = SubmeshSettings::TextureCoordinateSet;
using TestedMeshPage = ObjectSettingsDialog_MeshPage;

QUORVEL_FILE_ENVIRONMENT(new QuorvelTest::WxTestApplication);

// Builds a set with the components U and V. The destination counts from 0, and the name only
// matters for the source 0xffff, as the comparison test at the end shows.
Set UV(int source, int destination, const char* name = "")
{
    Set set;
    set.sourceChannel = source;
    set.name = name;
    set.destinationIndex = destination;
    set.components = SubmeshSettings::U | SubmeshSettings::V;
    return set;
}

// Joins the three columns source, destination and components. The destination is shown counting
// from 1, so UV(99, 2) reads "99 3 UV".
std::vector<std::string> Rows(wxListCtrl* list)
{
    std::vector<std::string> rows;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        rows.push_back((list->GetItemText(row, 0) + " " + list->GetItemText(row, 1) + " " + list->GetItemText(row, 2))
                           .utf8_string());
    }
    return rows;
}

// As a click does: the row alone is selected; -1 selects none.
void SelectListRowForTest(wxListCtrl* list, long row)
{
    // Setting the state of one row leaves the others alone, so every row is cleared first;
    // otherwise an earlier selection could remain beside the new one.
    for (long item = 0; item < list->GetItemCount(); ++item)
        list->SetItemState(item, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (row >= 0)
        list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

std::vector<std::string> ChoiceItems(wxChoice* choice)
{
    std::vector<std::string> items;
    for (unsigned item = 0; item < choice->GetCount(); ++item)
        items.push_back(choice->GetString(item).utf8_string());
    return items;
}

// SetSelection alone sends no event, so the page would go on showing the previous submesh. The
// event carries the item and its control, as a real choice does.
void Choose(wxChoice* choice, int item)
{
    choice->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(item);
    choice->GetEventHandler()->ProcessEvent(event);
}

// SetValue sends no event either, and the page reacts to the box only through its handler.
void Check(wxCheckBox* box, bool value)
{
    box->SetValue(value);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(value);
    box->GetEventHandler()->ProcessEvent(event);
}

class MeshPage : public ::testing::Test {
protected:
    // A mesh of materials "Wood", an empty slot and an unnamed one, with texture channels 1, 2 and 99.
    INode* AddCrate()
    {
        INode* node = scene.AddMeshNode("Crate", QuorvelTest::ObjectPageTestScene::MeshWithChannels({1, 2, 99}));
        // The null makes a slot without a material, the empty string a material without a name;
        // the page has to tell the two apart although both sort under the empty name.
        node->SetMtl(QuorvelTest::ObjectPageTestScene::MultiMaterial({"Wood", nullptr, ""}));
        return node;
    }

    // Makes a fresh page from the node's stored settings, so calling it again after a save shows
    // what a user would see on reopening the dialog. The page member follows the latest call.
    TestedMeshPage& Open(INode* node)
    {
        page = new TestedMeshPage(scene.dialog, ObjectAccessor(node), scene.SettingsOf(node), wxSize(494, 573));
        page->LoadSettings();
        return *page;
    }

    QuorvelTest::ObjectPageTestScene scene;
    TestedMeshPage* page = nullptr;
};

TEST_F(MeshPage, ANewMeshShowsTheDefaultsAndSavesStaticUsages)
{
    INode* node = AddCrate();
    TestedMeshPage& shown = Open(node);
    EXPECT_EQ("", shown.GetMeshNameText()->GetValue());
    EXPECT_EQ("Default", shown.GetPrimitiveTypeChoice()->GetStringSelection());
    EXPECT_EQ("Static", shown.GetVertexBufferUsageChoice()->GetStringSelection());
    EXPECT_EQ("Static", shown.GetIndexBufferUsageChoice()->GetStringSelection());
    EXPECT_TRUE(shown.GetVertexBufferShadowBox()->GetValue());
    EXPECT_TRUE(shown.GetIndexBufferShadowBox()->GetValue());
    EXPECT_EQ("Use Scene Setting", shown.GetRemoveDuplicatesChoice()->GetStringSelection());
    for (wxChoice* choice : shown.GetSceneSettingChoices())
        EXPECT_EQ("Use Scene Setting", choice->GetStringSelection());
    EXPECT_TRUE(shown.GetCheckMeshInstanceBox()->GetValue());
    EXPECT_FALSE(shown.GetCustomizeSubmeshesBox()->GetValue());
    // The submesh controls are locked while customizing is off, and the set list stays empty even
    // though the page already holds records.
    EXPECT_FALSE(shown.GetSubmeshChoice()->IsEnabled());
    EXPECT_EQ(0, shown.GetTextureCoordinateSetList()->GetItemCount());
    EXPECT_FALSE(shown.GetAnimatedNormalsChoice()->IsEnabled());
    EXPECT_FALSE(shown.GetAnimatedNormalsLabel()->IsEnabled());

    QuorvelObjectSettingsAccessor settings = scene.SettingsOf(node);
    // Nothing is stored yet, although the choice shows "Static". Saving an untouched page writes
    // the word that is shown, so the empty usage becomes "static".
    EXPECT_EQ("", settings.GetVertexBufferUsage());
    ASSERT_TRUE(shown.SaveSettings());
    EXPECT_EQ("static", settings.GetVertexBufferUsage());
    EXPECT_EQ("static", settings.GetIndexBufferUsage());
    EXPECT_EQ("", settings.GetPrimitiveType());
    // 2 is the number stored for "Use Scene Setting", the entry both choices showed above.
    EXPECT_EQ(2, settings.GetFastExport());
    EXPECT_EQ(2, settings.GetExportAnimatedNormals());
    EXPECT_TRUE(settings.GetCheckMeshInstance());
    std::vector<SubmeshSettings> stored;
    settings.GetSubmeshSettings(stored);
    // The submeshes are saved even with customizing off, one for each of the three material slots.
    EXPECT_EQ(3u, stored.size());
}

// The node's mesh at time 0: one record per slot of its multi-material, ordered by material name
// (an empty slot and an unnamed material both have the empty name), each with a set per channel in use.
TEST_F(MeshPage, TheDefaultSubmeshesComeFromTheMaterialsAndMapChannelsOfTheMesh)
{
    INode* node = AddCrate();
    TestedMeshPage& shown = Open(node);
    const std::vector<SubmeshSettings>& defaults = shown.GetDefaultSubmeshes();
    ASSERT_EQ(3u, defaults.size());
    // The slots are Wood, empty, unnamed. Sorting by name puts Wood last, and the two with the
    // empty name stay in slot order.
    EXPECT_EQ(nullptr, defaults[0].material.material);
    EXPECT_EQ("", defaults[1].material.GetName());
    EXPECT_NE(nullptr, defaults[1].material.material);
    EXPECT_EQ("Wood", defaults[2].material.GetName());
    for (const SubmeshSettings& submesh : defaults)
        EXPECT_TRUE(EntryListsEqual({UV(1, 0), UV(2, 1), UV(99, 2)}, submesh.textureCoordinateSets));
    // "All" takes item 0, so the submesh at index n is item n + 1. The empty slot and the unnamed
    // material read the same here.
    EXPECT_EQ((std::vector<std::string>{"All", "No Material", "No Material", "Wood"}),
              ChoiceItems(shown.GetSubmeshChoice()));

    Check(shown.GetCustomizeSubmeshesBox(), true);
    EXPECT_EQ(0, shown.GetSubmeshChoice()->GetSelection());
    // Customizing was off when the page opened, so the records took only name and material from
    // the defaults, and there are no sets to list yet.
    EXPECT_EQ(0, shown.GetTextureCoordinateSetList()->GetItemCount());
    // Refreshing under "All" gives each submesh the default sets, not just the first one.
    PressButton(&shown, TestedMeshPage::ID_REFRESH);
    EXPECT_EQ((std::vector<std::string>{"1 1 UV", "2 2 UV", "99 3 UV"}), Rows(shown.GetTextureCoordinateSetList()));
    for (const SubmeshSettings& submesh : shown.GetSubmeshes())
        EXPECT_EQ(3u, submesh.textureCoordinateSets.size());
    // A node without a mesh yields no default submeshes at all.
    INode* helper = scene.AddNode("Helper");
    EXPECT_TRUE(Open(helper).GetDefaultSubmeshes().empty());
}

TEST_F(MeshPage, ChoicesRoundTripTheirWordsAndNumbers)
{
    const struct {
        const char* stored;
        const char* shown;
        const char* saved;
    } usages[] = {
        {"", "Static", "static"},
        {"dynamic", "Dynamic", "dynamic"},
        {"staticwriteonly", "Static Write Only", "staticWriteOnly"},
        {"DYNAMICWRITEONLY", "Dynamic Write Only", "dynamicWriteOnly"},
        {"fast", "Static", "static"},
    };
    INode* node = AddCrate();
    QuorvelObjectSettingsAccessor settings = scene.SettingsOf(node);
    // Usages are matched without regard to case and saved in one fixed spelling:
    // "DYNAMICWRITEONLY" becomes "dynamicWriteOnly". An unknown word such as "fast" shows and
    // saves static.
    for (const auto& usage : usages) {
        settings.SetVertexBufferUsage(usage.stored);
        settings.SetIndexBufferUsage(usage.stored);
        // Covers a known word in another case, saved as "points", and an unknown one, saved as the
        // empty default.
        settings.SetPrimitiveType(usage.stored[0] ? "Points" : "bogus");
        TestedMeshPage& shown = Open(node);
        EXPECT_EQ(usage.shown, shown.GetVertexBufferUsageChoice()->GetStringSelection()) << usage.stored;
        EXPECT_EQ(usage.shown, shown.GetIndexBufferUsageChoice()->GetStringSelection()) << usage.stored;
        shown.SaveSettings();
        EXPECT_EQ(usage.saved, settings.GetVertexBufferUsage()) << usage.stored;
        EXPECT_EQ(usage.saved, settings.GetIndexBufferUsage()) << usage.stored;
        EXPECT_EQ(usage.stored[0] ? "points" : "", settings.GetPrimitiveType()) << usage.stored;
    }

    // "Remove Duplicate Vertices" shows the stored fast export inverted.
    const struct {
        int stored;
        const char* shown;
        int chosen;
        int saved;
    } duplicates[] = {{2, "Use Scene Setting", 1, 0}, {1, "No", 0, 2}, {0, "Yes", 2, 1}, {7, "No", 1, 0}, {-1, "No", 2, 1}};
    // Chosen items 0, 1 and 2 save 2, 0 and 1. A stored 0 therefore shows "Yes" and a stored 1
    // "No", and numbers outside 0 to 2 show "No" as well.
    for (const auto& fast : duplicates) {
        settings.SetFastExport(fast.stored);
        // The same number goes into the animated normals, whose choice is disabled, to show that
        // saving still writes it.
        settings.SetExportAnimatedNormals(fast.stored);
        TestedMeshPage& shown = Open(node);
        EXPECT_EQ(fast.shown, shown.GetRemoveDuplicatesChoice()->GetStringSelection()) << fast.stored;
        shown.GetRemoveDuplicatesChoice()->SetSelection(fast.chosen);
        shown.SaveSettings();
        EXPECT_EQ(fast.saved, settings.GetFastExport()) << fast.stored;
        // Disabled but kept: an unknown number shows the first entry and is saved as 2.
        const bool known = fast.stored >= 0 && fast.stored <= 2;
        EXPECT_EQ(known ? fast.stored : 2, settings.GetExportAnimatedNormals()) << fast.stored;
    }

    // Every scene-deferring choice writes its own setting.
    TestedMeshPage& shown = Open(node);
    const std::vector<wxChoice*>& choices = shown.GetSceneSettingChoices();
    // Neighbouring choices get different items, so two swapped neighbours would show up in the
    // result.
    for (size_t index = 0; index < choices.size(); ++index)
        choices[index]->SetSelection(static_cast<int>(index % 3));
    shown.SaveSettings();
    // The order here has to match that of GetSceneSettingChoices. Items and stored numbers run in
    // opposite directions: item 0 saves 2, item 1 saves 1 and item 2 saves 0.
    const std::vector<int> saved = {settings.GetExportVertexColors(),    settings.GetGenerateEdgeLists(),
                                    settings.GetGenerateNormals(),       settings.GetExportAnimatedNormals(),
                                    settings.GetGenerateTangents(),      settings.GetGenerateBinormals(),
                                    settings.GetSplitMirroredTangents(), settings.GetSplitRotatedTangents(),
                                    settings.GetStoreTangentParityInW()};
    EXPECT_EQ((std::vector<int>{2, 1, 0, 2, 1, 0, 2, 1, 0}), saved);
}

// Materials A, B and C on the mesh, stored records for B and D: D goes, B keeps its own, A and C come
// from the defaults whole when the submeshes were customized, else with their name and material only.
TEST_F(MeshPage, StoredSubmeshesMergeWithTheMeshByMaterialOrderedByName)
{
    INode* node = scene.AddMeshNode("Crate", QuorvelTest::ObjectPageTestScene::MeshWithChannels({1}));
    MultiMtl* multi = QuorvelTest::ObjectPageTestScene::MultiMaterial({"C", "B", "A"});
    node->SetMtl(multi);
    // On no node: the test keeps it.
    std::unique_ptr<MultiMtl> other(QuorvelTest::ObjectPageTestScene::MultiMaterial({"D"}));
    SubmeshSettings b;
    b.name = "bark";
    // The reference names both the multi-material and the material in its slot 1, which is B.
    b.material = MaterialReference(multi, multi->GetSubMtl(1));
    // The mesh has only channel 1, so sets for channels 5 and 6 can only come from the stored
    // record.
    b.textureCoordinateSets = {UV(5, 0), UV(6, 1)};
    SubmeshSettings d;
    d.material = MaterialReference(other.get(), other->GetSubMtl(0));
    for (bool customized : {true, false}) {
        QuorvelObjectSettingsAccessor settings = scene.SettingsOf(node);
        // Stored again for each pass, because saving in the first pass replaces D and B with the
        // merged A, B and C. Giving D first also shows that the result is sorted by name, not by
        // stored order.
        settings.SetSubmeshSettings({d, b});
        settings.SetUseCustomSubmeshes(customized);
        TestedMeshPage& shown = Open(node);
        const std::vector<SubmeshSettings>& merged = shown.GetSubmeshes();
        ASSERT_EQ(3u, merged.size());
        EXPECT_EQ("A", merged[0].material.GetName());
        EXPECT_EQ("B", merged[1].material.GetName());
        EXPECT_EQ("C", merged[2].material.GetName());
        EXPECT_EQ("bark", merged[1].name);
        EXPECT_TRUE(EntryListsEqual({UV(5, 0), UV(6, 1)}, merged[1].textureCoordinateSets));
        // A default record has one set here, for the mesh's single channel, and that set is taken
        // over only when the submeshes were customized.
        const size_t defaultSets = customized ? 1u : 0u;
        EXPECT_EQ(defaultSets, merged[0].textureCoordinateSets.size()) << customized;
        EXPECT_EQ(defaultSets, merged[2].textureCoordinateSets.size()) << customized;
        // The lists differ, so the first submesh is selected rather than "All".
        EXPECT_EQ(1, shown.GetSubmeshChoice()->GetSelection());
        shown.SaveSettings();
        std::vector<SubmeshSettings> stored;
        settings.GetSubmeshSettings(stored);
        ASSERT_EQ(3u, stored.size());
        // Index 1 is B in the saved list, so the record keeps its name and its place after the
        // merge.
        EXPECT_EQ("bark", stored[1].name);
        EXPECT_EQ(customized, settings.GetUseCustomSubmeshes());
    }
}

// Answers message prompts with OK while it lives and keeps each as "caption: text", so a test can
// check a message without a box waiting for a user.
class RecordedBoxes {
public:
    RecordedBoxes()
    {
        MessagePrompt::SetHandler([this](const MessagePrompt::Request& request) {
            boxes.push_back((request.caption + ": " + request.text).utf8_string());
            return wxOK;
        });
    }
    // The handler holds a pointer to this object, so it must be taken out before the object is
    // gone.
    ~RecordedBoxes() { MessagePrompt::SetHandler(nullptr); }
    std::vector<std::string> boxes;
};

TEST_F(MeshPage, AllIsOnlyOfferedWhileEverySubmeshHasTheSameSets)
{
    INode* node = AddCrate();
    QuorvelObjectSettingsAccessor settings = scene.SettingsOf(node);
    // With customizing on and nothing stored, every submesh takes its default sets. They are all
    // alike, so the page opens on "All".
    settings.SetUseCustomSubmeshes(true);
    TestedMeshPage& shown = Open(node);
    EXPECT_EQ(0, shown.GetSubmeshChoice()->GetSelection());
    // A name belongs to a single submesh, so it cannot be edited under "All".
    EXPECT_FALSE(shown.GetSubmeshNameText()->IsEnabled());

    // Removing a set from the second submesh alone makes the lists differ.
    Choose(shown.GetSubmeshChoice(), 2);
    EXPECT_TRUE(shown.GetSubmeshNameText()->IsEnabled());
    shown.GetSubmeshNameText()->SetValue("lid");
    // Row 2 is the set of channel 99. The other two submeshes keep theirs, which leaves lists of
    // two and three sets.
    SelectListRowForTest(shown.GetTextureCoordinateSetList(), 2);
    PressButton(&shown, TestedMeshPage::ID_REMOVE);
    EXPECT_EQ((std::vector<std::string>{"1 1 UV", "2 2 UV"}), Rows(shown.GetTextureCoordinateSetList()));
    // Has to be in place before the next choice, which is the one that raises the message.
    RecordedBoxes boxes;
    Choose(shown.GetSubmeshChoice(), 0);
    EXPECT_EQ((std::vector<std::string>{"Quorvel Error: Texture coordinate sets must be the same among all submeshes "
                                        "in order to edit them at the same time."}),
              boxes.boxes);
    // The refused choice falls back to the first submesh, not to the second one that was being
    // edited.
    EXPECT_EQ(1, shown.GetSubmeshChoice()->GetSelection());
    // The typed name was taken into its record when the selection changed, without a save.
    EXPECT_EQ("lid", shown.GetSubmeshes()[1].name);

    // "Clear" empties every submesh's sets, whatever is selected; then "All" is accepted again.
    PressButton(&shown, TestedMeshPage::ID_CLEAR);
    Choose(shown.GetSubmeshChoice(), 0);
    // Still the one message from before: lists that are all empty count as equal.
    EXPECT_EQ(1u, boxes.boxes.size());
    EXPECT_EQ(0, shown.GetSubmeshChoice()->GetSelection());
    EXPECT_EQ("", shown.GetSubmeshNameText()->GetValue());

    // Unchecking keeps the records but empties the list; saving stores them all the same.
    PressButton(&shown, TestedMeshPage::ID_REFRESH);
    Check(shown.GetCustomizeSubmeshesBox(), false);
    EXPECT_EQ(0, shown.GetTextureCoordinateSetList()->GetItemCount());
    EXPECT_FALSE(shown.GetSubmeshChoice()->IsEnabled());
    shown.SaveSettings();
    std::vector<SubmeshSettings> stored;
    settings.GetSubmeshSettings(stored);
    ASSERT_EQ(3u, stored.size());
    // The name outlived both "Clear" and the refresh, which replace only the sets.
    EXPECT_EQ("lid", stored[1].name);
    EXPECT_EQ(3u, stored[0].textureCoordinateSets.size());
    EXPECT_FALSE(settings.GetUseCustomSubmeshes());
}

TEST_F(MeshPage, TheListButtonsMoveRemoveAndTypeTheSelectedSetOfEverySubmeshUnderAll)
{
    INode* node = AddCrate();
    scene.SettingsOf(node).SetUseCustomSubmeshes(true);
    TestedMeshPage& shown = Open(node);
    wxListCtrl* list = shown.GetTextureCoordinateSetList();
    // The steps build on one another, each starting from the list the one before left. Moving
    // swaps the sets and numbers the destinations anew: "1 1 UV", "2 2 UV" becomes "2 1 UV", "1 2
    // UV". Components travel with their set, as "99 3 U" shows when it moves up to "99 2 U".
    const struct {
        const char* what;
        int row;
        int button;
        std::vector<std::string> rows;
        // A moved set stays selected. After a removal the same row is selected, or the new last
        // row if that one is gone, and -1 means the list is empty.
        long selected;
    } steps[] = {
        {"move up at the top", 0, TestedMeshPage::ID_MOVE_UP, {"1 1 UV", "2 2 UV", "99 3 UV"}, 0},
        {"move down", 0, TestedMeshPage::ID_MOVE_DOWN, {"2 1 UV", "1 2 UV", "99 3 UV"}, 1},
        {"move down at the bottom", 2, TestedMeshPage::ID_MOVE_DOWN, {"2 1 UV", "1 2 UV", "99 3 UV"}, 2},
        {"U", 2, TestedMeshPage::ID_TYPE_U, {"2 1 UV", "1 2 UV", "99 3 U"}, 2},
        {"UVW", 0, TestedMeshPage::ID_TYPE_UVW, {"2 1 UVW", "1 2 UV", "99 3 U"}, 0},
        {"move up", 2, TestedMeshPage::ID_MOVE_UP, {"2 1 UVW", "99 2 U", "1 3 UV"}, 1},
        {"remove the middle", 1, TestedMeshPage::ID_REMOVE, {"2 1 UVW", "1 2 UV"}, 1},
        {"remove the last", 1, TestedMeshPage::ID_REMOVE, {"2 1 UVW"}, 0},
        {"UV", 0, TestedMeshPage::ID_TYPE_UV, {"2 1 UV"}, 0},
        {"remove the only one", 0, TestedMeshPage::ID_REMOVE, {}, -1},
        {"remove from an empty list", -1, TestedMeshPage::ID_REMOVE, {}, -1},
    };
    // The page opened on "All", since the default sets are equal, and the selection is not changed
    // between steps.
    for (const auto& step : steps) {
        SelectListRowForTest(list, step.row);
        PressButton(&shown, step.button);
        EXPECT_EQ(step.rows, Rows(list)) << step.what;
        EXPECT_EQ(step.selected, list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED)) << step.what;
        // Each step has to reach every submesh; if one were missed, the sets would differ and
        // "All" could no longer stand for them.
        for (const SubmeshSettings& submesh : shown.GetSubmeshes())
            EXPECT_TRUE(EntryListsEqual(shown.GetSubmeshes()[0].textureCoordinateSets, submesh.textureCoordinateSets))
                << step.what;
    }
}

// The mesh type adds the mesh and LOD pages at their size; the submesh type the mesh page alone.
TEST_F(MeshPage, TheMeshTypesAddThePagesUnderTheirTitles)
{
    RegisterObjectSettingsPages();
    INode* node = AddCrate();
    scene.SettingsOf(node).SetMeshName("crate");
    Quorvel::TabbedPages pages(scene.dialog);
    MeshObjectType::GetInstance().CreateSettingsPages(pages, ObjectAccessor(node), scene.SettingsOf(node));
    pages.LoadSettings();
    TestedMeshPage* made = QuorvelTest::FindTabbedPage<TestedMeshPage>(pages, "Mesh");
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(wxSize(494, 573), made->GetSize());
    // Loading through the tab container reaches the page, which shows the name stored on the node
    // beforehand.
    EXPECT_EQ("crate", made->GetMeshNameText()->GetValue());
    EXPECT_EQ(3u, made->GetDefaultSubmeshes().size());
    auto* lod = QuorvelTest::FindTabbedPage<ObjectSettingsDialog_MeshLodPage>(pages, "Mesh LOD");
    ASSERT_NE(nullptr, lod);
    EXPECT_EQ(wxSize(494, 573), lod->GetSize());
    EXPECT_TRUE(pages.SaveSettings());
    // Saving through the container reaches the page too: the usage was never set, so "static" can
    // only come from the page's default.
    EXPECT_EQ("static", scene.SettingsOf(node).GetVertexBufferUsage());

    Quorvel::TabbedPages submeshPages(scene.dialog);
    SubmeshObjectType::GetInstance().CreateSettingsPages(submeshPages, ObjectAccessor(node), scene.SettingsOf(node));
    EXPECT_NE(nullptr, QuorvelTest::FindTabbedPage<TestedMeshPage>(submeshPages, "Mesh"));
    EXPECT_EQ(nullptr, QuorvelTest::FindTabbedPage<ObjectSettingsDialog_MeshLodPage>(submeshPages, "Mesh LOD"));
}

TEST(TextureCoordinateSetLists, EntryListsEqualComparesSourcesNamesDestinationsAndComponentsBothWays)
{
    // The source 0xffff marks a set that is found by name rather than by channel number.
    Set named = UV(0xffff, 0, "uvs");
    Set u = UV(1, 0);
    u.components = SubmeshSettings::U;
    const struct {
        const char* what;
        std::vector<Set> a;
        std::vector<Set> b;
        bool equal;
    } cases[] = {
        {"two empty lists", {}, {}, true},
        {"different counts", {UV(1, 0)}, {}, false},
        {"same sets", {UV(1, 0), UV(2, 1)}, {UV(1, 0), UV(2, 1)}, true},
        {"names ignored for channels", {UV(1, 0, "a")}, {UV(1, 0, "b")}, true},
        {"named against channel 3 of that name", {named}, {UV(3, 0, "uvs")}, false},
        {"same names", {named}, {UV(0xffff, 0, "uvs")}, true},
        {"other names", {named}, {UV(0xffff, 0, "UVS")}, false},
        {"destinations", {UV(1, 0)}, {UV(1, 1)}, false},
        {"components", {UV(1, 0)}, {u}, false},
    };
    // Compared in both directions, so a difference found from one side only, such as a list that
    // is longer, cannot slip through.
    for (const auto& c : cases) {
        EXPECT_EQ(c.equal, EntryListsEqual(c.a, c.b)) << c.what;
        EXPECT_EQ(c.equal, EntryListsEqual(c.b, c.a)) << c.what;
    }
    const struct {
        int components;
        const char* text;
    } types[] = {{0x100, "U"}, {0x300, "UV"}, {0x700, "UVW"}, {0x500, "U"}, {0, "UV"}, {0x200, "UV"}};
    // The bits 0x100, 0x200 and 0x400 add up to U, UV and UVW. Combinations outside these three
    // still get a text: 0x500 reads "U", while 0 and 0x200 read "UV".
    for (const auto& type : types)
        EXPECT_EQ(type.text, GetComponentsText(type.components)) << type.components;
    // A named source shows its name; a channel shows its number even if the set also carries a
    // name.
    EXPECT_EQ("uvs", GetSourceText(named));
    EXPECT_EQ("7", GetSourceText(UV(7, 0, "ignored")));
}

}  // namespace
