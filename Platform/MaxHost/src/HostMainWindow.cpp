#include "MaxHost/HostMainWindow.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include "MaxHost/ControlFaces.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"

namespace {
const char kHostName[] = "QuorvelMaxHost";

// A GUI application that initialised has a display; the check keeps a console application, or one
// the plug-in made but never started, from reaching GTK.
bool CanShowWindows() { return wxTheApp && wxTheApp->IsGUI() && wxGetDisplayInfo().dpy; }
}  // namespace

HostMainWindow::~HostMainWindow() { Destroy(); }

void HostMainWindow::Build() {
    if (frame_ || !CanShowWindows()) return;
    // Left hidden: the host runs without a person, and dialogs need an owner, not a visible one.
    frame_ = new wxFrame(nullptr, wxID_ANY, kHostName);
    GetCOREInterface()->SetMAXHWnd(MaxSdk::HandleOf(frame_));
    ControlFaces::Install();
}

void HostMainWindow::Destroy() {
    if (!frame_) return;
    GetCOREInterface()->SetMAXHWnd(nullptr);
    MaxSdk::ForgetFace(frame_);
    ControlFaces::Uninstall();
    // Deleted at once rather than through Destroy(): no event loop runs to delete it later, and the
    // application that would do so ends with the plug-in's detach.
    delete frame_;
    frame_ = nullptr;
}
