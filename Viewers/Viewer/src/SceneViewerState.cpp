/*
 * Shows one scene or mesh file at a time and lets the user fly through it, switch cameras, suspend
 * the view or drop in another file. The viewport shows the viewer's own camera; scene cameras are
 * never put on screen but have their settings copied into it. Loading builds the scene manager,
 * cameras and Lua script, and unloading returns those fields to their empty values so that the
 * next file starts afresh. A null sceneManager means that nothing is loaded, and Update picks the
 * empty, suspended or normal handling from that and the suspended flag.
 */
#include "Viewer/SceneViewerState.h"

#include "SceneLoader/QuorvelRenderWindowIterator.h"
#include "SceneLoader/QuorvelScene.h"
#include "SceneLoader/QuorvelUtilities.h"
#include "Viewer/Application.h"
#include "ViewerFoundation/CopyCameraSettings.h"
#include "ViewerFoundation/InputSystem.h"
#include "ViewerFoundation/LuaScript.h"
#include "ViewerFoundation/FramedView.h"
#include "ViewerFoundation/SceneLookups.h"

#include <OgreAnimationState.h>
#include <OgreCamera.h>
#include <OgreEntity.h>
#include <OgreRenderWindow.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>
#include <lua.hpp>

#include <algorithm>
#include <new>

namespace Quorvel {

namespace {
const char* const MeshExtension = ".mesh";
const char* const ScriptSuffix = ".lua";
const char* const ResourceGroup = "General";
const char* const ViewerCameraName = "__viewerCamera";
const char* const ReflectionCameraName = "__viewerReflectionCamera";
const std::uint32_t LoadOptions = QuorvelScene::LOAD_DEFAULT_LIGHT;
const int FullScreenToggleKey = OIS::KC_F12;

// The test ignores case, and a name that fails it is loaded as a scene.
bool IsMeshFileName(const std::string& fileName)
{
    return QuorvelUtilities::EndsWithNoCase(fileName, MeshExtension);
}

Application& App()
{
    return Application::GetInstance();
}
}  // namespace

SceneViewerState& SceneViewerState::GetInstance()
{
    static SceneViewerState instance;
    return instance;
}

SceneViewerState::SceneViewerState()
{
    userActionMap.mappings.reserve(50);
}

SceneViewerState::~SceneViewerState() = default;

void SceneViewerState::Enter()
{
    Load(true);
}

void SceneViewerState::Exit()
{
    Unload(true);
}

// Steps that belong to the whole run, the key mappings and the first pointer state, happen only
// when firstTime is true. The rest is repeated for each dropped file.
void SceneViewerState::Load(bool firstTime)
{
    Application& application = App();
    if (firstTime) {
        userActionMap.Load(UserActionMap::DefaultFileName,
                           UserActionMap::KeyboardGroup | UserActionMap::MouseGroup | UserActionMap::JoystickGroup);
        if (!sceneFileName.empty())
            application.window->ShowMousePointer(false);
        else
            suspended = true;
    }
    // Without a file the viewer starts suspended, with the pointer visible and sceneManager null.
    // A file dropped later is loaded with suspended still set, until the window is activated again
    // or the user resumes.
    if (sceneFileName.empty())
        return;

    // Lets FrameDrawn log once more for this file.
    drawnFrameLogged = false;
    FramedView framedView;
    const bool mesh = IsMeshFileName(sceneFileName);
    if (mesh)
        LoadMesh(framedView);
    else
        LoadScene();
    // A scene that brings no camera is framed as a single mesh is, or it would be seen from wherever
    // the origin happens to be.
    const bool framed =
        cameras.empty() && viewerCamera && (mesh || FrameShownScene(*sceneManager, upAxis, *viewerCamera, framedView));

    if (!cameras.empty()) {
        // The first camera was viewed as the loader made it, before the scene aimed it at its targets.
        SetCurrentCamera(currentCameraIndex);
        flyingCamera.SetUpAxis(upAxis, false);
    } else if (viewerCamera) {
        // The camera is placed through its node. If the mesh could not be read, or no framing was
        // found for the scene, framedView may still hold its defaults and those are used. With no
        // viewerCamera at all, as when loading failed before a scene manager existed, this branch
        // is skipped.
        viewerCamera->getParentSceneNode()->setPosition(framedView.position);
        ApplyClipDistances(framedView, *viewerCamera);
        AimFlyingCameraAtViewerCamera();
        flyingCamera.SetUpAxis(upAxis, true);
        if (framed)
            flyingCamera.SetOrientation(framedView.orientation);
    }
    // The configured speed is scaled to the framed view: a setting of 2 with a scale of 3 gives 6.
    // A scene with its own cameras keeps the default scale, because nothing was framed.
    flyingCamera.SetMoveSpeed(application.settings.cameraMoveSpeed * framedView.moveSpeedScale);

    script.reset(new LuaScript);
    script->Initialize();
    // Must precede LoadFile, which already runs the script's top level, where the class may be
    // used.
    RegisterScriptClass();
    // The suffix is added to the full name, so "room.scene" looks for "room.scene.lua", not
    // "room.lua".
    scriptLoaded = script->LoadFile(sceneFileName + ScriptSuffix);
    scriptHooks = 0;
    // A script that does not compile or fails at its top level is shown as a failing hook is.
    if (!script->GetLoadError().empty())
        application.window->ShowErrorMessage(script->GetLoadError().c_str());
    // Each bit in scriptHooks records that the script defines that global as a function.
    // Activating is called right away, once, when the cameras and scene are in place.
    if (scriptLoaded) {
        if (script->HasGlobal("Activating", LUA_TFUNCTION)) {
            scriptHooks |= ActivatingHook;
            CallHook(ActivatingHook, "Activating", false);
        }
        if (script->HasGlobal("Deactivating", LUA_TFUNCTION))
            scriptHooks |= DeactivatingHook;
        if (script->HasGlobal("Update", LUA_TFUNCTION))
            scriptHooks |= UpdateHook;
    }
}

// Called after the viewer camera has been given a new pose, by Load and by SetCurrentCamera.
void SceneViewerState::AimFlyingCameraAtViewerCamera()
{
    flyingCamera.SetCamera(viewerCamera, true, true);
}

// The loader calls back into this object while it works: CreatedSceneManager and CreatedCamera
// fill in sceneManager, the viewer cameras and the camera list before Load returns. After an
// error, whatever was made up to then stays and is shown.
void SceneViewerState::LoadScene()
{
    Application& application = App();
    scene.reset(new QuorvelScene);
    std::string directory = droppedFileDirectory;
    // A dropped file brings its own directory and skips the configured resource locations. Either
    // directory is joined to the file name as it is, so it must end with a slash.
    if (directory.empty()) {
        application.AddResourceLocations();
        directory = application.sceneDirectory;
    }
    try {
        QuorvelOneRenderWindow renderWindows(application.window->renderWindow);
        scene->Load(directory + sceneFileName, &renderWindows, LoadOptions, nullptr, nullptr, this, ResourceGroup);
    } catch (const Ogre::Exception& exception) {
        const std::string message = "There was an error loading the scene: " + exception.getDescription();
        application.window->ShowErrorMessage(message.c_str());
    } catch (const std::bad_alloc&) {
        // A scene too large for the memory left: what it made so far is shown, and the viewer goes on.
        const std::string message = "There was an error loading the scene: " + directory + sceneFileName +
                                    " needs more memory than is left";
        application.window->ShowErrorMessage(message.c_str());
    }
    // Objects that the loader left out are reported apart from errors, so a load that did not
    // throw can still show a message.
    if (!scene->GetLeftOutObjects().empty())
        application.window->ShowErrorMessage(scene->GetLeftOutReport().c_str());
    upAxis = scene->GetUpAxis();
}

// Does by hand what the scene loader does through callbacks: it makes the scene manager, the
// cameras and a light, and takes the up axis from the settings. The view parameter is written only
// when the mesh loads, so after a failure the caller keeps its defaults.
void SceneViewerState::LoadMesh(FramedView& view)
{
    Application& application = App();
    upAxis = application.settings.upAxis;
    Ogre::SceneManager* manager = Ogre::Root::getSingleton().createSceneManager();
    // Has to come before the framing below, which uses viewerCamera.
    CreateViewerCameras(manager);
    QuorvelUtilities::CreateDefaultLight(manager, upAxis);
    LightMeshView(*manager, upAxis);

    Ogre::ResourceGroupManager& resources = Ogre::ResourceGroupManager::getSingleton();
    if (!droppedFileDirectory.empty()) {
        QuorvelUtilities::AddResourceLocation(droppedFileDirectory, "FileSystem", ResourceGroup);
    } else {
        application.AddResourceLocations();
        // A file named without a directory is looked for in the current one.
        const std::string folder = application.sceneDirectory.empty() ? "./" : application.sceneDirectory;
        QuorvelUtilities::AddResourceLocation(folder, "FileSystem", ResourceGroup);
    }

    // A mesh OGRE cannot read is the user's file, not a fault of the viewer: report it and keep
    // showing the empty scene, as for a scene that fails to load.
    try {
        // OGRE indexes the files of each group here, so the locations must have been added first.
        resources.initialiseAllResourceGroups();
        // Cuts the five characters of ".mesh", which IsMeshFileName has already found at the end:
        // "barrel.mesh" has 11 characters and leaves "barrel".
        const std::string entityName = sceneFileName.substr(0, sceneFileName.size() - 5);
        Ogre::Entity* entity = manager->createEntity(entityName, sceneFileName, Ogre::RGN_AUTODETECT);
        manager->getRootSceneNode()->createChildSceneNode(entityName)->attachObject(entity);

        view = FrameBounds(entity->getBoundingBox(), upAxis, *viewerCamera);
    } catch (const Ogre::Exception& exception) {
        const std::string message = "There was an error loading the mesh: " + exception.getDescription();
        application.window->ShowErrorMessage(message.c_str());
    } catch (const std::bad_alloc&) {
        const std::string message = "There was an error loading the mesh: " + sceneFileName +
                                    " needs more memory than is left";
        application.window->ShowErrorMessage(message.c_str());
    }
}

// Reached from LoadMesh or from the loader's CreatedSceneManager. Setting sceneManager here is
// what makes Update treat the viewer as loaded.
void SceneViewerState::CreateViewerCameras(Ogre::SceneManager* manager)
{
    sceneManager = manager;
    viewerCamera = manager->createCamera(ViewerCameraName);
    reflectionCamera = manager->createCamera(ReflectionCameraName);
    // The flying camera moves the viewer camera through its node, as OGRE places cameras; the node
    // has the camera's name so that scripts can find where the viewer stands.
    manager->getRootSceneNode()->createChildSceneNode(ViewerCameraName)->attachObject(viewerCamera);
    manager->getRootSceneNode()->createChildSceneNode()->attachObject(reflectionCamera);
    ApplyClipDistances(FramedView(), *viewerCamera);
    // The viewport covers the whole window, given as fractions from 0 to 1.
    Ogre::Viewport* viewport = App().window->renderWindow->addViewport(viewerCamera, 0, 0, 0, 1, 1);
    // The casts avoid integer division: 1280 by 720 gives about 1.78 instead of 1. The size comes
    // from the viewport, so that has to exist first.
    viewerCamera->setAspectRatio(Ogre::Real(viewport->getActualWidth()) / Ogre::Real(viewport->getActualHeight()));
}

void SceneViewerState::CreatedSceneManager(QuorvelScene*, Ogre::SceneManager* manager)
{
    CreateViewerCameras(manager);
}

// Keeps cameras in the order the loader reports them, which is the order the user steps through.
void SceneViewerState::CreatedCamera(QuorvelScene*, Ogre::Camera* camera)
{
    cameras.push_back(camera);
    // An index of -1 means that no camera is chosen yet, so the first one is viewed at once. It
    // must already be in the list, because SetCurrentCamera ignores an index outside it.
    if (currentCameraIndex == -1) {
        currentCameraIndex = 0;
        SetCurrentCamera(0);
    }
}

Ogre::Camera* SceneViewerState::GetRenderTextureCamera(QuorvelScene*, const Types::RenderTextureParameters& parameters)
{
    return SceneLookups::GetRenderTextureCamera(parameters, reflectionCamera);
}

// With finalTime the key mappings may be saved and the pointer is given back; a reload leaves both
// alone. The suspended flag is not touched, so it carries over to the next file.
void SceneViewerState::Unload(bool finalTime)
{
    Application& application = App();
    if (finalTime) {
        if (application.settings.writeUserControlsFile)
            userActionMap.Save(UserActionMap::DefaultFileName);
        if (application.window)
            application.window->ShowMousePointer(true);
    }
    if (!sceneManager)
        return;
    // The script's last hook runs while the scene still exists, and the script is released before
    // the objects it can reach.
    CallHook(DeactivatingHook, "Deactivating", false);
    script.reset();
    // Viewports refer to the viewer camera, which is destroyed with the scene manager, so they go
    // first.
    if (application.window)
        application.window->renderWindow->removeAllViewports();
    scene.reset();
    sceneManager->clearScene();
    Ogre::Root::getSingleton().destroySceneManager(sceneManager);
    sceneManager = nullptr;
    upAxis = UP_AXIS_Y;
    // These fields must be empty again before the next load: CreatedCamera picks the first camera
    // only at index -1, and Load frames the view only if the list is empty.
    cameras.clear();
    currentCameraIndex = -1;
    viewerCamera = nullptr;
    reflectionCamera = nullptr;
    flyingCamera.SetCamera(nullptr, false, false);
    // Drops this file's resource locations, so that the next file does not find resources through
    // them.
    QuorvelUtilities::DestroyResourceGroups(ResourceGroup);
}

// Acts only on a change of focus during this turn. Losing it shows the pointer and suspends;
// regaining it hides the pointer and resumes. If focus stays the same, a suspension by Escape
// stays in force. Nothing happens without a scene or in a run started full screen.
void SceneViewerState::FollowActivation()
{
    Application& application = App();
    if (!sceneManager || !application.windowedMode)
        return;
    const bool wasActive = application.windowActiveAtFrameStart;
    const bool isActive = application.window->active;
    if (!wasActive && isActive) {
        if (suspended)
            application.window->ShowMousePointer(false);
        suspended = false;
    } else if (wasActive && !isActive) {
        if (!suspended)
            application.window->ShowMousePointer(true);
        suspended = true;
    }
}

// A dropped file comes first and takes up the whole update. Otherwise the devices are read once,
// before the action maps look at them, and one of the three handlers decides whether to go on.
IState* SceneViewerState::Update()
{
    Application& application = App();
    FollowActivation();
    if (!droppedFileName.empty()) {
        Unload(false);
        sceneFileName = droppedFileName;
        Load(false);
        // Cleared only after Load, because LoadScene and LoadMesh read droppedFileDirectory.
        droppedFileName.clear();
        droppedFileDirectory.clear();
        return this;
    }
    // An inactive window reads no input, and the scene is not advanced, though StepState still
    // draws it.
    if (!application.window->active)
        return this;
    InputSystem::GetInstance().Update();
    if (!sceneManager)
        return UpdateEmpty();
    if (suspended)
        return UpdateSuspended();
    return UpdateNormal();
}

// There is nothing to suspend here, so Escape ends the program just as Exit does.
IState* SceneViewerState::UpdateEmpty()
{
    UserEvents events;
    userActionMap.Update(events);
    if (events.TakeEvent(UserEventID::Escape) || events.TakeEvent(UserEventID::Exit))
        return nullptr;
    return this;
}

// Uses a separate set of mappings. Camera motion, animations and the script's Update hook all
// stand still until the view resumes.
IState* SceneViewerState::UpdateSuspended()
{
    SuspendedUserEvents events;
    suspendedUserActionMap.Update(events);
    if (events.TakeEvent(SuspendedUserEventID::Exit))
        return nullptr;
    if (events.TakeEvent(SuspendedUserEventID::Resume))
        SetSuspended(false);
    return this;
}

IState* SceneViewerState::UpdateNormal()
{
    Application& application = App();
    const float elapsed = application.timeSinceLastFrame;
    UserEvents events;
    userActionMap.Update(events);
    // Centring follows the reading of this frame's input, and its own motion must not turn the
    // camera in the next one. In an 800 by 600 panel with the pointer at (410, 300), the warp to
    // (400, 300) yields a move of (-10, 0), which the mouse is told to leave out.
    const ApplicationWindow::PointerCentring centring = application.window->CenterMousePointer();
    Mouse& mouse = InputSystem::GetInstance().mouse;
    if (centring.motionUnknown)
        mouse.LeaveOutNextPointerMotion();
    else
        mouse.LeaveOutPointerMove(centring.move.x, centring.move.y);

    // Only the change from up to down counts, so holding F12 toggles once. The switch itself waits
    // for the next turn of the loop.
    const Keyboard& keyboard = InputSystem::GetInstance().keyboard;
    if (keyboard.GetDevice() && !keyboard.WasKeyDown(FullScreenToggleKey) && keyboard.IsKeyDown(FullScreenToggleKey))
        application.toggleFullScreen = true;

    if (defaultCameraChangeControlsEnabled && events.TakeEvent(UserEventID::ChangeCamera) && !cameras.empty()) {
        // An index chosen directly wins over a step; -1 means that none was chosen.
        if (events.cameraIndex != -1)
            SetCurrentCamera(events.cameraIndex);
        else if (events.cameraStep != 0)
            SetPreviousOrNextCamera(events.cameraStep);
    }
    if (defaultCameraMotionControlsEnabled) {
        // Moving or looking releases the camera lock. Otherwise the copy from the scene camera
        // further down would undo the motion in the same frame.
        if (events.TakeEvent(UserEventID::Move)) {
            flyingCamera.Move(events.move, elapsed);
            lockViewCamera = false;
        }
        if (events.TakeEvent(UserEventID::Look)) {
            flyingCamera.Rotate(events.look);
            lockViewCamera = false;
        }
    }
    if (events.TakeEvent(UserEventID::ToggleViewCameraLock))
        lockViewCamera = !lockViewCamera;
    if (events.TakeEvent(UserEventID::Screenshot))
        TakeScreenshot();

    IState* result = this;
    // Escape suspends where that is possible. SetSuspended returns false in a run started full
    // screen, and Escape then ends the program. Exit is checked afterwards and overrides either
    // result.
    if (events.TakeEvent(UserEventID::Escape))
        result = SetSuspended(true) ? this : nullptr;
    if (events.TakeEvent(UserEventID::Exit))
        result = nullptr;

    // While locked, the scene camera is copied again each frame, so the view follows a camera that
    // moves.
    if (!cameras.empty() && lockViewCamera)
        SetCurrentCamera(currentCameraIndex);
    else
        flyingCamera.UpdateTarget();
    // Copied after the viewer camera has its pose for this frame, so that reflections match the
    // view.
    CopyCameraSettings(reflectionCamera, viewerCamera);
    AdvanceAnimations(elapsed);
    CallHook(UpdateHook, "Update", true);
    return result;
}

// Runs before the current frame is drawn, so the picture can only hold an earlier one. OGRE puts a
// timestamp between base name and extension and returns the resulting name, which is logged.
void SceneViewerState::TakeScreenshot()
{
    const ApplicationSettings& settings = App().settings;
    const std::string baseName = settings.screenshotBaseName.empty() ? "Screenshot" : settings.screenshotBaseName;
    const std::string extension = settings.screenshotExtension.empty() ? ".jpg" : settings.screenshotExtension;
    const std::string written = App().window->renderWindow->writeContentsToTimestampedFile(baseName, extension);
    Ogre::LogManager::getSingleton().logMessage("Screenshot written: " + written);
}

// Application calls this after each drawn frame, but only the first one after a load is logged.
void SceneViewerState::FrameDrawn()
{
    if (drawnFrameLogged || !sceneManager)
        return;
    drawnFrameLogged = true;
    Ogre::LogManager::getSingleton().logMessage("First frame drawn: " + sceneFileName);
}

// A mesh shown by itself has no QuorvelScene, so nothing is advanced for it.
void SceneViewerState::AdvanceAnimations(float elapsedSeconds)
{
    // The loader leaves the scene's node animations to the viewer; the enabled ones run.
    if (!scene || !sceneManager)
        return;
    for (const auto& entry : sceneManager->getAnimationStates()) {
        if (entry.second->getEnabled())
            entry.second->addTime(elapsedSeconds);
    }
}

// The result tells whether suspending is available, not whether anything changed. The pointer is
// touched only on a real change, so repeated calls do no harm.
bool SceneViewerState::SetSuspended(bool suspend)
{
    Application& application = App();
    if (!sceneManager || !application.windowedMode)
        return false;
    if (suspend != suspended)
        application.window->ShowMousePointer(suspend);
    suspended = suspend;
    return true;
}

// An index out of range is ignored. The viewport keeps showing viewerCamera, which takes over the
// chosen camera's settings, and the flying camera is then aimed from there.
void SceneViewerState::SetCurrentCamera(int index)
{
    if (index < 0 || index >= GetCameraCount())
        return;
    currentCameraIndex = index;
    CopySceneCameraSettings(viewerCamera, cameras[index]);
    AimFlyingCameraAtViewerCamera();
}

// A camera that is not in the list, null included, changes nothing.
void SceneViewerState::SetCurrentCamera(Ogre::Camera* camera)
{
    const auto found = std::find(cameras.begin(), cameras.end(), camera);
    if (found != cameras.end())
        SetCurrentCamera(static_cast<int>(found - cameras.begin()));
}

void SceneViewerState::SetPreviousOrNextCamera(int direction)
{
    const int count = GetCameraCount();
    if (count == 0)
        return;
    // Adding count keeps the sum from going negative, so the step wraps both ways: with 4 cameras,
    // back from 0 is (4 + 0 - 1) % 4 = 3, and on from 3 is 8 % 4 = 0. Only the sign of direction
    // matters.
    SetCurrentCamera((count + currentCameraIndex + (direction < 0 ? -1 : 1)) % count);
}

Ogre::Camera* SceneViewerState::GetCamera(int index) const
{
    return SceneLookups::GetCamera(cameras, index);
}

Ogre::Camera* SceneViewerState::GetCamera(const std::string& name) const
{
    // Unlike the lookup by index, this searches the scene manager, not the list of cameras the
    // loader reported.
    return SceneLookups::GetCamera(sceneManager, name);
}

Ogre::AnimationState* SceneViewerState::GetAnimationState(const std::string& name) const
{
    // The scene pointer is null while a single mesh is shown, and is passed on as it is.
    return SceneLookups::GetAnimationState(scene.get(), name);
}

Ogre::AnimationState* SceneViewerState::GetEntityAnimationState(const std::string& entityName,
                                                                const std::string& animationName) const
{
    return SceneLookups::GetEntityAnimationState(sceneManager, entityName, animationName);
}

Ogre::SceneNode* SceneViewerState::GetSceneNode(const std::string& name) const
{
    return SceneLookups::GetSceneNode(sceneManager, name);
}

}  // namespace Quorvel
