/*
 * Plays a person's input on the host's windows: clicking, dragging, typing and picking change a
 * control's state and then send its parent the matching messages. An action returns false when the
 * control is of the wrong kind or is not live, shown and enabled. The parent's handlers run during
 * a send and may destroy or alter the control, so state needed afterwards is looked up again by
 * handle.
 */
#include "MaxSdk/UserActions.h"

#include <cmath>

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/Interface.h"

namespace MaxSdk {

namespace {

// The person can reach only a live control that is shown and enabled.
WindowRecord* Reachable(HWND window) {
    WindowRecord* record = RecordOf(window);
    return record && record->visible && record->enabled ? record : nullptr;
}

void SetSpinnerValue(HWND spinner, float value) {
    StateOf<SpinnerState>(spinner)->value = value;
    ShowSpinnerValue(spinner);
}

}  // namespace

bool ClickButton(HWND button) {
    WindowRecord* record = Reachable(button);
    if (!record) return false;
    if (CustButtonState* custom = StateOf<CustButtonState>(button)) {
        // Only a check button changes state; other custom buttons just report the click.
        if (custom->type == CBT_CHECK) custom->checked = !custom->checked;
    } else if (record->className == "BUTTON") {
        DWORD kind = record->style & BS_TYPEMASK;
        if (kind == BS_AUTOCHECKBOX) record->value = record->value == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        if (kind == BS_AUTORADIOBUTTON) {
            // The clicked button is normally among its parent's children and gets cleared too, so
            // it is checked after the loop.
            for (HWND sibling : RecordOf(record->parent) ? RecordOf(record->parent)->children : std::vector<HWND>()) {
                WindowRecord* other = RecordOf(sibling);
                if (other->className == "BUTTON" && (other->style & BS_TYPEMASK) == BS_AUTORADIOBUTTON) other->value = 0;
            }
            record->value = BST_CHECKED;
        }
    } else {
        return false;
    }
    // The state and face are settled before the parent hears of the click, so its handler reads
    // the new state.
    UpdateFace(button);
    NotifyParent(button, BN_CLICKED);
    return true;
}

// Each step is a number of clicks times the spinner's scale: from 1 with scale 0.5, a step of 3
// gives 2.5, if the range allows. The last message argument is 1 for a finished drag and 0 for a
// cancelled one.
bool DragSpinner(HWND spinner, const std::vector<float>& steps, bool cancel) {
    SpinnerState* state = StateOf<SpinnerState>(spinner);
    if (!state || !Reachable(spinner)) return false;
    float start = state->value;
    SendToParent(spinner, CC_SPINNER_BUTTONDOWN, 0);
    for (float clicks : steps) {
        state = StateOf<SpinnerState>(spinner);
        // The handler destroyed the spinner, but the drag did take place, hence true.
        if (!state) return true;
        SetSpinnerValue(spinner, state->Clamped(state->value + clicks * state->scale));
        SendToParent(spinner, CC_SPINNER_CHANGE, 1);
    }
    if (!IsWindow(spinner)) return true;
    // The starting value is back before the button-up message, so a handler that reads the spinner
    // there sees it.
    if (cancel) SetSpinnerValue(spinner, start);
    SendToParent(spinner, CC_SPINNER_BUTTONUP, cancel ? 0 : 1);
    return true;
}

// commit matters only for a plain EDIT; a custom edit sends WM_CUSTEDIT_ENTER either way.
bool TypeText(HWND edit, const std::string& text, Commit commit) {
    WindowRecord* record = Reachable(edit);
    if (!record) return false;
    if (CustEditState* custom = StateOf<CustEditState>(edit)) {
        record->text = text;
        HWND spinner = custom->spinner;
        if (SpinnerState* linked = StateOf<SpinnerState>(spinner)) {
            float typed = 0.0f;
            float before = linked->value;
            // Spinners of lengths accept unit words; others take a plain number.
            const bool read = linked->type == EDITTYPE_UNIVERSE ? ParseUniverseValue(text, typed) : ParseNumber(text, typed);
            // Unreadable text brings the former value back. The change message depends on the
            // clamped value: typing 50 into a spinner already at its maximum of 10 sends none.
            float value = read ? linked->Clamped(typed) : before;
            SetSpinnerValue(spinner, value);
            if (value != before) SendToParent(spinner, CC_SPINNER_CHANGE, 0);
        }
        if (IsWindow(edit)) SendToParent(edit, WM_CUSTEDIT_ENTER, 0);
        return true;
    }
    if (record->className != "EDIT") return false;
    record->text = text;
    UpdateFace(edit);
    NotifyParent(edit, EN_CHANGE);
    if (commit == Commit::FocusLoss) NotifyParent(edit, EN_KILLFOCUS);
    return true;
}

bool PickComboItem(HWND combo, int index) {
    ListState* list = StateOf<ListState>(combo);
    WindowRecord* record = Reachable(combo);
    if (!list || !record || record->className != "COMBOBOX" || index < 0 ||
        index >= static_cast<int>(list->items.size()))
        return false;
    NotifyParent(combo, CBN_DROPDOWN);
    // The drop-down handler may have refilled the list or destroyed the combo, so both the state
    // and the index are checked again.
    if ((list = StateOf<ListState>(combo)) == nullptr || index >= static_cast<int>(list->items.size())) return true;
    list->selection = index;
    UpdateFace(combo);
    NotifyParent(combo, CBN_SELCHANGE);
    NotifyParent(combo, CBN_SELENDOK);
    NotifyParent(combo, CBN_CLOSEUP);
    return true;
}

bool SelectListItem(HWND list, int index, bool doubleClick) {
    ListState* state = StateOf<ListState>(list);
    WindowRecord* record = Reachable(list);
    if (!state || !record || index < 0 || index >= static_cast<int>(state->items.size())) return false;
    if (record->className == "SysListView32") {
        // Leaves exactly one item selected and keeps the other state bits of all items.
        for (std::size_t k = 0; k < state->items.size(); ++k)
            state->items[k].state = static_cast<int>(k) == index ? (state->items[k].state | LVIS_SELECTED)
                                                                 : (state->items[k].state & ~LVIS_SELECTED);
        state->selectionMark = index;
        if (doubleClick) {
            NMHDR header;
            header.hwndFrom = list;
            header.idFrom = static_cast<std::uintptr_t>(record->id);
            header.code = NM_DBLCLK;
            // The header lives on the stack, which suffices because SendMessage returns only after
            // the message is handled.
            SendMessage(record->parent, WM_NOTIFY, static_cast<WPARAM>(record->id), reinterpret_cast<LPARAM>(&header));
        }
        return true;
    }
    if (record->className != "LISTBOX") return false;
    state->selection = index;
    NotifyParent(list, LBN_SELCHANGE);
    if (doubleClick) NotifyParent(list, LBN_DBLCLK);
    return true;
}

bool PickSwatchColor(HWND swatch, COLORREF color, bool cancel) {
    SwatchState* state = StateOf<SwatchState>(swatch);
    if (!state || !Reachable(swatch)) return false;
    COLORREF start = state->color;
    SendToParent(swatch, CC_COLOR_BUTTONDOWN, 0);
    if ((state = StateOf<SwatchState>(swatch)) == nullptr) return true;
    state->color = color;
    UpdateFace(swatch);
    SendToParent(swatch, CC_COLOR_CHANGE, 1);
    if ((state = StateOf<SwatchState>(swatch)) == nullptr) return true;
    // The colour goes back before the button-up message, whose last argument of 0 tells the parent
    // of the cancel.
    if (cancel) state->color = start;
    SendToParent(swatch, CC_COLOR_BUTTONUP, cancel ? 0 : 1);
    return true;
}

}  // namespace MaxSdk
