#include "views/QuorvelSceneViewWindows.h"

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/window.h>

#include <algorithm>

#include "MaxSdk/Interface.h"
#include "MaxSdk/WindowHandle.h"
#include "renderer/NativeWindowHandle.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"

namespace Quorvel {

namespace {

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

}  // namespace

void QuorvelSceneViewWindow::Attach(wxWindow* outer, wxWindow* canvas) {
    outer_ = outer;
    canvas_ = canvas;
    MaxSdk::HandleOf(outer_);
    canvas_->Bind(wxEVT_SIZE, &QuorvelSceneViewWindow::OnSize, this);
    canvas_->Bind(wxEVT_PAINT, &QuorvelSceneViewWindow::OnPaint, this);
    outer_->Bind(wxEVT_CLOSE_WINDOW, &QuorvelSceneViewWindow::OnClose, this);
}

void QuorvelSceneViewWindow::OnSize(wxSizeEvent& event) {
    view_.OnWindowSized();
    event.Skip();
}

void QuorvelSceneViewWindow::OnPaint(wxPaintEvent&) { wxPaintDC paint(canvas_); }

// The manager destroys the view, and the view this window.
void QuorvelSceneViewWindow::OnClose(wxCloseEvent&) { QuorvelSceneViewManager::GetInstance().DestroyView(GetHandle()); }

QuorvelSceneViewWindow::~QuorvelSceneViewWindow() { Destroy(); }

HWND QuorvelSceneViewWindow::GetHandle() const { return outer_ ? MaxSdk::HandleOf(outer_) : nullptr; }

unsigned long QuorvelSceneViewWindow::GetNativeWindowHandle() const {
    const wxSize size = GetClientSize();
    return Quorvel::GetNativeWindowHandle(canvas_, size.x, size.y);
}

wxSize QuorvelSceneViewWindow::GetClientSize() const {
    // A window not laid out yet answers 0 by 0; OGRE needs a drawable of at least one pixel.
    const wxSize size = canvas_->GetClientSize();
    return wxSize(std::max(1, size.x), std::max(1, size.y));
}

wxRect QuorvelSceneViewWindow::GetPositionAndSize() const { return outer_->GetRect(); }

void QuorvelSceneViewWindow::Destroy() {
    if (!outer_) return;
    // A frame goes at the next idle time: until then it must not reach the view.
    canvas_->Unbind(wxEVT_SIZE, &QuorvelSceneViewWindow::OnSize, this);
    canvas_->Unbind(wxEVT_PAINT, &QuorvelSceneViewWindow::OnPaint, this);
    outer_->Unbind(wxEVT_CLOSE_WINDOW, &QuorvelSceneViewWindow::OnClose, this);
    MaxSdk::ForgetFace(outer_);
    outer_->Destroy();
    outer_ = nullptr;
    canvas_ = nullptr;
}

QuorvelSceneViewWindowFree::QuorvelSceneViewWindowFree(QuorvelSceneView& view, HWND parent, const wxPoint& position,
                                                       const wxSize& size, const wxString& name)
    : QuorvelSceneViewWindow(view) {
    frame_ = new wxFrame(ParentWindow(parent), wxID_ANY, "Quorvel Scene", position, wxDefaultSize, wxDEFAULT_FRAME_STYLE,
                         name);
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

void QuorvelSceneViewWindowEmbedded::SetPositionAndSize(const wxRect& rectangle) { outer_->SetSize(rectangle); }

}  // namespace Quorvel
