/*
 * Gives a scene view the wx windows it is drawn in: a frame floating over the host, or a bare
 * canvas inside a host window. Both constructors hand an outer window and a canvas to Attach,
 * which stores them and binds their events; in the embedded kind the two are one window. Size and
 * move events are passed on to the view, a close goes to the manager, and mouse and menu events
 * reach the common part. Destroy undoes the bindings before wx deletes the window, and the
 * destructor runs it too.
 */
#include "views/QuorvelSceneViewWindows.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <algorithm>

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "dialogs/IconResources.h"
#include "renderer/NativeWindowHandle.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"

namespace Quorvel {

namespace {

// A handle wx does not know falls back to the host's main window. The result is null when there is
// no host interface either.
wxWindow* ParentWindow(HWND parent) {
    if (wxWindow* window = MaxSdk::WindowOf(parent)) return window;
    Interface* host = GetCOREInterface();
    return host ? MaxSdk::WindowOf(host->GetMAXHWnd()) : nullptr;
}

// OGRE clears the canvas itself: wx painting a background under it would flicker.
wxWindow* NewCanvas(wxWindow* parent, const wxPoint& position, const wxSize& size, const wxString& name) {
    wxWindow* canvas = new wxWindow(parent, wxID_ANY, position, size, wxFULL_REPAINT_ON_RESIZE, name);
    canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    return canvas;
}

// No minimize box: the frame floats over the host's main window.
const long FrameStyle = wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxRESIZE_BORDER |
                        wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR;

}  // namespace

// The derived constructors call this once their windows exist. Both members are set before Bind,
// which reads them.
void QuorvelSceneViewWindow::Attach(wxWindow* outer, wxWindow* canvas) {
    outer_ = outer;
    canvas_ = canvas;
    MaxSdk::HandleOf(outer_);
    common.SetWindow(canvas_);
    Bind(true);
}

// Size, move, paint and close are the window's own; the mouse, focus and menu go to the common part.
void QuorvelSceneViewWindow::Bind(bool bind) {
    // One list serves both directions: wx finds a binding to remove by the same event type, method
    // and handler it was made with, so the pairs must match exactly.
    auto connect = [bind](wxWindow* window, auto type, auto method, auto* handler) {
        if (bind)
            window->Bind(type, method, handler);
        else
            window->Unbind(type, method, handler);
    };
    using Common = QuorvelSceneViewWindowCommon;
    // Inside a frame the canvas keeps its place while the frame moves, so moves and closes are
    // taken from the outer window, sizes and painting from the canvas.
    connect(canvas_, wxEVT_SIZE, &QuorvelSceneViewWindow::OnSize, this);
    connect(outer_, wxEVT_MOVE, &QuorvelSceneViewWindow::OnMove, this);
    connect(canvas_, wxEVT_PAINT, &QuorvelSceneViewWindow::OnPaint, this);
    connect(outer_, wxEVT_CLOSE_WINDOW, &QuorvelSceneViewWindow::OnClose, this);
    connect(canvas_, wxEVT_LEFT_DOWN, &Common::OnLeftDown, &common);
    connect(canvas_, wxEVT_LEFT_UP, &Common::OnLeftUp, &common);
    connect(canvas_, wxEVT_MIDDLE_DOWN, &Common::OnMiddleDown, &common);
    connect(canvas_, wxEVT_MIDDLE_UP, &Common::OnMiddleUp, &common);
    connect(canvas_, wxEVT_RIGHT_DOWN, &Common::OnRightDown, &common);
    connect(canvas_, wxEVT_RIGHT_UP, &Common::OnRightUp, &common);
    connect(canvas_, wxEVT_MOUSEWHEEL, &Common::OnMouseWheel, &common);
    connect(canvas_, wxEVT_MOUSE_CAPTURE_LOST, &Common::OnMouseCaptureLost, &common);
    connect(canvas_, wxEVT_MOTION, &Common::OnMotion, &common);
    connect(canvas_, wxEVT_MENU, &Common::HandleCommandEvent, &common);
    connect(canvas_, wxEVT_SET_FOCUS, &QuorvelSceneViewWindow::OnFocus, this);
    connect(canvas_, wxEVT_KILL_FOCUS, &QuorvelSceneViewWindow::OnFocus, this);
}

// The client size is read from the canvas, and the native window takes it before the view hears of
// it.
void QuorvelSceneViewWindow::OnSize(wxSizeEvent& event) {
    const wxSize size = canvas_->GetClientSize();
    ResizeNativeWindow(canvas_, size.x, size.y);
    view_.OnWindowSized(size);
    event.Skip();
}

void QuorvelSceneViewWindow::OnMove(wxMoveEvent& event) {
    view_.OnWindowMoved();
    event.Skip();
}

// Not skipping the event counts as handling it, so the default focus handling does not run.
void QuorvelSceneViewWindow::OnFocus(wxFocusEvent&) {}

// A paint handler must create a wxPaintDC even when it draws nothing; otherwise Windows keeps the
// area invalid and goes on sending paint messages.
void QuorvelSceneViewWindow::OnPaint(wxPaintEvent&) { wxPaintDC paint(canvas_); }

// The manager destroys the view, and the view this window.
void QuorvelSceneViewWindow::OnClose(wxCloseEvent&) {
    // The event is not skipped, so wx does not destroy the frame itself. Nothing may use this
    // object after DestroyView.
    QuorvelSceneViewManager& manager = QuorvelSceneViewManager::GetInstance();
    if (manager.HasViews()) manager.DestroyView(GetHandle());
}

QuorvelSceneViewWindow::~QuorvelSceneViewWindow() { Destroy(); }

// Null after Destroy. This is the handle by which the manager finds the view to destroy.
HWND QuorvelSceneViewWindow::GetHandle() const { return outer_ ? MaxSdk::HandleOf(outer_) : nullptr; }

unsigned long QuorvelSceneViewWindow::GetNativeWindowHandle() const {
    const wxSize size = GetClientSize();
    return Quorvel::GetNativeWindowHandle(canvas_, size.x, size.y);
}

wxSize QuorvelSceneViewWindow::GetClientSize() const {
    // A window not laid out yet answers 0 by 0; OGRE needs a drawable of at least one pixel.
    const wxSize size = canvas_->GetClientSize();
    // A canvas squeezed to 300 by 0 is reported as 300 by 1.
    return wxSize(std::max(1, size.x), std::max(1, size.y));
}

wxRect QuorvelSceneViewWindow::GetPositionAndSize() const { return outer_->GetRect(); }

// A second call returns at once because outer_ is cleared at the end, so the destructor may follow
// an explicit call.
void QuorvelSceneViewWindow::Destroy() {
    if (!outer_) return;
    // A frame goes at the next idle time: until then it must not reach the view.
    Bind(false);
    common.CancelNavigation();
    common.SetWindow(nullptr);
    // wx must not lose a window it still routes the mouse to.
    if (canvas_->HasCapture()) canvas_->ReleaseMouse();
    MaxSdk::ForgetFace(outer_);
    // This takes a frame's canvas along as its child, so canvas_ is just cleared below.
    outer_->Destroy();
    outer_ = nullptr;
    canvas_ = nullptr;
}

QuorvelSceneViewWindowFree::QuorvelSceneViewWindowFree(QuorvelSceneView& view, HWND parent, const wxPoint& position,
                                                       const wxSize& size, const wxString& name)
    : QuorvelSceneViewWindow(view) {
    // The size asked for is that of the drawing area, so the frame starts with a default size and
    // SetClientSize adds caption and borders later.
    frame_ = new wxFrame(ParentWindow(parent), wxID_ANY, "Quorvel Scene", position, wxDefaultSize, FrameStyle, name);
    frame_->SetIcon(LoadIconResource("IDI_QUORVEL"));
    // Keeps command events not handled here from travelling up to the host's window.
    frame_->SetExtraStyle(frame_->GetExtraStyle() | wxWS_EX_BLOCK_EVENTS);
    Attach(frame_, NewCanvas(frame_, wxDefaultPosition, size, name));
    frame_->SetClientSize(size);
}

void QuorvelSceneViewWindowFree::CentreAndShow(bool centre) {
    if (centre) frame_->Centre(wxBOTH);
    frame_->Show();
}

void QuorvelSceneViewWindowFree::SetTitle(const wxString& title) {
    if (frame_->GetTitle() != title) frame_->SetTitle(title);
}

void QuorvelSceneViewWindowFree::TakeFocus() { canvas_->SetFocus(); }

QuorvelSceneViewWindowEmbedded::QuorvelSceneViewWindowEmbedded(QuorvelSceneView& view, HWND parent, const wxSize& size,
                                                               const wxString& name)
    : QuorvelSceneViewWindow(view) {
    wxWindow* window = NewCanvas(ParentWindow(parent), wxDefaultPosition, size, name);
    Attach(window, window);
}

// The rectangle is in the parent's coordinates; a changed size comes back through OnSize, which
// resizes the native window.
void QuorvelSceneViewWindowEmbedded::SetPositionAndSize(const wxRect& rectangle) { outer_->SetSize(rectangle); }

}  // namespace Quorvel
