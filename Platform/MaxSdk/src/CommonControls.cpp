/*
 * Implements the message procedures of the standard controls on in-memory state. Combo boxes, list
 * boxes and list views keep rows, columns and selection in a ListState attached to the window,
 * while buttons keep their check state in the window record. Combo and list boxes share one item
 * handler driven by a table of message codes. Messages not handled here go on to DefWindowProc.
 * The table at the end ties each class name to its procedure and, where needed, to the state made
 * for its windows.
 */
#include "MaxSdk/CommonControls.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <utility>

#include "WindowClasses.h"

namespace {

using MaxSdk::ListState;

// A null lParam reads as an empty string, so callers need no null test.
const TCHAR* TextOf(LPARAM lParam) { return lParam ? reinterpret_cast<const TCHAR*>(lParam) : ""; }

// The index is unsigned, so -1 becomes a huge value and this single comparison rejects negative
// indices too.
bool Valid(const ListState& list, WPARAM index) { return static_cast<std::size_t>(index) < list.items.size(); }

int Insert(ListState& list, WPARAM index, LPARAM text) {
    int at = static_cast<int>(index);
    // An index of -1 appends, as does an index equal to the item count; anything else outside the
    // list is refused.
    if (at == -1) at = static_cast<int>(list.items.size());
    if (at < 0 || at > static_cast<int>(list.items.size())) return -1;
    MaxSdk::ListItem item;
    item.text = TextOf(text);
    list.items.insert(list.items.begin() + at, std::move(item));
    // Keeps the selection on the same item: with item 2 selected, inserting at 1 moves it to 3. A
    // selection of -1 is below any position and stays.
    if (list.selection >= at) ++list.selection;
    return at;
}

int Delete(ListState& list, WPARAM index) {
    if (!Valid(list, index)) return -1;
    int at = static_cast<int>(index);
    list.items.erase(list.items.begin() + at);
    // Deleting the selected item clears the selection; deleting an earlier one shifts it down, so
    // it still names the same item.
    if (list.selection == at)
        list.selection = -1;
    else if (list.selection > at)
        --list.selection;
    // The answer is the number of items left, not the deleted index.
    return static_cast<int>(list.items.size());
}

// Case-insensitive prefix search after `start`, wrapping round, as combo and list boxes search.
int FindPrefix(const ListState& list, WPARAM start, LPARAM text, bool exact) {
    const TCHAR* wanted = TextOf(text);
    std::size_t length = std::strlen(wanted);
    int count = static_cast<int>(list.items.size());
    // The search begins after start, or at 0 when start is -1 or out of range. With 4 items and
    // start 2 the order is 3, 0, 1, 2, so the start item is tried last. First may equal count,
    // which the modulo below brings back to 0.
    int first = static_cast<int>(start) < 0 || static_cast<int>(start) >= count ? 0 : static_cast<int>(start) + 1;
    for (int k = 0; k < count; ++k) {
        const std::string& item = list.items[(first + k) % count].text;
        // A prefix of length 0 matches any item, so an empty search text finds the first item
        // tried.
        bool match = exact ? strcasecmp(item.c_str(), wanted) == 0 : strncasecmp(item.c_str(), wanted, length) == 0;
        if (match) return (first + k) % count;
    }
    return -1;
}

LRESULT CopyItem(const ListState& list, WPARAM index, LPARAM buffer) {
    if (!Valid(list, index) || !buffer) return -1;
    const std::string& text = list.items[index].text;
    // The message carries no buffer size, so the caller must provide room for the text length plus
    // one; the returned length leaves out the terminator.
    std::memcpy(reinterpret_cast<TCHAR*>(buffer), text.c_str(), text.size() + 1);
    return static_cast<LRESULT>(text.size());
}

// Used for static and edit windows, whose text needs nothing beyond the default handling.
LRESULT StaticProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    switch (message) {
    case BM_SETCHECK:
        // The check value is stored as given, so BM_GETCHECK returns exactly what was last set.
        record->value = static_cast<LONG_PTR>(wParam);
        MaxSdk::UpdateFace(window);
        return 0;
    case BM_GETCHECK:
        return record->value;
    default:
        return DefWindowProc(window, message, wParam, lParam);
    }
}

// Combo and list boxes answer the same item messages under their own numbers.
struct ItemMessages {
    // The two tables below fill these fields by position, so a field added or moved here must be
    // changed in both.
    UINT add, insert, erase, count, reset, getSelection, setSelection, getText, getTextLength, getData, setData;
};
const ItemMessages kComboMessages = {CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_GETCOUNT, CB_RESETCONTENT,
                                     CB_GETCURSEL, CB_SETCURSEL, CB_GETLBTEXT, CB_GETLBTEXTLEN, CB_GETITEMDATA,
                                     CB_SETITEMDATA};
const ItemMessages kListBoxMessages = {LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_GETCOUNT, LB_RESETCONTENT,
                                       LB_GETCURSEL, LB_SETCURSEL, LB_GETTEXT, LB_GETTEXTLEN, LB_GETITEMDATA,
                                       LB_SETITEMDATA};

// Bad indices answer -1 (CB_ERR, LB_ERR) and change nothing; -1 as a selection clears it.
bool ItemMessage(const ItemMessages& codes, ListState& list, UINT message, WPARAM wParam, LPARAM lParam,
                 LRESULT& result) {
    // The codes come from a table at run time, so they cannot be switch labels. Returning false
    // means the message is not an item message and result was left untouched.
    if (message == codes.add)
        result = Insert(list, static_cast<WPARAM>(-1), lParam);
    else if (message == codes.insert)
        result = Insert(list, wParam, lParam);
    else if (message == codes.erase)
        result = Delete(list, wParam);
    else if (message == codes.count)
        result = static_cast<LRESULT>(list.items.size());
    else if (message == codes.reset) {
        list.items.clear();
        // The old index would point into an empty list.
        list.selection = -1;
        result = 0;
    } else if (message == codes.getSelection)
        result = list.selection;
    else if (message == codes.setSelection) {
        // Clearing also answers -1, because -1 is not a valid index on the next line; a caller
        // cannot tell it from an error by the result.
        if (static_cast<int>(wParam) == -1) list.selection = -1;
        // A bad index leaves the current selection in place.
        result = Valid(list, wParam) ? (list.selection = static_cast<int>(wParam)) : -1;
    } else if (message == codes.getText)
        result = CopyItem(list, wParam, lParam);
    else if (message == codes.getTextLength)
        result = Valid(list, wParam) ? static_cast<LRESULT>(list.items[wParam].text.size()) : -1;
    else if (message == codes.getData)
        result = Valid(list, wParam) ? list.items[wParam].data : -1;
    else if (message == codes.setData) {
        if (Valid(list, wParam)) list.items[wParam].data = lParam;
        result = Valid(list, wParam) ? 0 : -1;
    } else
        return false;
    return true;
}

LRESULT ComboProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ListState* state = MaxSdk::StateOf<ListState>(window);
    // A window without a ListState gets only the default handling.
    if (!state) return DefWindowProc(window, message, wParam, lParam);
    ListState& list = *state;
    LRESULT result = 0;
    if (ItemMessage(kComboMessages, list, message, wParam, lParam, result)) {
        // A combo on screen shows its items and selection as they change.
        MaxSdk::UpdateFace(window);
        return result;
    }
    switch (message) {
    case CB_SELECTSTRING: {
        int found = FindPrefix(list, wParam, lParam, false);
        // A failed search keeps the old selection and answers -1.
        if (found >= 0) list.selection = found;
        MaxSdk::UpdateFace(window);
        return found;
    }
    // Exact means the whole text must match, still ignoring case; the selection does not change.
    case CB_FINDSTRINGEXACT: return FindPrefix(list, wParam, lParam, true);
    case CB_SETDROPPEDWIDTH:
        list.droppedWidth = static_cast<int>(wParam);
        return list.droppedWidth;
    case CB_GETDROPPEDWIDTH: return list.droppedWidth;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        // A drop-down list's text is its selected item.
        MaxSdk::RecordOf(window)->text = list.selection >= 0 ? list.items[list.selection].text : "";
        return DefWindowProc(window, message, wParam, lParam);
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

LRESULT ListBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ListState* state = MaxSdk::StateOf<ListState>(window);
    LRESULT result = 0;
    // Without state, or for a message the item handler does not know, the default procedure
    // answers.
    if (state && ItemMessage(kListBoxMessages, *state, message, wParam, lParam, result)) return result;
    return DefWindowProc(window, message, wParam, lParam);
}

// Finds the text of one list view cell, or null when the row or column does not exist. The pointer
// refers into the row, so it must be used before rows or cells are added or removed.
std::string* CellOf(ListState& list, WPARAM item, int subItem) {
    if (!Valid(list, item) || subItem < 0) return nullptr;
    MaxSdk::ListItem& row = list.items[item];
    if (subItem == 0) return &row.text;
    if (static_cast<std::size_t>(subItem) >= list.columns.size()) return nullptr;
    // Cells are created on demand. Column 0 is the row's own text, so column n sits at subItems[n
    // - 1]: writing column 2 of a bare row grows the list to 2 and uses index 1.
    if (row.subItems.size() < static_cast<std::size_t>(subItem)) row.subItems.resize(subItem);
    return &row.subItems[subItem - 1];
}

LRESULT ListViewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ListState* state = MaxSdk::StateOf<ListState>(window);
    if (!state) return DefWindowProc(window, message, wParam, lParam);
    ListState& list = *state;
    switch (message) {
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        DWORD previous = list.extendedStyle;
        // A mask of 0 means that all style bits are replaced.
        DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFFu;
        // Bits outside the mask keep their value: previous 5, mask 4 and new value 0 give 1.
        list.extendedStyle = (previous & ~mask) | (static_cast<DWORD>(lParam) & mask);
        return previous;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return list.extendedStyle;
    case LVM_INSERTCOLUMN: {
        auto* column = reinterpret_cast<const LVCOLUMN*>(lParam);
        // Positions outside the range are moved to the nearest end: with 2 columns, 5 becomes 2
        // and -1 becomes 0.
        int at = std::clamp(static_cast<int>(wParam), 0, static_cast<int>(list.columns.size()));
        if (!column) return -1;
        list.columns.insert(list.columns.begin() + at, column->pszText ? column->pszText : "");
        return at;
    }
    case LVM_INSERTITEM: {
        auto* item = reinterpret_cast<const LVITEM*>(lParam);
        // Only whole rows can be inserted; other cells are filled afterwards with LVM_SETITEMTEXT.
        if (!item || item->iSubItem != 0 || item->iItem < 0) return -1;
        // A position past the end appends, so the returned index may be lower than the one asked
        // for.
        int at = std::min(item->iItem, static_cast<int>(list.items.size()));
        MaxSdk::ListItem row;
        if ((item->mask & LVIF_TEXT) && item->pszText) row.text = item->pszText;
        row.data = item->lParam;
        list.items.insert(list.items.begin() + at, std::move(row));
        // The mark follows its row when a new one is placed at or before it.
        if (list.selectionMark >= at) ++list.selectionMark;
        return at;
    }
    case LVM_DELETEITEM:
        if (!Valid(list, wParam)) return FALSE;
        list.items.erase(list.items.begin() + wParam);
        // The mark is cleared if its row was deleted and moves down one if an earlier row was.
        if (list.selectionMark == static_cast<int>(wParam))
            list.selectionMark = -1;
        else if (list.selectionMark > static_cast<int>(wParam))
            --list.selectionMark;
        return TRUE;
    case LVM_DELETEALLITEMS:
        list.items.clear();
        list.selectionMark = -1;
        return TRUE;
    case LVM_GETITEMCOUNT: return static_cast<LRESULT>(list.items.size());
    case LVM_SETITEMTEXT: {
        auto* item = reinterpret_cast<const LVITEM*>(lParam);
        std::string* cell = item ? CellOf(list, wParam, item->iSubItem) : nullptr;
        // An unknown row or column changes nothing.
        if (!cell) return FALSE;
        *cell = item->pszText ? item->pszText : "";
        return TRUE;
    }
    case LVM_GETITEMTEXT: {
        auto* item = reinterpret_cast<LVITEM*>(lParam);
        if (!item || !item->pszText || item->cchTextMax <= 0) return 0;
        std::string* cell = CellOf(list, wParam, item->iSubItem);
        // A missing cell reads as empty text, so the caller's buffer is still terminated.
        std::string text = cell ? *cell : "";
        // One place is kept for the terminator: with cchTextMax 4, "Bone1" is returned as "Bon"
        // and the answer is 3.
        int count = std::min<int>(static_cast<int>(text.size()), item->cchTextMax - 1);
        std::memcpy(item->pszText, text.data(), count);
        item->pszText[count] = '\0';
        return count;
    }
    case LVM_SETITEMSTATE: {
        auto* item = reinterpret_cast<const LVITEM*>(lParam);
        if (!item) return FALSE;
        int index = static_cast<int>(wParam);
        // -1 sets the state of every item.
        if (index != -1 && !Valid(list, wParam)) return FALSE;
        // Only bits in stateMask change: state 3 with mask 2 and new state 0 becomes 1.
        for (int k = 0; k < static_cast<int>(list.items.size()); ++k)
            if (index == -1 || k == index)
                list.items[k].state = (list.items[k].state & ~item->stateMask) | (item->state & item->stateMask);
        return TRUE;
    }
    // Just the bits asked for in lParam are returned; a bad row gives 0.
    case LVM_GETITEMSTATE: return Valid(list, wParam) ? list.items[wParam].state & static_cast<UINT>(lParam) : 0;
    case LVM_GETSELECTIONMARK: return list.selectionMark;
    case LVM_SETSELECTIONMARK: {
        int previous = list.selectionMark;
        // Accepts an existing row, or -1 to clear the mark; other values are ignored, and the
        // previous mark is returned either way.
        if (static_cast<int>(lParam) == -1 || Valid(list, static_cast<WPARAM>(lParam))) list.selectionMark = static_cast<int>(lParam);
        return previous;
    }
    default: return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

namespace MaxSdk {

std::vector<StandardWindowClass> CommonControlClasses() {
    // A null third entry means the class has no ListState; the list classes need theirs, since
    // their procedures fall back to default handling without it.
    return {{"STATIC", StaticProc, nullptr},
            {"BUTTON", ButtonProc, nullptr},
            {"EDIT", StaticProc, nullptr},
            {"COMBOBOX", ComboProc, MakeState<ListState>()},
            {"LISTBOX", ListBoxProc, MakeState<ListState>()},
            {"SysListView32", ListViewProc, MakeState<ListState>()}};
}

}  // namespace MaxSdk
