/*
 * Checks the loaded plug-in library from the host's side, partly through the session and partly
 * through the host's class directory, action manager and menu manager. Constant rows give the
 * expected classes, and later tests look up a class, the action table or the menu bar and inspect
 * what they find. The tests call Start() themselves, so that one can first put a marker file in
 * place and another can first skip when there is no display. Actions are run by text through the
 * session, which reports success and fills an error string shown on failure.
 */
#include <gtest/gtest.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>
#include <vector>

#include "MaxSdk/MtlRenderCompatibility.h"
#include "PluginSession.h"

// The plug-in library as the host loads it: entry points, class directory, actions and menu.
namespace {

// The index is the position asked of the directory, and classA and classB together form the
// Class_ID. A null internalName means that the class must return null as well: EXPECT_STREQ takes
// two nulls as equal, but null and an empty text as different.
struct DirectoryRow {
    int index;
    const char* className;
    SClass_ID superClass;
    ULONG classA, classB;
    int isPublic;
    const char* internalName;
};

// The directory's rows, in its order.
const DirectoryRow kRows[] = {
    {0, "QuorvelGlobalUtilities", GUP_CLASS_ID, 0x4162415e, 0x43eb28b4, 1, "Quorvel"},
    {1, "Quorvel Scene Exporter", SCENE_EXPORT_CLASS_ID, 0x0cee3d67, 0x034e062f, 1, nullptr},
    {2, "Quorvel Mesh Exporter", SCENE_EXPORT_CLASS_ID, 0x382b5c9b, 0x2d575d6d, 1, nullptr},
    {3, "Quorvel Object Settings", REF_TARGET_CLASS_ID, 0x13acde19, 0x1313941d, 0, "QuorvelObjectSettingsObject"},
    {4, "Quorvel Scene Settings", REF_TARGET_CLASS_ID, 0x89ab12dd, 0xa12aa234, 0, "QuorvelSceneSettingsObject"},
    {5, "Quorvel Node Animation Settings", REF_TARGET_CLASS_ID, 0x18f17d88, 0x59912178, 0,
     "QuorvelNodeAnimationSettingsObject"},
    {6, "Quorvel Mesh Animation Settings", REF_TARGET_CLASS_ID, 0x2e7a1e5d, 0x6ba242fc, 0,
     "QuorvelMeshAnimationSettingsObject"},
    {7, "Submesh Settings", REF_TARGET_CLASS_ID, 0x32a3ca8d, 0xf0170eea, 0, "QuorvelSubmeshSettingsObject"},
    {8, "Quorvel Material", MATERIAL_CLASS_ID, 0x37308ed8, 0x4d6eb329, 1, "QuorvelMaterial"},
    {9, "Quorvel Technique", TEXMAP_CLASS_ID, 0x6ab4ebd5, 0xc6afce9b, 1, "QuorvelTechnique"},
    {10, "Quorvel Pass", TEXMAP_CLASS_ID, 0x0fc89cdc, 0x8d7b4538, 1, "QuorvelPass"},
    {11, "Quorvel Texture Unit", TEXMAP_CLASS_ID, 0x0ac89cdc, 0x9d8c4538, 1, "QuorvelTextureUnit"},
    {12, "Quorvel Render Texture", TEXMAP_CLASS_ID, 0xd0627ab5, 0xc6964942, 1, "QuorvelRenderTexture"},
    {13, "Quorvel Custom Helper Icon Exporter", SCENE_EXPORT_CLASS_ID, 0x1cc73a58, 0x027d1fb3, 1, nullptr},
    {14, "Dummy", HELPER_CLASS_ID, 0x3ab08ed8, 0x4c3eb329, 1, "QuorvelDummy"},
    {15, "Cube Map", HELPER_CLASS_ID, 0x3ab08ee1, 0x4c3eb331, 1, "QuorvelCubeMapHelper"},
    {16, "Inst. Geo.", HELPER_CLASS_ID, 0x4be08ee2, 0x5c3be332, 1, "QuorvelInstancedGeometry"},
    {17, "Static. Geo.", HELPER_CLASS_ID, 0x1b123ee3, 0x6aabe311, 1, "QuorvelStaticGeometry"},
    {18, "Mesh Scale", OSM_CLASS_ID, 0x0ab12ddc, 0xadfa3211, 1, "MeshScale"},
    {19, "Extended Value", REF_TARGET_CLASS_ID, 0xd53c87f6, 0x30b8853a, 0, "ExtendedValueObject"},
};

// Adds the reading of the menu bar that the product menu test and the uninstall test share.
class PluginLibraryTest : public PluginTest::PluginSessionTest {
protected:
    // The titles of the main menu bar's items.
    static std::vector<std::string> BarTitles() {
        std::vector<std::string> titles;
        IMenu* bar = GetMenuManager()->GetMainMenuBar();
        for (int i = 0; i < bar->NumItems(); ++i) {
            IMenuItem* item = bar->GetItem(i);
            // An item that opens a submenu is listed under the submenu's title, and the item's own
            // title is used just for plain items.
            titles.push_back(item->GetSubMenu() ? item->GetSubMenu()->GetTitle() : item->GetTitle());
        }
        return titles;
    }
};

TEST_F(PluginLibraryTest, TheEntryPointsAndEveryPresentDirectoryRow) {
    Start();
    EXPECT_EQ("Quorvel Scene Exporter Plugin", session.Description());
    EXPECT_EQ(0x2AF81900u, session.Version());
    EXPECT_EQ(0u, session.AutoDefer());
    // The rows number 20, with indexes 0 to 19, so a class added to the library fails here until
    // it gets a row. The assertion is fatal, which keeps the loop from asking for positions the
    // directory lacks.
    ASSERT_EQ(int(sizeof kRows / sizeof kRows[0]), session.ClassCount());
    for (const DirectoryRow& row : kRows) {
        SCOPED_TRACE(row.className);
        ClassDesc* desc = GetClassDirectory().Get(row.index);
        // Fatal, because the checks that follow call through the descriptor.
        ASSERT_NE(nullptr, desc);
        EXPECT_EQ(row.superClass, desc->SuperClassID());
        EXPECT_EQ(Class_ID(row.classA, row.classB), desc->ClassID());
        EXPECT_STREQ("Quorvel", desc->Category());
        EXPECT_STREQ(row.className, desc->ClassName());
        EXPECT_EQ(row.isPublic, desc->IsPublic());
        EXPECT_STREQ(row.internalName, desc->InternalName());
    }
    // The utility's descriptor: the one static object, texts in one shared buffer.
    ClassDesc* utility = GetClassDirectory().FindClass(GUP_CLASS_ID, Class_ID(0x4162415e, 0x43eb28b4));
    ASSERT_NE(nullptr, utility);
    // Create hands out the same object whatever its argument, so a caller does not get an instance
    // of its own to delete.
    EXPECT_EQ(utility->Create(FALSE), utility->Create(TRUE));
    EXPECT_EQ(session.GlobalUtility(), utility->Create(FALSE));
    const TCHAR* name = utility->ClassName();
    const TCHAR* category = utility->Category();
    // This compares addresses, not text. Category() has overwritten what ClassName() returned, so
    // name now reads "Quorvel" although the row above gives the class name as
    // "QuorvelGlobalUtilities". A caller must use or copy one text before asking for the next.
    EXPECT_EQ(name, category);
    EXPECT_STREQ("Quorvel", name);
}

// A renderer's class as the host's material browser asks about it.
class StandInRendererClass : public ClassDesc {
public:
    int IsPublic() override { return 1; }
    // Returns null because the compatibility question is put to the class description, with no
    // renderer instance involved.
    void* Create(BOOL) override { return nullptr; }
    const TCHAR* ClassName() override { return "Scanline"; }
    SClass_ID SuperClassID() override { return RENDERER_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(1, 0); }
    const TCHAR* Category() override { return ""; }
};

// The material's class declares its renderer compatibility on its descriptor: every renderer, with the
// browser's own icons.
TEST_F(PluginLibraryTest, TheMaterialClassWorksWithEveryRenderer) {
    Start();
    ClassDesc* material = GetClassDirectory().FindClass(MATERIAL_CLASS_ID, Class_ID(0x37308ed8, 0x4d6eb329));
    ASSERT_NE(nullptr, material);
    IMtlRender_Compatibility_MtlBase* compatibility = GetMtlRenderCompatibility(*material);
    ASSERT_NE(nullptr, compatibility);
    EXPECT_EQ(IMTLRENDER_COMPATIBILITY_MTLBASE_INTERFACEID, compatibility->GetID());
    // The text is compared letter for letter, so the spelling has to stay exactly as it is here.
    EXPECT_STREQ("IMtlRender_Compability_MtlBase", compatibility->internal_name);
    // The interface must point back to the descriptor it was obtained from; the cast brings the
    // pointer to the ClassDesc2 type first.
    EXPECT_EQ(dynamic_cast<ClassDesc2*>(material), compatibility->cd);
    EXPECT_EQ(0, compatibility->flags);
    StandInRendererClass renderer;
    EXPECT_TRUE(IsMtlRenderCompatible(*material, renderer));
    HIMAGELIST images = nullptr;
    int inactive = 0, active = 0, disabled = 0;
    EXPECT_FALSE(compatibility->GetCustomMtlBrowserIcon(images, inactive, active, disabled));
}

TEST_F(PluginLibraryTest, ActionsAreDeclaredInOrderAndEveryIdIsHandled) {
    Start();
    // The table is found by its numeric id, which therefore has to stay the same in the plug-in
    // and here.
    ActionTable* table = GetActionManager()->FindTable(0x3bef7f06);
    ASSERT_NE(nullptr, table);
    // Position and id are separate things: index 7 holds id 25 and index 12 holds id 32. The list
    // contains the ids 0 to 32 once each, so a new action changes both the list and the count of
    // 33.
    const int order[] = {0, 1, 2, 3, 4, 5, 6, 25, 7, 8, 9, 10, 32, 26, 11, 12, 20,
                         13, 14, 15, 16, 24, 31, 17, 18, 19, 21, 22, 23, 27, 28, 29, 30};
    ASSERT_EQ(33, table->Count());
    for (int i = 0; i < 33; ++i) EXPECT_EQ(order[i], table->GetActionByIndex(i)->GetId()) << i;
    // GetAction takes an id, unlike GetActionByIndex above, so 32 means the action that stands at
    // index 12.
    EXPECT_STREQ("FontImageCreator", table->GetAction(32)->GetInternalName());
    EXPECT_STREQ("Font Image Creator...", table->GetAction(32)->MenuText());
    TSTR category;
    table->GetAction(0)->GetCategoryText(category);
    EXPECT_EQ("Quorvel", std::string(category.str()));
    EXPECT_STREQ("Quorvel Actions", table->GetAction(0)->GetInternalCategory());

    std::string error;
    // An action can be named by its internal name or by its id in decimal: "FontImageCreator" and
    // "32" reach the same one.
    for (const char* action : {"FontImageCreator", "32", "Help", "RefreshAllObjectsInViewports", "RefreshQuorvelMenu"}) {
        EXPECT_TRUE(session.RunAction(action, error)) << action << ": " << error;
    }
    // The ids end at 32, so 33 is the first that has no action and the run must report failure.
    EXPECT_FALSE(session.RunAction("33", error));
}

TEST_F(PluginLibraryTest, TheFontImageActionOpensTheToolWhenThereIsADisplay) {
    // Skips before Start(), so no session is begun when the window could not be shown.
    if (!getenv("DISPLAY")) GTEST_SKIP() << "the tool is a window";
    Start();
    std::string error;
    ASSERT_TRUE(session.RunAction("FontImageCreator", error)) << error;
    // Looks through wxWidgets' list of top-level windows. Hidden windows do not count, and
    // comparing just the start of the label leaves room for further text in the title.
    const auto shownTool = [] {
        for (wxWindow* window : wxTopLevelWindows) {
            if (window->IsShown() && window->GetLabel().StartsWith("Quorvel Font Image Creator")) return true;
        }
        return false;
    };
    EXPECT_TRUE(shownTool());
}

TEST_F(PluginLibraryTest, TheProductMenuStandsOnceBeforeTheLastMenu) {
    Start();
    std::string error;
    ASSERT_TRUE(session.RunAction("RefreshQuorvelMenu", error)) << error;
    // The second refresh is deliberate: it must replace or keep the menu the first one left, not
    // add another, which the count of 1 below confirms.
    ASSERT_TRUE(session.RunAction("RefreshQuorvelMenu", error)) << error;
    std::vector<std::string> titles = BarTitles();
    // Fatal, because size() - 2 is unsigned and would wrap to a huge index with fewer than two
    // titles.
    ASSERT_GE(titles.size(), 2u);
    EXPECT_EQ("Help", titles.back());
    EXPECT_EQ("Quorvel", titles[titles.size() - 2]);
    EXPECT_EQ(1, std::count(titles.begin(), titles.end(), std::string("Quorvel")));

    IMenu* product = GetMenuManager()->FindMenu("Quorvel");
    ASSERT_NE(nullptr, product);
    std::vector<std::string> items;
    for (int i = 0; i < product->NumItems(); ++i) {
        IMenuItem* item = product->GetItem(i);
        // Separators are tested first and become "-", so the list below fixes the grouping of the
        // menu as well as its titles.
        items.push_back(item->IsSeparator() ? "-" : item->GetSubMenu() ? item->GetSubMenu()->GetTitle() : item->GetTitle());
    }
    const std::vector<std::string> expected = {
        "Export", "-", "External Viewer", "-", "Scene Settings...", "Object Settings...", "Global Settings...", "-",
        "Convert to Quorvel Materials", "Create Master/Slave Materials", "Revert to Master Materials",
        "Set Render to Texture Destinations...", "-", "Rotate Selected Planes for Billboard Use",
        "Check Duplicate Object Names", "Select Negatively Scaled Objects", "Normalize Mesh Scaling", "-",
        "Render Cube Map...", "Render Height Map...", "Render Terrain Map...", "Convert to Frames...", "-",
        "Create Quorvel Scene Window", "Create Quorvel Scene Window for Selected Objects", "-",
        "Refresh All Objects in Quorvel Viewports", "Refresh Selected Objects in Quorvel Viewports",
        "Refresh Skies in Quorvel Viewports", "-", "Refresh Ogre Resources", "-", "View Log...", "-", "Help...",
        "About Quorvel..."};
    EXPECT_EQ(expected, items);
    // Item 0 is "Export", which appears in the list above under its submenu's title; its entries
    // are checked separately here.
    IMenu* exportMenu = product->GetItem(0)->GetSubMenu();
    // Fatal, so that the items at 0 and 2 are read just when the submenu has its six entries.
    ASSERT_EQ(6, exportMenu->NumItems());
    EXPECT_STREQ("Export Scene...", exportMenu->GetItem(0)->GetTitle());
    EXPECT_TRUE(exportMenu->GetItem(2)->IsSeparator());
}

TEST_F(PluginLibraryTest, TheUninstallMarkerTakesTheMenuOutAndIsDeleted) {
    // The marker has to exist before Start(), because the test takes no further step between
    // starting and looking at the menu bar.
    folder.Write("Quorvel-Uninstall.txt", "");
    Start();
    std::vector<std::string> titles = BarTitles();
    EXPECT_EQ(0, std::count(titles.begin(), titles.end(), std::string("Quorvel")));
    EXPECT_EQ("", QuorvelTest::ReadFile(folder.File("Quorvel-Uninstall.txt")));
    // An empty read does not tell a missing file from an empty one. access returns a value other
    // than zero when the path does not exist, which shows that the marker was deleted and not
    // merely emptied.
    EXPECT_NE(0, access(folder.File("Quorvel-Uninstall.txt").c_str(), F_OK));
}

}  // namespace
