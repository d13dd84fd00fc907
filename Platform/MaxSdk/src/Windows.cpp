/*
 * Keeps windows as records in one process-wide table and runs their tree, messages, text, focus
 * and positions from it. A handle is only a key: each call looks it up again, so a destroyed
 * window is simply not found. Creating a window links it to its parent, sends WM_CREATE and then
 * asks the face factory for something to show it with. Sent messages run the window's procedure at
 * once, while posted ones wait for DispatchPostedMessages. Since a procedure may destroy windows,
 * including its own, their records are freed only after the outermost message has returned.
 */
#include "MaxSdk/Windows.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>

#include "MaxSdk/CommonControls.h"
#include "WindowClasses.h"

namespace {

struct WindowClass {
    WNDPROC proc;
    // Empty for a class whose windows carry no control state.
    std::function<std::unique_ptr<MaxSdk::ControlState>()> state;
};

// Handles count up from a base no pointer-sized sentinel uses, and are never reused.
struct WindowTable {
    std::map<HWND, std::unique_ptr<MaxSdk::WindowRecord>> live;
    // Records destroyed while one of their messages runs: freed when the outermost message returns.
    std::vector<std::unique_ptr<MaxSdk::WindowRecord>> destroyed;
    // The reverse of each record's face. Both sides have to change together, or a face would lead
    // to the wrong window.
    std::map<void*, HWND> faces;
    std::map<std::string, WindowClass> classes;
    std::deque<MaxSdk::PostedMessage> queue;
    std::uintptr_t next = 0x10000;
    // How many SendMessage calls are nested at the moment.
    int delivering = 0;
    HWND focus = nullptr;
    MaxSdk::FaceFactory faceFactory;
    MaxSdk::FaceUpdater faceUpdater;
    MaxSdk::FaceFocuser faceFocuser;
};

// Runs while Table's static is being initialised, so nothing called from here may call Table
// itself.
WindowTable MakeTable() {
    WindowTable table;
    for (auto& windowClass : MaxSdk::StandardWindowClasses())
        table.classes[windowClass.name] = {windowClass.proc, windowClass.state};
    return table;
}

WindowTable& Table() {
    static WindowTable table = MakeTable();
    return table;
}

// A class that is not in the table still gets a record, just without procedure or state;
// HandleOfFace can rely on that. The returned pointer stays good while the map grows, since the
// map owns the record through a pointer.
MaxSdk::WindowRecord* NewRecord(const std::string& className) {
    WindowTable& table = Table();
    auto record = std::make_unique<MaxSdk::WindowRecord>();
    record->handle = reinterpret_cast<HWND>(table.next);
    table.next += 0x10;
    record->className = className;
    auto found = table.classes.find(className);
    if (found != table.classes.end()) {
        record->proc = found->second.proc;
        if (found->second.state) record->state = found->second.state();
    }
    MaxSdk::WindowRecord* raw = record.get();
    table.live[raw->handle] = std::move(record);
    return raw;
}

void FreeDestroyed() {
    WindowTable& table = Table();
    // A record holds the handler that may be running right now, so it must outlive every message
    // still on the stack.
    if (table.delivering == 0) table.destroyed.clear();
}

// The size includes the terminator: "hello" into a buffer of 4 becomes "hel" and returns 3.
int CopyText(const std::string& text, TCHAR* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    int count = std::min<int>(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return count;
}

// The window whose face a new control shows in: its nearest faced ancestor within its own top-level
// window. A popup (a dialog from a template) is shown whole once its procedure has filled it, so
// the controls made in it before then have no face yet.
HWND FacedHolder(HWND parent) {
    for (MaxSdk::WindowRecord* record = MaxSdk::RecordOf(parent); record; record = MaxSdk::RecordOf(record->parent)) {
        if (record->face) return record->handle;
        // Tested after the face, so a popup that already has one serves as the holder, and one
        // without ends the search.
        if (record->style & WS_POPUP) return nullptr;
    }
    return nullptr;
}

}  // namespace

BOOL IsWindow(HWND window) { return MaxSdk::RecordOf(window) != nullptr; }

HWND GetParent(HWND window) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    return record ? record->parent : nullptr;
}

// Looks at direct children only and returns the first match in creation order. Every handle in the
// list is live, because DestroyWindow takes a window out of its parent's list.
HWND GetDlgItem(HWND dialog, int id) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(dialog);
    if (!record) return nullptr;
    for (HWND child : record->children)
        if (MaxSdk::RecordOf(child)->id == id) return child;
    return nullptr;
}

int GetDlgCtrlID(HWND window) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    return record ? record->id : 0;
}

// Gives null for an unknown class, for a parent that no longer exists, and for a window that was
// destroyed during its own WM_CREATE.
HWND CreateWindowEx(DWORD, const TCHAR* className, const TCHAR* text, DWORD style, int x, int y, int width,
                    int height, HWND parent, std::intptr_t menuOrId, HINSTANCE, void* param) {
    if (!className || !MaxSdk::IsKnownWindowClass(className)) return nullptr;
    MaxSdk::WindowRecord* parentRecord = MaxSdk::RecordOf(parent);
    if (parent && !parentRecord) return nullptr;
    MaxSdk::WindowRecord* record = NewRecord(className);
    record->text = text ? text : "";
    record->style = style;
    record->visible = (style & WS_VISIBLE) != 0;
    record->enabled = (style & WS_DISABLED) == 0;
    // CBS_DROPDOWNLIST shares its bits with the other combo styles, so all of them must be set;
    // testing for any one would match those styles too.
    const bool dropDownList = std::string(className) == "COMBOBOX" && (style & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
    record->rect = {x, y, x + std::max(width, 0), y + (dropDownList ? MaxSdk::DropDownComboHeight : std::max(height, 0))};
    record->parent = parent;
    // The argument is an id only for a child window; otherwise it stands for a menu, and the id is
    // 0.
    record->id = (style & WS_CHILD) ? static_cast<int>(menuOrId) : 0;
    HWND handle = record->handle;
    // Linked before WM_CREATE, so the procedure can already find the window through its parent.
    if (parentRecord) parentRecord->children.push_back(handle);
    // The procedure receives param itself in lParam, not a CREATESTRUCT holding it.
    SendMessage(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(param));
    WindowTable& table = Table();
    // WM_CREATE may have destroyed the window, so from here on only the handle is used and the
    // record is not touched.
    if (IsWindow(handle) && table.faceFactory) {
        HWND faced = FacedHolder(parent);
        if (faced) table.faceFactory(handle, MaxSdk::FaceOf(faced));
    }
    return IsWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND window) {
    WindowTable& table = Table();
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    if (!record || record->destroying) return FALSE;
    // Set before any message goes out, so that a WM_DESTROY handler calling DestroyWindow on the
    // same window gets FALSE instead of recursing.
    record->destroying = true;
    // Sent while the children still exist, so the handler can read their contents one last time.
    SendMessage(window, WM_DESTROY, 0, 0);
    // A copy, because each child removes itself from the original list as it goes.
    std::vector<HWND> children = record->children;
    for (HWND child : children) DestroyWindow(child);
    if (MaxSdk::WindowRecord* parent = MaxSdk::RecordOf(record->parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    if (record->face) table.faces.erase(record->face);
    // Focus is dropped without WM_KILLFOCUS.
    if (table.focus == window) table.focus = nullptr;
    auto found = table.live.find(window);
    // Moved aside rather than freed: a message of this window may be further up the stack, as when
    // a button's handler closes its own dialog.
    table.destroyed.push_back(std::move(found->second));
    table.live.erase(found);
    FreeDestroyed();
    return TRUE;
}

// Runs the window's procedure, or its handler if there is no procedure, and returns the result. A
// window with neither answers 0, as does a handle that is not live.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    if (!record) return 0;
    WindowTable& table = Table();
    ++table.delivering;
    LRESULT result = 0;
    if (record->proc)
        result = record->proc(window, message, wParam, lParam);
    else if (record->handler)
        result = record->handler(window, message, wParam, lParam);
    // The count has to drop before the cleanup, which does nothing until it reaches zero.
    --table.delivering;
    FreeDestroyed();
    return result;
}

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    if (!record) return FALSE;
    // The record keeps its own list of what was posted to it; dispatching takes messages from the
    // shared queue only.
    record->posted.push_back({window, message, wParam, lParam});
    Table().queue.push_back({window, message, wParam, lParam});
    return TRUE;
}

// Goes straight to the given procedure, past the window's current one, which is how a subclass
// passes a message on to the procedure it replaced.
LRESULT CallWindowProc(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return proc && IsWindow(window) ? proc(window, message, wParam, lParam) : 0;
}

// The default handling of text, font and icons. SendMessage does not fall back to it, so a
// procedure has to forward what it leaves alone; otherwise WM_SETTEXT, for example, changes
// nothing.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    if (!record) return 0;
    switch (message) {
    case WM_SETTEXT:
        record->text = lParam ? reinterpret_cast<const TCHAR*>(lParam) : "";
        MaxSdk::UpdateFace(window);
        return TRUE;
    case WM_GETTEXT:
        return CopyText(record->text, reinterpret_cast<TCHAR*>(lParam), static_cast<int>(wParam));
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(record->text.size());
    case WM_SETFONT:
        record->font = reinterpret_cast<HFONT>(wParam);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(record->font);
    case WM_SETICON: {
        // wParam indexes the icon array, so larger values are refused. The previous icon goes back
        // to the caller.
        if (wParam > ICON_BIG) return 0;
        HICON previous = record->icons[wParam];
        record->icons[wParam] = reinterpret_cast<HICON>(lParam);
        return reinterpret_cast<LRESULT>(previous);
    }
    default:
        return 0;
    }
}

// Returns the previous value. An unknown index also gives 0, which looks the same as a previous
// value of 0.
LONG_PTR SetWindowLongPtr(HWND window, int index, LONG_PTR value) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    if (!record) return 0;
    LONG_PTR previous = GetWindowLongPtr(window, index);
    switch (index) {
    case GWLP_USERDATA: record->userData = value; break;
    case GWL_ID: record->id = static_cast<int>(value); break;
    // Only the style bits change: visible and enabled were taken from them at creation and are not
    // worked out again.
    case GWL_STYLE: record->style = static_cast<DWORD>(value); break;
    case GWLP_WNDPROC: record->proc = reinterpret_cast<WNDPROC>(value); break;
    default: return 0;
    }
    return previous;
}

LONG_PTR GetWindowLongPtr(HWND window, int index) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    if (!record) return 0;
    switch (index) {
    case GWLP_USERDATA: return record->userData;
    case GWL_ID: return record->id;
    case GWL_STYLE: return static_cast<LONG_PTR>(record->style);
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(record->proc);
    default: return 0;
    }
}

BOOL SetWindowText(HWND window, const TCHAR* text) {
    // Success depends on what the procedure returns for WM_SETTEXT; DefWindowProc returns TRUE.
    return IsWindow(window) && SendMessage(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowText(HWND window, TCHAR* buffer, int size) {
    if (!IsWindow(window)) {
        // Leaves an empty string in the buffer, so a caller that ignores the result does not read
        // stale text.
        CopyText("", buffer, size);
        return 0;
    }
    // A negative size would turn into a huge one as an unsigned WPARAM, hence the clamp.
    return static_cast<int>(SendMessage(window, WM_GETTEXT, static_cast<WPARAM>(std::max(size, 0)),
                                        reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLength(HWND window) { return static_cast<int>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0)); }

BOOL SetDlgItemText(HWND dialog, int id, const TCHAR* text) { return SetWindowText(GetDlgItem(dialog, id), text); }

UINT GetDlgItemText(HWND dialog, int id, TCHAR* buffer, int size) {
    return static_cast<UINT>(GetWindowText(GetDlgItem(dialog, id), buffer, size));
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND button = GetDlgItem(dialog, id);
    if (!button) return FALSE;
    SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendMessage(GetDlgItem(dialog, id), BM_GETCHECK, 0, 0));
}

// Both ends of the range are included and ids without a control are skipped. If check lies outside
// the range, every button in it is cleared.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check) {
    if (!IsWindow(dialog)) return FALSE;
    for (int id = first; id <= last; ++id)
        if (HWND button = GetDlgItem(dialog, id)) SendMessage(button, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

// Returns whether the window was visible before, not whether the call succeeded.
BOOL ShowWindow(HWND window, int command) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    if (!record) return FALSE;
    BOOL wasVisible = record->visible;
    record->visible = command != SW_HIDE;
    MaxSdk::UpdateFace(window);
    return wasVisible;
}

// Only the window's own flag counts; a hidden parent makes no difference.
BOOL IsWindowVisible(HWND window) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    return record && record->visible;
}

// Null takes the focus away from all windows. The result is the previous holder, or null if the
// given window does not exist.
HWND SetFocus(HWND window) {
    WindowTable& table = Table();
    if (window && !IsWindow(window)) return nullptr;
    HWND previous = table.focus;
    if (previous == window) return previous;
    // Stored before the messages go out, so handlers that call GetFocus see the new holder. Either
    // handler may destroy a window, which is why each later step checks again.
    table.focus = window;
    if (IsWindow(previous)) SendMessage(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (IsWindow(window)) SendMessage(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    if (IsWindow(window) && MaxSdk::FaceOf(window) && table.faceFocuser) table.faceFocuser(window);
    return previous;
}

HWND GetFocus() { return IsWindow(Table().focus) ? Table().focus : nullptr; }

// Changes the stored rectangle only: no message is sent and the face is not updated.
BOOL SetWindowPos(HWND window, HWND, int x, int y, int width, int height, UINT flags) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    if (!record) return FALSE;
    RECT& rect = record->rect;
    // The size is taken before the corner moves. A window from 10 to 110 moved to 50 with
    // SWP_NOSIZE keeps its width of 100 and ends at 150.
    int w = (flags & SWP_NOSIZE) ? rect.right - rect.left : std::max(width, 0);
    int h = (flags & SWP_NOSIZE) ? rect.bottom - rect.top : std::max(height, 0);
    if (!(flags & SWP_NOMOVE)) {
        rect.left = x;
        rect.top = y;
    }
    rect.right = rect.left + w;
    rect.bottom = rect.top + h;
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL) {
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER);
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    if (!record || !rect) return FALSE;
    *rect = record->rect;
    return TRUE;
}

// Windows have no borders here, so the client area is the full size moved to (0, 0).
BOOL GetClientRect(HWND window, RECT* rect) {
    MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window);
    if (!record || !rect) return FALSE;
    *rect = {0, 0, record->rect.right - record->rect.left, record->rect.bottom - record->rect.top};
    return TRUE;
}

// The position is relative to the parent's client area: a window 100 wide in a parent 400 wide
// starts at 150. One larger than its parent gets a negative corner.
void CenterWindow(HWND window, HWND parent) {
    RECT own, outer;
    if (!GetWindowRect(window, &own) || !GetClientRect(parent, &outer)) return;
    int w = own.right - own.left, h = own.bottom - own.top;
    SetWindowPos(window, nullptr, (outer.right - w) / 2, (outer.bottom - h) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

namespace MaxSdk {

// Null for a null, unknown or destroyed handle. Look the record up again after sending a message,
// since a handler may have destroyed the window.
WindowRecord* RecordOf(HWND window) {
    if (!window) return nullptr;
    auto& live = Table().live;
    auto found = live.find(window);
    return found == live.end() ? nullptr : found->second.get();
}

// Registering a name again affects later windows only; existing ones keep the procedure they were
// created with.
void RegisterWindowClass(const std::string& name, WNDPROC proc, std::function<std::unique_ptr<ControlState>()> state) {
    Table().classes[name] = {proc, std::move(state)};
}

bool IsKnownWindowClass(const std::string& name) { return Table().classes.count(name) != 0; }

// Starts at the window itself and, unlike FacedHolder, carries on upwards through popups.
HWND NearestFacedWindow(HWND window) {
    for (WindowRecord* record = RecordOf(window); record; record = RecordOf(record->parent))
        if (record->face) return record->handle;
    return nullptr;
}

// Runs until the queue is empty, so messages posted by the handlers are delivered in the same
// call. Those for windows destroyed in the meantime are dropped and not counted.
int DispatchPostedMessages() {
    WindowTable& table = Table();
    int delivered = 0;
    while (!table.queue.empty()) {
        // Copied and removed before sending, because the handler may post more or dispatch the
        // queue itself.
        PostedMessage posted = table.queue.front();
        table.queue.pop_front();
        if (!IsWindow(posted.window)) continue;
        SendMessage(posted.window, posted.message, posted.wParam, posted.lParam);
        ++delivered;
    }
    return delivered;
}

int LiveWindowCount() { return static_cast<int>(Table().live.size()); }

// The control's id goes in the low word and the code in the high word. Without a parent nothing is
// sent.
void NotifyParent(HWND control, WORD code) {
    WindowRecord* record = RecordOf(control);
    if (!record) return;
    SendMessage(record->parent, WM_COMMAND, MAKEWPARAM(record->id, code), reinterpret_cast<LPARAM>(control));
}

void SendToParent(HWND control, UINT message, WORD flag) {
    WindowRecord* record = RecordOf(control);
    if (!record) return;
    SendMessage(record->parent, message, MAKEWPARAM(record->id, flag), reinterpret_cast<LPARAM>(control));
}

// A face not seen before gets a visible record of its own with no parent. Later calls return the
// same handle until the face is forgotten or the window destroyed.
HWND HandleOfFace(void* face) {
    if (!face) return nullptr;
    WindowTable& table = Table();
    auto found = table.faces.find(face);
    if (found != table.faces.end()) return found->second;
    WindowRecord* record = NewRecord("wxWindow");
    record->face = face;
    record->visible = true;
    table.faces[face] = record->handle;
    return record->handle;
}

void* FaceOf(HWND window) {
    WindowRecord* record = RecordOf(window);
    return record ? record->face : nullptr;
}

void AttachFace(HWND window, void* face) {
    WindowRecord* record = RecordOf(window);
    if (!record || !face) return;
    record->face = face;
    Table().faces[face] = window;
}

// Cuts the tie from both sides. The window itself lives on without a face.
void ForgetFace(void* face) {
    WindowTable& table = Table();
    auto found = table.faces.find(face);
    if (found == table.faces.end()) return;
    if (WindowRecord* record = RecordOf(found->second)) record->face = nullptr;
    table.faces.erase(found);
}

// Used only when a window is created, so windows made earlier are not given faces by setting it.
void SetFaceFactory(FaceFactory factory) { Table().faceFactory = std::move(factory); }

void SetFaceUpdater(FaceUpdater updater) { Table().faceUpdater = std::move(updater); }

void SetFaceFocuser(FaceFocuser focuser) { Table().faceFocuser = std::move(focuser); }

void UpdateFace(HWND control) {
    WindowTable& table = Table();
    WindowRecord* record = RecordOf(control);
    // Does nothing for a control without a face, so callers need not check first.
    if (record && record->face && table.faceUpdater) table.faceUpdater(control);
}

}  // namespace MaxSdk
