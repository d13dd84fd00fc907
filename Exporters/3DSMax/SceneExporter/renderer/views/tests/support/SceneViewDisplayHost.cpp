/*
 * Starts and stops a wx application with a host window and the full renderer for tests on a real
 * display, and gives those tests ways to wait for windows and read their pixels. No main loop
 * runs: the wait functions let wx handle events between their checks. They ask the X server
 * directly, after a sync that pushes GTK's queued requests through. Start must have succeeded
 * before the waiting and reading functions are used, as they rely on GTK's default display.
 */
#include "SceneViewDisplayHost.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "export/DetectableObjectType.h"
#include "materials/MaterialExporterHandler.h"
#include "renderer/QuorvelRenderer.h"
#include "settings/SettingsObjects.h"
#include "views/QuorvelSceneViewManager.h"

// X last: its macros would rename what the headers above declare.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xutil.h>

namespace QuorvelTest {

using namespace Quorvel;

bool SceneViewDisplayHost::HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    // A DISPLAY that is set but empty counts as none.
    return display && *display;
}

void SceneViewDisplayHost::Start() {
    if (!HasDisplay()) return;
    // Static and writable, because the toolkit takes the arguments as char pointers and may keep
    // them after this function returns.
    static char name[] = "test";
    static char* arguments[] = {name, nullptr};
    int count = 1;
    wxApp::SetInstance(new wxApp());
    wxEntryStart(count, arguments);
    wxTheApp->CallOnInit();
    for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
    DetectableObjectType::RegisterTypes();
    MaterialExporterHandlerFactory::RegisterFactories();
    hostWindow_ = new wxFrame(nullptr, wxID_ANY, "host", wxDefaultPosition, wxSize(640, 480));
    hostWindow_->Show();
    GetCOREInterface()->SetMAXHWnd(MaxSdk::HandleOf(hostWindow_));
    QuorvelRenderer::GetInstance().AddDependent(&QuorvelSceneViewManager::GetInstance());
    QuorvelRenderer::GetInstance().Initialize(RendererFull);
}

void SceneViewDisplayHost::Stop() {
    // The window pointer doubles as the started flag: without a display, or on a second call,
    // there is nothing to undo.
    if (!hostWindow_) return;
    QuorvelSceneViewManager::GetInstance().DestroyAllViews();
    QuorvelRenderer::GetInstance().Shutdown(RendererFull);
    GetCOREInterface()->SetMAXHWnd(nullptr);
    hostWindow_->Destroy();
    hostWindow_ = nullptr;
    // Destroying a top-level window only queues it for deletion; idle processing deletes it before
    // wx is cleaned up.
    wxTheApp->ProcessIdle();
    GetClassDirectory().Clear();
    wxEntryCleanup();
}

namespace {

// The display GTK draws through, whose requests must reach the server before the image is read.
Display* WxDisplay() { return gdk_x11_display_get_xdisplay(gdk_display_get_default()); }

}  // namespace

unsigned long XWindowOf(wxWindow* window) {
    GdkWindow* gdkWindow = gtk_widget_get_window(window->GetHandle());
    // A widget that is not realised has no GDK window yet and gives 0.
    return gdkWindow ? gdk_x11_window_get_xid(gdkWindow) : 0;
}

bool WaitUntilViewable(unsigned long window) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        XWindowAttributes attributes;
        XSync(WxDisplay(), False);
        if (XGetWindowAttributes(WxDisplay(), window, &attributes) && attributes.map_state == IsViewable) return true;
        // Tested after the check, so the window is looked at at least once and once more after
        // each round of events.
        if (std::chrono::steady_clock::now() > deadline) return false;
        wxTheApp->Yield(true);
    }
}

bool WaitUntilShownAtSize(wxWindow* window, const wxSize& clientSize) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const Window topLevel = XWindowOf(wxGetTopLevelParent(window));
    for (;;) {
        XWindowAttributes attributes;
        XSync(WxDisplay(), False);
        // The server's size and wx's own are both compared, since the server can have resized the
        // window before wx has handled the event telling it so.
        if (XGetWindowAttributes(WxDisplay(), topLevel, &attributes) && attributes.width == clientSize.x &&
            attributes.height == clientSize.y && window->GetClientSize() == clientSize)
            return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        wxTheApp->Yield(true);
    }
}

wxImage ReadXWindow(unsigned long window) {
    Display* display = WxDisplay();
    XSync(display, False);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes)) return wxImage();
    // Read through the root window, within the screen: a child window's own image needs it wholly
    // inside its parent. What lies off the screen stays black.
    int left = 0, top = 0;
    // Xlib requires this output, but its value is not used.
    Window child = 0;
    XTranslateCoordinates(display, window, attributes.root, 0, 0, &left, &top, &child);
    // Clips the window to the screen. With left = -50 and a width of 300, x0 is 0 and 250 columns
    // are read; pixel column 0 then lands in image column 50.
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int width = std::min(left + attributes.width, WidthOfScreen(attributes.screen)) - x0;
    const int height = std::min(top + attributes.height, HeightOfScreen(attributes.screen)) - y0;
    if (width <= 0 || height <= 0) return wxImage();
    XImage* picture = XGetImage(display, attributes.root, x0, y0, width, height, AllPlanes, ZPixmap);
    if (!picture) return wxImage();
    // The image has the window's full size and starts out black, so clipped parts keep their
    // place.
    wxImage image(attributes.width, attributes.height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned long pixel = XGetPixel(picture, x, y);
            // The shifts expect red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7:
            // 0x336699 becomes 0x33, 0x66, 0x99.
            image.SetRGB(x0 - left + x, y0 - top + y, (pixel & picture->red_mask) >> 16,
                         (pixel & picture->green_mask) >> 8, pixel & picture->blue_mask);
        }
    XDestroyImage(picture);
    return image;
}

}  // namespace QuorvelTest
