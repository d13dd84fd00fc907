/*
 * Holds the action tables published by plug-in classes and the menus of the host, each behind a
 * manager with a single instance. Action tables come from the class directory: an interface
 * flagged as an action interface becomes one table, its texts read from the string resources of
 * the class's library. Menus are owned by the manager's menus_ list, while registered_ holds plain
 * pointers to those that can be found by title. A menu therefore lives on when it is unregistered,
 * and goes only with a reset or with the manager.
 */
#include "MaxSdk/MenuManager.h"

#include <algorithm>
#include <cstring>

#include "MaxSdk/FunctionPublishing.h"
#include "MaxSdk/StringTable.h"

namespace {

std::string Text(const TCHAR* text) { return text ? text : ""; }

// The text of a string id in the library's table; empty for id 0 or one the table lacks.
std::string LoadedString(HINSTANCE library, StringResID id) {
    // A longer resource string is cut to 1023 characters plus the terminator.
    char buffer[1024];
    return id > 0 && LoadStringA(library, UINT(id), buffer, int(sizeof buffer)) > 0 ? buffer : "";
}

}  // namespace

ActionItem* ActionTable::GetAction(int id) {
    for (ActionItem& item : items_)
        if (item.GetId() == id) return &item;
    return nullptr;
}

ActionTable* IActionManager::FindTable(ActionTableId id) {
    for (auto& table : tables_)
        if (table->GetId() == id) return table.get();
    return nullptr;
}

void IActionManager::BuildTables() {
    // Frees the old tables, so a pointer from an earlier FindTable or GetAction must not be kept
    // across a rebuild.
    tables_.clear();
    ClassDirectory& directory = GetClassDirectory();
    for (int c = 0; c < directory.Count(); ++c) {
        // The cast gives null for a descriptor that is not a ClassDesc2, and the inner loop's test
        // of desc then skips it.
        auto* desc = dynamic_cast<ClassDesc2*>(directory.Get(c));
        for (int i = 0; desc && i < desc->NumInterfaces(); ++i) {
            FPInterfaceDesc* fp = desc->GetInterfaceAt(i) ? desc->GetInterfaceAt(i)->GetDesc() : nullptr;
            // The first interface with a given id wins; a later one with the same first id part is
            // skipped, even when it comes from another class.
            if (!fp || !(fp->flags & FP_ACTIONS) || FindTable(fp->ID.PartA())) continue;
            auto table = std::make_unique<ActionTable>(fp->ID.PartA(), Text(fp->internal_name));
            HINSTANCE library = desc->HInstance();
            for (const FPFunctionDef& f : fp->functions)
                table->Append(ActionItem(f.ID, Text(f.internal_name), Text(f.internal_category),
                                         LoadedString(library, f.description), LoadedString(library, f.category),
                                         LoadedString(library, f.menu_text)));
            tables_.push_back(std::move(table));
        }
    }
}

void IMenu::AddItem(IMenuItem* item, int position) {
    if (!item) return;
    // A position outside the list appends: with 3 items, -1 and 7 both become 3.
    if (position < 0 || position > NumItems()) position = NumItems();
    items_.emplace(items_.begin() + position, item);
}

void IMenu::RemoveItem(int position) {
    if (position >= 0 && position < NumItems()) items_.erase(items_.begin() + position);
}

// The item's own title wins; the action's menu text stands in only while that title is empty.
const TCHAR* IMenuItem::GetTitle() const { return title_.empty() && action_ ? action_->MenuText() : title_.c_str(); }

IMenuManager::IMenuManager() { Reset(); }

void IMenuManager::Reset() {
    // registered_ points into menus_, so both are emptied together. Menu pointers handed out
    // before a reset are dead after it.
    registered_.clear();
    menus_.clear();
    menuBarUpdates_ = 0;
    mainMenuBar_ = NewMenu();
    mainMenuBar_->SetTitle("Main Menu Bar");
    for (const char* title : {"File", "Edit", "Tools", "Group", "Views", "Create", "Modifiers", "Animation",
                              "Graph Editors", "Rendering", "Customize", "MAXScript", "Help"}) {
        // Made by NewMenu rather than GetIMenu, which would ask GetMenuManager for its static
        // while the first call is still constructing it. These menus are not registered, so
        // FindMenu does not see them.
        IMenu* menu = NewMenu();
        menu->SetTitle(title);
        IMenuItem* item = GetIMenuItem();
        item->SetTitle(title);
        item->SetSubMenu(menu);
        mainMenuBar_->AddItem(item);
    }
}

IMenu* IMenuManager::NewMenu() {
    // Each menu is its own allocation, so its address stays the same when the list grows.
    menus_.emplace_back(new IMenu());
    return menus_.back().get();
}

IMenu* IMenuManager::FindMenu(const TCHAR* title) {
    for (IMenu* menu : registered_)
        if (title && std::strcmp(menu->GetTitle(), title) == 0) return menu;
    return nullptr;
}

BOOL IMenuManager::RegisterMenu(IMenu* menu, DWORD) {
    // Refusing duplicates lets UnRegisterMenu erase a single entry.
    if (!menu || std::find(registered_.begin(), registered_.end(), menu) != registered_.end()) return FALSE;
    registered_.push_back(menu);
    return TRUE;
}

BOOL IMenuManager::UnRegisterMenu(IMenu* menu) {
    auto found = std::find(registered_.begin(), registered_.end(), menu);
    if (found == registered_.end()) return FALSE;
    registered_.erase(found);
    // As in the host, an unregistered menu also leaves every menu that opened it.
    for (const std::unique_ptr<IMenu>& owner : menus_) {
        // Runs backwards, so a removal does not shift the items still to be checked.
        for (int i = owner->NumItems() - 1; i >= 0; --i) {
            if (owner->GetItem(i)->GetSubMenu() == menu) owner->RemoveItem(i);
        }
    }
    return TRUE;
}

IMenu* GetIMenu() { return GetMenuManager()->NewMenu(); }

IMenuItem* GetIMenuItem() { return new IMenuItem(); }

IMenuManager* GetMenuManager() {
    static IMenuManager manager;
    return &manager;
}

IActionManager* GetActionManager() {
    static IActionManager manager;
    return &manager;
}
