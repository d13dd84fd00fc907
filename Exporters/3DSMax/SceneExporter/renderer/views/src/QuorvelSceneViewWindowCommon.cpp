/*
 * Turns mouse, keyboard and menu input of a scene view window into camera moves, selection changes
 * and commands. A button press starts a mode through StartNavigation, OnMotion feeds it, and the
 * release or a lost mouse capture ends it; mode_ holds the one running drag and buttons_ the
 * pressed buttons. Clicks and hovering share one path from PickAtPoint through CollectPickedNode,
 * while a rectangle queries a volume instead. The context menu is refreshed just before it opens,
 * and HandleCommandEvent relies on the camera list stored at that time.
 */
#include "views/QuorvelSceneViewWindows.h"

#include <OgreCamera.h>
#include <OgreMath.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <wx/menu.h>
#include <wx/window.h>

#include <algorithm>
#include <cmath>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Win32.h"
#include "dialogs/CursorResources.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/ImageFileChooser.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "renderer/ScopedRendererPause.h"
#include "settings/ApplicationAccessor.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"

namespace Quorvel {

namespace {

// RectangleSelect is left out on purpose: its pointer has to stay visible and move freely, while
// these three modes hide it and hold it in place.
bool IsNavigation(int mode) {
    return mode == QuorvelSceneViewWindowCommon::Pan || mode == QuorvelSceneViewWindowCommon::Look ||
           mode == QuorvelSceneViewWindowCommon::Dolly;
}

// +1, -1 or 0 when both or neither of the two directions' keys are down.
int KeyAxis(int plusKey, int plusArrow, int minusKey, int minusArrow) {
    const bool plus = GetAsyncKeyState(plusKey) != 0 || GetAsyncKeyState(plusArrow) != 0;
    const bool minus = GetAsyncKeyState(minusKey) != 0 || GetAsyncKeyState(minusArrow) != 0;
    // D with the right arrow still gives 1, and D with A gives 1 - 1 = 0, so opposite keys cancel
    // out.
    return int(plus) - int(minus);
}

// Limits queries to entities and to effects such as billboard sets and particle systems. It works
// together with the query mask: an object must pass both to be found.
const Ogre::uint32 PickTypeMask = Ogre::SceneManager::ENTITY_TYPE_MASK | Ogre::SceneManager::FX_TYPE_MASK;
// Entities, cameras and particle systems: what a rectangle may take.
const Ogre::uint32 VolumeQueryMask = 0x19;

}  // namespace

// One instance is shared by all callers and created on the first call. A hook that is not set
// counts as absent, and callers test for that.
SceneViewWindowHooks& SceneViewWindowHooks::Get() {
    static SceneViewWindowHooks hooks;
    return hooks;
}

// The view is kept as a reference and must outlive this object.
QuorvelSceneViewWindowCommon::QuorvelSceneViewWindowCommon(QuorvelSceneView& view)
    : view_(view), cursor_(wxCURSOR_ARROW), hitCursor_(LoadCursorResource("IDC_HIT")) {
    BuildContextMenu();
}

// Deleting the menu also deletes the submenus appended to it, so cameraMenu_ and objectMenu_ must
// not be deleted separately.
QuorvelSceneViewWindowCommon::~QuorvelSceneViewWindowCommon() { delete menu_; }

void QuorvelSceneViewWindowCommon::BuildContextMenu() {
    menu_ = new wxMenu();
    cameraMenu_ = new wxMenu();
    // This entry has to stay first: UpdateContextMenu removes everything from position 1 on and
    // adds the current cameras again.
    cameraMenu_->AppendCheckItem(NO_CAMERA_ID, "None");
    menu_->AppendSubMenu(cameraMenu_, "Lock Viewport Camera");
    menu_->AppendSeparator();
    menu_->Append(REFRESH_ALL_OBJECTS_ID, "Refresh All Objects");
    menu_->Append(REFRESH_SELECTED_OBJECTS_ID, "Refresh Selected Objects");
    menu_->Append(REFRESH_SKIES_ID, "Refresh Skies");
    menu_->AppendSeparator();
    menu_->Append(REFRESH_MATERIAL_EDITOR_MATERIALS_ID, wxString("Refresh Selected ") + "Material Editor" + " Materials");
    menu_->Append(REFRESH_SELECTED_OBJECT_MATERIALS_ID, "Refresh Materials For Selected Objects");
    menu_->AppendSeparator();
    menu_->Append(SAVE_SCREENSHOT_ID, "Save Screenshot...");
    menu_->AppendSeparator();
    menu_->Append(SCENE_SETTINGS_ID, "Scene Settings...");
    menu_->Append(OBJECT_SETTINGS_ID, "Object Settings...");
    menu_->AppendSeparator();
    objectMenu_ = new wxMenu();
    objectMenu_->AppendCheckItem(CAST_SHADOWS_ID, "Cast Shadows");
    menu_->AppendSubMenu(objectMenu_, wxString("3DS Max") + " Object Settings");
}

// Starts a mode or switches from a running one, as when a second button turns Look into Dolly.
// Capture and moved_ are touched only when no drag was running, so movement before the switch
// still keeps the context menu from opening at the end.
void QuorvelSceneViewWindowCommon::StartNavigation(int mode, const wxPoint& point) {
    DisableAccelerators();
    const bool wasNone = mode_ == None;
    const bool wasNavigation = IsNavigation(mode_);
    mode_ = mode;
    start_ = last_ = point;
    offset_ = wxPoint(0, 0);
    if (wasNone) {
        if (window_ && !window_->HasCapture()) window_->CaptureMouse();
        moved_ = false;
    }
    // The cursor changes only on entering navigation, not between two navigation modes, because
    // the system counts hide and show calls and each hide needs exactly one show.
    if (IsNavigation(mode) && !wasNavigation) ShowNavigationCursor(false);
    if (mode == RectangleSelect && wasNavigation) ShowNavigationCursor(true);
}

void QuorvelSceneViewWindowCommon::EndNavigation() {
    // Stands before the early return so that the accelerators come back even when no drag is
    // running.
    EnableAccelerators();
    if (mode_ == None) return;
    const bool wasNavigation = IsNavigation(mode_);
    // Cleared before the capture is released, so a handler that runs meanwhile finds no drag to
    // end a second time. start_, last_ and offset_ keep their values, which OnLeftUp still needs.
    mode_ = None;
    if (window_ && window_->HasCapture()) window_->ReleaseMouse();
    if (wasNavigation) ShowNavigationCursor(true);
}

// Also forgets the pressed buttons. Otherwise a left press whose release never arrived would turn
// the next right press into Dolly.
void QuorvelSceneViewWindowCommon::CancelNavigation() {
    if (mode_ != None) EndNavigation();
    buttons_ = 0;
}

// Calls must come in pairs, hiding first and showing later, because ShowCursor changes a counter
// instead of setting a state. cursorShown_ tells UpdateHoverCursor to leave the blank cursor
// alone.
void QuorvelSceneViewWindowCommon::ShowNavigationCursor(bool shown) {
    cursorShown_ = shown;
    cursor_ = wxCursor(shown ? wxCURSOR_ARROW : wxCURSOR_BLANK);
    ShowCursor(shown ? TRUE : FALSE);
    ApplyCursor();
}

void QuorvelSceneViewWindowCommon::ApplyCursor() {
    if (window_) window_->SetCursor(cursor_);
}

void QuorvelSceneViewWindowCommon::Activate() {
    if (view_.GetKind() != SCENE_VIEW_EMBEDDED) return;
    if (Interface* host = GetCOREInterface()) host->MakeExtendedViewportActive(view_.GetWindowHandle());
}

// Distance per pixel of a drag, or per call of UpdateKeyboardNavigation. A cameraMoveSpeed of 5
// with a scale factor of 2 gives 5 * 0.1 * 2 = 1.
float QuorvelSceneViewWindowCommon::CameraSpeed() const {
    return QuorvelGlobalSettings::GetInstance().cameraMoveSpeed * 0.1f * view_.GetContent().exportSettings.scaleFactor;
}

// The order of the tests decides when several keys are held: Ctrl with Alt adds, and Alt with
// Shift removes.
int QuorvelSceneViewWindowCommon::ModifierMode(const wxMouseEvent& event) {
    if (event.ControlDown()) return SELECTION_ADD;
    if (event.AltDown()) return SELECTION_REMOVE;
    if (event.ShiftDown()) return SELECTION_TOGGLE;
    return SELECTION_REPLACE;
}

// With the right button held this becomes a Dolly. Otherwise the click selects at once on the
// press and a rectangle starts at the same point, so a press without a drag is complete before the
// release. During a Pan only the button is noted.
void QuorvelSceneViewWindowCommon::OnLeftDown(wxMouseEvent& event) {
    Activate();
    buttons_ |= LEFT_BUTTON;
    const wxPoint point = event.GetPosition();
    if (buttons_ & RIGHT_BUTTON) {
        StartNavigation(Dolly, point);
    } else if (mode_ == None) {
        Ogre::RaySceneQueryResult results;
        PickAtPoint(results, point);
        SelectPickedNode(results, event);
        StartNavigation(RectangleSelect, point);
    }
}

void QuorvelSceneViewWindowCommon::OnLeftUp(wxMouseEvent& event) {
    buttons_ &= ~LEFT_BUTTON;
    const wxPoint point = event.GetPosition();
    if (mode_ == Dolly) {
        if (buttons_ & RIGHT_BUTTON) {
            // The mode is changed directly because capture and hidden cursor carry over from
            // Dolly. The anchor moves to the release point, so Look starts without a jump.
            mode_ = Look;
            start_ = last_ = point;
            offset_ = wxPoint(0, 0);
        } else {
            EndNavigation();
        }
    } else if (mode_ == RectangleSelect) {
        EndNavigation();
        // The rectangle needs an extent in both directions. A drag of 30 by 0 pixels encloses
        // nothing and leaves the selection as the press made it.
        if (std::abs(offset_.x) >= 1 && std::abs(offset_.y) >= 1) SelectNodesInVolume(event);
    }
}

void QuorvelSceneViewWindowCommon::OnMiddleDown(wxMouseEvent& event) {
    Activate();
    buttons_ |= MIDDLE_BUTTON;
    if (mode_ == None) StartNavigation(Pan, event.GetPosition());
}

void QuorvelSceneViewWindowCommon::OnMiddleUp(wxMouseEvent&) {
    buttons_ &= ~MIDDLE_BUTTON;
    if (mode_ == Pan) EndNavigation();
}

void QuorvelSceneViewWindowCommon::OnRightDown(wxMouseEvent& event) {
    Activate();
    buttons_ |= RIGHT_BUTTON;
    // The left button wins over the running mode, so a right press also turns a rectangle
    // selection into Dolly.
    if (buttons_ & LEFT_BUTTON)
        StartNavigation(Dolly, event.GetPosition());
    else if (mode_ == None)
        StartNavigation(Look, event.GetPosition());
}

void QuorvelSceneViewWindowCommon::OnRightUp(wxMouseEvent& event) {
    buttons_ &= ~RIGHT_BUTTON;
    // Releasing the right button ends Dolly even while the left one is held, unlike OnLeftUp,
    // which falls back to Look.
    if (mode_ == Look || mode_ == Dolly) EndNavigation();
    // The menu is for a plain click. A right press starts Look with moved_ false, and once
    // OnMotion has seen a movement the release opens nothing; a mode still running, such as Pan,
    // also blocks it.
    if (moved_ || mode_ != None) return;
    const wxPoint point = event.GetPosition();
    if (GetLabelArea().Contains(point)) {
        POINT at;
        at.x = point.x;
        at.y = point.y;
        if (Interface* host = GetCOREInterface()) host->PutUpViewMenu(view_.GetWindowHandle(), at);
        return;
    }
    // Must come right before the menu opens, as it sets the check marks and fills cameras_, by
    // which HandleCommandEvent resolves a chosen camera.
    UpdateContextMenu();
    if (!window_) return;
    const SceneViewWindowHooks& hooks = SceneViewWindowHooks::Get();
    if (hooks.popupMenu)
        hooks.popupMenu(*window_, *menu_, point);
    else
        window_->PopupMenu(menu_, point);
}

void QuorvelSceneViewWindowCommon::OnMouseWheel(wxMouseEvent& event) {
    const int delta = event.GetWheelDelta();
    if (delta == 0) return;
    QuorvelSceneViewCamera& camera = view_.GetCamera();
    // One notch forward gives -(120 / 120) * 0.05, so the field of view shrinks by 0.05 radians
    // and the picture zooms in. The result is held between 10 and 130 degrees.
    const float change = -(float(event.GetWheelRotation()) / float(delta)) * 0.05f;
    camera.fieldOfView = std::min(std::max(camera.fieldOfView + change, 10.0f * Ogre::Math::fDeg2Rad),
                                  130.0f * Ogre::Math::fDeg2Rad);
    // The view's own camera has changed, so it must stop following a locked scene camera.
    view_.UnlockCamera();
}

// Does the work of EndNavigation without ReleaseMouse, because the capture is already gone. The
// hidden cursor has to be brought back here, or it would stay hidden.
void QuorvelSceneViewWindowCommon::OnMouseCaptureLost(wxMouseCaptureLostEvent&) {
    EnableAccelerators();
    if (mode_ == None) return;
    const bool wasNavigation = IsNavigation(mode_);
    mode_ = None;
    if (wasNavigation) ShowNavigationCursor(true);
}

void QuorvelSceneViewWindowCommon::OnMotion(wxMouseEvent& event) {
    const wxPoint point = event.GetPosition();
    UpdateHoverCursor(point);
    const int dx = point.x - last_.x;
    const int dy = point.y - last_.y;
    // Warping the pointer back during navigation causes another motion event at last_. Its
    // difference is 0 and it ends here, so the camera does not move back.
    if (mode_ == None || (dx == 0 && dy == 0)) return;
    const float speed = CameraSpeed();
    QuorvelSceneViewCamera& camera = view_.GetCamera();
    bool cameraMoved = true;
    switch (mode_) {
    // The vector is right, forward, up, as in UpdateKeyboardNavigation. Screen y grows downwards
    // and is therefore negated: moving the mouse up 10 pixels gives dy = -10, which Pan turns into
    // up and Dolly into forward.
    case Pan: camera.Move(Ogre::Vector3(dx * speed, 0.0f, -dy * speed), 1.0f); break;
    case Look: camera.Rotate(Ogre::Vector2(dx * 0.01f, -dy * 0.01f)); break;
    case Dolly: camera.Move(Ogre::Vector3(0.0f, -dy * speed, 0.0f), 1.0f); break;
    // A rectangle selection leaves the camera alone, so a locked camera stays locked.
    default: cameraMoved = false; break;
    }
    if (cameraMoved) view_.UnlockCamera();
    offset_ = point - start_;
    // Stays set until the next drag starts from no mode, even if the pointer returns to its start.
    if (offset_ != wxPoint(0, 0)) moved_ = true;
    // The hidden pointer stays where the drag began, so it never reaches the screen's edge.
    if (IsNavigation(mode_)) {
        // A drag from (100, 80) to (103, 80) moves the camera by 3 pixels and puts the pointer
        // back to (100, 80). last_ stays unchanged, so the next difference is measured from the
        // same place.
        if (window_) window_->WarpPointer(last_.x, last_.y);
    } else {
        last_ = point;
    }
}

// Keys move the camera only during a navigation drag. The keys are polled, so movement depends on
// how often this is called, and each call moves by one CameraSpeed per axis.
void QuorvelSceneViewWindowCommon::UpdateKeyboardNavigation() {
    if (!IsNavigation(mode_)) return;
    const int right = KeyAxis('D', VK_RIGHT, 'A', VK_LEFT);
    const int forward = KeyAxis('W', VK_UP, 'S', VK_DOWN);
    const int up = KeyAxis('F', VK_PRIOR, 'V', VK_NEXT);
    // Leaving early matters for locked cameras too: UnlockCamera below would otherwise end the
    // lock without any key being pressed.
    if (right == 0 && forward == 0 && up == 0) return;
    view_.GetCamera().Move(Ogre::Vector3(float(right), float(forward), float(up)) * CameraSpeed(), 1.0f);
    view_.UnlockCamera();
}

// A title of 60 by 12 pixels gives an area of 64 by 13. Other kinds of view and empty titles yield
// an empty rectangle that contains no point, so a right click there always leads to the context
// menu.
wxRect QuorvelSceneViewWindowCommon::GetLabelArea() const {
    const wxSize label = view_.GetTitleExtent();
    if (view_.GetKind() != SCENE_VIEW_EMBEDDED || label.x <= 0 || label.y <= 0) return wxRect();
    return wxRect(0, 0, label.x + 4, label.y + 1);
}

// Works for drags in any direction: from (50, 40) to (20, 70) gives left 20, top 40, width 30 and
// height 30.
wxRect QuorvelSceneViewWindowCommon::GetSelectionRectangle() const {
    return wxRect(std::min(start_.x, last_.x), std::min(start_.y, last_.y), std::abs(last_.x - start_.x),
                  std::abs(last_.y - start_.y));
}

void QuorvelSceneViewWindowCommon::PickAtPoint(Ogre::RaySceneQueryResult& results, const wxPoint& point) {
    // Cleared first, so the early returns below leave an empty result rather than an old one.
    results.clear();
    Ogre::SceneManager* sceneManager = view_.GetSceneManager();
    Ogre::Camera* camera = view_.GetCamera().GetTargetCamera();
    if (!sceneManager || !camera || !window_) return;
    const wxSize size = window_->GetClientSize();
    if (size.x <= 0 || size.y <= 0) return;
    // OGRE expects the position as a share of the viewport: x = 200 in a window 800 wide becomes
    // 0.25. The size test above also rules out a division by zero.
    const Ogre::Ray ray = camera->getCameraToViewportRay(float(point.x) / size.x, float(point.y) / size.y);
    Ogre::RaySceneQuery* query = sceneManager->createRayQuery(ray, 0xFFFFFFFF);
    // CollectPickedNode takes the first usable entry and so depends on the nearest coming first.
    // The 0 sets no limit on the number of results.
    query->setSortByDistance(true, 0);
    query->setQueryTypeMask(PickTypeMask);
    // The results are copied because the query owns the list it returns and is destroyed on the
    // next line.
    results = query->execute();
    sceneManager->destroyQuery(query);
}

// Finds the scene node behind a hit. skipped set to true means the hit does not count and the
// caller should look at the next one; only a real node sets it to false. The camera that the view
// looks through is passed over as well.
ObjectAccessor QuorvelSceneViewWindowCommon::HitNode(Ogre::MovableObject* movable, bool& skipped) {
    skipped = true;
    Ogre::SceneNode* sceneNode = movable ? movable->getParentSceneNode() : nullptr;
    const ObjectAccessor node = view_.FindObjectOfSceneNode(sceneNode);
    if (!node.node || view_.IsLockedCamera(node)) return ObjectAccessor(nullptr);
    // A room or a sky around the camera would take every click.
    const Ogre::AxisAlignedBox& box = sceneNode->_getWorldAABB();
    Ogre::Camera* camera = view_.GetCamera().GetTargetCamera();
    if (box.isInfinite() || (camera && box.contains(camera->getDerivedPosition()))) return ObjectAccessor(nullptr);
    skipped = false;
    return node;
}

bool QuorvelSceneViewWindowCommon::IsSelectable(const ObjectAccessor& node) {
    const auto& objects = view_.GetContent().objects;
    const auto found = objects.find(node);
    // A node missing from the content gets default settings, and these then decide whether it can
    // be selected.
    const QuorvelObjectSettingsAccessor settings = found != objects.end() ? found->second.objectSettings
                                                                          : QuorvelObjectSettingsAccessor();
    return settings.GetSelectableInQuorvelViewports();
}

// Adds at most one node. The first hit that HitNode does not skip ends the search even if it is
// not selectable, so such an object still covers what lies behind it.
void QuorvelSceneViewWindowCommon::CollectPickedNode(std::vector<ObjectAccessor>& nodes,
                                                     const Ogre::RaySceneQueryResult& results) {
    for (const Ogre::RaySceneQueryResultEntry& entry : results) {
        if (!entry.movable) continue;
        bool skipped = false;
        const ObjectAccessor node = HitNode(entry.movable, skipped);
        if (skipped) continue;
        if (IsSelectable(node)) nodes.push_back(node);
        return;
    }
}

void QuorvelSceneViewWindowCommon::SelectPickedNode(const Ogre::RaySceneQueryResult& results, const wxMouseEvent& event) {
    std::vector<ObjectAccessor> nodes;
    CollectPickedNode(nodes, results);
    // Called with an empty list too, so a click on nothing reaches the view together with its
    // modifier mode.
    view_.ChangeSelection(nodes, ModifierMode(event));
}

void QuorvelSceneViewWindowCommon::SelectNodesInVolume(const wxMouseEvent& event) {
    Ogre::SceneManager* sceneManager = view_.GetSceneManager();
    Ogre::Camera* camera = view_.GetCamera().GetTargetCamera();
    if (!sceneManager || !camera || !window_) return;
    const wxSize size = window_->GetClientSize();
    if (size.x <= 0 || size.y <= 0) return;
    const wxRect rectangle = GetSelectionRectangle();
    // Edges are given as shares of the window: left 200 and width 400 in a width of 800 give 0.25
    // and 0.75. Left plus width is used because wxRect's GetRight is one pixel less, 599 instead
    // of 600. The final false leaves the volume open towards the far side.
    const Ogre::PlaneBoundedVolume volume = camera->getCameraToViewportBoxVolume(
        float(rectangle.GetLeft()) / size.x, float(rectangle.GetTop()) / size.y,
        float(rectangle.GetLeft() + rectangle.GetWidth()) / size.x,
        float(rectangle.GetTop() + rectangle.GetHeight()) / size.y, false);
    Ogre::PlaneBoundedVolumeListSceneQuery* query =
        sceneManager->createPlaneBoundedVolumeQuery(Ogre::PlaneBoundedVolumeList{volume}, 0xFFFFFFFF);
    query->setQueryMask(VolumeQueryMask);
    query->setQueryTypeMask(PickTypeMask);
    std::vector<ObjectAccessor> nodes;
    // The loop reads the list inside the query, so the query may be destroyed only afterwards.
    for (Ogre::MovableObject* movable : query->execute().movables) {
        bool skipped = false;
        const ObjectAccessor node = HitNode(movable, skipped);
        // A node with several objects counts once, or a toggle would undo itself.
        if (!skipped && IsSelectable(node) && std::find(nodes.begin(), nodes.end(), node) == nodes.end())
            nodes.push_back(node);
    }
    sceneManager->destroyQuery(query);
    view_.ChangeSelection(nodes, ModifierMode(event));
}

// Uses the same picking as a click, so the hit cursor appears over what a click would select. The
// label area is left out because it belongs to the host's viewport menu.
void QuorvelSceneViewWindowCommon::UpdateHoverCursor(const wxPoint& point) {
    bool hit = false;
    if (!GetLabelArea().Contains(point)) {
        Ogre::RaySceneQueryResult results;
        PickAtPoint(results, point);
        std::vector<ObjectAccessor> nodes;
        CollectPickedNode(nodes, results);
        hit = !nodes.empty();
    }
    // A navigation keeps its blank cursor.
    if (!cursorShown_) return;
    // If the hit cursor could not be loaded, the arrow is used instead.
    cursor_ = hit && hitCursor_.IsOk() ? hitCursor_ : wxCursor(wxCURSOR_ARROW);
    ApplyCursor();
}

void QuorvelSceneViewWindowCommon::UpdateContextMenu() {
    while (cameraMenu_->GetMenuItemCount() > 1) cameraMenu_->Destroy(cameraMenu_->FindItemByPosition(1));
    cameraMenu_->Check(NO_CAMERA_ID, view_.GetLockedCamera().node == nullptr);
    QuorvelSceneViewContent& content = view_.GetContent();
    // The position in cameras_ becomes the menu id, so the list must not change between here and
    // the handling of the command.
    content.GetCameras(cameras_);
    if (!cameras_.empty()) cameraMenu_->AppendSeparator();
    // The cap keeps the ids within the MAX_CAMERAS range that HandleCommandEvent accepts; further
    // cameras are not listed.
    const size_t listed = std::min<size_t>(cameras_.size(), MAX_CAMERAS);
    for (size_t index = 0; index < listed; ++index) {
        const int id = FIRST_CAMERA_ID + int(index);
        cameraMenu_->AppendCheckItem(id, cameras_[index].GetName(true));
        cameraMenu_->Check(id, view_.IsLockedCamera(cameras_[index]));
    }
    bool anySelected = false;
    bool castShadows = false;
    {
        // Both answers are read under one lock so that they describe the same selection. With
        // nothing selected the shadow query is skipped and the item stays unchecked.
        std::lock_guard<std::recursive_mutex> lock(content.selectionLock);
        anySelected = !content.selected.empty();
        castShadows = anySelected && content.SelectionCastsShadows();
    }
    std::vector<MaterialReference> materials;
    ApplicationAccessor::GetMaterialEditorMaterial(materials);
    for (int id : {int(REFRESH_SELECTED_OBJECTS_ID), int(REFRESH_SELECTED_OBJECT_MATERIALS_ID), int(OBJECT_SETTINGS_ID),
                   int(CAST_SHADOWS_ID)})
        menu_->Enable(id, anySelected);
    menu_->Enable(REFRESH_MATERIAL_EDITOR_MATERIALS_ID, !materials.empty());
    menu_->Check(CAST_SHADOWS_ID, castShadows);
}

// The pause lasts until the method returns and so covers the whole time the dialog is open. Only
// the path is handed over here, as UTF-8, and cancelling leaves the view untouched.
void QuorvelSceneViewWindowCommon::SaveScreenshot() {
    ScopedRendererPause pause("QuorvelSceneViewWindowCommon::HandleCommandEvent()");
    ImageFileChooser chooser;
    chooser.parent = window_;
    chooser.save = true;
    if (chooser.Choose()) view_.SetPendingScreenshot(chooser.path.ToStdString(wxConvUTF8));
}

void QuorvelSceneViewWindowCommon::HandleCommandEvent(wxCommandEvent& event) {
    QuorvelSceneViewManager& manager = QuorvelSceneViewManager::GetInstance();
    const SceneViewWindowHooks& dialogs = SceneViewWindowHooks::Get();
    const int id = event.GetId();
    switch (id) {
    case REFRESH_ALL_OBJECTS_ID: manager.RefreshAllObjects(); return;
    case REFRESH_SELECTED_OBJECTS_ID: manager.RefreshSelectedObjects(); return;
    case REFRESH_SKIES_ID: manager.RefreshSkies(); return;
    case REFRESH_MATERIAL_EDITOR_MATERIALS_ID: manager.RefreshSelectedMaterial(); return;
    case REFRESH_SELECTED_OBJECT_MATERIALS_ID: manager.RefreshMaterialsForSelectedObjects(); return;
    case SAVE_SCREENSHOT_ID: SaveScreenshot(); return;
    case SCENE_SETTINGS_ID:
        if (dialogs.showSceneSettings) {
            // A named object lives until the end of the block and so spans the dialog call; an
            // unnamed one would be gone before the dialog opened.
            const OpenedFrom view(window_);
            dialogs.showSceneSettings();
        }
        return;
    case OBJECT_SETTINGS_ID:
        if (dialogs.showObjectSettings) {
            const OpenedFrom view(window_);
            dialogs.showObjectSettings();
        }
        return;
    case CAST_SHADOWS_ID: view_.GetContent().SetSelectionCastShadows(event.IsChecked()); return;
    case NO_CAMERA_ID: view_.UnlockCamera(); return;
    default: break;
    }
    // Reverses the id given in UpdateContextMenu: FIRST_CAMERA_ID + 2 gives index 2. Ids outside
    // the range or beyond the stored list are ignored.
    const int index = id - FIRST_CAMERA_ID;
    if (index >= 0 && index < MAX_CAMERAS && size_t(index) < cameras_.size()) view_.SetLockedCamera(cameras_[size_t(index)]);
}

}  // namespace Quorvel
