/*
 * Runs the viewer from command line to exit: it sets up OGRE, a wxWidgets window and the input
 * devices, then drives one frame loop until no state is left. Each turn pumps window events, lets
 * the current state update, and draws. SceneViewerState is the state entered here, and it reads
 * the window, settings and frame time back from the Application singleton. Window callbacks and
 * file drops arrive during the event pump and only change fields, which the same or the next turn
 * acts on. Shutdown follows both a normal end and an OGRE failure, so it copes with a
 * half-finished start.
 */
#include "Viewer/Application.h"

#include "SceneLoader/QuorvelUtilities.h"
#include "StaticPlugins/ArrayConstantEntries.h"
#include "StaticPlugins/RegularFileFolders.h"
#include "StaticPlugins/RootWorkQueue.h"
#include "Viewer/SceneViewerState.h"
#include "Viewer/UserMessages.h"
#include "ViewerFoundation/CommandLineArgs.h"
#include "ViewerFoundation/EngineMedia.h"
#include "ViewerFoundation/InputSystem.h"
#include "ViewerFoundation/ProgramFolders.h"

#include <OgreConfigFile.h>
#include <OgreGpuProgramParams.h>
#include <OgreRenderSystem.h>
#include <OgreRenderWindow.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreStringVector.h>
#include <ois/OISMouse.h>
#include <wx/evtloop.h>
#include <wx/frame.h>

#include <cstdio>
#include <iostream>

namespace Quorvel {

namespace {
Ogre::String DefaultResourcesFile(const Application& application)
{
    // The parts are joined without a separator, so applicationDirectory has to end with one.
    return application.applicationDirectory + application.baseName + "Resources.cfg";
}
}  // namespace

Application& Application::GetInstance()
{
    static Application instance;
    return instance;
}

Application::Application() : applicationDirectory(QuorvelUtilities::GetApplicationDirectory()) {}

Application::~Application() = default;

// Parses into a local first, so settings is replaced only once Parse has returned. A parse that
// throws does so outside the try block in RunLoop.
bool Application::Run(int argc, const char* const* argv)
{
    const CommandLineArgs args(argc, argv, true);
    ApplicationSettings parsed;
    parsed.Parse(args);
    settings = parsed;
    return RunLoop();
}

bool Application::RunLoop()
{
    SceneViewerState& sceneViewer = SceneViewerState::GetInstance();
    wxGUIEventLoop loop;
    wxEventLoopActivator activateLoop(&loop);
    bool result = true;
    try {
        Ogre::String directory;
        Ogre::String fileBaseName;
        // The directory part keeps its trailing slash: "scenes/room.scene" gives "room.scene" and
        // "scenes/", while a bare "room.scene" gives an empty directory. Later code joins the two
        // again without adding a slash.
        Ogre::StringUtil::splitFilename(settings.fileName, fileBaseName, directory);
        sceneViewer.sceneFileName = fileBaseName;
        sceneDirectory = directory;
        sceneViewer.lockViewCamera = settings.lockViewCamera;

        // Enter loads the scene into the render window, so the window and OGRE must exist before
        // it.
        Initialize();
        sceneViewer.Enter();
        currentState = &sceneViewer;

        while (currentState) {
            // Sampled before the events are pumped. SceneViewerState::FollowActivation compares it
            // with window->active after the pump to notice that focus changed during this turn.
            windowActiveAtFrameStart = window && window->active;
            if (toggleFullScreen)
                ServeFullScreenToggle();
            if (currentState == &sceneViewer && sceneViewer.IsSuspended())
                WaitWhileSuspended(loop);
            while (loop.Pending())
                loop.Dispatch();
            // Events queued on the application object are not part of the loop's own queue, so
            // they are delivered separately.
            if (wxTheApp)
                wxTheApp->ProcessPendingEvents();
            Ogre::Root::getSingleton()._fireFrameStarted();
            StepState();
        }
    } catch (const Ogre::Exception& exception) {
        ReportFailure(exception.getFullDescription());
        result = false;
    }
    Shutdown();
    return result;
}

// Update returns the state for the next frame: itself to stay, another to switch, null to end. The
// old state exits before the new one enters, and nothing is drawn once the result is null.
void Application::StepState()
{
    // WindowClosed may have cleared the state during the event pump of this same turn.
    if (!currentState)
        return;
    IState* nextState = currentState->Update();
    if (nextState != currentState) {
        currentState->Exit();
        if (nextState)
            nextState->Enter();
    }
    currentState = nextState;
    if (currentState) {
        Ogre::Root::getSingleton()._updateAllRenderTargets();
        if (currentState == &SceneViewerState::GetInstance())
            SceneViewerState::GetInstance().FrameDrawn();
        Ogre::Root::getSingleton()._fireFrameEnded();
    }
}

// Carries out the request that F12 leaves in toggleFullScreen, between frames rather than in the
// middle of an update. The flag is cleared even without a window, so a request is served once.
void Application::ServeFullScreenToggle()
{
    if (window) {
        window->fullScreen = !window->fullScreen;
        window->width = window->fullScreen ? window->fullScreenWidth : window->windowedWidth;
        window->height = window->fullScreen ? window->fullScreenHeight : window->windowedHeight;
        // OGRE switches only windows it made itself, not one inside a frame: the frame goes full
        // screen and the render window follows its size.
        window->ShowFrameFullScreen(window->fullScreen);
        window->renderWindow->setFullscreen(window->fullScreen, window->width, window->height);
        if (window->listener)
            window->listener->WindowResized();
    }
    toggleFullScreen = false;
}

void Application::WaitWhileSuspended(wxGUIEventLoop& loop)
{
    // Blocks until the window system or the input watch has something; the pump that follows
    // handles the rest of the queue. Keys the devices read already and hold for later captures
    // (quick presses in a slow frame) are input too: they must not wait for more.
    if (!loop.Pending() && !InputSystem::GetInstance().keyboard.HasWaitingChanges())
        loop.Dispatch();
}

void Application::ReportFailure(const std::string& description)
{
    // Set before Shutdown runs, which then keeps the log file.
    endedOnError = true;
    UserMessages::ShowError(description, title + " Error", nullptr, true);
}

// Returns an empty string when the file does not exist. Initialize passes that to Ogre::Root, so
// no plugin file is read, and loads the static plugins instead.
std::string Application::ResolvePluginsFileName() const
{
    const std::string name = settings.pluginsConfigFile.empty()
                                 ? applicationDirectory + baseName + "Plugins.cfg"
                                 : QuorvelUtilities::JoinPath(applicationDirectory, settings.pluginsConfigFile);
    return QuorvelUtilities::FileExists(name) ? name : std::string();
}

void Application::Initialize()
{
    const std::string pluginsFileName = ResolvePluginsFileName();
    const std::string configFileName = ProgramFolders::SettingsFolder() + baseName + ".cfg";
    logFileName = ProgramFolders::LogFolder() + baseName + ".log";

    // The pointer is not kept because Root is an OGRE singleton; Shutdown fetches it again and
    // deletes it. Root also creates the log, so messages can be logged only from here on.
    new Ogre::Root(pluginsFileName, configFileName, logFileName);
    UseNoWorkerThreads(Ogre::Root::getSingleton());
    ShareAllocationArenas();
    UseRegularFileFolders(Ogre::Root::getSingleton());
    const std::string fallback = ProgramFolders::DescribeFallback();
    if (!fallback.empty()) {
        std::cerr << fallback << std::endl;
        Ogre::LogManager::getSingleton().logMessage(fallback);
    }
    // Render systems come from plugins, so these must be loaded before ConfigureRenderSystem
    // chooses one.
    if (pluginsFileName.empty())
        staticPlugins.Load();
    AddEngineMediaLocations();
    renderSystem = settings.ConfigureRenderSystem();
    // False means that OGRE makes no window of its own; ApplicationWindow::Create makes it inside
    // the wxWidgets frame.
    Ogre::Root::getSingleton().initialise(false, "OGRE Render Window");

    window = new ApplicationWindow;
    ApplicationWindow::Parameters parameters;
    parameters.windowedWidth = parameters.fullScreenWidth = settings.width;
    parameters.windowedHeight = parameters.fullScreenHeight = settings.height;
    parameters.fullScreen = settings.fullScreen;
    parameters.useNVPerfHUD = settings.nvPerfHUD;
    window->Create(title, baseName, parameters);
    // The frame takes ownership of the drop target.
    window->frame->SetDropTarget(new FileNameDropTarget(this));

    // No start-up clear: OGRE 1.12's GL render system dereferences the active viewport when clearing,
    // and there is none before the scene makes its cameras; every viewport clears its own frame.
    ListEveryArrayConstantEntry();
    Ogre::Root::getSingleton().addFrameListener(this);

    window->listener = this;
    windowActiveAtFrameStart = window->active;
    // Records how the run started, and ServeFullScreenToggle leaves it alone. Suspending is
    // possible only when it is true.
    windowedMode = !settings.fullScreen;

    const unsigned modes = windowedMode ? (InputSystem::KeyboardShared | InputSystem::MouseShared |
                                           InputSystem::JoysticksShared)
                                        : 0u;
    InputSystem::GetInstance().Initialize(window->GetInputWindowHandle(), InputSystem::AllDevices, modes);
    if (!inputEventWatch.Start())
        Ogre::LogManager::getSingleton().logMessage(
            "The X server has no XInput 2.1: a suspended viewer wakes only on window events");
}

// Undoes Initialize in an order that matters: input goes before the window it was attached to, and
// Root goes before the static plugins, which it still calls while shutting down. The log is
// removed last, after Root has closed it.
void Application::Shutdown()
{
    inputEventWatch.Stop();
    InputSystem& input = InputSystem::GetInstance();
    if (input.IsInitialized())
        input.Destroy();
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr()) {
        root->removeFrameListener(this);
        delete root;
    }
    renderSystem = nullptr;
    staticPlugins.Unload();
    // The window's destructor forgets its render window without calling it, so it can run after
    // Root is gone.
    if (window) {
        window->listener = nullptr;
        delete window;
        window = nullptr;
    }
    // A log of a failed run is what the user needs to see what went wrong, so it stays.
    if (!settings.keepLogFile && !endedOnError && !logFileName.empty())
        std::remove(logFileName.c_str());
}

// Adds the locations from the settings, then those of a resources file, and returns whether there
// were any. The default resources file is used only if no other file, no scene directory and no
// location was given.
bool Application::AddResourceLocations()
{
    int count = 0;
    for (const ResourceLocationInfo& location : settings.resourceLocations) {
        QuorvelUtilities::AddResourceLocation(location.location, location.type, Ogre::RGN_DEFAULT, location.recursive);
        ++count;
    }

    std::string resourcesFile = settings.resourcesConfigFile;
    if (resourcesFile.empty() && sceneDirectory.empty() && settings.resourceLocations.empty())
        resourcesFile = DefaultResourcesFile(*this);
    if (!resourcesFile.empty() && QuorvelUtilities::FileExists(resourcesFile)) {
        Ogre::ConfigFile file;
        file.load(resourcesFile, "\t:=", true);
        for (const auto& section : file.getSettingsBySection()) {
            for (const auto& setting : section.second) {
                // The section is the resource group, the key the type and the value the path:
                // "FileSystem=media" under [General] adds the folder media to General.
                QuorvelUtilities::AddResourceLocation(setting.second, setting.first, section.first);
                ++count;
            }
        }
    }
    return count > 0;
}

void Application::WindowResized()
{
    if (!window)
        return;
    int resizedWidth = window->fullScreenWidth;
    int resizedHeight = window->fullScreenHeight;
    if (!window->fullScreen) {
        const wxRect outer = window->frame->GetRect();
        resizedWidth = outer.width;
        resizedHeight = outer.height;
    }
    if (OIS::Mouse* mouse = InputSystem::GetInstance().mouse.GetDevice()) {
        // OIS declares width and height mutable, so they can be set through the const state. They
        // bound the absolute pointer position it reports.
        const OIS::MouseState& state = mouse->getMouseState();
        state.width = resizedWidth;
        state.height = resizedHeight;
    }
}

void Application::WindowClosed()
{
    // Exit must run while window is still set, since Unload uses it to show the pointer and remove
    // the viewports. The null state then ends the loop.
    if (currentState) {
        currentState->Exit();
        currentState = nullptr;
    }
    // The frame is destroyed with the process; Shutdown must not touch it any more.
    window = nullptr;
}

// OGRE calls this from _fireFrameEnded, after drawing, so an update works with the time measured
// at the end of the frame before it.
bool Application::frameEnded(const Ogre::FrameEvent& event)
{
    timeSinceLastFrame = event.timeSinceLastFrame;
    return true;
}

// Only notes the first file; SceneViewerState::Update loads it later, outside the drop handler.
// "/data/room.scene" is stored as "room.scene" and "/data/".
bool Application::FileNameDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& fileNames)
{
    if (fileNames.IsEmpty())
        return false;
    SceneViewerState& state = SceneViewerState::GetInstance();
    Ogre::String directory;
    Ogre::String fileBaseName;
    Ogre::StringUtil::splitFilename(fileNames[0].ToStdString(wxConvUTF8), fileBaseName, directory);
    state.droppedFileName = fileBaseName;
    state.droppedFileDirectory = directory;
    return false;
}

}  // namespace Quorvel
