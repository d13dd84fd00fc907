/*
 * Runs the rollup dialogs of the materials and keeps their word combos in step with the parameter
 * block. Opening a dialog fills the combos and selects their words; a changed combo stores its
 * word and then informs the derived procedure; a new block on an open dialog only selects again.
 * The object shown is kept in thing_, while window_ and map_ are set only between opening and
 * closing, so the helpers test for null.
 */
#include "materials/MaterialRollups.h"

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/HostUserInterface.h"
#include "materials/MaterialWordCombos.h"
#include "materials/QuorvelMaterialClass.h"

namespace Quorvel {

INT_PTR QuorvelRollupProc::DlgProc(TimeValue, IParamMap2* map, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        window_ = window;
        map_ = map;
        Opened();
        RefreshControls();
        // Set after the refresh, because RefreshControls fills the combos only while this is
        // false.
        initialised_ = true;
        break;
    case WM_DESTROY:
        // Runs before the members are cleared, so a derived class can still reach its window and
        // map.
        Closing();
        initialised_ = false;
        window_ = nullptr;
        map_ = nullptr;
        break;
    case WM_COMMAND: {
        int id = LOWORD(wParam), notification = HIWORD(wParam);
        for (const WordCombo& combo : combos_)
            if (combo.comboId == id && notification == CBN_SELCHANGE && Block()) {
                StoreWord(Block(), combo.parameter, GetWordCombo(Control(id), combo.table));
                WordStored(combo.parameter);
            }
        Command(id, notification);
        break;
    }
    default:
        Message(message, wParam, lParam);
        break;
    }
    // The parameter map does the rest.
    return 0;
}

void QuorvelRollupProc::SetParamBlock(IParamBlock2* block) {
    // A null block keeps the object shown before.
    if (block) thing_ = dynamic_cast<ReferenceTarget*>(block->GetOwner());
    if (window_) RefreshControls();
    if (rebuildOnBlockSet_) SendWholeObjectMessage();
}

IParamBlock2* QuorvelRollupProc::Block() const { return thing_ ? thing_->GetParamBlock(0) : nullptr; }

HWND QuorvelRollupProc::Control(int id) const { return window_ ? GetDlgItem(window_, id) : nullptr; }

void QuorvelRollupProc::RefreshControls() {
    IParamBlock2* block = Block();
    for (const WordCombo& combo : combos_) {
        HWND control = Control(combo.comboId);
        if (!control) continue;
        if (!initialised_) FillWordCombo(control, combo.table);
        if (block) SelectWordCombo(control, combo.table, ReadWord(block, combo.parameter));
    }
    if (block) Refreshed();
}

void QuorvelRollupProc::SendWholeObjectMessage() const {
    if (auto* source = dynamic_cast<QuorvelMessageSource*>(thing_)) source->SendWholeObjectMessage();
}

void QuorvelRollupProc::CreateChildInEmptySlot(int slot, ClassDesc2& childClass) const {
    auto* owner = dynamic_cast<MtlBase*>(thing_);
    if (!owner || owner->GetSubTexmap(slot)) return;
    // childClass must create texture maps, as the static casts rely on it.
    auto* child = static_cast<Texmap*>(static_cast<ReferenceTarget*>(childClass.Create(FALSE)));
    GetCOREInterface()->AssignNewName(child);
    owner->SetSubTexmap(slot, child);
}

void QuorvelMainRollupProc::Opened() {
    if (MaterialRollupHost* host = GetMaterialRollupHost()) host->RollupOpened(this);
}

void QuorvelMainRollupProc::Closing() {
    if (MaterialRollupHost* host = GetMaterialRollupHost()) host->RollupClosed(this);
}

}  // namespace Quorvel
