/*
 * Tests how action tables are built from published interfaces and how menus are registered, nested
 * and placed in the main bar. The first test registers a string table and a class descriptor, has
 * the manager build its tables, then looks actions up by index and by id and resolves their texts.
 * The second assembles a menu with a submenu and a separator and inserts it into the bar. Both
 * work on process-wide managers, so they undo their changes at the end.
 */
#include <gtest/gtest.h>

#include "MaxSdk/FunctionPublishing.h"
#include "MaxSdk/MenuManager.h"
#include "MaxSdk/StringTable.h"

namespace {

class OwnerDesc : public ClassDesc2 {
public:
    int IsPublic() override { return TRUE; }
    void* Create(BOOL) override { return nullptr; }
    const TCHAR* ClassName() override { return "Owner"; }
    SClass_ID SuperClassID() override { return GUP_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x5B6E7201, 0x1F3A7201); }
    const TCHAR* Category() override { return ""; }
    // The descriptor stands for its library, whose string table the test registers.
    HINSTANCE HInstance() override { return reinterpret_cast<HINSTANCE>(this); }
};
// Defined ahead of the interfaces below, which take its address when they are constructed.
OwnerDesc ownerDesc;

class Actions : public FPStaticInterface {
public:
    using FPStaticInterface::FPStaticInterface;
    // Reports success without doing anything, as these tests look at actions but run none.
    FPStatus _dispatch_fn(FunctionID, TimeValue, FPValue&, FPParams*) override { return FPS_OK; }
};
// Id 5 is declared before id 0, so index order and id order differ. The numbers are string ids:
// 114 and 117 are descriptions, 119 the category, 115 and 120 the menu texts. 115 is left out of
// the registered strings on purpose of the fallback check.
Actions actions(Interface_ID(0x3bef7f06, 0x045b3aa9), "Actions", 0, &ownerDesc, FP_ACTIONS,
                {{5, "SceneSettings", 114, TYPE_VOID, {}, "Quorvel Actions", 119, 115},
                 {0, "ExportScene", 117, TYPE_VOID, {}, "Quorvel Actions", 119, 120}});
Actions functions(Interface_ID(0x3bef7f07, 0x1), "Functions", 0, &ownerDesc, FP_CORE, {{0, "Version", 0, TYPE_STRING, {}}});

TEST(MenuManagerTest, ActionTablesComeFromActionInterfacesInDeclarationOrder) {
    MaxSdk::RegisterStringTable(ownerDesc.HInstance(), {{114, "Edit Scene Settings"}, {117, "Export Scene"},
                                                        {119, "Quorvel"}, {120, "Export Scene..."}});
    GetClassDirectory().AddClass(&ownerDesc);
    IActionManager* manager = GetActionManager();
    manager->BuildTables();
    ASSERT_EQ(1, manager->NumActionTables());  // core interfaces make no table
    ActionTable* table = manager->FindTable(0x3bef7f06);
    ASSERT_NE(nullptr, table);
    EXPECT_STREQ("Actions", table->GetName());
    ASSERT_EQ(2, table->Count());
    // The index follows the declaration, so index 0 is the action with id 5, while GetAction(0)
    // below finds the second entry by its id.
    EXPECT_EQ(5, table->GetActionByIndex(0)->GetId());
    ActionItem* exportScene = table->GetAction(0);
    ASSERT_NE(nullptr, exportScene);
    EXPECT_STREQ("ExportScene", exportScene->GetInternalName());
    EXPECT_STREQ("Quorvel Actions", exportScene->GetInternalCategory());
    // Texts come from the declaring library's string table, as the host resolves them.
    TSTR text;
    exportScene->GetCategoryText(text);
    EXPECT_STREQ("Quorvel", text);
    exportScene->GetMenuText(text);
    EXPECT_STREQ("Export Scene...", text);
    exportScene->GetDescriptionText(text);
    EXPECT_STREQ("Export Scene", text);
    // A menu text the table lacks falls back to the description; a menu item shows the action's text.
    ActionItem* sceneSettings = table->GetAction(5);
    sceneSettings->GetMenuText(text);
    EXPECT_STREQ("Edit Scene Settings", text);
    IMenuItem item;
    item.SetActionItem(exportScene);
    EXPECT_STREQ("Export Scene...", item.GetTitle());
    item.SetTitle("Own title");
    EXPECT_STREQ("Own title", item.GetTitle());
    EXPECT_EQ(nullptr, table->GetAction(33));
    MaxSdk::UnregisterStringTable(ownerDesc.HInstance());
    GetClassDirectory().Clear();
    // Rebuilding starts from the directory as it now stands; with no class entered, the old table
    // goes away.
    manager->BuildTables();
    EXPECT_EQ(0, manager->NumActionTables());
}

TEST(MenuManagerTest, MenusRegisterNestAndGoBeforeTheBarsLastMenu) {
    IMenuManager* menus = GetMenuManager();
    menus->Reset();
    IMenu* bar = menus->GetMainMenuBar();
    // Taken before anything is added: Help is at count - 1 now, and must be at count once one menu
    // has been inserted before it.
    int count = bar->NumItems();
    EXPECT_STREQ("Help", bar->GetItem(count - 1)->GetTitle());

    IMenu* product = GetIMenu();
    product->SetTitle("Quorvel");
    EXPECT_TRUE(menus->RegisterMenu(product));
    // A menu that is already registered is refused.
    EXPECT_FALSE(menus->RegisterMenu(product));
    IMenu* exports = GetIMenu();
    exports->SetTitle("Export");
    menus->RegisterMenu(exports);
    IMenuItem* sub = GetIMenuItem();
    // Menus nest through an item that holds the submenu, not directly.
    sub->SetSubMenu(exports);
    product->AddItem(sub);
    IMenuItem* separator = GetIMenuItem();
    separator->ActAsSeparator();
    product->AddItem(separator);
    IMenuItem* opener = GetIMenuItem();
    opener->SetSubMenu(product);
    // The position is the index of the last item, so the new one takes its place and Help moves
    // one along.
    bar->AddItem(opener, bar->NumItems() - 1);
    menus->UpdateMenuBar();

    EXPECT_EQ(product, menus->FindMenu("Quorvel"));
    EXPECT_EQ(product, bar->GetItem(count - 1)->GetSubMenu());
    EXPECT_STREQ("Help", bar->GetItem(count)->GetTitle());
    EXPECT_EQ(exports, product->GetItem(0)->GetSubMenu());
    EXPECT_TRUE(product->GetItem(1)->IsSeparator());
    // Only the explicit update counts; registering menus and adding items don't raise the number.
    EXPECT_EQ(1, menus->MenuBarUpdates());
    // Removing asks for the menu until none is left.
    while (IMenu* found = menus->FindMenu("Quorvel")) menus->UnRegisterMenu(found);
    EXPECT_EQ(nullptr, menus->FindMenu("Quorvel"));
    // The one left is "Export": unregistering the outer menu doesn't unregister the menu nested in
    // it.
    EXPECT_EQ(1, menus->NumRegisteredMenus());
    menus->Reset();
}

}  // namespace
