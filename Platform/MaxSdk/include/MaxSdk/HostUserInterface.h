#pragma once

#include <string>
#include <vector>

#include "MaxSdk/MaxTypes.h"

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
BOOL UnRegisterViewWindow(ViewWindow* window);

namespace MaxSdk {

struct WindowCall {
    enum Kind { Enable, Disable, Activate } kind;
    HWND window;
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

    void Clear();
};

UserInterfaceRecord& UserInterface();

}  // namespace MaxSdk
