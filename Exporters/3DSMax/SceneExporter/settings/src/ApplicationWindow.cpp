#include "settings/ApplicationWindow.h"

#include <wx/window.h>

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"

namespace Quorvel {

namespace {

wxWindow* HostMainWindow() {
    Interface* host = GetCOREInterface();
    return host ? MaxSdk::WindowOf(host->GetMAXHWnd()) : nullptr;
}

}  // namespace

wxApplicationWindow::wxApplicationWindow(bool disable) : window(HostMainWindow()), disable(disable) {
    if (window && disable) window->Disable();
}

wxApplicationWindow::~wxApplicationWindow() {
    if (!window || !disable) return;
    window->Enable();
    window->Raise();
}

}  // namespace Quorvel
