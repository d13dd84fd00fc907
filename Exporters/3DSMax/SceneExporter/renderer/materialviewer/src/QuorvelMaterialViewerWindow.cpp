/*
 * Shows the material viewer's frame and turns its input into changes of the shared state. A child
 * canvas fills the client area and sends mouse events here: a left drag turns the object and a
 * right drag moves the current light, with one drag at a time. The state is borrowed and must
 * outlive the window, while the host window wrapper belongs to it. Closing is passed to the
 * listener, and the settings dialog is kept after its first use so that hiding the viewer can end
 * it and a later opening can reuse it.
 */
#include "materialviewer/QuorvelMaterialViewerWindow.h"

#include <OgreCamera.h>
#include <OgreRenderWindow.h>
#include <wx/dcclient.h>
#include <wx/menu.h>

#include "settings/ApplicationWindow.h"
#include "dialogs/IconResources.h"
#include "dialogs/ImageFileChooser.h"
#include "dialogs/WindowPlacement.h"
#include "foundation/StringConstants.h"
#include "materialviewer/QuorvelMaterialViewer.h"
#include "materialviewer/QuorvelMaterialViewerSettingsDialog.h"
#include "materialviewer/QuorvelMaterialViewerState.h"
#include "renderer/ScopedRendererPause.h"

namespace Quorvel {

wxBEGIN_EVENT_TABLE(QuorvelMaterialViewerWindow, wxFrame)
    EVT_MENU(QuorvelMaterialViewerWindow::EditSettingsId, QuorvelMaterialViewerWindow::OnEditSettings)
    EVT_MENU(QuorvelMaterialViewerWindow::ResetObjectRotationId, QuorvelMaterialViewerWindow::OnResetObjectRotation)
    EVT_MENU(QuorvelMaterialViewerWindow::SaveScreenshotId, QuorvelMaterialViewerWindow::OnSaveScreenshot)
    EVT_CLOSE(QuorvelMaterialViewerWindow::OnClose)
    EVT_SIZE(QuorvelMaterialViewerWindow::OnSize)
    EVT_MOVE(QuorvelMaterialViewerWindow::OnMove)
wxEND_EVENT_TABLE()

QuorvelMaterialViewerWindow::QuorvelMaterialViewerWindow(CloseListener* closeListener, QuorvelMaterialViewerState* state)
    : closeListener_(closeListener), state_(state), parent_(std::make_unique<wxApplicationWindow>(false)) {
    Create(parent_->GetWindow(), wxID_ANY, InterfaceTexts::MaterialViewerCaption, wxDefaultPosition, wxSize(230, 250),
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxCLIP_CHILDREN | wxFRAME_FLOAT_ON_PARENT |
               wxFRAME_NO_TASKBAR,
           "QuorvelMaterialViewerWindow");
    SetIcon(LoadIconResource("IDI_QUORVEL"));
    // The render window covers the client area: wx paints no background under it.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxMenuBar* menuBar = new wxMenuBar();
    wxMenu* settings = new wxMenu();
    settings->Append(EditSettingsId, "&Edit Settings...", "Edit Settings");
    menuBar->Append(settings, "&Settings");
    wxMenu* actions = new wxMenu();
    actions->Append(ResetObjectRotationId, "&Reset Object Rotation", "Reset Object Rotation");
    actions->Append(SaveScreenshotId, "&Save Screenshot...", "Save Screenshot");
    menuBar->Append(actions, "&Actions");
    SetMenuBar(menuBar);
    // GTK gives OGRE no frame's own window: a child canvas fills the client area and takes the mouse.
    canvas_ = new wxWindow(this, wxID_ANY, wxDefaultPosition, GetClientSize(), wxFULL_REPAINT_ON_RESIZE,
                           "QuorvelMaterialViewerCanvas");
    canvas_->SetBackgroundStyle(wxBG_STYLE_PAINT);
    // A paint handler has to create a wxPaintDC even if it draws nothing, or the area stays
    // invalid and paint events keep coming.
    canvas_->Bind(wxEVT_PAINT, [this](wxPaintEvent&) { wxPaintDC paint(canvas_); });
    canvas_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        OnSize(event);
    });
    canvas_->Bind(wxEVT_LEFT_DOWN, &QuorvelMaterialViewerWindow::OnLeftDown, this);
    canvas_->Bind(wxEVT_LEFT_UP, &QuorvelMaterialViewerWindow::OnLeftUp, this);
    canvas_->Bind(wxEVT_RIGHT_DOWN, &QuorvelMaterialViewerWindow::OnRightDown, this);
    canvas_->Bind(wxEVT_RIGHT_UP, &QuorvelMaterialViewerWindow::OnRightUp, this);
    // The empty handlers do not skip the event, so middle clicks stop at the canvas.
    canvas_->Bind(wxEVT_MIDDLE_DOWN, [](wxMouseEvent&) {});
    canvas_->Bind(wxEVT_MIDDLE_UP, [](wxMouseEvent&) {});
    canvas_->Bind(wxEVT_MOUSE_CAPTURE_LOST, &QuorvelMaterialViewerWindow::OnMouseCaptureLost, this);
    canvas_->Bind(wxEVT_MOTION, &QuorvelMaterialViewerWindow::OnMouseMove, this);
    // This event opens the dialog just as the menu command does, but from the event loop, so the
    // code that posts it does not block in the modal dialog.
    Bind(MaterialViewerEditSettingsEvent, &QuorvelMaterialViewerWindow::OnEditSettings, this);
    if (!RestoreWindowPlacement(this)) Centre(wxBOTH);
}

QuorvelMaterialViewerWindow::~QuorvelMaterialViewerWindow() = default;

wxWindow* QuorvelMaterialViewerWindow::GetHostWindow() const { return parent_ ? parent_->GetWindow() : nullptr; }

bool QuorvelMaterialViewerWindow::Show(bool show) {
    const bool result = wxFrame::Show(show);
    // Hiding the viewer has to end its dialog too. The host is enabled first, because
    // OnEditSettings disabled it and would otherwise leave it without input.
    if (!show && settingsDialog_) {
        if (wxWindow* host = GetHostWindow()) host->Enable(true);
        if (settingsDialog_->IsModal()) {
            settingsDialog_->EndModal(wxID_OK);
        } else {
            settingsDialog_->Hide();
        }
    }
    return result;
}

bool QuorvelMaterialViewerWindow::Destroy() {
    wxWindow* host = GetHostWindow();
    if (host && !host->IsEnabled()) host->Enable(true);
    if (settingsDialog_) {
        settingsDialog_->Destroy();
        settingsDialog_ = nullptr;
    }
    // wxWidgets normally deletes a top-level window later, at idle time, so members can still be
    // used after this call.
    const bool result = wxFrame::Destroy();
    parent_.reset();
    return result;
}

void QuorvelMaterialViewerWindow::OnEditSettings(wxCommandEvent&) {
    // The host takes no input while the dialog runs; the dialog's close handler enables it again.
    if (wxWindow* host = GetHostWindow()) host->Enable(false);
    // The dialog is created once and reused until Destroy.
    if (!settingsDialog_) settingsDialog_ = new QuorvelMaterialViewerSettingsDialog(this);
    RunModal(*settingsDialog_);
}

void QuorvelMaterialViewerWindow::OnResetObjectRotation(wxCommandEvent&) { state_->ResetObjectRotation(); }

void QuorvelMaterialViewerWindow::OnSaveScreenshot(wxCommandEvent&) {
    // The renderer is paused while the file chooser is open. The command stores just the path, and
    // AfterRenderFrame writes the picture after the next frame. On cancel the earlier request, if
    // there is one, stays as it was.
    ScopedRendererPause pause("QuorvelMaterialViewerWindow::OnSaveScreenshot()");
    ImageFileChooser chooser;
    chooser.parent = this;
    chooser.save = true;
    if (!chooser.Choose()) return;
    wxCriticalSectionLocker lock(state_->screenshotLock);
    state_->pendingScreenshot = chooser.path;
}

void QuorvelMaterialViewerWindow::OnClose(wxCloseEvent&) {
    // Not skipped: the frame stays; the viewer hides it.
    if (closeListener_) closeListener_->OnViewerWindowClose(*this);
}

void QuorvelMaterialViewerWindow::OnSize(wxSizeEvent& event) {
    const wxSize size = GetClientSize();
    // An empty client area would divide by zero in the aspect ratio. A client area of 300 by 200
    // gives 1.5, which is stored so that a camera created later gets it as well.
    if (size.x > 0 && size.y > 0 && state_->renderWindow) {
        state_->renderWindow->windowMovedOrResized();
        state_->camera.aspectRatio = static_cast<float>(size.x) / static_cast<float>(size.y);
        if (state_->camera.camera) state_->camera.camera->setAspectRatio(state_->camera.aspectRatio);
    }
    // Skipping lets wxWidgets do its own handling, which stretches the single child canvas over
    // the frame.
    event.Skip();
}

void QuorvelMaterialViewerWindow::OnMove(wxMoveEvent& event) {
    if (state_->renderWindow) state_->renderWindow->windowMovedOrResized();
    event.Skip();
}

void QuorvelMaterialViewerWindow::StartDrag(int mode, const wxPoint& position) {
    dragMode_ = mode;
    lastMousePosition_ = position;
    // With the mouse captured, the drag goes on outside the canvas. The check avoids capturing
    // twice.
    if (!canvas_->HasCapture()) canvas_->CaptureMouse();
}

void QuorvelMaterialViewerWindow::EndDrag(int mode) {
    // Releasing the button that did not start the drag changes nothing.
    if (dragMode_ != mode) return;
    dragMode_ = NoDrag;
    if (canvas_->HasCapture()) canvas_->ReleaseMouse();
}

void QuorvelMaterialViewerWindow::OnLeftDown(wxMouseEvent& event) {
    if (dragMode_ == NoDrag) StartDrag(TurnObject, event.GetPosition());
}

void QuorvelMaterialViewerWindow::OnLeftUp(wxMouseEvent&) { EndDrag(TurnObject); }

void QuorvelMaterialViewerWindow::OnRightDown(wxMouseEvent& event) {
    if (dragMode_ != NoDrag) return;
    StartDrag(MoveLightDrag, event.GetPosition());
    // The light jumps to the click at once, whereas a left click turns nothing until the mouse
    // moves.
    MoveLight(event.GetPosition());
}

void QuorvelMaterialViewerWindow::OnRightUp(wxMouseEvent&) { EndDrag(MoveLightDrag); }

// The capture is already gone here, so the mouse must not be released again; wxWidgets expects
// this event to be handled by a window that captures.
void QuorvelMaterialViewerWindow::OnMouseCaptureLost(wxMouseCaptureLostEvent&) { dragMode_ = NoDrag; }

void QuorvelMaterialViewerWindow::OnMouseMove(wxMouseEvent& event) {
    const wxPoint position = event.GetPosition();
    if (dragMode_ == TurnObject) {
        state_->RotateObject(position, lastMousePosition_, event.ControlDown(), event.ShiftDown());
        // Turning works with differences, so the last position must advance with every motion. The
        // light is placed from the absolute position instead.
        lastMousePosition_ = position;
    } else if (dragMode_ == MoveLightDrag) {
        MoveLight(position);
    }
}

// Maps the pointer to about -1 to 1 on both axes, with up positive, and moves the light against
// it. In a client area 200 wide with its origin at 0, x = 200 gives nx = 1 and a light at x =
// -400. Since the light shines away from the origin, the right side is lit, where the pointer is.
void QuorvelMaterialViewerWindow::MoveLight(const wxPoint& position) {
    const wxSize size = GetClientSize();
    // An empty client area has no centre to measure from.
    if (size.x <= 0 || size.y <= 0 || state_->currentLight >= state_->lights.size()) return;
    const wxPoint origin = GetClientAreaOrigin();
    const int centreX = origin.x + size.x / 2;
    const int centreY = origin.y + size.y / 2;
    const float nx = static_cast<float>(position.x - centreX) / static_cast<float>(size.x) * 2.0f;
    const float ny = static_cast<float>(position.y - centreY) / static_cast<float>(size.y) * -2.0f;
    const Ogre::Vector3& anchor = QuorvelMaterialViewerState::LightAnchor;
    MaterialViewerLight& light = state_->lights[state_->currentLight];
    light.position = Ogre::Vector3(anchor.x - 400.0f * nx, anchor.y, anchor.z - 400.0f * ny);
    light.Place(state_->conversion, state_->scale);
    lastMousePosition_ = position;
}

}  // namespace Quorvel
