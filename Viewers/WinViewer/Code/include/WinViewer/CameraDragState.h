#pragma once

namespace Quorvel {

// Which mouse drag moves the view, decided from button presses and releases alone, so that the rules
// can be followed without a window. The owner carries out what each event asks for: capturing the
// mouse when a drag begins, releasing it when the drag ends, picking after a plain left click.
class CameraDragState {
public:
    enum DragMode { DRAG_NONE = 0, DRAG_PAN = 1, DRAG_ROTATE = 2, DRAG_DOLLY = 3 };
    enum MouseButton : unsigned { BUTTON_LEFT = 1, BUTTON_MIDDLE = 2, BUTTON_RIGHT = 4 };

    struct Point {
        int x = 0;
        int y = 0;
    };

    // What one event asks of the owner.
    struct Outcome {
        bool pick = false;            // a plain left click: pick at the event's position
        bool dragStarted = false;     // capture the mouse, focus the panel, hide the cursor
        bool dragEnded = false;       // show the cursor again
        bool releaseCapture = false;  // with dragEnded, unless the capture was lost
    };

    Outcome ButtonDown(MouseButton button, Point position);
    Outcome ButtonUp(MouseButton button, Point position);
    Outcome CaptureLost();

    // The pointer's offset from the anchor; false when no drag runs or the pointer is at the anchor.
    bool GetOffset(Point position, int& dx, int& dy) const;

    int GetDragMode() const { return dragMode; }
    Point GetDragAnchor() const { return dragAnchor; }
    unsigned GetMouseButtons() const { return mouseButtons; }
    bool IsDragging() const { return dragMode != DRAG_NONE; }

private:
    bool IsDown(MouseButton button) const { return (mouseButtons & button) != 0; }
    // Changing the mode of a running drag only moves the anchor.
    Outcome StartDrag(int mode, Point position);
    Outcome EndDrag(bool captureLost);

    int dragMode = DRAG_NONE;
    Point dragAnchor;
    unsigned mouseButtons = 0;
};

}  // namespace Quorvel
