/*
 * Keeps a small hidden wx window and has the renderer make an OGRE render window on its native
 * handle. Both creation paths make the wx window first if it is missing, so the render window can
 * be made again on the same wx window after only the OGRE side was released. Full teardown
 * releases the OGRE side before the frame, because the render window draws into a native window
 * that belongs to the frame's child.
 */
#include "renderer/HiddenRenderWindow.h"

#include <wx/frame.h>
#include <wx/window.h>

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "foundation/LogScope.h"
#include "renderer/NativeWindowHandle.h"
#include "renderer/QuorvelRenderer.h"

namespace Quorvel {

namespace {

const char* const RenderWindowName = "HiddenRenderWindowRenderWindow";
const unsigned RenderWindowSize = 100;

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
    renderWindow_ = renderer_.CreateRenderWindow(GetNativeWindowHandle(window_, RenderWindowSize, RenderWindowSize), RenderWindowSize, RenderWindowSize,
                                                 RenderWindowName);
}

void HiddenRenderWindow::DestroyDependent() {
    LogScope scope("HiddenRenderWindow::DestroyDependent()");
    DestroyDependentOgreResources();
    if (!window_) return;
    // The frame takes the window with it.
    frame_->Destroy();
    // Both pointers are cleared together, so a later create call builds a new frame instead of
    // using destroyed windows.
    frame_ = nullptr;
    window_ = nullptr;
}

}  // namespace Quorvel
