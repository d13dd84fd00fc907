#pragma once

#include <string>
#include <vector>

#include "MaxSdk/ParamMap2.h"
#include "materials/MaterialRollupHost.h"
#include "materials/MaterialWordTables.h"

namespace Quorvel {

// A word combo of a rollup: the combo shows and sets one string parameter from its word table.
struct WordCombo {
    int comboId;
    ParamID parameter;
    const MaterialWordTable& table;
};

// The frame of the material classes' rollup procedures: one static object per rollup, bound to one
// edited object at a time, filling its word combos once per window and storing the word picked.
class QuorvelRollupProc : public ParamMap2UserDlgProc {
public:
    // With rebuildOnBlockSet, re-pointing the rollup at another block also makes the views rebuild
    // the object.
    explicit QuorvelRollupProc(std::vector<WordCombo> combos = {}, bool rebuildOnBlockSet = false)
        : combos_(std::move(combos)), rebuildOnBlockSet_(rebuildOnBlockSet) {}

    INT_PTR DlgProc(TimeValue t, IParamMap2* map, HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // Static objects: nothing to free.
    void DeleteThis() override {}
    void SetThing(ReferenceTarget* thing) override { thing_ = thing; }
    void SetParamBlock(IParamBlock2* block) override;

    ReferenceTarget* Thing() const { return thing_; }
    HWND Window() const { return window_; }
    IParamMap2* Map() const { return map_; }
    // From the first refresh after the window opened until it closes.
    bool Initialised() const { return initialised_; }
    // Shows the edited object's values again, when the window is open.
    void Refresh() {
        if (window_) RefreshControls();
    }
    const std::vector<WordCombo>& Combos() const { return combos_; }

protected:
    IParamBlock2* Block() const;
    HWND Control(int id) const;
    // Fills the word combos (once per window) and shows the stored words, then the class's own refresh.
    void RefreshControls();
    void SendWholeObjectMessage() const;
    // A click on an empty child slot: a new child of the class, reset and named by the host, put into
    // the slot through the sub-map part. A filled slot is left to the parameter map.
    void CreateChildInEmptySlot(int slot, ClassDesc2& childClass) const;

    virtual void Opened() {}
    virtual void Closing() {}
    virtual void Command(int /*controlId*/, int /*notification*/) {}
    virtual void Refreshed() {}
    // The word just stored from one of the combos.
    virtual void WordStored(ParamID) {}
    // Any message but init, destroy and command (the custom controls' notifications, WM_NOTIFY).
    virtual void Message(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {}
private:
    std::vector<WordCombo> combos_;
    bool rebuildOnBlockSet_;
    ReferenceTarget* thing_ = nullptr;
    HWND window_ = nullptr;
    IParamMap2* map_ = nullptr;
    bool initialised_ = false;
};

// A main rollup: while open it keeps the material viewer shown and hears of resource changes, after
// which the views rebuild the edited object.
class QuorvelMainRollupProc : public QuorvelRollupProc, public ResourcesChangedListener {
public:
    using QuorvelRollupProc::QuorvelRollupProc;
    void OnResourcesChanged() override { SendWholeObjectMessage(); }

protected:
    void Opened() override;
    void Closing() override;
};

// Every open rollup that edits the object shows its values again (after a reset of the object).
void RefreshOpenRollupsOf(const ReferenceTarget* object);

// The procedure of a named rollup of the five classes (the names of MaterialRollupsOf); null for
// another name.
ParamMap2UserDlgProc* MaterialRollupProc(const std::string& name);

// The module handle the material classes' templates and strings are registered under.
HINSTANCE MaterialClassesInstance();
// The dialog templates of every rollup and the strings they and the classes show, built from the
// blocks' declared controls; the first reason a template was refused, empty when all were taken.
std::string RegisterMaterialRollupResources();

}  // namespace Quorvel
