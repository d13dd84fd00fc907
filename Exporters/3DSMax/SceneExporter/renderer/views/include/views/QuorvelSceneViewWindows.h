#pragma once

#include <OgreSceneQuery.h>
#include <wx/cursor.h>
#include <wx/gdicmn.h>

#include <functional>
#include <vector>

#include "MaxSdk/MaxTypes.h"
#include "settings/ObjectAccessor.h"

class wxCloseEvent;
class wxCommandEvent;
class wxFocusEvent;
class wxFrame;
class wxMenu;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxMoveEvent;
class wxPaintEvent;
class wxSizeEvent;
class wxWindow;

namespace Quorvel {

class QuorvelSceneView;

// What the view windows reach outside the views: the dialogs behind "Scene Settings..." and "Object
// Settings..." (the plug-in installs them; an empty one does nothing), and the context menu's popup,
// which runs modally until the person chooses (tests answer it without a person).
struct SceneViewWindowHooks {
    std::function<void()> showSceneSettings;
    std::function<void()> showObjectSettings;
    std::function<void(wxWindow& window, wxMenu& menu, const wxPoint& point)> popupMenu;
    static SceneViewWindowHooks& Get();
};

// What both kinds of view window do with the mouse and the keyboard: camera navigation, picking and
// selecting host nodes, the hover cursor and the context menu. It works on the window OGRE draws into.
class QuorvelSceneViewWindowCommon {
public:
    enum NavigationMode { None = 0, Pan = 1, Look = 2, Dolly = 3, RectangleSelect = 4 };
    enum Buttons { LEFT_BUTTON = 1, MIDDLE_BUTTON = 2, RIGHT_BUTTON = 4 };
    // Context-menu command ids; cameras take FIRST_CAMERA_ID + their index in the sorted list.
    enum MenuId {
        REFRESH_ALL_OBJECTS_ID = 0,
        REFRESH_SELECTED_OBJECTS_ID = 1,
        REFRESH_SKIES_ID = 2,
        REFRESH_MATERIAL_EDITOR_MATERIALS_ID = 3,
        REFRESH_SELECTED_OBJECT_MATERIALS_ID = 4,
        SAVE_SCREENSHOT_ID = 5,
        SCENE_SETTINGS_ID = 6,
        OBJECT_SETTINGS_ID = 7,
        CAST_SHADOWS_ID = 8,
        NO_CAMERA_ID = 9,
        FIRST_CAMERA_ID = 10,
        MAX_CAMERAS = 500
    };

    explicit QuorvelSceneViewWindowCommon(QuorvelSceneView& view);
    virtual ~QuorvelSceneViewWindowCommon();
    QuorvelSceneViewWindowCommon(const QuorvelSceneViewWindowCommon&) = delete;
    QuorvelSceneViewWindowCommon& operator=(const QuorvelSceneViewWindowCommon&) = delete;

    // The window whose mouse events come here and that captures, warps and pops up; null detaches.
    void SetWindow(wxWindow* window) { window_ = window; }

    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMiddleDown(wxMouseEvent& event);
    void OnMiddleUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnRightUp(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    void OnMotion(wxMouseEvent& event);
    void HandleCommandEvent(wxCommandEvent& event);

    // Ends a mouse interaction still running (the window goes mid-drag): the host's accelerators and
    // the pointer come back.
    void CancelNavigation();

    // Once per frame, before rendering, under the view's camera lock: held movement keys move the
    // camera, but only during a mouse navigation.
    void UpdateKeyboardNavigation();

    // The ray query's hits at a client point, nearest first.
    void PickAtPoint(Ogre::RaySceneQueryResult& results, const wxPoint& point);
    // At most one node: the first hit that is not skipped decides.
    void CollectPickedNode(std::vector<ObjectAccessor>& nodes, const Ogre::RaySceneQueryResult& results);
    void SelectPickedNode(const Ogre::RaySceneQueryResult& results, const wxMouseEvent& event);
    // The nodes inside the rectangle from start to last.
    void SelectNodesInVolume(const wxMouseEvent& event);
    void UpdateHoverCursor(const wxPoint& point);
    void UpdateContextMenu();

    // 0 with Ctrl, else 1 with Alt, else 2 with Shift, else 3 (SceneViewSelectionMode).
    static int ModifierMode(const wxMouseEvent& event);

    int GetMode() const { return mode_; }
    int GetButtons() const { return buttons_; }
    bool IsCursorShown() const { return cursorShown_; }
    const wxCursor& GetCursor() const { return cursor_; }
    const wxCursor& GetHitCursor() const { return hitCursor_; }
    wxMenu* GetContextMenu() const { return menu_; }
    wxMenu* GetCameraMenu() const { return cameraMenu_; }
    const std::vector<ObjectAccessor>& GetMenuCameras() const { return cameras_; }
    // An embedded view's title as it is drawn (empty when none): a right click there opens the host's
    // viewport menu, and the pointer there is the arrow.
    wxRect GetLabelArea() const;
    // A rectangle is being dragged and has an extent to draw; in client pixels.
    bool HasSelectionRectangle() const { return mode_ == RectangleSelect && (offset_.x != 0 || offset_.y != 0); }
    wxRect GetSelectionRectangle() const;

private:
    void BuildContextMenu();
    void StartNavigation(int mode, const wxPoint& point);
    void EndNavigation();
    void ShowNavigationCursor(bool shown);
    void ApplyCursor();
    // An embedded view asks the host to make its viewport the active one.
    void Activate();
    // The view camera's speed per pixel or key press: the global speed in scene units.
    float CameraSpeed() const;
    // Whether a ray or volume hit names a node a click may select (not the locked camera, nothing
    // around the camera); null when it names none.
    ObjectAccessor HitNode(Ogre::MovableObject* movable, bool& skipped);
    bool IsSelectable(const ObjectAccessor& node);
    void SaveScreenshot();

    QuorvelSceneView& view_;
    wxWindow* window_ = nullptr;
    int mode_ = None;
    wxPoint start_;
    wxPoint last_;
    wxPoint offset_;
    bool moved_ = false;
    int buttons_ = 0;
    bool cursorShown_ = true;
    wxCursor cursor_;
    wxCursor hitCursor_;
    wxMenu* menu_ = nullptr;
    wxMenu* cameraMenu_ = nullptr;
    wxMenu* objectMenu_ = nullptr;
    std::vector<ObjectAccessor> cameras_;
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
    // At least 1 by 1, for OGRE.
    wxSize GetClientSize() const;
    // The outer window's position (in its parent for an embedded window) and size.
    wxRect GetPositionAndSize() const;
    void Destroy();

    QuorvelSceneViewWindowCommon common;

protected:
    explicit QuorvelSceneViewWindow(QuorvelSceneView& view) : common(view), view_(view) {}
    // Once, by the constructor of the kind: the window the host sees and the one OGRE draws into.
    void Attach(wxWindow* outer, wxWindow* canvas);

    QuorvelSceneView& view_;
    wxWindow* outer_ = nullptr;
    wxWindow* canvas_ = nullptr;

private:
    void Bind(bool bind);
    void OnSize(wxSizeEvent& event);
    void OnMove(wxMoveEvent& event);
    // Focus changes are taken and go no further.
    void OnFocus(wxFocusEvent& event);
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
