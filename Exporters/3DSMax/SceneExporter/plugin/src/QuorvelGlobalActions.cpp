/*
 * Offers the plug-in's commands to the host as actions and builds the product menu out of them.
 * One table joins each function id to its script name, its text ids and the function to run. The
 * declarations given to the host, the dispatcher and the menu lists all refer to that table by id,
 * so a row's position has to equal its id. When the host triggers an action, the dispatcher runs
 * the row's function, which takes no arguments and reports its own problems. Refreshing the menu
 * removes the old one and builds it again from the id lists.
 */
#include "plugin/QuorvelGlobalActions.h"

#include <wx/app.h>

#include <algorithm>

#include "UserPrompts/UserPrompts.h"
#include "dialogs/Dialogs.h"
#include "export/Exporter.h"
#include "fontimage/FontImageCreatorFrame.h"
#include "foundation/HelpController.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "materials/MaterialExporter.h"
#include "objectsettings/ObjectSettingsDialog.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/MenuManager.h"
#include "MaxSdk/Mtl.h"
#include "plugin/ImageMapTools.h"
#include "plugin/MaterialConversionTools.h"
#include "plugin/PluginStrings.h"
#include "plugin/QuorvelGlobalUtilities.h"
#include "plugin/QuorvelSystem.h"
#include "plugin/TransformTools.h"
#include "renderer/QuorvelRenderer.h"
#include "renderer/QuorvelResourceManager.h"
#include "scenesettings/SceneSettingsDialog.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"

namespace Quorvel {

namespace {

using ActionRun = void (*)();

// The two text ids point into the plug-in's string table: for ExportScene, 117 is "Export Scene"
// and 120 is "Export Scene...". The run function takes and returns nothing, so an action gets its
// input from the host's state or from a dialog.
struct ActionRow {
    FunctionID id;
    const char* name;
    StringResID description;
    StringResID menuText;
    ActionRun run;
};

// The flag limits the export to the selection: false here, true in the action below.
void ExportSceneAction() { Exporter::ExportWithFileDialog(false); }
void ExportSelectedObjectsAction() { Exporter::ExportWithFileDialog(true); }
// One reference per material of the list, in list order, each without a parent. A library may hold
// maps too: they are no materials and are left out.
void ExportMaterialList(MtlBaseLib& list) {
    std::vector<MaterialReference> references;
    for (int i = 0; i < list.Count(); ++i) {
        if (auto* material = dynamic_cast<Mtl*>(list[i])) references.emplace_back(nullptr, material);
    }
    // The dialog call is made even when the loop found no materials.
    MaterialExporter::ExportMaterialsWithDialog(references, 0);
}
void ExportSceneMaterials() { ExportMaterialList(GetCOREInterface()->GetSceneMtls()); }
void ExportCurrentMaterialLibrary() { ExportMaterialList(GetCOREInterface()->GetMaterialLibrary()); }
// The material in the editor's active slot, even a plug-in material that is set not to export; a
// slot holding a map holds no material.
void ExportSelectedMaterialEditorMaterial() {
    Interface7* host = GetCOREInterface7();
    const int slot = host->GetActiveMtlSlot();
    // A negative slot gives a null pointer, and the cast turns both that and a map into null. All
    // these cases therefore end at the message below.
    if (auto* material = dynamic_cast<Mtl*>(slot >= 0 ? host->GetMtlSlot(slot) : nullptr)) {
        MaterialExporter::ExportMaterialsWithDialog({MaterialReference(nullptr, material)},
                                                    MaterialExporter::ExportSkippedMaterials);
        return;
    }
    Dialogs::ShowMessageBox(wxString::Format("No material is currently selected.\n\nTry opening the %s window and "
                                             "selecting a material.",
                                             "Material Editor"),
                            "Quorvel Material Export Error", wxOK | wxICON_INFORMATION);
}
void RunExternalViewerAction() { QuorvelSystem::RunExternalViewer(wxString()); }
void RunExternalViewerWithLastExportedFileAction() {
    // Before the first export there is no file name, so the user is told so and the viewer is not
    // started.
    if (Exporter::lastExportedFile.empty()) {
        MessagePrompt::Show(nullptr, "Nothing has been exported, so there is no file to view.", "Quorvel Viewer Error",
                            wxOK | wxICON_INFORMATION);
        return;
    }
    QuorvelSystem::RunExternalViewer(Exporter::lastExportedFile);
}
void CreateSceneWindow(bool selectedOnly) {
    QuorvelSceneViewManager::GetInstance().CreateView(SCENE_VIEW_FREE, nullptr, 0, 0, -1, -1, selectedOnly);
}
void CreateSceneWindowAction() { CreateSceneWindow(false); }
void CreateSceneWindowSelectedAction() { CreateSceneWindow(true); }
// With no view the refreshes neither lock nor reach the manager.
template <void (QuorvelSceneViewManager::*Refresh)()>
void RefreshViewsAction() {
    // The refresh method is a template argument, not a parameter. Each use thus becomes a plain
    // function without arguments, which is what the action table can store.
    QuorvelSceneViewManager& views = QuorvelSceneViewManager::GetInstance();
    if (!views.HasViews()) return;
    // Held until the refresh returns, so the scene is not rendered by a thread holding the same
    // lock while its objects are replaced. The mutex is recursive, so the refresh may lock it
    // again.
    std::lock_guard<std::recursive_mutex> lock(QuorvelRenderer::GetInstance().GetRenderLock());
    (views.*Refresh)();
}
void RefreshMenuAction() { QuorvelGlobalActions::RefreshMenu(); }
// A forced restart with the scene's settings as they are; none are made for it.
void RefreshOgreResourcesAction() {
    QuorvelResourceManager::GetInstance().RefreshSceneResources(QuorvelResourceManager::OgreResources, true,
                                                                QuorvelSceneSettingsAccessor(false));
}
// Windows: without a running wx application (no display) there is nothing to show.
template <void (*Show)()>
void WindowAction() {
    // The window function is a template argument for the same reason as in the view refreshes: the
    // wrapper has to fit in the action table. Without an application the action only writes a log
    // line, and the dispatcher still reports success.
    if (!wxTheApp) {
        LogMessage(LOG_NORMAL, "Windows need a display.");
        return;
    }
    Show();
}
void ShowFontImageCreatorWindow() { ShowFontImageCreator(); }
void ShowGlobalSettings() { Dialogs::ShowGlobalSettingsDialog(); }
void ShowSceneSettingsAction() { Dialogs::ShowSceneSettingsDialog(-1, QuorvelSceneSettingsAccessor()); }
void ShowObjectSettingsAction() { Dialogs::ShowObjectSettingsDialog(QuorvelSceneSettingsAccessor()); }
void ShowLog() { Dialogs::ShowLogFileDialog(QuorvelRenderer::GetInstance().GetLogFileName()); }
// Before the system starts, after it stops and without a display there is no help to show.
void ShowHelpAction() {
    if (HelpController* help = QuorvelSystem::GetHelp()) help->DisplayContents();
}

// In function id order.
const ActionRow Actions[QuorvelGlobalActions::ActionCount] = {
    {0, "ExportScene", 117, 120, &ExportSceneAction},
    {1, "ExportSelectedObjects", 118, 121, &ExportSelectedObjectsAction},
    {2, "ExportSceneMaterials", 804, 805, &WindowAction<&ExportSceneMaterials>},
    {3, "ExportSelectedMaterialEditorMaterial", 771, 772, &WindowAction<&ExportSelectedMaterialEditorMaterial>},
    {4, "ExportCurrentMaterialLibrary", 802, 803, &WindowAction<&ExportCurrentMaterialLibrary>},
    {5, "SceneSettings", 114, 115, &WindowAction<&ShowSceneSettingsAction>},
    {6, "ObjectSettings", 116, 124, &WindowAction<&ShowObjectSettingsAction>},
    {7, "ConvertToQuorvelMaterials", 424, 438, &ConvertToQuorvelMaterials},
    {8, "CreateMasterSlaveMaterials", 535, 536, &CreateMasterSlaveMaterials},
    {9, "RevertToMasterMaterials", 537, 538, &RevertToMasterMaterials},
    {10, "SetRenderToTextureDestinations", 539, 540, [] { SetRenderToTextureDestinations(); }},
    {11, "SelectNegativelyScaledObjects", 818, 819, &SelectNegativelyScaledObjects},
    {12, "NormalizeMeshScaling", 814, 815, &NormalizeMeshScaling},
    {13, "RenderCubeMap", 549, 550, &RenderCubeMap},
    {14, "RenderHeightMap", 560, 561, &RenderHeightMap},
    {15, "RenderTerrainMap", 572, 573, &RenderTerrainMap},
    {16, "ConvertToFrames", 545, 546, [] { ConvertToFrames(); }},
    {17, "RefreshAllObjectsInViewports", 107, 108, &RefreshViewsAction<&QuorvelSceneViewManager::RefreshAllObjects>},
    {18, "RefreshSelectedObjectsInViewports", 591, 592,
     &RefreshViewsAction<&QuorvelSceneViewManager::RefreshSelectedObjects>},
    {19, "RefreshSkiesInViewports", 790, 789, &RefreshViewsAction<&QuorvelSceneViewManager::RefreshSkies>},
    {20, "RefreshOgreResources", 529, 532, &RefreshOgreResourcesAction},
    {21, "ViewLog", 519, 520, &WindowAction<&ShowLog>},
    {22, "Help", 131, 806, &ShowHelpAction},
    {23, "About", 125, 126, &WindowAction<&Dialogs::ShowAboutDialog>},
    {24, "CreateQuorvelSceneWindow", 861, 862, &CreateSceneWindowAction},
    {25, "GlobalSettings", 857, 858, &WindowAction<&ShowGlobalSettings>},
    {26, "RotateSelectedPlanesForBillboardUse", 868, 869, &RotateSelectedPlanesForBillboardUse},
    {27, "RefreshQuorvelMenu", 886, 887, &RefreshMenuAction},
    {28, "CheckDuplicateObjectNames", 900, 901, &WindowAction<&Dialogs::CheckDuplicateObjectNames>},
    {29, "RunExternalViewerWithLastExportedFile", 914, 915, &RunExternalViewerWithLastExportedFileAction},
    {30, "RunExternalViewer", 916, 917, &RunExternalViewerAction},
    {31, "CreateQuorvelSceneWindowSelected", 925, 926, &CreateSceneWindowSelectedAction},
    {32, "FontImageCreator", 927, 928, &WindowAction<&ShowFontImageCreatorWindow>},
};

// The order in which the actions are declared to the host, which differs from id order: 25,
// GlobalSettings, follows 6, ObjectSettings. Each id has to appear exactly once. A missing entry
// would be filled with 0 and declare ExportScene a second time, so a new action needs an entry
// here as well as a row above.
const FunctionID DeclarationOrder[QuorvelGlobalActions::ActionCount] = {
    0, 1, 2, 3, 4, 5, 6, 25, 7, 8, 9, 10, 32, 26, 11, 12, 20, 13, 14, 15, 16, 24, 31, 17, 18, 19, 21, 22, 23, 27, 28, 29, 30};

// Runs while the static actions object is being constructed, so it passes text ids on and loads no
// text. Each id is used directly as an index: 25 picks row 25, with description 857 and menu text
// 858.
std::vector<FPFunctionDef> Declarations() {
    std::vector<FPFunctionDef> functions;
    for (FunctionID id : DeclarationOrder) {
        const ActionRow& row = Actions[id];
        FPFunctionDef function{row.id, row.name, row.description, TYPE_VOID, {}};
        function.internal_category = "Quorvel Actions";
        // This is a text id, shown as "Quorvel", while the internal category above is a fixed name
        // that does not go through the string table.
        function.category = 119;
        function.menu_text = row.menuText;
        functions.push_back(function);
    }
    return functions;
}

// The product menu's layout: action ids, with -1 for a separator; submenus are given apart.
const int ExportItems[] = {0, 1, -1, 2, 3, 4};
// The items of the "External Viewer" submenu.
const int ViewerItems[] = {29, 30};
// Starts with a separator because these items follow the two submenus in the same menu. The first
// entries, -1, 5, 6 and 25, give a separator and then the scene, object and global settings.
const int MainItems[] = {-1, 5, 6, 25, -1, 7, 8, 9, 10, -1, 26, 28, 11, 12, -1, 13, 14, 15, 16,
                         -1, 24, 31, -1, 17, 18, 19, -1, 20, -1, 21, -1, 22, 23};

// Finds the host's action for an id through the first part of this interface's id. The result is
// null if the action manager, the table or the action is missing.
ActionItem* FindAction(FunctionID id) {
    IActionManager* manager = GetActionManager();
    ActionTable* table = manager ? manager->FindTable(QuorvelGlobalActions::GetInstance().ID.PartA()) : nullptr;
    return table ? table->GetAction(id) : nullptr;
}

// A separator is an ordinary menu item switched to that role, so each one needs an item of its
// own.
void AddSeparator(IMenu& menu) {
    IMenuItem* item = GetIMenuItem();
    item->ActAsSeparator();
    menu.AddItem(item);
}

// The length is deduced from the array, so a list can grow without a count to keep in step. For
// ExportItems, 0 and 1 become actions, -1 a separator, and 2, 3 and 4 actions, which makes six
// items.
template <std::size_t N>
void AddActions(IMenu& menu, const int (&ids)[N]) {
    for (int id : ids) {
        if (id < 0) {
            AddSeparator(menu);
            continue;
        }
        IMenuItem* item = GetIMenuItem();
        item->SetActionItem(FindAction(id));
        menu.AddItem(item);
    }
}

// The title is passed on at once, because the next load through the same function overwrites it.
IMenu* NewRegisteredMenu(IMenuManager& manager, StringResID title) {
    IMenu* menu = GetIMenu();
    menu->SetTitle(LoadPluginStringSecond(title));
    manager.RegisterMenu(menu);
    return menu;
}

// A menu cannot be put into another directly: it needs an item that opens it.
void AddSubMenu(IMenu& parent, IMenu* sub) {
    IMenuItem* item = GetIMenuItem();
    item->SetSubMenu(sub);
    parent.AddItem(item);
}

}  // namespace

// Takes the address of the utility's class descriptor, so that descriptor has to be defined before
// the static actions object. FP_ACTIONS makes the host treat the functions as actions.
QuorvelGlobalActions::QuorvelGlobalActions()
    : FPStaticInterface(Interface_ID(0x3bef7f06, 0x045b3aa9), "Quorvel", 0, &QuorvelGlobalUtilities::ClassDescriptor(),
                        FP_ACTIONS, Declarations()) {}

// The range check protects the table index. The result value is left untouched because every
// action is declared void, and success means only that the action ran, not that the user completed
// it.
FPStatus QuorvelGlobalActions::_dispatch_fn(FunctionID id, TimeValue, FPValue&, FPParams*) {
    if (id < 0 || id >= ActionCount) return FPS_NO_SUCH_FUNCTION;
    const ActionRow& row = Actions[id];
    row.run();
    return FPS_OK;
}

// Does nothing when the host has no menu manager. It can also be called when no product menu
// exists: the search then finds nothing and only the bar is updated.
void QuorvelGlobalActions::RemoveMenu() {
    IMenuManager* manager = GetMenuManager();
    if (!manager) return;
    // Copied because the loader's buffer is shared. The loop searches again after each removal
    // until no menu has this title, so duplicates go as well.
    const std::string title = LoadPluginStringSecond(122);
    while (IMenu* menu = manager->FindMenu(title.c_str())) manager->UnRegisterMenu(menu);
    manager->UpdateMenuBar();
}

// Can be called repeatedly: at start, on the host's colour change and from an action. The old menu
// is removed first, so the calls do not pile up menus. Without a menu bar it stops after the
// removal.
void QuorvelGlobalActions::RefreshMenu() {
    RemoveMenu();
    IMenuManager* manager = GetMenuManager();
    IMenu* bar = manager ? manager->GetMainMenuBar() : nullptr;
    if (!bar) return;
    // Has to be the same title id that RemoveMenu searches for, or the next refresh would not find
    // this menu.
    IMenu* product = NewRegisteredMenu(*manager, 122);
    IMenu* exportMenu = NewRegisteredMenu(*manager, 808);
    AddActions(*exportMenu, ExportItems);
    AddSubMenu(*product, exportMenu);
    AddSeparator(*product);
    IMenu* viewerMenu = NewRegisteredMenu(*manager, 913);
    AddActions(*viewerMenu, ViewerItems);
    AddSubMenu(*product, viewerMenu);
    // Added after the submenus, so the product menu shows the export submenu, a separator, the
    // viewer submenu and then these items.
    AddActions(*product, MainItems);
    IMenuItem* opener = GetIMenuItem();
    opener->SetSubMenu(product);
    // Goes in just before the bar's last item: with 10 items the position is 9. With one item or
    // none it is 0, as the maximum keeps an empty bar from giving -1.
    bar->AddItem(opener, std::max(0, bar->NumItems() - 1));
    // Needed after the change so that the host shows the new bar.
    manager->UpdateMenuBar();
}

}  // namespace Quorvel
