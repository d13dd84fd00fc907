/*
 * Turns button presses and releases into one drag mode, and hands back an Outcome for the caller
 * to act on, touching no window itself. Held buttons are tracked apart from the mode, so a release
 * can decide which drag follows.
 */
#include "WinViewer/CameraDragState.h"

namespace Quorvel {

CameraDragState::Outcome CameraDragState::ButtonDown(MouseButton button, Point position)
{
    const unsigned before = mouseButtons;
    mouseButtons |= button;
    Outcome outcome;
    switch (button) {
    case BUTTON_LEFT:
        if (IsDown(BUTTON_RIGHT))
            return StartDrag(DRAG_DOLLY, position);
        // A left press during a pan is not a pick.
        outcome.pick = dragMode == DRAG_NONE;
        return outcome;
    case BUTTON_MIDDLE:
        return dragMode == DRAG_NONE ? StartDrag(DRAG_PAN, position) : outcome;
    case BUTTON_RIGHT:
        if ((before & BUTTON_LEFT) != 0)
            return StartDrag(DRAG_DOLLY, position);
        return dragMode == DRAG_NONE ? StartDrag(DRAG_ROTATE, position) : outcome;
    }
    return outcome;
}

CameraDragState::Outcome CameraDragState::ButtonUp(MouseButton button, Point position)
{
    mouseButtons &= ~static_cast<unsigned>(button);
    switch (button) {
    case BUTTON_LEFT:
        // With right still held, the dolly carries on as a rotate anchored at the release point.
        if (dragMode == DRAG_DOLLY)
            return IsDown(BUTTON_RIGHT) ? StartDrag(DRAG_ROTATE, position) : EndDrag(false);
        break;
    case BUTTON_MIDDLE:
        if (dragMode == DRAG_PAN)
            return EndDrag(false);
        break;
    case BUTTON_RIGHT:
        // Releasing the right button ends a rotate or dolly even while the left is still held.
        if (dragMode == DRAG_ROTATE || dragMode == DRAG_DOLLY)
            return EndDrag(false);
        break;
    }
    return Outcome();
}

CameraDragState::Outcome CameraDragState::CaptureLost()
{
    return EndDrag(true);
}

bool CameraDragState::GetOffset(Point position, int& dx, int& dy) const
{
    // Measured from the anchor, not the last position: anchor (100, 100) and pointer (103, 98)
    // give 3 and -2.
    dx = position.x - dragAnchor.x;
    dy = position.y - dragAnchor.y;
    return dragMode != DRAG_NONE && (dx != 0 || dy != 0);
}

CameraDragState::Outcome CameraDragState::StartDrag(int mode, Point position)
{
    Outcome outcome;
    // Must be read before the mode is overwritten: going from rotate to dolly moves the anchor but
    // reports no second start.
    outcome.dragStarted = dragMode == DRAG_NONE;
    dragAnchor = position;
    dragMode = mode;
    return outcome;
}

CameraDragState::Outcome CameraDragState::EndDrag(bool captureLost)
{
    Outcome outcome;
    if (dragMode == DRAG_NONE)
        return outcome;
    dragMode = DRAG_NONE;
    outcome.dragEnded = true;
    // A lost capture is already gone, so there is none to release.
    outcome.releaseCapture = !captureLost;
    return outcome;
}

}  // namespace Quorvel
