#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/MaxTypes.h"

// The host's native windows, modelled headless: every HWND names a window record (id, class, text,
// rectangle, visible and enabled flags, a value, parent, user data and procedure). Messages are
// delivered synchronously; a call on a handle that names no live window fails as Win32's does.

typedef std::intptr_t LONG_PTR;
typedef LONG_PTR LRESULT;
struct HFONT__;
typedef HFONT__* HFONT;
struct HICON__;
typedef HICON__* HICON;

struct RECT {
    LONG left = 0, top = 0, right = 0, bottom = 0;
};
struct POINT {
    LONG x = 0, y = 0;
};
struct SIZE {
    LONG cx = 0, cy = 0;
};

typedef LRESULT (*WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#define LOWORD(v) (static_cast<WORD>(static_cast<std::uintptr_t>(v) & 0xFFFF))
#define HIWORD(v) (static_cast<WORD>((static_cast<std::uintptr_t>(v) >> 16) & 0xFFFF))
#define MAKEWPARAM(low, high) \
    (static_cast<WPARAM>((static_cast<DWORD>(static_cast<WORD>(low))) | (static_cast<DWORD>(static_cast<WORD>(high)) << 16)))
#define MAKEINTRESOURCE(id) (reinterpret_cast<const TCHAR*>(static_cast<std::uintptr_t>(static_cast<WORD>(id))))

#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_CLOSE 0x0010
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_NOTIFY 0x004E
#define WM_SETICON 0x0080
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_USER 0x0400
#define ICON_SMALL 0
#define ICON_BIG 1

#define BN_CLICKED 0
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300

#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_VSCROLL 0x00200000u
#define WS_TABSTOP 0x00010000u
#define WS_GROUP 0x00020000u
#define WS_BORDER 0x00800000u
#define SS_RIGHT 0x0002
#define ES_AUTOHSCROLL 0x0080
#define BS_PUSHBUTTON 0x0
#define BS_DEFPUSHBUTTON 0x1
#define BS_CHECKBOX 0x2
#define BS_AUTOCHECKBOX 0x3
#define BS_RADIOBUTTON 0x4
#define BS_GROUPBOX 0x7
#define BS_AUTORADIOBUTTON 0x9
#define BS_TYPEMASK 0xF

#define GWLP_WNDPROC (-4)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWLP_USERDATA (-21)
#define SW_HIDE 0
#define SW_SHOW 5
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004

// The header of every WM_NOTIFY.
#define NM_DBLCLK (static_cast<UINT>(-3))
struct NMHDR {
    HWND hwndFrom = nullptr;
    std::uintptr_t idFrom = 0;
    UINT code = 0;
};

BOOL IsWindow(HWND window);
HWND GetParent(HWND window);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND window);
HWND CreateWindowEx(DWORD exStyle, const TCHAR* className, const TCHAR* text, DWORD style, int x, int y, int width,
                    int height, HWND parent, std::intptr_t menuOrId, HINSTANCE instance, void* param);
// Sends WM_DESTROY, destroys the children, then frees the record; a window destroyed inside one of
// its own messages is freed once that message returns.
BOOL DestroyWindow(HWND window);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queued for MaxSdk::DispatchPostedMessages and recorded on the window; FALSE for a non-window.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value);
LONG_PTR GetWindowLongPtr(HWND window, int index);

BOOL SetWindowText(HWND window, const TCHAR* text);
// Copies at most size - 1 characters and a terminator; answers the characters copied.
int GetWindowText(HWND window, TCHAR* buffer, int size);
int GetWindowTextLength(HWND window);
BOOL SetDlgItemText(HWND dialog, int id, const TCHAR* text);
UINT GetDlgItemText(HWND dialog, int id, TCHAR* buffer, int size);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and clears every other button from first to last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
BOOL ShowWindow(HWND window, int command);
BOOL IsWindowVisible(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
BOOL SetWindowPos(HWND window, HWND after, int x, int y, int width, int height, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Rectangles are in parent coordinates: the model has no screen.
BOOL GetWindowRect(HWND window, RECT* rect);
BOOL GetClientRect(HWND window, RECT* rect);
// The host helper: centres the window over its parent (or leaves it where it is without one).
void CenterWindow(HWND window, HWND parent);

namespace MaxSdk {

// Per-class state of a control (items of a list, a spinner's value and limits).
struct ControlState {
    virtual ~ControlState() = default;
};

struct PostedMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

struct WindowRecord {
    HWND handle = nullptr;
    int id = 0;
    std::string className;
    std::string text;
    RECT rect;
    bool visible = false;
    bool enabled = true;
    LONG_PTR value = 0;
    HWND parent = nullptr;
    LONG_PTR userData = 0;
    DWORD style = 0;
    WNDPROC proc = nullptr;
    DLGPROC dialogProc = nullptr;
    HFONT font = nullptr;
    HICON icons[2] = {nullptr, nullptr};
    std::vector<HWND> children;
    std::unique_ptr<ControlState> state;
    // The wx window standing for this record, when it has one.
    void* face = nullptr;
    // A record whose class has no procedure (a wx window's record) hands its messages here.
    std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)> handler;
    // A parameter map's hooks around a dialog's own procedure.
    std::function<void(HWND, UINT, WPARAM, LPARAM)> before, after;
    std::vector<PostedMessage> posted;
    bool destroying = false;
};

// The live record of a handle, or null.
WindowRecord* RecordOf(HWND window);
// The state of a control of the given type, or null when the window is not one.
template <class State>
State* StateOf(HWND window) {
    WindowRecord* record = RecordOf(window);
    return record ? dynamic_cast<State*>(record->state.get()) : nullptr;
}
// Registers a class's procedure and the state each new window of it gets.
void RegisterWindowClass(const std::string& name, WNDPROC proc, std::function<std::unique_ptr<ControlState>()> state);
bool IsKnownWindowClass(const std::string& name);
// The nearest ancestor of a window (itself included) that has a wx face, or null.
HWND NearestFacedWindow(HWND window);
// Messages posted and not yet delivered go to their windows now; those to dead windows are dropped.
int DispatchPostedMessages();
int LiveWindowCount();
// Sends WM_COMMAND(id, code) from a control to its parent.
void NotifyParent(HWND control, WORD code);
// Sends one of the custom controls' messages to the control's parent: wParam = (id, flag).
void SendToParent(HWND control, UINT message, WORD flag);

// Wx faces: a record stands for the wx window it was made for; null answers null both ways.
HWND HandleOfFace(void* face);
void* FaceOf(HWND window);
// Gives a record made by CreateWindowEx its face.
void AttachFace(HWND window, void* face);
// The wx window is gone: its record keeps no face.
void ForgetFace(void* face);
// Made a control under a faced parent: the hook gives it a face (the host program installs one).
using FaceFactory = std::function<void(HWND control, void* parentFace)>;
void SetFaceFactory(FaceFactory factory);
// The record's text or value changed from code: the hook shows it on the face.
using FaceUpdater = std::function<void(HWND control)>;
void SetFaceUpdater(FaceUpdater updater);
void UpdateFace(HWND control);
// The record took the focus from code (SetFocus): the hook gives its face the keys.
using FaceFocuser = std::function<void(HWND control)>;
void SetFaceFocuser(FaceFocuser focuser);

}  // namespace MaxSdk
