/*
 * Turns mouse and key input into movements of the flying camera. Button events go to the drag
 * state, whose outcome says whether to pick and whether a drag starts or ends, and Apply carries
 * that out on the panel through mouse capture and the cursor. Motion during a drag is measured
 * from an anchor and moves the view according to the drag mode, after which the pointer is put
 * back on the anchor. Keys fly the camera only while a rotate drag is under way.
 */
#include "WinViewer/ViewerCameraController.h"

#include "FlyingCamera/FlyingCamera.h"

#include <wx/utils.h>
#include <wx/window.h>

namespace Quorvel {

namespace {

struct ButtonEvent {
    wxEventType type;
    CameraDragState::MouseButton button;
    bool down;
};

// Event types that are not in this table leave the drag state untouched.
const ButtonEvent ButtonEvents[] = {
    {wxEVT_LEFT_DOWN, CameraDragState::BUTTON_LEFT, true},
    {wxEVT_LEFT_UP, CameraDragState::BUTTON_LEFT, false},
    {wxEVT_MIDDLE_DOWN, CameraDragState::BUTTON_MIDDLE, true},
    {wxEVT_MIDDLE_UP, CameraDragState::BUTTON_MIDDLE, false},
    {wxEVT_RIGHT_DOWN, CameraDragState::BUTTON_RIGHT, true},
    {wxEVT_RIGHT_UP, CameraDragState::BUTTON_RIGHT, false},
};

// One axis of keyboard flight: +1 for either key of the positive pair, -1 for the negative pair.
struct KeyAxis {
    int positive[2];
    int negative[2];
};

const KeyAxis RightAxis = {{'D', WXK_RIGHT}, {'A', WXK_LEFT}};
const KeyAxis ForwardAxis = {{'W', WXK_UP}, {'S', WXK_DOWN}};
const KeyAxis VerticalAxis = {{'F', WXK_PAGEUP}, {'V', WXK_PAGEDOWN}};

float AxisValue(const KeyAxis& axis, const ViewerCameraController::KeyState& keyState)
{
    // Two keys of the same pair count once, so W with the up arrow is 1 and not 2, while W with S
    // cancels to 0.
    auto either = [&](const int (&keys)[2]) { return keyState(keys[0]) || keyState(keys[1]) ? 1.0f : 0.0f; };
    return either(axis.positive) - either(axis.negative);
}

}  // namespace

ViewerCameraController::ViewerCameraController(wxWindow& panel, FlyingCamera& camera)
    : panel(panel), flyingCamera(camera)
{
}

ViewerCameraController::MouseResult ViewerCameraController::HandleMouseEvent(const wxMouseEvent& event,
                                                                                float cameraSpeed)
{
    MouseResult result;
    const CameraDragState::Point position{event.GetX(), event.GetY()};
    if (event.GetEventType() == wxEVT_MOTION) {
        int dx = 0, dy = 0;
        // There is no offset without a drag or when the pointer is on the anchor. The second case
        // also stops the motion event that the warp below can cause from moving the view.
        if (!dragState.GetOffset(position, dx, dy))
            return result;
        MoveView(dx, dy, cameraSpeed);
        result.viewMoved = true;
        // Going back to the anchor makes each offset a fresh step and keeps the edge of the screen
        // from stopping a long drag.
        WarpPointerToAnchor();
        return result;
    }
    for (const ButtonEvent& entry : ButtonEvents) {
        if (entry.type != event.GetEventType())
            continue;
        const CameraDragState::Outcome outcome =
            entry.down ? dragState.ButtonDown(entry.button, position) : dragState.ButtonUp(entry.button, position);
        Apply(outcome);
        result.pick = outcome.pick;
        result.x = position.x;
        result.y = position.y;
        break;
    }
    return result;
}

void ViewerCameraController::HandleCaptureLost()
{
    // The capture is already gone here, so what remains is to end the drag and bring the cursor
    // back.
    Apply(dragState.CaptureLost());
}

void ViewerCameraController::Apply(const CameraDragState::Outcome& outcome)
{
    if (outcome.dragStarted) {
        // Capture keeps motion and button releases coming to the panel when the pointer leaves it.
        panel.CaptureMouse();
        panel.SetFocus();
        SetCursorVisible(false);
    }
    if (outcome.dragEnded) {
        // wxWidgets requires that a window hold the capture before it releases it.
        if (outcome.releaseCapture && panel.HasCapture())
            panel.ReleaseMouse();
        SetCursorVisible(true);
    }
}

void ViewerCameraController::SetCursorVisible(bool visible)
{
    panel.SetCursor(wxCursor(visible ? wxCURSOR_ARROW : wxCURSOR_BLANK));
}

void ViewerCameraController::WarpPointerToAnchor()
{
    const CameraDragState::Point anchor = dragState.GetDragAnchor();
    panel.WarpPointer(anchor.x, anchor.y);
}

void ViewerCameraController::MoveView(int dx, int dy, float cameraSpeed)
{
    // Pixels grow downwards; the view goes up and forward when the pointer goes up.
    const float scale = cameraSpeed * DragMoveFactor;
    switch (dragState.GetDragMode()) {
    // Move takes right, forward and up, in the order GetKeyDirection fills them. The time of 1
    // makes the offset a distance that does not depend on frame time: at a scale of 0.5, dx = 10
    // and dy = -4 pass (5, 0, 2).
    case CameraDragState::DRAG_PAN:
        flyingCamera.Move(Ogre::Vector3(dx * scale, 0, -dy * scale), 1.0f);
        break;
    case CameraDragState::DRAG_ROTATE:
        flyingCamera.Rotate(Ogre::Vector2(dx * DragTurnFactor, -dy * DragTurnFactor));
        break;
    case CameraDragState::DRAG_DOLLY:
        flyingCamera.Move(Ogre::Vector3(0, -dy * scale, 0), 1.0f);
        break;
    }
}

bool ViewerCameraController::MoveWithRotateDragKeys(float seconds, const KeyState& keyState)
{
    if (dragState.GetDragMode() != CameraDragState::DRAG_ROTATE)
        return false;
    // Opposed keys cancel to zero and count as no motion. The false result matters to the caller,
    // which releases its view lock when this answers true.
    const Ogre::Vector3 direction = GetKeyDirection(keyState);
    if (direction == Ogre::Vector3::ZERO)
        return false;
    flyingCamera.Move(direction, seconds);
    return true;
}

// Each component is -1, 0 or 1. W and D together give (1, 1, 0).
Ogre::Vector3 ViewerCameraController::GetKeyDirection(const KeyState& keyState)
{
    return Ogre::Vector3(AxisValue(RightAxis, keyState), AxisValue(ForwardAxis, keyState),
                         AxisValue(VerticalAxis, keyState));
}

bool ViewerCameraController::ToolkitKeyState(int keyCode)
{
    return wxGetKeyState(static_cast<wxKeyCode>(keyCode));
}

}  // namespace Quorvel
