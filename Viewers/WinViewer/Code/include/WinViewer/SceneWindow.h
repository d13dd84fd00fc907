#pragma once

#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/UpAxis.h"
#include "ViewerFoundation/FlyingCamera.h"
#include "ViewerFoundation/UserActionMap.h"

#include <wx/panel.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Ogre {
class AnimationState;
class Camera;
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

    SceneWindow(wxWindow* parent, wxWindow* inputWindow, wxWindowID id);
    ~SceneWindow() override;

    // Destroys what is shown and loads the application's current file. Load errors are reported in the
    // viewer's error box; what was created before the error stays shown.
    void CreateScene(bool resetView);
    void DestroyScene();
    void LoadScene(const Ogre::String& fileName);
    void LoadMesh(const Ogre::String& fileName, Ogre::Vector3& cameraPosition);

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
    void SetPreviousOrNextCamera(int direction);
    int GetCameraCount() const { return static_cast<int>(cameras.size()); }

    // Scene callback slots.
    void CreatedSceneManager(QuorvelScene* loadingScene, Ogre::SceneManager* manager) override;
    void CreatedCamera(QuorvelScene* loadingScene, Ogre::Camera* camera) override;
    void CreatedEntity(QuorvelScene* loadingScene, Ogre::Entity* entity) override;
    void CreatedNodeAnimationState(QuorvelScene* loadingScene, Ogre::SceneNode* node,
                                   Ogre::AnimationState* animationState) override;

private:
    void CreateRenderWindow();
    void BindFlyingCamera(bool resetView, const Ogre::Vector3& position, const Ogre::Quaternion& orientation);
    void RunScript();
    void RegisterScriptClass();
    void CallHook(const char* name);
    void CallHook(const char* name, float seconds);
    void UpdateCameras(UserEvents& events, float seconds);
    void FollowCameras();
    void UpdateAspectRatio();
    void OnSize(wxSizeEvent& event);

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
    Ogre::Viewport* viewport = nullptr;
    std::map<Ogre::SceneNode*, std::vector<Ogre::AnimationState*>> nodeAnimationStates;
    std::vector<Ogre::AnimationState*> entityAnimationStates;
    bool lockViewCamera = false;
    bool defaultCameraChangeControlsEnabled = true;
    bool defaultCameraMotionControlsEnabled = true;
    bool animationsPlaying = true;
    UserActionMap userActionMap;
    std::string pendingScreenshot;
    std::unique_ptr<LuaScript> script;
    bool scriptLoaded = false;
    unsigned scriptHooks = 0;
};

}  // namespace Quorvel
