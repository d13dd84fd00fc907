#include "MaxHost/HostMainWindow.h"

#include <wx/app.h>
#include <wx/cursor.h>
#include <wx/frame.h>
#include <wx/window.h>
#include <wx/utils.h>

#include "MaxHost/ControlFaces.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Win32.h"
#include "MaxSdk/WindowHandle.h"

namespace {
const char kHostName[] = "QuorvelMaxHost";

// A GUI application that initialised has a display; the check keeps a console application, or one
// the plug-in made but never started, from reaching GTK.
bool CanShowWindows() { return wxTheApp && wxTheApp->IsGUI() && wxGetDisplayInfo().dpy; }

// The keys a plug-in asks for by Win32 virtual-key code: letters and digits are their characters.
bool IsKeyDown(int key) {
    switch (key) {
    case VK_LEFT: return wxGetKeyState(WXK_LEFT);
    case VK_RIGHT: return wxGetKeyState(WXK_RIGHT);
    case VK_UP: return wxGetKeyState(WXK_UP);
    case VK_DOWN: return wxGetKeyState(WXK_DOWN);
    case VK_PRIOR: return wxGetKeyState(WXK_PAGEUP);
    case VK_NEXT: return wxGetKeyState(WXK_PAGEDOWN);
    default: return (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9') ? wxGetKeyState(wxKeyCode(key)) : false;
    }
}

// A hidden pointer is the blank cursor over every window of the process.
void ShowPointer(bool shown) { wxSetCursor(shown ? wxNullCursor : wxCursor(wxCURSOR_BLANK)); }
}  // namespace

HostMainWindow::~HostMainWindow() { Destroy(); }

void HostMainWindow::Build() {
    if (frame_ || !CanShowWindows()) return;
    // Left hidden until a viewport opens in it: the host runs without a person, and dialogs need an
    // owner, not a visible one.
    frame_ = new wxFrame(nullptr, wxID_ANY, kHostName);
    // The host owns the window until it shuts down: its close box hides it, which ends a wait on it.
    frame_->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { frame_->Hide(); });
    frame_->Bind(wxEVT_SIZE, [this](wxSizeEvent&) { LayOutViewports(); });
    GetCOREInterface()->SetMAXHWnd(MaxSdk::HandleOf(frame_));
    ControlFaces::Install();
    MaxSdk::SetKeyStateSource(IsKeyDown);
    MaxSdk::SetCursorDisplayHook(ShowPointer);
}

void HostMainWindow::Destroy() {
    if (!frame_) return;
    CloseExtendedViewports();
    GetCOREInterface()->SetMAXHWnd(nullptr);
    MaxSdk::ForgetFace(frame_);
    ControlFaces::Uninstall();
    MaxSdk::SetKeyStateSource(nullptr);
    MaxSdk::SetCursorDisplayHook(nullptr);
    // Deleted at once rather than through Destroy(): no event loop runs to delete it later, and the
    // application that would do so ends with the plug-in's detach.
    delete frame_;
    frame_ = nullptr;
}

HWND HostMainWindow::OpenExtendedViewport(ViewWindow& type, int width, int height) {
    if (!frame_) return nullptr;
    // A real child of the main window, as the host's viewport area is, so the type can parent to it.
    wxWindow* area = new wxWindow(frame_, wxID_ANY, wxPoint(0, 0), wxSize(width, height));
    HWND window = type.CreateViewWindow(MaxSdk::HandleOf(area), 0, 0, width, height);
    if (!window) {
        MaxSdk::ForgetFace(area);
        area->Destroy();
        return nullptr;
    }
    viewports_.push_back({&type, area, window});
    // A viewport is there to be looked at: the main window shows, holding it.
    frame_->SetClientSize(width, height);
    LayOutViewports();
    frame_->Show();
    return window;
}

// The viewport area fills the main window, and the host moves the type's window with its viewport, as
// it does when a person resizes the window.
void HostMainWindow::LayOutViewports() {
    const wxSize size = frame_->GetClientSize();
    for (const ExtendedViewport& viewport : viewports_) {
        viewport.area->SetSize(size);
        if (wxWindow* window = MaxSdk::WindowOf(viewport.window)) window->SetSize(size);
    }
}

void HostMainWindow::CloseExtendedViewports() {
    std::vector<ExtendedViewport> viewports;
    viewports.swap(viewports_);
    for (const ExtendedViewport& viewport : viewports) {
        viewport.type->DestroyViewWindow(viewport.window);
        MaxSdk::ForgetFace(viewport.area);
        viewport.area->Destroy();
    }
}
