#include "settings/ApplicationWindow.h"

#include <wx/window.h>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"

namespace Quorvel {

namespace {

HWND HostMainHandle() {
    Interface* host = GetCOREInterface();
    return host ? host->GetMAXHWnd() : nullptr;
}

wxWindow* HostMainWindow() { return MaxSdk::WindowOf(HostMainHandle()); }

}  // namespace

wxApplicationWindow::wxApplicationWindow(bool disable) : window(HostMainWindow()), disable(disable) {
    if (window && disable) window->Disable();
}

wxApplicationWindow::~wxApplicationWindow() {
    if (!window || !disable) return;
    SetActiveWindow(HostMainHandle());
    window->Enable();
    // Raising a hidden window would show it: the host keeps its main window hidden until a viewport
    // opens in it.
    if (window->IsShown()) window->Raise();
}

wxAdoptedWindow::wxAdoptedWindow(HWND handle, bool disable)
    : handle(handle), window(MaxSdk::WindowOf(MaxSdk::NearestFacedWindow(handle))), disable(disable) {
    if (handle && disable) EnableWindow(handle, FALSE);
}

wxAdoptedWindow::~wxAdoptedWindow() {
    if (!handle || !disable) return;
    SetActiveWindow(HostMainHandle());
    EnableWindow(handle, TRUE);
}

}  // namespace Quorvel
