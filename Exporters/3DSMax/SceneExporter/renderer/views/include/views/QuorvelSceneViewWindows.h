#pragma once

#include <wx/gdicmn.h>

#include "MaxSdk/MaxTypes.h"

class wxCloseEvent;
class wxFrame;
class wxPaintEvent;
class wxSizeEvent;
class wxWindow;

namespace Quorvel {

class QuorvelSceneView;

// What both kinds of view window share: the mouse mode with the selection rectangle it drags.
struct QuorvelSceneViewWindowCommon {
    enum Mode { MODE_NONE = 0, MODE_SELECTION_RECTANGLE = 4 };
    int mode = MODE_NONE;
    int rectangleX = 0;
    int rectangleY = 0;
    int rectangleWidth = 0;
    int rectangleHeight = 0;

    // A rectangle is being dragged and has an extent to draw.
    bool HasSelectionRectangle() const {
        return mode == MODE_SELECTION_RECTANGLE && (rectangleWidth != 0 || rectangleHeight != 0);
    }
};

// The window a view draws into. OGRE renders into its canvas, a child window of its own whose X
// window goes to OGRE as "externalWindowHandle", so that what the view draws over OGRE's picture
// (title, selection rectangle) shows. The view owns the object; the wx windows go through
// wxWidgets' deferred destruction.
class QuorvelSceneViewWindow {
public:
    virtual ~QuorvelSceneViewWindow();
    QuorvelSceneViewWindow(const QuorvelSceneViewWindow&) = delete;
    QuorvelSceneViewWindow& operator=(const QuorvelSceneViewWindow&) = delete;

    // The host's handle of the window: what the host passes back to destroy an embedded view.
    HWND GetHandle() const;
    // The canvas' X window, realised at its size.
    unsigned long GetNativeWindowHandle() const;
    wxWindow* GetCanvas() const { return canvas_; }
    wxSize GetClientSize() const;
    // The outer window's position (in its parent for an embedded window) and size.
    wxRect GetPositionAndSize() const;
    void Destroy();

    QuorvelSceneViewWindowCommon common;

protected:
    explicit QuorvelSceneViewWindow(QuorvelSceneView& view) : view_(view) {}
    // Once, by the constructor of the kind: the window the host sees and the one OGRE draws into.
    void Attach(wxWindow* outer, wxWindow* canvas);

    QuorvelSceneView& view_;
    wxWindow* outer_ = nullptr;
    wxWindow* canvas_ = nullptr;

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnClose(wxCloseEvent& event);
};

// A view of its own: a frame titled "Quorvel Scene" whose closing destroys the view.
class QuorvelSceneViewWindowFree : public QuorvelSceneViewWindow {
public:
    QuorvelSceneViewWindowFree(QuorvelSceneView& view, HWND parent, const wxPoint& position, const wxSize& size,
                               const wxString& name);

    void CentreAndShow(bool centre);
    void SetTitle(const wxString& title);
    void TakeFocus();

private:
    wxFrame* frame_ = nullptr;
};

// A view inside a host viewport: a child window of the viewport's window.
class QuorvelSceneViewWindowEmbedded : public QuorvelSceneViewWindow {
public:
    QuorvelSceneViewWindowEmbedded(QuorvelSceneView& view, HWND parent, const wxSize& size, const wxString& name);
    // Where the host lays the viewport out.
    void SetPositionAndSize(const wxRect& rectangle);
};

}  // namespace Quorvel
