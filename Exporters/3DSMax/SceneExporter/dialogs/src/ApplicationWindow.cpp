/*
 * Wraps the host's main window and can keep it disabled for as long as the wrapper lives; without
 * a window the calls do nothing and it counts as enabled.
 */
#include "dialogs/ApplicationWindow.h"

#include <wx/window.h>

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"

namespace Quorvel {

wxApplicationWindow::wxApplicationWindow(bool disabling)
    : window_(MaxSdk::WindowOf(GetCOREInterface()->GetMAXHWnd())), disabling_(disabling) {
    if (disabling_) Enable(false);
}

wxApplicationWindow::~wxApplicationWindow() {
    // Only a disabling wrapper enables the window again.
    if (!disabling_ || !window_) return;
    window_->Raise();
    window_->Enable(true);
}

void wxApplicationWindow::Enable(bool enable) {
    if (window_) window_->Enable(enable);
}

bool wxApplicationWindow::IsEnabled() const { return !window_ || window_->IsEnabled(); }

}  // namespace Quorvel
