#pragma once

#include "SceneLoader/QuorvelSceneCallback.h"
#include "SceneLoader/UpAxis.h"
#include "Viewer/IState.h"
#include "Viewer/SuspendedUserActionMap.h"
#include "FlyingCamera/FlyingCamera.h"
#include "ViewerFoundation/FramedView.h"
#include "ViewerFoundation/UserActionMap.h"

#include <OgreVector.h>

#include <memory>
#include <string>
#include <vector>

namespace Quorvel {

class LuaScript;
class QuorvelScene;

// The plain viewer's only state: shows one .scene or .mesh file with its viewer cameras, its script
// and its animations, and turns the user's actions into camera motion, screenshots and exits.
class SceneViewerState : public IState, public QuorvelSceneCallback {
public:
    static SceneViewerState& GetInstance();

    ~SceneViewerState() override;

    void Enter() override;
    void Exit() override;
    IState* Update() override;

    void Load(bool firstTime);
    void Unload(bool finalTime);
    void LoadScene();
    void LoadMesh(FramedView& view);
    void CreateViewerCameras(Ogre::SceneManager* manager);
    void RegisterScriptClass();

    bool SetSuspended(bool suspend);
    bool IsSuspended() const { return suspended; }
    // Called once a frame has been drawn: the first frame of each loaded file is logged, so that who
    // started the viewer knows when the window shows the file.
    void FrameDrawn();

    void SetCurrentCamera(int index);
    void SetCurrentCamera(Ogre::Camera* camera);
    void SetPreviousOrNextCamera(int direction);
    Ogre::Camera* GetCamera(int index) const;
    Ogre::Camera* GetCamera(const std::string& name) const;
    int GetCameraCount() const { return static_cast<int>(cameras.size()); }
    float GetCameraMoveSpeed() const { return flyingCamera.GetMoveSpeed(); }
    void SetCameraMoveSpeed(float speed) { flyingCamera.SetMoveSpeed(speed); }
    Ogre::Camera* GetViewerCamera() const { return viewerCamera; }

    Ogre::AnimationState* GetAnimationState(const std::string& name) const;
    Ogre::AnimationState* GetEntityAnimationState(const std::string& entityName,
                                                  const std::string& animationName) const;
    Ogre::SceneNode* GetSceneNode(const std::string& name) const;

    void CreatedSceneManager(QuorvelScene* scene, Ogre::SceneManager* manager) override;
    void CreatedCamera(QuorvelScene* scene, Ogre::Camera* camera) override;
    Ogre::Camera* GetRenderTextureCamera(QuorvelScene* scene, const Types::RenderTextureParameters& parameters) override;

    std::string sceneFileName;
    std::string droppedFileName;
    std::string droppedFileDirectory;
    bool lockViewCamera = false;
    bool defaultCameraChangeControlsEnabled = true;
    bool defaultCameraMotionControlsEnabled = true;

private:
    enum ScriptHook : unsigned { ActivatingHook = 1, DeactivatingHook = 2, UpdateHook = 4 };

    SceneViewerState();

    IState* UpdateEmpty();
    IState* UpdateSuspended();
    IState* UpdateNormal();
    void FollowActivation();
    void TakeScreenshot();
    void AdvanceAnimations(float elapsedSeconds);
    void AimFlyingCameraAtViewerCamera();
    // Runs one script hook; a script error is shown and the viewer goes on.
    void CallHook(ScriptHook hook, const char* name, bool withElapsedTime);

    std::unique_ptr<QuorvelScene> scene;
    UpAxis upAxis = UP_AXIS_Y;
    Ogre::SceneManager* sceneManager = nullptr;
    std::vector<Ogre::Camera*> cameras;
    int currentCameraIndex = -1;
    Ogre::Camera* viewerCamera = nullptr;
    Ogre::Camera* reflectionCamera = nullptr;
    FlyingCamera flyingCamera;
    bool suspended = false;
    bool drawnFrameLogged = false;
    UserActionMap userActionMap;
    SuspendedUserActionMap suspendedUserActionMap;
    std::unique_ptr<LuaScript> script;
    bool scriptLoaded = false;
    unsigned scriptHooks = 0;
};

}  // namespace Quorvel
