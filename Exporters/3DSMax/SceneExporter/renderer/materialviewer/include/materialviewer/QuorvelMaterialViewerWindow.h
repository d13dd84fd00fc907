#pragma once

#include <wx/frame.h>

#include <memory>

namespace Quorvel {

class QuorvelMaterialViewerState;
class QuorvelMaterialViewerSettingsDialog;
class wxApplicationWindow;

// The material viewer's small floating frame: the render window covers its client area (a canvas
// child), the left button turns the preview object, the right button moves the light, and the menus
// open the settings dialog (modal, kept for reuse), reset the rotation and save a screenshot. Closing
// it only tells the close listener; the viewer hides it.
class QuorvelMaterialViewerWindow : public wxFrame {
public:
    class CloseListener {
    public:
        virtual ~CloseListener() = default;
        virtual void OnViewerWindowClose(QuorvelMaterialViewerWindow& window) = 0;
    };

    enum MenuId { EditSettingsId = 0, ResetObjectRotationId = 1, SaveScreenshotId = 2 };
    enum DragMode { NoDrag = 0, TurnObject = 1, MoveLightDrag = 2 };

    // Created hidden, over the host's main window, which it does not disable.
    QuorvelMaterialViewerWindow(CloseListener* closeListener, QuorvelMaterialViewerState* state);
    ~QuorvelMaterialViewerWindow() override;

    // Hiding also ends a running settings dialog and enables the host's main window again.
    bool Show(bool show = true) override;
    bool Destroy() override;

    // The window OGRE draws into.
    wxWindow* GetCanvas() const { return canvas_; }
    QuorvelMaterialViewerState* GetState() const { return state_; }
    QuorvelMaterialViewerSettingsDialog* GetSettingsDialog() const { return settingsDialog_; }
    // The host's main window, which the settings dialog keeps disabled while it runs; null without one.
    wxWindow* GetHostWindow() const;
    int GetDragMode() const { return dragMode_; }

    // The current light to the plane Y = 150 (host coordinates) under the client position.
    void MoveLight(const wxPoint& position);

    void OnEditSettings(wxCommandEvent& event);
    void OnResetObjectRotation(wxCommandEvent& event);
    void OnSaveScreenshot(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMouseMove(wxMouseEvent& event);

private:
    void StartDrag(int mode, const wxPoint& position);
    void EndDrag(int mode);

    CloseListener* closeListener_;
    QuorvelMaterialViewerState* state_;
    QuorvelMaterialViewerSettingsDialog* settingsDialog_ = nullptr;
    int dragMode_ = NoDrag;
    wxPoint lastMousePosition_{0, 0};
    std::unique_ptr<wxApplicationWindow> parent_;
    wxWindow* canvas_ = nullptr;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace Quorvel
