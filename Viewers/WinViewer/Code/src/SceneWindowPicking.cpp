/*
 * Turns mouse input in the scene window into camera motion and object selection. The camera
 * controller interprets each event, and a pick sends a ray from the viewer camera into the scene.
 * SetPickedObject changes the selection and tells the listeners, while SelectObject and SelectNode
 * change it silently.
 */
#include "WinViewer/SceneWindow.h"

#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/ScenePicker.h"

#include <Ogre.h>

namespace Quorvel {

namespace {

// Only what a pick can hit shows its node's bounding box when marked.
bool ShowsBoundingBoxWhenMarked(const Ogre::String& movableType)
{
    return movableType == "Entity" || movableType == "BillboardSet" || movableType == "ParticleSystem";
}

}  // namespace

void SceneWindow::OnMouse(wxMouseEvent& event)
{
    if (sceneManager == nullptr)
        return;
    const ViewerCameraController::MouseResult result =
        cameraController.HandleMouseEvent(event, GetViewerApp().cameraSpeed);
    if (result.viewMoved)
        lockViewCamera = false;
    if (result.pick)
        PickObject(result.x, result.y);
}

void SceneWindow::OnMouseCaptureLost(wxMouseCaptureLostEvent&)
{
    if (sceneManager != nullptr)
        cameraController.HandleCaptureLost();
}

void SceneWindow::PickObject(int x, int y)
{
    const wxSize size = GetClientSize();
    if (sceneManager == nullptr || viewerCamera == nullptr || size.x <= 0 || size.y <= 0)
        return;
    // The ray is asked for in fractions of the window, so x = 200 in a client area 800 wide
    // becomes 0.25. The size check above keeps the divisors positive.
    const Ogre::Ray ray =
        viewerCamera->getCameraToViewportRay(Ogre::Real(x) / Ogre::Real(size.x), Ogre::Real(y) / Ogre::Real(size.y));
    SetPickedObject(ScenePicker::Pick(*sceneManager, ray, flyingCamera.GetPosition()));
}

void SceneWindow::SetPickedObject(Ogre::MovableObject* object)
{
    // Picking the same object again, or empty space when nothing is selected, does not reach the
    // listeners.
    if (object == selectedObject)
        return;
    SelectObject(object);
    for (PickedObjectListener* listener : pickedObjectListeners)
        listener->ObjectPicked(this, object);
}

void SceneWindow::SelectObject(Ogre::MovableObject* object)
{
    // The old box is hidden before the new one is shown. The two objects may share a node, and the
    // other order would then hide the new mark.
    if (selectedObject != nullptr) {
        if (Ogre::SceneNode* node = ScenePicker::GetMovableObjectSceneNode(selectedObject))
            node->showBoundingBox(false);
    }
    selectedObject = object;
    if (object == nullptr)
        return;
    const Ogre::String& type = object->getMovableType();
    if (Ogre::SceneNode* node = ScenePicker::GetMovableObjectSceneNode(object)) {
        if (ShowsBoundingBoxWhenMarked(type))
            node->showBoundingBox(true);
    }
    if (type == "Camera") {
        // The viewer cameras are not scene cameras: the view then returns to the current scene camera.
        SetCurrentCamera(static_cast<Ogre::Camera*>(object));
        lockViewCamera = true;
    }
}

void SceneWindow::SelectNode(Ogre::SceneNode* node)
{
    // A node with no attached object, or with several, gives no single object to select, so the
    // selection is cleared.
    SelectObject(node != nullptr && node->numAttachedObjects() == 1 ? node->getAttachedObject(0) : nullptr);
}

}  // namespace Quorvel
