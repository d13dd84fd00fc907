#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/ClassId.h"
#include "MaxSdk/MaxTypes.h"

typedef ULONG ActionTableId;
typedef int StringResID;

// One action of an action table, as the host built it from a published action function: its texts
// are resolved from the string table of the library that declared it.
class ActionItem {
public:
    ActionItem(int id, std::string internalName, std::string internalCategory, std::string description,
               std::string category, std::string menuText)
        : id_(id), internalName_(std::move(internalName)), internalCategory_(std::move(internalCategory)),
          description_(std::move(description)), category_(std::move(category)),
          menuText_(menuText.empty() ? description_ : std::move(menuText)) {}
    int GetId() const { return id_; }
    const TCHAR* GetInternalName() const { return internalName_.c_str(); }
    const TCHAR* GetInternalCategory() const { return internalCategory_.c_str(); }
    void GetDescriptionText(TSTR& text) const { text = description_.c_str(); }
    void GetCategoryText(TSTR& text) const { text = category_.c_str(); }
    // The menu text, or the description when the action declares none.
    void GetMenuText(TSTR& text) const { text = menuText_.c_str(); }
    const TCHAR* MenuText() const { return menuText_.c_str(); }

private:
    int id_;
    std::string internalName_, internalCategory_, description_, category_, menuText_;
};

// The actions of one action interface (FP_ACTIONS), in declaration order; its id is the first part of
// the interface id.
class ActionTable {
public:
    ActionTable(ActionTableId id, std::string name) : id_(id), name_(std::move(name)) {}
    ActionTableId GetId() const { return id_; }
    const TCHAR* GetName() const { return name_.c_str(); }
    int Count() const { return static_cast<int>(items_.size()); }
    ActionItem* GetActionByIndex(int i) { return i >= 0 && i < Count() ? &items_[i] : nullptr; }
    ActionItem* GetAction(int id);
    void Append(const ActionItem& item) { items_.push_back(item); }

private:
    ActionTableId id_;
    std::string name_;
    std::vector<ActionItem> items_;
};

// The host's action tables, built from the action interfaces of the classes it knows.
class IActionManager {
public:
    int NumActionTables() const { return static_cast<int>(tables_.size()); }
    ActionTable* GetTable(int i) { return i >= 0 && i < NumActionTables() ? tables_[i].get() : nullptr; }
    ActionTable* FindTable(ActionTableId id);
    // Builds one table per action interface of the class directory's descriptors (the host does this
    // once the library's classes are entered), replacing the tables built before.
    void BuildTables();

private:
    std::vector<std::unique_ptr<ActionTable>> tables_;
};

class IMenu;

// A menu item: an action's item, a sub-menu or a separator.
class IMenuItem {
public:
    void SetTitle(const TCHAR* title) { title_ = title ? title : ""; }
    // The item's own title; an action's item without one shows the action's menu text.
    const TCHAR* GetTitle() const;
    void SetActionItem(ActionItem* action) { action_ = action; }
    ActionItem* GetActionItem() const { return action_; }
    void SetSubMenu(IMenu* menu) { subMenu_ = menu; }
    IMenu* GetSubMenu() const { return subMenu_; }
    void ActAsSeparator() { separator_ = true; }
    bool IsSeparator() const { return separator_; }

private:
    std::string title_;
    ActionItem* action_ = nullptr;
    IMenu* subMenu_ = nullptr;
    bool separator_ = false;
};

// A menu: a title and items in order; it owns its items.
class IMenu {
public:
    void SetTitle(const TCHAR* title) { title_ = title ? title : ""; }
    const TCHAR* GetTitle() const { return title_.c_str(); }
    int NumItems() const { return static_cast<int>(items_.size()); }
    IMenuItem* GetItem(int i) const { return i >= 0 && i < NumItems() ? items_[i].get() : nullptr; }
    // Inserts at the position; -1 (or one beyond the items) appends.
    void AddItem(IMenuItem* item, int position = -1);
    void RemoveItem(int position);

private:
    std::string title_;
    std::vector<std::unique_ptr<IMenuItem>> items_;
};

// New menus and items; the menu manager owns every menu it made, items belong to their menu.
IMenu* GetIMenu();
IMenuItem* GetIMenuItem();

// The host's menus: the main menu bar ("File" to "Help") and the registered menus a plug-in made.
class IMenuManager {
public:
    IMenuManager();
    IMenu* GetMainMenuBar() { return mainMenuBar_; }
    // The first registered menu of the title, or null.
    IMenu* FindMenu(const TCHAR* title);
    BOOL RegisterMenu(IMenu* menu, DWORD = 0);
    BOOL UnRegisterMenu(IMenu* menu);
    int NumRegisteredMenus() const { return static_cast<int>(registered_.size()); }
    void UpdateMenuBar() { ++menuBarUpdates_; }
    int MenuBarUpdates() const { return menuBarUpdates_; }
    // Back to the main menu bar alone; a test or a new run starts here.
    void Reset();

    IMenu* NewMenu();

private:
    std::vector<std::unique_ptr<IMenu>> menus_;
    std::vector<IMenu*> registered_;
    IMenu* mainMenuBar_ = nullptr;
    int menuBarUpdates_ = 0;
};

IMenuManager* GetMenuManager();
IActionManager* GetActionManager();
