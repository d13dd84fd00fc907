/*
 * Registers dialog templates, builds windows from them and runs them modeless or modal.
 * CreateDialogParam finds the template, builds the window and sends WM_INITDIALOG. DialogBoxParam
 * starts the same way, then lets a driver or the presenter work the dialog, cancels it if it has
 * not ended, and logs the run. EndDialog only marks the state kept with the window; DialogBoxParam
 * reads that mark and then destroys the window. Templates, drivers, presenter and log are shared
 * by the whole process.
 */
#include "MaxSdk/DialogTemplates.h"

#include <cstdio>
#include <map>
#include <set>

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/Win32.h"
#include "WindowClasses.h"

namespace {

// The result means something only once ended is true.
struct DialogState : MaxSdk::ControlState {
    bool ended = false;
    INT_PTR result = 0;
};

// A static inside the function exists from the first call on, so templates can be registered
// during static initialisation. The instance is part of the key because two modules may use the
// same id.
std::map<std::pair<HINSTANCE, int>, DialogTemplate>& Templates() {
    static std::map<std::pair<HINSTANCE, int>, DialogTemplate> templates;
    return templates;
}

std::map<int, MaxSdk::DialogDriver>& Drivers() {
    static std::map<int, MaxSdk::DialogDriver> drivers;
    return drivers;
}

MaxSdk::DialogPresenter& Presenter() {
    static MaxSdk::DialogPresenter presenter;
    return presenter;
}

bool IsDropDown(const DialogItemTemplate& item) {
    return item.className == "COMBOBOX" && (item.style & CBS_DROPDOWNLIST) != 0;
}

}  // namespace

namespace MaxSdk {

// Any of the three hooks may destroy the window and its record with it, so IsWindow is asked again
// before the record is read. The after hook runs even when the dialog procedure handled the
// message; a nonzero answer from that procedure skips the default handling.
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowRecord* record = RecordOf(window);
    if (record->before) record->before(window, message, wParam, lParam);
    INT_PTR handled = 0;
    if (IsWindow(window) && record->dialogProc) handled = record->dialogProc(window, message, wParam, lParam);
    if (IsWindow(window) && record->after) record->after(window, message, wParam, lParam);
    return handled ? handled : DefWindowProc(window, message, wParam, lParam);
}

// Win32 passes a numeric resource id as a pointer below 0x10000, so a pointer value of 101 means
// template 101. A real string address gives -1.
int TemplateIdOf(const TCHAR* templateName) {
    auto value = reinterpret_cast<std::uintptr_t>(templateName);
    return value < 0x10000 ? static_cast<int>(value) : -1;
}

// Checks all controls before storing, so a refused template leaves an earlier one in place, while
// an accepted one replaces it. The id -1 may repeat; for other ids the first clash is reported and
// ends the check.
bool RegisterDialogTemplate(HINSTANCE instance, const DialogTemplate& dialog, std::string* error) {
    std::set<int> ids;
    for (const DialogItemTemplate& item : dialog.items) {
        std::string problem;
        if (!IsKnownWindowClass(item.className))
            problem = "has the unknown window class \"" + item.className + "\"";
        else if (item.id != -1 && !ids.insert(item.id).second)
            problem = "repeats its id";
        if (!problem.empty()) {
            if (error)
                *error = "Dialog template " + std::to_string(dialog.id) + ": control " + std::to_string(item.id) +
                         " " + problem + ".";
            return false;
        }
    }
    Templates()[{instance, dialog.id}] = dialog;
    return true;
}

// The pointer stays valid because map entries do not move, but registering the same key again
// overwrites what it points to.
const DialogTemplate* FindDialogTemplate(HINSTANCE instance, int templateId) {
    auto found = Templates().find({instance, templateId});
    return found == Templates().end() ? nullptr : &found->second;
}

// Four horizontal units make 6 pixels and eight vertical units 13, rounded down: x 7 gives 10 and
// height 14 gives 22. A drop-down combo ignores its template height and gets a fixed one.
RECT DialogUnitsToPixels(const DialogItemTemplate& item) {
    RECT rect;
    rect.left = item.x * 6 / 4;
    rect.top = item.y * 13 / 8;
    rect.right = rect.left + item.width * 6 / 4;
    rect.bottom = rect.top + (IsDropDown(item) ? DropDownComboHeight : item.height * 13 / 8);
    return rect;
}

HWND BuildDialog(const DialogTemplate& dialog, HWND parent, DLGPROC proc) {
    DialogItemTemplate frame;
    frame.width = dialog.width;
    frame.height = dialog.height;
    RECT size = DialogUnitsToPixels(frame);
    HWND window = CreateWindowEx(0, "#32770", dialog.title.c_str(), parent ? WS_CHILD : WS_POPUP, 0, 0, size.right,
                                 size.bottom, parent, 0, nullptr, nullptr);
    if (!window) return nullptr;
    WindowRecord* record = RecordOf(window);
    // This state marks the window as a dialog; EndDialog and DialogEnded answer false for a window
    // without it.
    record->state = std::make_unique<DialogState>();
    record->id = dialog.id;
    for (const DialogItemTemplate& item : dialog.items) {
        RECT rect = DialogUnitsToPixels(item);
        CreateWindowEx(0, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD, rect.left, rect.top,
                       rect.right - rect.left, rect.bottom - rect.top, window, item.id, nullptr, nullptr);
    }
    // Set last, so proc sees none of the messages sent while the controls are created.
    record->dialogProc = proc;
    return window;
}

// An empty driver removes the entry. Drivers go by template id alone, so one serves that id in
// every instance.
void SetDialogDriver(int templateId, DialogDriver driver) {
    if (driver)
        Drivers()[templateId] = std::move(driver);
    else
        Drivers().erase(templateId);
}

void SetDialogPresenter(DialogPresenter presenter) { Presenter() = std::move(presenter); }

bool DialogEnded(HWND dialog, INT_PTR* result) {
    DialogState* state = StateOf<DialogState>(dialog);
    if (!state || !state->ended) return false;
    if (result) *result = state->result;
    return true;
}

std::vector<ModalDialogRun>& ModalDialogRuns() {
    static std::vector<ModalDialogRun> runs;
    return runs;
}

}  // namespace MaxSdk

HWND CreateDialogParam(HINSTANCE instance, const TCHAR* templateName, HWND parent, DLGPROC proc, LPARAM param) {
    const DialogTemplate* dialog = MaxSdk::FindDialogTemplate(instance, MaxSdk::TemplateIdOf(templateName));
    if (!dialog) return nullptr;
    HWND window = MaxSdk::BuildDialog(*dialog, parent, proc);
    if (window) SendMessage(window, WM_INITDIALOG, 0, param);
    // The dialog procedure may destroy its window during WM_INITDIALOG, which counts as a failed
    // creation.
    return IsWindow(window) ? window : nullptr;
}

INT_PTR DialogBoxParam(HINSTANCE instance, const TCHAR* templateName, HWND parent, DLGPROC proc, LPARAM param) {
    int templateId = MaxSdk::TemplateIdOf(templateName);
    HWND window = CreateDialogParam(instance, templateName, parent, proc, param);
    if (!window) return -1;
    auto driver = Drivers().find(templateId);
    if (driver != Drivers().end() && IsWindow(window)) {
        // Runs on a copy, because the driver may itself call SetDialogDriver and replace or erase
        // the entry it came from.
        MaxSdk::DialogDriver act = driver->second;
        act(window);
    } else if (Presenter()) {
        // A dialog its WM_INITDIALOG already ended is never shown.
        if (!MaxSdk::DialogEnded(window)) {
            MaxSdk::DialogPresenter present = Presenter();
            present(window);
        }
    } else if (MaxSdk::IsUnattended()) {
        // Nobody answers it, so the person who ran the host learns why the action did nothing.
        const DialogTemplate* dialog = MaxSdk::FindDialogTemplate(instance, templateId);
        std::fprintf(stderr, "dialog '%s' cancelled\n", dialog ? dialog->title.c_str() : "");
    }
    DialogState* state = MaxSdk::StateOf<DialogState>(window);
    // Decided before the cancel is sent, so the run counts as closed by the host even if the
    // dialog then ends itself on IDCANCEL.
    bool closedByHost = !state || !state->ended;
    if (state && !state->ended) SendMessage(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    // Fetched again because handling the cancel may have destroyed the window. A dialog that still
    // has not ended gives -1.
    state = MaxSdk::StateOf<DialogState>(window);
    INT_PTR result = state && state->ended ? state->result : -1;
    DestroyWindow(window);
    MaxSdk::ModalDialogRuns().push_back({templateId, result, closedByHost});
    return result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = MaxSdk::StateOf<DialogState>(dialog);
    if (!state) return FALSE;
    state->ended = true;
    state->result = result;
    // A dialog on screen learns that its modal run is over.
    MaxSdk::UpdateFace(dialog);
    return TRUE;
}
