/*
 * Lets dialog code drive combo boxes, list boxes and list views through window messages, using the
 * Win32 names and numbers. The ListView functions hold no state: each packs its arguments into one
 * SendMessage call and casts the answer back. ListState is the data side, holding a control's
 * items, columns and selection on top of the common control state.
 */
#pragma once

#include <string>
#include <vector>

#include "MaxSdk/Windows.h"

// The system's controls the plug-in's dialogs use: static text, buttons, edit fields, combo boxes,
// list boxes and list views ("STATIC", "BUTTON", "EDIT", "COMBOBOX", "LISTBOX", "SysListView32").
// A bad index answers CB_ERR, LB_ERR or -1 and changes nothing.

#define CBS_DROPDOWN 0x0002
// This value contains the CBS_DROPDOWN bit (3 & 2 is 2), so a style test must compare both low
// bits rather than test for CBS_DROPDOWN alone.
#define CBS_DROPDOWNLIST 0x0003
#define CB_ERR (-1)
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160
#define CBN_SELCHANGE 1
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9

#define LB_ERR (-1)
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
// Shares the value 1 with CBN_SELCHANGE, so a handler must know which control sent the
// notification before it reads the code.
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVIF_TEXT 0x0001
#define LVIF_STATE 0x0008
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVM_GETITEMCOUNT 0x1004
#define LVM_INSERTITEM 0x1007
#define LVM_DELETEITEM 0x1008
#define LVM_DELETEALLITEMS 0x1009
#define LVM_INSERTCOLUMN 0x101B
#define LVM_SETITEMSTATE 0x102B
#define LVM_GETITEMSTATE 0x102C
#define LVM_GETITEMTEXT 0x102D
#define LVM_SETITEMTEXT 0x102E
#define LVM_SETEXTENDEDLISTVIEWSTYLE 0x1036
#define LVM_GETEXTENDEDLISTVIEWSTYLE 0x1037
#define LVM_GETSELECTIONMARK 0x1042
#define LVM_SETSELECTIONMARK 0x1043

struct LVCOLUMN {
    UINT mask = 0;
    int fmt = 0;
    int cx = 0;
    TCHAR* pszText = nullptr;
    int cchTextMax = 0;
    int iSubItem = 0;
};

struct LVITEM {
    UINT mask = 0;
    int iItem = 0;
    int iSubItem = 0;
    UINT state = 0;
    UINT stateMask = 0;
    TCHAR* pszText = nullptr;
    int cchTextMax = 0;
    LPARAM lParam = 0;
};

inline int ListView_InsertColumn(HWND list, int column, const LVCOLUMN* info) {
    return static_cast<int>(SendMessage(list, LVM_INSERTCOLUMN, column, reinterpret_cast<LPARAM>(info)));
}
inline int ListView_InsertItem(HWND list, const LVITEM* item) {
    return static_cast<int>(SendMessage(list, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(item)));
}
// Items after the deleted one move down by one index, so a loop that removes several should run
// from the highest index to the lowest.
inline BOOL ListView_DeleteItem(HWND list, int item) { return static_cast<BOOL>(SendMessage(list, LVM_DELETEITEM, item, 0)); }
inline BOOL ListView_DeleteAllItems(HWND list) { return static_cast<BOOL>(SendMessage(list, LVM_DELETEALLITEMS, 0, 0)); }
inline int ListView_GetItemCount(HWND list) { return static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0)); }
// The row travels in the message's first parameter and iItem stays 0; only the column and text go
// in the structure. The cast is needed because pszText also serves as the output buffer when text
// is read.
inline void ListView_SetItemText(HWND list, int item, int subItem, const TCHAR* text) {
    LVITEM info;
    info.iSubItem = subItem;
    info.pszText = const_cast<TCHAR*>(text);
    SendMessage(list, LVM_SETITEMTEXT, item, reinterpret_cast<LPARAM>(&info));
}
// The caller owns the buffer, and size is its capacity in characters, passed on so that the
// control knows where to stop.
inline void ListView_GetItemText(HWND list, int item, int subItem, TCHAR* text, int size) {
    LVITEM info;
    info.iSubItem = subItem;
    info.pszText = text;
    info.cchTextMax = size;
    SendMessage(list, LVM_GETITEMTEXT, item, reinterpret_cast<LPARAM>(&info));
}
// Only bits in mask are meant to change. State LVIS_SELECTED with mask LVIS_SELECTED |
// LVIS_FOCUSED (3) selects the item and takes the focus mark off it.
inline void ListView_SetItemState(HWND list, int item, UINT state, UINT mask) {
    LVITEM info;
    info.state = state;
    info.stateMask = mask;
    SendMessage(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
}
inline UINT ListView_GetItemState(HWND list, int item, UINT mask) {
    return static_cast<UINT>(SendMessage(list, LVM_GETITEMSTATE, item, mask));
}
inline int ListView_GetSelectionMark(HWND list) { return static_cast<int>(SendMessage(list, LVM_GETSELECTIONMARK, 0, 0)); }
inline int ListView_SetSelectionMark(HWND list, int item) {
    return static_cast<int>(SendMessage(list, LVM_SETSELECTIONMARK, 0, item));
}
// The 0 is the message's style mask, which in Win32 means that the whole extended style is
// replaced. To have grid lines and full-row selection together, pass both bits at once (0x21).
inline DWORD ListView_SetExtendedListViewStyle(HWND list, DWORD style) {
    return static_cast<DWORD>(SendMessage(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style));
}

namespace MaxSdk {

// What a list-like control holds, for tests and the parameter maps.
struct ListItem {
    std::string text;
    LPARAM data = 0;
    std::vector<std::string> subItems;
    UINT state = 0;
};

struct ListState : ControlState {
    std::vector<ListItem> items;
    // An index into items, with -1 for no selection, the same value as CB_ERR and LB_ERR.
    int selection = -1;
    int droppedWidth = 0;
    DWORD extendedStyle = 0;
    int selectionMark = -1;
    std::vector<std::string> columns;
};

}  // namespace MaxSdk
