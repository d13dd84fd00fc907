#pragma once

#include "WinViewer/CameraDragState.h"

#include <OgreVector.h>

#include <functional>

class wxMouseEvent;
class wxWindow;

namespace Quorvel {

class FlyingCamera;

// Moves the view with the mouse over the scene panel: the middle button pans, the right button
// rotates, left and right together dolly. During a drag the mouse is captured, the cursor hidden and
// the pointer warped back to where the drag began after every motion, so each motion event is an
// offset from that anchor and the pointer never reaches the screen's edge.
class ViewerCameraController {
public:
    // Whether a key is held, by wxWidgets key code (upper-case letters, WXK_ codes).
    using KeyState = std::function<bool(int keyCode)>;

    struct MouseResult {
        bool pick = false;  // a plain left click at (x, y)
        int x = 0;
        int y = 0;
        bool viewMoved = false;  // the user moved the view: a view lock ends
    };

    // Scene units per pixel and unit of camera speed when panning and dollying.
    static constexpr float DragMoveFactor = 0.0005f;
    // Radians per pixel when rotating.
    static constexpr float DragTurnFactor = 0.01f;

    ViewerCameraController(wxWindow& panel, FlyingCamera& camera);

    // Button presses, releases and motion of the panel; other events change nothing.
    MouseResult HandleMouseEvent(const wxMouseEvent& event, float cameraSpeed);
    void HandleCaptureLost();

    // While the right button rotates the view, the keyboard flies it: D/A or the right and left arrows,
    // W/S or up and down, F/V or page up and page down. True when a key moved the camera.
    bool MoveWithRotateDragKeys(float seconds, const KeyState& keyState = ToolkitKeyState);
    // The direction the held keys ask for: x right, y forward, z up.
    static Ogre::Vector3 GetKeyDirection(const KeyState& keyState);
    // The toolkit's own reading, which also counts keys held while the mouse is captured.
    static bool ToolkitKeyState(int keyCode);

    const CameraDragState& GetDragState() const { return dragState; }

private:
    void Apply(const CameraDragState::Outcome& outcome);
    void SetCursorVisible(bool visible);
    void WarpPointerToAnchor();
    void MoveView(int dx, int dy, float cameraSpeed);

    wxWindow& panel;
    FlyingCamera& flyingCamera;
    CameraDragState dragState;
};

}  // namespace Quorvel
