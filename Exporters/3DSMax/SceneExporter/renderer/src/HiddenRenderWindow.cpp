#include "renderer/HiddenRenderWindow.h"

#include <wx/frame.h>
#include <wx/window.h>

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "foundation/LogScope.h"
#include "renderer/QuorvelRenderer.h"

// Last, and in a file of its own (see CMakeLists.txt): X11's macros (Bool, None, Status) would
// rename what other headers declare.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace Quorvel {

namespace {

const char* const RenderWindowName = "HiddenRenderWindowRenderWindow";
const unsigned RenderWindowSize = 100;

// The X window of a wx window that is realised but not mapped: OGRE draws into it without it ever
// showing.
unsigned long RealisedXWindow(wxWindow* window) {
    GtkWidget* widget = window->GetHandle();
    gtk_widget_realize(widget);
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    gdk_window_ensure_native(gdkWindow);
    // OGRE's own display connection looks the window up at once.
    gdk_display_sync(gdk_window_get_display(gdkWindow));
    return static_cast<unsigned long>(GDK_WINDOW_XID(gdkWindow));
}

wxWindow* HostMainWindow() {
    Interface* host = GetCOREInterface();
    return host ? MaxSdk::WindowOf(host->GetMAXHWnd()) : nullptr;
}

}  // namespace

HiddenRenderWindow::~HiddenRenderWindow() = default;

void HiddenRenderWindow::CreateWindow() {
    // A frame of its own over the host's main window, so the host window stays enabled.
    frame_ = new wxFrame(HostMainWindow(), wxID_ANY, "HiddenRenderWindow", wxDefaultPosition, wxDefaultSize,
                         wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR);
    window_ = new wxWindow(frame_, wxID_ANY, wxDefaultPosition, wxSize(RenderWindowSize, RenderWindowSize), 0, "panel");
    window_->Hide();
}

void HiddenRenderWindow::CreateDependent() {
    if (!window_) CreateWindow();
    CreateDependentOgreResources();
}

void HiddenRenderWindow::CreateDependentOgreResources() {
    if (!window_) CreateWindow();
    renderWindow_ = renderer_.CreateRenderWindow(RealisedXWindow(window_), RenderWindowSize, RenderWindowSize,
                                                 RenderWindowName);
}

void HiddenRenderWindow::DestroyDependent() {
    LogScope scope("HiddenRenderWindow::DestroyDependent()");
    DestroyDependentOgreResources();
    if (!window_) return;
    // The frame takes the window with it.
    frame_->Destroy();
    frame_ = nullptr;
    window_ = nullptr;
}

}  // namespace Quorvel
