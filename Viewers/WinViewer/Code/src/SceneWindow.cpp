/*
 * Hosts OGRE's render window in a panel and runs the life of one loaded file, from creation
 * through frame updates to teardown. CreateScene first tears down what was there, OGRE's root
 * included, then builds root, render system and render window before it loads a scene or a single
 * mesh, aims the camera and starts the script. While a scene manager exists, Update takes
 * screenshots, reads input, applies the application's settings, moves cameras, advances animations
 * and calls the script's hook. The loader reports entities and node animations through callbacks,
 * which fill the lists that Update and ResetAnimations walk. DestroyScene must drop those lists
 * with the scene, because they hold bare pointers into it.
 */
#include "WinViewer/SceneWindow.h"

#include "SceneLoader/QuorvelRenderWindowIterator.h"
#include "SceneLoader/QuorvelScene.h"
#include "SceneLoader/QuorvelUtilities.h"
#include "StaticPlugins/ArrayConstantEntries.h"
#include "ViewerFoundation/InputSystem.h"
#include "ViewerFoundation/LuaScript.h"
#include "ViewerFoundation/FramedView.h"
#include "WinViewer/NativeWindowHandle.h"
#include "WinViewer/QuorvelViewerApp.h"
#include "WinViewer/ScreenshotFormats.h"
#include "WinViewer/ViewerErrors.h"

#include <Ogre.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <cstdint>
#include <new>

namespace Quorvel {

namespace {

// The scene's render window; the loader renders its textures and viewports through it.
const char* const RenderWindowName = "QuorvelSceneWindow";

// The size of the file, or 0 when it is not there.
std::uintmax_t WrittenSize(const Ogre::String& fileName)
{
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 ? static_cast<std::uintmax_t>(status.st_size) : 0;
}

// A name without an extension gets the viewer's default screenshot extension.
Ogre::String WithScreenshotExtension(const Ogre::String& fileName, const Ogre::String& defaultExtension)
{
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    // A dot counts only after the last slash: in "shots.v2/a" the dot at 5 lies before the slash
    // at 8, so the name becomes "shots.v2/a.jpg" when no default is set.
    if (dot == Ogre::String::npos || (slash != Ogre::String::npos && dot < slash))
        return fileName + (defaultExtension.empty() ? Ogre::String(".jpg") : defaultExtension);
    return fileName;
}

}  // namespace

SceneWindow::SceneWindow(wxWindow* parent, wxWindow* inputWindow, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel")
{
    SetBackgroundColour(*wxBLACK);
    Bind(wxEVT_SIZE, &SceneWindow::OnSize, this);
    for (const wxEventTypeTag<wxMouseEvent>& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP,
                                                     wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION})
        Bind(type, &SceneWindow::OnMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &SceneWindow::OnMouseCaptureLost, this);
    try {
        // Keyboard and mouse reach the panel as wxWidgets events; the input system serves joysticks only.
        InputSystem::GetInstance().Initialize(NativeWindowHandle(inputWindow), InputSystem::JoystickDevices, InputSystem::AllDevices);
    } catch (const std::exception& error) {
        // The panel is built before CreateScene makes a root, so there may be no log manager yet;
        // getSingletonPtr gives null in that case.
        Ogre::LogManager* logs = Ogre::LogManager::getSingletonPtr();
        if (logs != nullptr)
            logs->logMessage(Ogre::String("Input system unavailable: ") + error.what());
    }
    userActionMap.Load(UserActionMap::DefaultFileName, UserActionMap::JoystickGroup);
}

SceneWindow::~SceneWindow()
{
    // The scene goes first, so that a script's Deactivating hook still runs with the input system
    // alive.
    DestroyScene();
    InputSystem::GetInstance().Destroy();
    if (GetViewerApp().settings.writeUserControlsFile)
        userActionMap.Save(UserActionMap::DefaultFileName);
}

void SceneWindow::CreateScene(bool resetView)
{
    DestroyScene();
    // OGRE paints the panel from here on, and this style keeps wxWidgets from erasing the
    // background under it. DestroyScene switches back so that the empty panel is drawn in its own
    // black.
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    QuorvelViewerApp& app = GetViewerApp();
    Ogre::Root* root = app.CreateRoot();
    renderSystem = app.settings.ConfigureRenderSystem(app.FindSelectedRenderSystem());
    // With false, OGRE makes no window of its own here; CreateRenderWindow makes it inside the
    // panel. It has to exist before loading, since resources such as textures and the loader's
    // viewports depend on it.
    root->initialise(false, "OGRE Render Window");
    CreateRenderWindow();
    // No explicit clear: OGRE's GL render system clears only through a viewport, and the viewer's viewport
    // clears every frame.
    ListEveryArrayConstantEntry();

    const Ogre::Vector3 position = resetView ? Ogre::Vector3::ZERO : flyingCamera.GetPosition();
    const Ogre::Quaternion orientation = resetView ? Ogre::Quaternion::IDENTITY : flyingCamera.GetOrientation();
    const Ogre::String fileName = app.currentFile.ToStdString(wxConvUTF8);
    FramedView framedView;
    const bool mesh = QuorvelUtilities::EndsWithNoCase(fileName, ".mesh");
    if (mesh)
        LoadMesh(fileName, framedView);
    else
        LoadScene(fileName);

    // A load that failed early may leave no camera, and then there is nothing to aim.
    if (viewerCamera != nullptr) {
        // A scene that brings no camera is framed as a single mesh is, or it would be seen from
        // wherever the origin happens to be.
        const bool framed = cameras.empty() && (mesh || FrameShownScene(*sceneManager, upAxis, *viewerCamera, framedView));
        BindFlyingCamera(resetView, position, orientation, framed ? &framedView : nullptr);
    }
    RunScript();
}

void SceneWindow::CreateRenderWindow()
{
    Ogre::NameValuePairList parameters;
    // GTK cannot hand a window to OGRE: OGRE creates its own X window as a child of the panel's.
    parameters["parentWindowHandle"] = Ogre::StringConverter::toString(NativeWindowHandle(this));
    if (GetViewerApp().settings.nvPerfHUD)
        parameters["useNVPerfHUD"] = "true";
    const wxSize size = GetClientSize();
    // A panel not yet laid out may measure 0 by 0, so each side is raised to at least 1 pixel.
    renderWindow = Ogre::Root::getSingleton().createRenderWindow(
        RenderWindowName, std::max(size.x, 1), std::max(size.y, 1), false, &parameters);
}

void SceneWindow::LoadScene(const Ogre::String& fileName)
{
    QuorvelViewerApp& app = GetViewerApp();
    app.AddResourceLocations();
    scene = std::make_unique<QuorvelScene>();
    try {
        // Passing this window as listener is what brings CreatedEntity and
        // CreatedNodeAnimationState calls during the load. After an error the scene object is
        // kept, and the lines below read from it whatever was loaded.
        scene->Load(fileName, renderWindow, QuorvelScene::LOAD_DEFAULT_LIGHT, nullptr, nullptr, this,
                    Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    } catch (const Ogre::Exception& error) {
        ShowErrorBox(this, "There was an error loading the scene: " + wxString::FromUTF8(error.getDescription()));
    } catch (const std::bad_alloc&) {
        // A scene too large for the memory left: what it made so far is shown, and the viewer goes on.
        ShowErrorBox(this, "There was an error loading the scene: " + wxString::FromUTF8(fileName) +
                               " needs more memory than is left");
    }
    if (!scene->GetLeftOutObjects().empty())
        ShowErrorBox(this, wxString::FromUTF8(scene->GetLeftOutReport()));
    upAxis = scene->GetUpAxis();
    // Update writes the application's colours to the viewport and the scene manager on every
    // active frame, so the scene's own colours must be copied into the application here or they
    // would be overwritten at once.
    app.backgroundColor = QuorvelViewerApp::ToWxColour(scene->GetBackgroundColor());
    if (sceneManager != nullptr)
        app.ambientLightColor = QuorvelViewerApp::ToWxColour(sceneManager->getAmbientLight());
}

void SceneWindow::LoadMesh(const Ogre::String& fileName, FramedView& view)
{
    QuorvelViewerApp& app = GetViewerApp();
    app.AddResourceLocations();
    upAxis = app.upAxis;
    // Must come before the lights, which already use the sceneManager member.
    CreateViewerCameras(Ogre::Root::getSingleton().createSceneManager());
    QuorvelUtilities::CreateDefaultLight(sceneManager, upAxis);
    LightMeshView(*sceneManager, upAxis);
    app.ambientLightColor = QuorvelViewerApp::ToWxColour(sceneManager->getAmbientLight());

    Ogre::String baseName, folder;
    Ogre::StringUtil::splitFilename(fileName, baseName, folder);
    // The mesh's folder has to be a resource location before the groups are initialised and the
    // entity is created by its bare file name.
    QuorvelUtilities::AddResourceLocation(folder, "FileSystem", Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();

    // The 5 is the length of ".mesh": "robot.mesh" gives the entity and node name "robot".
    // CreateScene comes here only for names with that ending, so the subtraction cannot go below
    // zero.
    const Ogre::String entityName = baseName.substr(0, baseName.size() - 5);
    Ogre::Entity* entity =
        sceneManager->createEntity(entityName, baseName, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
    // No loader runs for a single mesh, so the callback is made by hand; without it the mesh's
    // animations would not play.
    CreatedEntity(nullptr, entity);
    sceneManager->getRootSceneNode()->createChildSceneNode(entityName)->attachObject(entity);

    // The entity's local box can stand for its place in the world because its node was created at
    // the origin, without rotation or scale.
    view = FrameBounds(entity->getBoundingBox(), upAxis, *viewerCamera);
}

// Runs before every load and at destruction, so it must also work when nothing is loaded. The
// order goes from users to owners: the script's hook while the scene still stands, then the
// script, viewports, scene and scene manager, and the root last.
void SceneWindow::DestroyScene()
{
    SetBackgroundStyle(wxBG_STYLE_COLOUR);
    QuorvelViewerApp& app = GetViewerApp();
    if (sceneManager != nullptr) {
        // A failing hook is shown and the unload goes on, so another file can always be opened.
        if ((scriptHooks & HOOK_DEACTIVATING) != 0)
            CallHook("Deactivating");
        script.reset();
        scriptHooks = 0;
        scriptLoaded = false;
        // Viewports point at cameras of the scene manager, so they go before it does.
        if (renderWindow != nullptr)
            renderWindow->removeAllViewports();
        scene.reset();
        sceneManager->clearScene();
        Ogre::Root::getSingleton().destroySceneManager(sceneManager);
        sceneManager = nullptr;
        upAxis = UP_AXIS_Y;
        cameras.clear();
        currentCameraIndex = -1;
        viewerCamera = nullptr;
        viewerReflectionCamera = nullptr;
        viewport = nullptr;
        // The states belong to objects that were just destroyed; an entry left here would be
        // followed by the next Update or ResetAnimations.
        nodeAnimationStates.clear();
        entityAnimationStates.clear();
        selectedObject = nullptr;
        lockViewCamera = false;
        defaultCameraChangeControlsEnabled = true;
        defaultCameraMotionControlsEnabled = true;
        QuorvelUtilities::DestroyResourceGroups(Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME);
    }
    // A load that failed before its scene manager existed may still hold a scene and a script.
    script.reset();
    scriptHooks = 0;
    scriptLoaded = false;
    scene.reset();
    app.DestroyRoot();
    flyingCamera.SetCamera(nullptr, false, false);
    renderSystem = nullptr;
    // The render window went with the root. OnSize may still arrive while no file is open, and it
    // tests this pointer.
    renderWindow = nullptr;
}

void SceneWindow::Update(float seconds)
{
    if (sceneManager == nullptr)
        return;
    // A long stall counts as a tenth of a second: after a 2 second pause the camera and the
    // animations move on by 0.1 seconds, not by 2.
    const float elapsed = std::min(seconds, 0.1f);
    QuorvelViewerApp& app = GetViewerApp();

    // Handled before the activity test, so a requested screenshot is also taken while the viewer
    // is inactive.
    if (!pendingScreenshot.empty()) {
        const Ogre::String fileName = WithScreenshotExtension(pendingScreenshot, app.settings.screenshotExtension);
        // Cleared before the attempt, so a failure is reported once and not again on each update.
        pendingScreenshot.clear();
        Ogre::String base, extension;
        Ogre::StringUtil::splitBaseFilename(fileName, base, extension);
        // Only the copy used for the format test is lowered: "shot.PNG" is tested as "png" and
        // written under its own name.
        Ogre::StringUtil::toLowerCase(extension);
        if (!ScreenshotFormats::CanWrite(extension)) {
            ShowErrorBox(this, "Screenshots cannot be saved as \"" + wxString::FromUTF8(extension) + "\" files.");
        } else {
            try {
                renderWindow->writeContentsToFile(fileName);
                // A codec may fail without a word and leave an empty file behind.
                if (WrittenSize(fileName) == 0)
                    ShowErrorBox(this, "The screenshot could not be saved: nothing was written to " +
                                           wxString::FromUTF8(fileName));
            } catch (const Ogre::Exception& error) {
                ShowErrorBox(this, "The screenshot could not be saved: " + wxString::FromUTF8(error.getDescription()));
            }
        }
    }
    // An inactive viewer stands still: input, cameras, animations and the script's Update hook all
    // wait.
    if (!app.IsActive())
        return;

    // The action map turns device state into events, so the devices are read first.
    InputSystem::GetInstance().Update();
    UserEvents events;
    userActionMap.Update(events);

    viewport->setBackgroundColour(QuorvelViewerApp::ToOgreColour(app.backgroundColor));
    sceneManager->setAmbientLight(QuorvelViewerApp::ToOgreColour(app.ambientLightColor));
    // An empty setting stands for OGRE's "Default" scheme, so clearing the text in the property
    // grid brings the normal materials back.
    const Ogre::String scheme =
        app.materialScheme.empty() ? Ogre::String("Default") : app.materialScheme.ToStdString(wxConvUTF8);
    if (viewport->getMaterialScheme() != scheme) {
        Ogre::MaterialManager::getSingleton().setActiveScheme(scheme);
        viewport->setMaterialScheme(scheme);
    }
    flyingCamera.SetMoveSpeed(app.cameraSpeed * moveSpeedScale);
    UpdateCameras(events, elapsed);

    if (events.TakeEvent(UserEventID::Screenshot)) {
        const Ogre::String folder = wxFileName(app.currentFile).GetPath().ToStdString(wxConvUTF8);
        renderWindow->writeContentsToTimestampedFile(
            QuorvelUtilities::JoinPath(folder, app.settings.screenshotBaseName), app.settings.screenshotExtension);
    }
    FollowCameras();

    // Speed scales only the animations: with 0.05 seconds elapsed and speed 2 they advance by 0.1,
    // while the script's hook still gets 0.05. When paused, the step is 0.
    const float animationTime = animationsPlaying ? elapsed * app.animationSpeed : 0.0f;
    auto advance = [animationTime](Ogre::AnimationState* state) {
        if (state->getEnabled())
            state->addTime(animationTime);
    };
    for (auto& node : nodeAnimationStates)
        std::for_each(node.second.begin(), node.second.end(), advance);
    std::for_each(entityAnimationStates.begin(), entityAnimationStates.end(), advance);

    if ((scriptHooks & HOOK_UPDATE) != 0)
        CallHook("Update", elapsed);
}

// Rewinds disabled states as well, and changes neither the enabled flags nor whether animations
// are playing.
void SceneWindow::ResetAnimations()
{
    for (auto& node : nodeAnimationStates) {
        for (Ogre::AnimationState* state : node.second)
            state->setTimePosition(0);
    }
    for (Ogre::AnimationState* state : entityAnimationStates)
        state->setTimePosition(0);
}

void SceneWindow::GetNodeAnimationStates(Ogre::SceneNode* node, std::vector<Ogre::AnimationState*>& states) const
{
    const auto found = nodeAnimationStates.find(node);
    // Replaces what the caller's vector held, so a node without animations gives an empty list.
    states = found != nodeAnimationStates.end() ? found->second : std::vector<Ogre::AnimationState*>();
}

// Called by the loader and by LoadMesh. The states are collected whether enabled or not, because
// Update tests that on each frame and one may be switched on later.
void SceneWindow::CreatedEntity(QuorvelScene* loadingScene, Ogre::Entity* entity)
{
    if (Ogre::AnimationStateSet* states = entity->getAllAnimationStates()) {
        for (const auto& state : states->getAnimationStates())
            entityAnimationStates.push_back(state.second);
    }
    CreatedMovableObject(loadingScene, entity);
}

void SceneWindow::CreatedNodeAnimationState(QuorvelScene*, Ogre::SceneNode* node, Ogre::AnimationState* animationState)
{
    // Grouped by node so that the scene tree can list a node's animations under its item; the
    // first state of a node creates its entry.
    nodeAnimationStates[node].push_back(animationState);
}

void SceneWindow::OnSize(wxSizeEvent& event)
{
    // Lets wxWidgets go on with its own handling of the size event after this handler.
    event.Skip();
    // OGRE's window is a child it made inside the panel: asking it to measure itself would read that
    // child's unchanged size, so it is given the panel's. A collapsed panel keeps the last size.
    const wxSize size = GetClientSize();
    if (renderWindow != nullptr && size.x > 0 && size.y > 0)
        renderWindow->resize(unsigned(size.x), unsigned(size.y));
    UpdateAspectRatio();
}

void SceneWindow::UpdateAspectRatio()
{
    // A minimised frame or collapsed pane has no height: keep the last ratio rather than an infinite one.
    const wxSize size = GetClientSize();
    // Both sides are converted before dividing: 1600 by 900 gives about 1.78, where whole numbers
    // would give 1.
    if (viewerCamera != nullptr && size.x > 0 && size.y > 0)
        viewerCamera->setAspectRatio(Ogre::Real(size.x) / Ogre::Real(size.y));
}

}  // namespace Quorvel
