/*
 * Takes the place of the host's windows and dialogs: actions are noted in one shared
 * UserInterfaceRecord, and questions are answered from it or from separate statics for disabled
 * windows, the active window and the installed browser. DoMaterialBrowseDlg asks an installed
 * browser first, cancels in an unattended run, and otherwise returns the answer preset in the
 * record. Clear resets the record and the window statics but leaves the browser installed.
 */
#include "MaxSdk/HostUserInterface.h"

#include "MaxSdk/Bitmap.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Mtl.h"
#include "MaxSdk/Win32.h"
#include "MaxSdk/Windows.h"

namespace {

// Built on first use, so a call made while static objects elsewhere are still being constructed
// finds the set ready.
std::set<HWND>& DisabledWindows() {
    static std::set<HWND> disabled;
    return disabled;
}

HWND& ActiveWindow() {
    static HWND active = nullptr;
    return active;
}

// Starts empty, which DoMaterialBrowseDlg takes as no browser installed.
MaxSdk::MaterialBrowser& InstalledBrowser() {
    static MaxSdk::MaterialBrowser browser;
    return browser;
}

// The material or map, then what its slots hold, each once.
void GatherBrowsable(MtlBase* material, DWORD flags, std::set<MtlBase*>& seen, std::vector<MtlBase*>& offered) {
    // insert reports false for an entry already seen. That drops repeats and also ends the
    // recursion if materials refer to each other in a circle.
    if (!material || !seen.insert(material).second) return;
    const bool isMaterial = material->SuperClassID() == MATERIAL_CLASS_ID;
    // Each flag shuts out the other sort, but only from the list: the walk goes on into the slots.
    // With BROWSE_MAPSONLY, a material holding one map offers just the map.
    if (!(flags & (isMaterial ? BROWSE_MAPSONLY : BROWSE_MATSONLY))) offered.push_back(material);
    if (isMaterial) {
        // The superclass test above justifies the cast; only materials have sub-materials, while
        // both sorts can have sub-maps.
        Mtl* asMaterial = static_cast<Mtl*>(material);
        for (int i = 0; i < asMaterial->NumSubMtls(); ++i) GatherBrowsable(asMaterial->GetSubMtl(i), flags, seen, offered);
    }
    for (int i = 0; i < material->NumSubTexmaps(); ++i) GatherBrowsable(material->GetSubTexmap(i), flags, seen, offered);
}

const char* const kBrowserTitle = "Material/Map Browser";

}  // namespace

void InitCustomControls(HINSTANCE) { ++MaxSdk::UserInterface().customControlInits; }

void InitCommonControls() { ++MaxSdk::UserInterface().commonControlInits; }

BOOL EnableWindow(HWND window, BOOL enable) {
    MaxSdk::UserInterface().windowCalls.push_back({enable ? MaxSdk::WindowCall::Enable : MaxSdk::WindowCall::Disable, window});
    // As Win32 answers: whether the window was disabled before. A window record keeps its own flag;
    // other handles (a headless run's null main window) are kept aside.
    if (MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window)) {
        // The old state is taken before the flag is overwritten, because it is the return value.
        bool wasDisabled = !record->enabled;
        record->enabled = enable != FALSE;
        MaxSdk::UpdateFace(window);
        return wasDisabled;
    }
    bool wasDisabled = DisabledWindows().count(window) != 0;
    if (enable)
        DisabledWindows().erase(window);
    else
        DisabledWindows().insert(window);
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
    if (MaxSdk::WindowRecord* record = MaxSdk::RecordOf(window)) return record->enabled;
    // A handle without a record counts as enabled until EnableWindow turns it off.
    return DisabledWindows().count(window) == 0;
}

HWND SetActiveWindow(HWND window) {
    MaxSdk::UserInterface().windowCalls.push_back({MaxSdk::WindowCall::Activate, window});
    // Returned so that the caller can reactivate the earlier window; null if none was active.
    HWND previous = ActiveWindow();
    ActiveWindow() = window;
    return previous;
}

HWND GetActiveWindow() { return ActiveWindow(); }

BOOL RegisterViewWindow(ViewWindow* window) {
    auto& windows = MaxSdk::UserInterface().viewWindows;
    // Null and a window already in the list are refused, so each window appears once and a single
    // removal suffices. The list stores bare pointers and does not own the windows.
    if (!window || std::find(windows.begin(), windows.end(), window) != windows.end()) return FALSE;
    windows.push_back(window);
    return TRUE;
}

BOOL UnRegisterViewWindow(ViewWindow* window) {
    auto& windows = MaxSdk::UserInterface().viewWindows;
    auto found = std::find(windows.begin(), windows.end(), window);
    if (found == windows.end()) return FALSE;
    windows.erase(found);
    return TRUE;
}

MtlBase* Interface::DoMaterialBrowseDlg(HWND owner, DWORD flags, BOOL& newMat, BOOL& cancel) {
    MaxSdk::UserInterfaceRecord& record = MaxSdk::UserInterface();
    record.materialBrowses.push_back({owner, flags});
    if (const MaxSdk::MaterialBrowser& browser = InstalledBrowser()) {
        const std::vector<MtlBase*> offered = MaxSdk::BrowsableSceneMaterials(flags);
        std::vector<std::string> entries;
        // Entries and offered run in parallel, so the number the browser returns is also the place
        // of the material.
        for (MtlBase* material : offered) entries.push_back(MaxSdk::BrowserEntry(*material));
        const int chosen = browser(owner, entries);
        // With three offered, 0 to 2 choose one, while -1 or 3 cancels. With an empty list every
        // answer cancels.
        cancel = chosen < 0 || chosen >= static_cast<int>(offered.size());
        // What the browser offers already belongs to the scene, so it is not reported as new.
        newMat = FALSE;
        return cancel ? nullptr : offered[chosen];
    }
    if (MaxSdk::IsUnattended()) {
        // Nobody answers it, as nobody answers the file choosers.
        std::fprintf(stderr, "dialog '%s' cancelled\n", kBrowserTitle);
        cancel = TRUE;
        newMat = FALSE;
        return nullptr;
    }
    cancel = record.browseCancel;
    // A cancelled browse does not report a new material, even if browseNew is set.
    newMat = !cancel && record.browseNew;
    return cancel ? nullptr : record.browseAnswer;
}

void Interface::MakeExtendedViewportActive(HWND window) { MaxSdk::UserInterface().activatedViewports.push_back(window); }

void Interface::PutUpViewMenu(HWND window, POINT point) { MaxSdk::UserInterface().viewMenus.push_back({window, point}); }

BOOL RegisterDlgWnd(HWND window) {
    auto& windows = MaxSdk::UserInterface().dialogWindows;
    if (!IsWindow(window) && !MaxSdk::FaceOf(window)) return FALSE;
    // Registering a dialog again succeeds without a second entry, whereas RegisterViewWindow
    // answers FALSE to a repeat.
    if (std::find(windows.begin(), windows.end(), window) != windows.end()) return TRUE;
    windows.push_back(window);
    return TRUE;
}

BOOL UnRegisterDlgWnd(HWND window) {
    auto& windows = MaxSdk::UserInterface().dialogWindows;
    auto found = std::find(windows.begin(), windows.end(), window);
    if (found == windows.end()) return FALSE;
    windows.erase(found);
    return TRUE;
}

void DisableAccelerators() {
    // This is a flag, not a depth: one enable undoes two disables. The counter rises with each
    // call, even one that changes nothing.
    MaxSdk::UserInterface().acceleratorsEnabled = false;
    ++MaxSdk::UserInterface().acceleratorChanges;
}

void EnableAccelerators() {
    MaxSdk::UserInterface().acceleratorsEnabled = true;
    ++MaxSdk::UserInterface().acceleratorChanges;
}

BOOL AcceleratorsEnabled() { return MaxSdk::UserInterface().acceleratorsEnabled; }

namespace MaxSdk {

void SetMaterialBrowser(MaterialBrowser browser) { InstalledBrowser() = std::move(browser); }

std::vector<MtlBase*> BrowsableSceneMaterials(DWORD flags) {
    // Shared by all the scene's materials, so a map used by two of them is offered once.
    std::set<MtlBase*> seen;
    std::vector<MtlBase*> offered;
    MtlBaseLib& assigned = GetCOREInterface()->GetSceneMtls();
    for (int i = 0; i < assigned.Count(); ++i) GatherBrowsable(assigned[i], flags, seen, offered);
    return offered;
}

std::string BrowserEntry(MtlBase& material) {
    TSTR className;
    material.GetClassName(className);
    // A material that gives no class name takes the one from its class description, if the
    // directory has it.
    if (className.isNull())
        if (ClassDesc* desc = GetClassDirectory().FindClass(material.SuperClassID(), material.ClassID()))
            className = desc->ClassName();
    std::string entry = material.GetName().data();
    // A material "Gold" of class "Standard" gives "Gold ( Standard )"; without a class name it is
    // just "Gold".
    return className.isNull() ? entry : entry + " ( " + className.data() + " )";
}

bool ChooseBitmap(HWND owner, std::string& path) {
    UserInterfaceRecord& record = UserInterface();
    record.bitmapChoices.push_back(owner);
    // An empty answer stands for a cancelled choice, and path is left as it was.
    if (record.bitmapAnswer.empty()) return false;
    path = record.bitmapAnswer;
    return true;
}

bool BrowseBitmapFile(BitmapInfo* info, HWND owner, bool output) {
    // Noted before the checks, so a call with null info still shows up, with an empty name, though
    // it does not reach ChooseBitmap.
    UserInterface().bitmapBrowses.push_back({output, info ? info->Name() : ""});
    std::string path;
    if (!info || !ChooseBitmap(owner, path)) return false;
    info->SetName(path.c_str());
    return true;
}

void UserInterfaceRecord::Clear() {
    customControlInits = commonControlInits = 0;
    windowCalls.clear();
    materialBrowses.clear();
    viewWindows.clear();
    browseAnswer = nullptr;
    browseNew = false;
    // After a reset, browsing answers "cancelled" until an answer is set up.
    browseCancel = true;
    openedMaps.clear();
    bitmapChoices.clear();
    bitmapAnswer.clear();
    bitmapBrowses.clear();
    dialogWindows.clear();
    acceleratorsEnabled = true;
    acceleratorChanges = 0;
    activatedViewports.clear();
    viewMenus.clear();
    // These two live outside the record, so clearing its members alone would carry window state
    // over.
    DisabledWindows().clear();
    ActiveWindow() = nullptr;
}

UserInterfaceRecord& UserInterface() {
    static UserInterfaceRecord record;
    return record;
}

}  // namespace MaxSdk
