#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MaxSdk/MaxTypes.h"
#include "MaxSdk/Windows.h"

class BitmapInfo;
class MtlBase;

// The host's user-interface services a plug-in calls outside its dialogs, modelled headless: each
// call is recorded for the tests, and the material browser answers as a test scripts it.

// Registers the host's custom controls and the system's common controls for a library; the stand-in
// only counts the calls (its controls need no registration).
void InitCustomControls(HINSTANCE instance);
void InitCommonControls();

// Enabling, disabling and activating windows, the host's main window among them; a null window is
// accepted (a headless run has none) and recorded like any other.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);
HWND SetActiveWindow(HWND window);
HWND GetActiveWindow();

// An extended viewport type: the host lists it by name and asks it for a child window of a viewport.
class ViewWindow {
public:
    virtual ~ViewWindow() = default;
    virtual const TCHAR* GetName() = 0;
    virtual HWND CreateViewWindow(HWND parent, int x, int y, int width, int height) = 0;
    virtual void DestroyViewWindow(HWND window) = 0;
    virtual BOOL CanCreate() { return TRUE; }
};
// A type is registered once; unregistering one the host does not know changes nothing.
BOOL RegisterViewWindow(ViewWindow* window);

// Modeless dialogs the host must pass keyboard input to; a window registered twice counts once, and
// unregistering one the host does not hold answers FALSE.
BOOL RegisterDlgWnd(HWND window);
BOOL UnRegisterDlgWnd(HWND window);
// The host's keyboard shortcuts, off while a dialog takes typing.
void DisableAccelerators();
void EnableAccelerators();
BOOL AcceleratorsEnabled();
BOOL UnRegisterViewWindow(ViewWindow* window);

// What the material browser offers (its flags): materials only, maps only, a "None" entry, and only
// what the scene holds.
#define BROWSE_MATSONLY 1
#define BROWSE_MAPSONLY 2
#define BROWSE_INCNONE 4
#define BROWSE_INSTANCEONLY 8

namespace MaxSdk {

// The material browser a person answers: shown over the owner with one entry a material or map
// ("Name ( Class )"), it answers the index chosen, or -1 when the person cancels. The host program
// installs one on a display; without one the browser answers as UserInterfaceRecord scripts it, or,
// unattended, says on standard error that it was cancelled.
using MaterialBrowser = std::function<int(HWND owner, const std::vector<std::string>& entries)>;
void SetMaterialBrowser(MaterialBrowser browser);
// The scene's materials and maps the flags let the browser offer, each once, in the order the
// scene's nodes and their slots hold them.
std::vector<MtlBase*> BrowsableSceneMaterials(DWORD flags);
// A material's or map's entry in the browser.
std::string BrowserEntry(MtlBase& material);

struct WindowCall {
    enum Kind { Enable, Disable, Activate } kind;
    HWND window;
};

struct ViewMenuCall {
    HWND window;
    POINT point;
};

struct MaterialBrowseCall {
    HWND owner;
    DWORD flags;
};

// What the user-interface services were asked, in order, and the browser's scripted answer.
struct UserInterfaceRecord {
    int customControlInits = 0;
    int commonControlInits = 0;
    std::vector<WindowCall> windowCalls;
    std::vector<MaterialBrowseCall> materialBrowses;
    std::vector<ViewWindow*> viewWindows;
    // The material browser's answer: the material or map chosen (null with cancel for a cancelled
    // browse), and whether it is a new one.
    MtlBase* browseAnswer = nullptr;
    bool browseNew = false;
    bool browseCancel = true;
    // The maps and materials a rollup's filled map button asked the editor to open, in order.
    std::vector<MtlBase*> openedMaps;
    // The bitmap chooser: the calls' owners and the file it answers (empty: cancelled).
    std::vector<HWND> bitmapChoices;
    std::string bitmapAnswer;
    // The bitmap manager's browsers among those calls: whether each chose a file to write, and the
    // name it started from.
    struct BitmapBrowse {
        bool output;
        std::string startName;
    };
    std::vector<BitmapBrowse> bitmapBrowses;
    // Modeless dialogs registered with the host now, and accelerators.
    std::vector<HWND> dialogWindows;
    bool acceleratorsEnabled = true;
    int acceleratorChanges = 0;
    // The extended viewports made active and given the viewport menu, in order.
    std::vector<HWND> activatedViewports;
    std::vector<ViewMenuCall> viewMenus;

    void Clear();
};

UserInterfaceRecord& UserInterface();

// The host's bitmap file chooser: recorded, and answered as the record scripts it; false when
// cancelled.
bool ChooseBitmap(HWND owner, std::string& path);
// The bitmap manager's two browsers, recorded as the chooser's calls with their kind.
bool BrowseBitmapFile(BitmapInfo* info, HWND owner, bool output);


}  // namespace MaxSdk
