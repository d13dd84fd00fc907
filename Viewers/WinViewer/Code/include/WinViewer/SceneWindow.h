#pragma once

#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/UpAxis.h"
#include "FlyingCamera/FlyingCamera.h"
#include "ViewerFoundation/FramedView.h"
#include "ViewerFoundation/UserActionMap.h"
#include "WinViewer/ViewerCameraController.h"

#include <wx/panel.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ogre {
class AnimationState;
class Camera;
class MovableObject;
class RenderSystem;
class RenderWindow;
class SceneManager;
class SceneNode;
class Viewport;
}  // namespace Ogre

namespace Quorvel {

class LuaScript;
class QuorvelScene;

// The panel in which OGRE renders the file that is shown. Everything that exists only while a file is
// shown lives here, down to the OGRE root, which every load builds afresh.
class SceneWindow : public wxPanel, public QuorvelSceneCallback {
public:
    // Bits of scriptHooks: the hooks the file's script defines.
    enum ScriptHook : unsigned {
        HOOK_ACTIVATING = 1,
        HOOK_DEACTIVATING = 2,
        HOOK_UPDATE = 4
    };

    // Told of every pick that changes the marked object; null when the click hit nothing.
    class PickedObjectListener {
    public:
        virtual ~PickedObjectListener() = default;
        virtual void ObjectPicked(SceneWindow* window, Ogre::MovableObject* object) = 0;
    };

    SceneWindow(wxWindow* parent, wxWindow* inputWindow, wxWindowID id);
    ~SceneWindow() override;

    // Destroys what is shown and loads the application's current file. Load errors are reported in the
    // viewer's error box; what was created before the error stays shown.
    void CreateScene(bool resetView);
    void DestroyScene();
    void LoadScene(const Ogre::String& fileName);
    void LoadMesh(const Ogre::String& fileName, FramedView& view);

    // One frame step after a rendered frame.
    void Update(float seconds);

    void ToggleAnimationsPaused() { animationsPlaying = !animationsPlaying; }
    bool AreAnimationsPlaying() const { return animationsPlaying; }
    void ResetAnimations();
    void GetNodeAnimationStates(Ogre::SceneNode* node, std::vector<Ogre::AnimationState*>& states) const;
    void SetPendingScreenshot(const std::string& fileName) { pendingScreenshot = fileName; }
    Ogre::SceneManager* GetSceneManager() const { return sceneManager; }
    Ogre::RenderWindow* GetRenderWindow() const { return renderWindow; }
    Ogre::Camera* GetViewerCamera() const { return viewerCamera; }
    const FlyingCamera& GetFlyingCamera() const { return flyingCamera; }
    unsigned GetScriptHooks() const { return scriptHooks; }
    bool IsScriptLoaded() const { return scriptLoaded; }

    // Viewer cameras.
    void CreateViewerCameras(Ogre::SceneManager* manager);
    void SetCurrentCamera(int index);
    // Only one of the scene's cameras can be viewed; any other camera changes nothing.
    void SetCurrentCamera(Ogre::Camera* camera);
    void SetPreviousOrNextCamera(int direction);
    int GetCameraCount() const { return static_cast<int>(cameras.size()); }
    int GetCurrentCameraIndex() const { return currentCameraIndex; }
    // A scene camera by index, or any camera of the scene manager by name (the viewer cameras too).
    Ogre::Camera* GetCamera(int index) const;
    Ogre::Camera* GetCamera(const std::string& name) const;
    float GetCameraMoveSpeed() const { return flyingCamera.GetMoveSpeed(); }
    // Lasts until the next update, which takes the viewer's camera speed again.
    void SetCameraMoveSpeed(float speed) { flyingCamera.SetMoveSpeed(speed); }
    bool IsViewCameraLocked() const { return lockViewCamera; }
    const CameraDragState& GetDragState() const { return cameraController.GetDragState(); }

    // Picking and the marked object.
    void AddPickedObjectListener(PickedObjectListener* listener) { pickedObjectListeners.push_back(listener); }
    void PickObject(int x, int y);
    void SetPickedObject(Ogre::MovableObject* object);
    // Marks without telling the listeners: the scene tree's own selections.
    void SelectObject(Ogre::MovableObject* object);
    void SelectNode(Ogre::SceneNode* node);
    Ogre::MovableObject* GetSelectedObject() const { return selectedObject; }

    // What the script class "Scene" finds; null when there is no such thing.
    Ogre::AnimationState* GetAnimationState(const std::string& name) const;
    Ogre::AnimationState* GetEntityAnimationState(const std::string& entityName,
                                                  const std::string& animationName) const;
    Ogre::SceneNode* GetSceneNode(const std::string& name) const;
    // Binds the module "viewer" and the class "Scene" into a script, before its file runs.
    static void RegisterScriptClass(LuaScript& target);

    // Scene callback slots.
    void CreatedSceneManager(QuorvelScene* loadingScene, Ogre::SceneManager* manager) override;
    void CreatedCamera(QuorvelScene* loadingScene, Ogre::Camera* camera) override;
    Ogre::Camera* GetRenderTextureCamera(QuorvelScene* loadingScene,
                                         const Types::RenderTextureParameters& parameters) override;
    void CreatedEntity(QuorvelScene* loadingScene, Ogre::Entity* entity) override;
    void CreatedNodeAnimationState(QuorvelScene* loadingScene, Ogre::SceneNode* node,
                                   Ogre::AnimationState* animationState) override;

private:
    void CreateRenderWindow();
    void BindFlyingCamera(bool resetView, const Ogre::Vector3& position, const Ogre::Quaternion& orientation,
                          const FramedView* framedView);
    void RunScript();
    void CallHook(const char* name);
    void CallHook(const char* name, float seconds);
    // Shows a script error (none when empty) and stops the hooks.
    void ReportHookError(const wxString& error);
    void UpdateCameras(UserEvents& events, float seconds);
    void FollowCameras();
    void UpdateAspectRatio();
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);

    Ogre::RenderSystem* renderSystem = nullptr;
    Ogre::RenderWindow* renderWindow = nullptr;
    std::unique_ptr<QuorvelScene> scene;
    UpAxis upAxis = UP_AXIS_Y;
    Ogre::SceneManager* sceneManager = nullptr;
    std::vector<Ogre::Camera*> cameras;
    int currentCameraIndex = -1;
    Ogre::Camera* viewerCamera = nullptr;
    Ogre::Camera* viewerReflectionCamera = nullptr;
    FlyingCamera flyingCamera;
    // The factor on the viewer's camera speed that fits what the view frames.
    Ogre::Real moveSpeedScale = 1;
    Ogre::Viewport* viewport = nullptr;
    std::map<Ogre::SceneNode*, std::vector<Ogre::AnimationState*>> nodeAnimationStates;
    std::vector<Ogre::AnimationState*> entityAnimationStates;
    std::vector<PickedObjectListener*> pickedObjectListeners;
    Ogre::MovableObject* selectedObject = nullptr;
    bool lockViewCamera = false;
    bool defaultCameraChangeControlsEnabled = true;
    bool defaultCameraMotionControlsEnabled = true;
    bool animationsPlaying = true;
    UserActionMap userActionMap;
    std::string pendingScreenshot;
    ViewerCameraController cameraController{*this, flyingCamera};
    std::unique_ptr<LuaScript> script;
    bool scriptLoaded = false;
    unsigned scriptHooks = 0;
};

}  // namespace Quorvel
