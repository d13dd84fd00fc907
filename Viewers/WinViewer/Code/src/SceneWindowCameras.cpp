/*
 * Shows the scene through a viewer camera of its own, separate from the cameras a loaded scene
 * brings. Scene cameras are collected as the loader reports them, and choosing one copies its
 * settings into the viewer camera, so flying moves the copy and not the original. BindFlyingCamera
 * sets the starting view, UpdateCameras applies user events, and FollowCameras settles the result
 * for both viewer cameras. The lockViewCamera flag links these steps: while it is set, the view
 * keeps following the current scene camera.
 */
#include "WinViewer/SceneWindow.h"

#include "ViewerFoundation/CopyCameraSettings.h"
#include "ViewerFoundation/SceneLookups.h"
#include "WinViewer/QuorvelViewerApp.h"

#include <Ogre.h>

namespace Quorvel {

void SceneWindow::CreatedSceneManager(QuorvelScene*, Ogre::SceneManager* manager)
{
    CreateViewerCameras(manager);
}

void SceneWindow::CreateViewerCameras(Ogre::SceneManager* manager)
{
    sceneManager = manager;
    viewerCamera = manager->createCamera("__viewerCamera");
    viewerReflectionCamera = manager->createCamera("__viewerReflectionCamera");
    ApplyClipDistances(FramedView(), *viewerCamera);
    viewport = renderWindow->addViewport(viewerCamera, 0, 0, 0, 1, 1);
    // A viewport of zero height would make the ratio a division by zero. At 800 x 400 the ratio is
    // 2.0.
    if (viewport->getActualHeight() > 0)
        viewerCamera->setAspectRatio(Ogre::Real(viewport->getActualWidth()) / Ogre::Real(viewport->getActualHeight()));
}

void SceneWindow::CreatedCamera(QuorvelScene* loadingScene, Ogre::Camera* camera)
{
    cameras.push_back(camera);
    // The index is -1 until a camera has been chosen, so the first camera to arrive becomes the
    // current one and later ones are only appended.
    if (currentCameraIndex == -1)
        SetCurrentCamera(0);
    QuorvelSceneCallback::CreatedCamera(loadingScene, camera);
}

void SceneWindow::SetCurrentCamera(int index)
{
    if (index < 0 || index >= GetCameraCount())
        return;
    currentCameraIndex = index;
    CopySceneCameraSettings(viewerCamera, cameras[index]);
    UpdateAspectRatio();
    flyingCamera.SetCamera(viewerCamera, true, true);
}

void SceneWindow::SetCurrentCamera(Ogre::Camera* camera)
{
    // The pointer is turned into its index so that both overloads share one path. Null, or a
    // camera that is not in the list, leaves the view as it is.
    const auto found = std::find(cameras.begin(), cameras.end(), camera);
    if (camera != nullptr && found != cameras.end())
        SetCurrentCamera(static_cast<int>(found - cameras.begin()));
}

Ogre::Camera* SceneWindow::GetCamera(int index) const
{
    return SceneLookups::GetCamera(cameras, index);
}

Ogre::Camera* SceneWindow::GetCamera(const std::string& name) const
{
    return SceneLookups::GetCamera(sceneManager, name);
}

Ogre::Camera* SceneWindow::GetRenderTextureCamera(QuorvelScene*, const Types::RenderTextureParameters& parameters)
{
    return SceneLookups::GetRenderTextureCamera(parameters, viewerReflectionCamera);
}

void SceneWindow::SetPreviousOrNextCamera(int direction)
{
    const int count = GetCameraCount();
    if (count == 0)
        return;
    const int step = std::max(-1, std::min(1, direction));
    // In C++ the remainder of a negative number is not positive, so count is added first. With
    // three cameras, stepping back from index 0 gives (3 + 0 - 1) % 3 = 2, and stepping on from
    // index 2 gives 6 % 3 = 0.
    SetCurrentCamera((count + currentCameraIndex + step) % count);
}

void SceneWindow::BindFlyingCamera(bool resetView, const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                                   const FramedView* framedView)
{
    ApplicationSettings& settings = GetViewerApp().settings;
    if (!cameras.empty()) {
        if (resetView) {
            // The first camera was viewed as the loader made it, before the scene aimed it at its targets.
            SetCurrentCamera(currentCameraIndex);
            flyingCamera.SetUpAxis(upAxis, false);
        } else {
            flyingCamera.SetCamera(viewerCamera, true, false);
            // The caller's place is written after the flying camera is bound, so that it is what
            // remains.
            flyingCamera.SetPosition(position);
            flyingCamera.SetOrientation(orientation);
        }
        lockViewCamera = settings.lockViewCamera;
        if (resetView)
            settings.lockViewCamera = false;  // the option locks only the first file that has cameras
    } else {
        flyingCamera.SetCamera(viewerCamera, true, false);
        if (resetView) {
            flyingCamera.SetUpAxis(upAxis, true);
            flyingCamera.SetPosition(framedView ? framedView->position : position);
            if (framedView)
                flyingCamera.SetOrientation(framedView->orientation);
        }
    }
    // A reload keeps the user's place but not the old lens: the viewer camera is made anew.
    const FramedView unframed;
    // Without a framed view the values come from a default FramedView. The move speed scale is
    // taken in either case, the clip distances only when the scene has no cameras.
    const FramedView& fitted = framedView ? *framedView : unframed;
    if (cameras.empty())
        ApplyClipDistances(fitted, *viewerCamera);
    moveSpeedScale = fitted.moveSpeedScale;
    flyingCamera.UpdateTarget();
}

void SceneWindow::UpdateCameras(UserEvents& events, float seconds)
{
    // The flag is tested first, so with these controls off the event is not taken here. An
    // explicit index wins over a step, and -1 means that no index was given.
    if (defaultCameraChangeControlsEnabled && events.TakeEvent(UserEventID::ChangeCamera) && !cameras.empty()) {
        if (events.cameraIndex != -1)
            SetCurrentCamera(events.cameraIndex);
        else if (events.cameraStep != 0)
            SetPreviousOrNextCamera(events.cameraStep);
    }
    if (defaultCameraMotionControlsEnabled) {
        if (events.TakeEvent(UserEventID::Move)) {
            flyingCamera.Move(events.move, seconds);
            // Motion by the user has to release the lock, or FollowCameras would copy the scene
            // camera over it.
            lockViewCamera = false;
        }
        if (cameraController.MoveWithRotateDragKeys(seconds))
            lockViewCamera = false;
        if (events.TakeEvent(UserEventID::Look)) {
            flyingCamera.Rotate(events.look);
            lockViewCamera = false;
        }
    }
    // The toggle works even when the default controls are off. It comes after the motion, so a
    // move and a toggle in one call end with the lock on.
    if (events.TakeEvent(UserEventID::ToggleViewCameraLock))
        lockViewCamera = !lockViewCamera;
}

void SceneWindow::FollowCameras()
{
    // Selecting the current camera again copies its settings afresh, so a scene camera that moves
    // carries the view with it.
    if (!cameras.empty() && lockViewCamera)
        SetCurrentCamera(currentCameraIndex);
    else
        flyingCamera.UpdateTarget();
    // The copy comes last so that the reflection camera gets the viewer camera's final state for
    // this call.
    CopyCameraSettings(viewerReflectionCamera, viewerCamera);
}

}  // namespace Quorvel
