/*
 * Runs the life of the OGRE root: start, restart, timed frames and shutdown. Initialize builds
 * log, root, plugins, render system, hidden window and resource groups in that order, then lets
 * the registered dependents create their own resources; Shutdown undoes this starting from the
 * dependents. Without a display the same start runs on software managers and no render system, and
 * RenderFrame then draws nothing. Pause and enable counters govern the render timer, whose ticks
 * call RenderFrame, and a recursive lock keeps stopping the timer and drawing a frame apart.
 */
#include "renderer/QuorvelRenderer.h"

#include <Ogre.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreGpuProgramManager.h>
#include <OgreGpuProgramParams.h>
#include <OgrePlugin.h>
#include <OgreTextureManager.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

#include "StaticPlugins/ArrayConstantEntries.h"
#include "StaticPlugins/RegularFileFolders.h"
#include "StaticPlugins/RootWorkQueue.h"
#include "foundation/FilePaths.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "foundation/UserDirectories.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "renderer/HiddenRenderWindow.h"
#include "renderer/OgreLogFile.h"
#include "settings/ApplicationAccessor.h"

namespace Quorvel {

// Draws a frame at each tick. The wx timer needs a running application; without one (a program
// with no display) the timer is kept as a record of its period and never fires.
class QuorvelRenderer::RenderTimer {
public:
    RenderTimer(QuorvelRenderer& renderer, int period) : period_(period) {
        if (wxApp::GetTraitsIfExists()) {
            timer_ = std::make_unique<Ticker>(renderer);
            timer_->Start(period, wxTIMER_CONTINUOUS);
        }
    }
    ~RenderTimer() {
        if (timer_) timer_->Stop();
    }
    int GetPeriod() const { return period_; }

private:
    class Ticker : public wxTimer {
    public:
        explicit Ticker(QuorvelRenderer& renderer) : renderer_(renderer) {}
        void Notify() override { renderer_.RenderFrame(); }

    private:
        QuorvelRenderer& renderer_;
    };
    int period_;
    std::unique_ptr<Ticker> timer_;
};

namespace {

// A render system needs a display: the X server wx runs on.
bool HasDisplay() {
    // An empty DISPLAY counts as no display, and so does a program without a wx application.
    const char* display = std::getenv("DISPLAY");
    return wxTheApp && display && *display;
}

// Beside the host program when that folder is writable, else the user's state folder.
wxString LogFolder() {
    const wxString program = ApplicationAccessor::GetMaxDirectoryPath();
    if (!program.empty() && access(program.utf8_string().c_str(), W_OK) == 0) return program;
    return GetUserStateDirectory();
}

}  // namespace

QuorvelRenderer::QuorvelRenderer() : m_hiddenWindow(std::make_unique<HiddenRenderWindow>(*this)) {}
QuorvelRenderer::~QuorvelRenderer() = default;

QuorvelRenderer& QuorvelRenderer::GetInstance() {
    // Built at the first call and destroyed at program exit.
    static QuorvelRenderer renderer;
    return renderer;
}

void QuorvelRenderer::CreatePlugins(bool withRenderSystem) {
    LogScope scope("OgrePlugins::Create()");
    // OpenGL is this platform's only render system, so viewports the host draws through OpenGL
    // cannot take it away.
    if (withRenderSystem && ApplicationAccessor::IsOpenGLRenderSystemAvailable()) {
        LogMessage(LOG_NORMAL, "The host's viewports draw through OpenGL; the OpenGL render system is kept.");
    }
    m_plugins.Load(withRenderSystem);
}

void QuorvelRenderer::DestroyPlugins() {
    LogScope scope("OgrePlugins::Destroy()");
    m_plugins.Unload();
}

// Needs at least one offered render system, which Initialize checks first. The name searched for
// is already one of the offered ones, because FindRenderSystemName replaces an unknown request
// with the first in the list. Must run before the root is initialised, since the options set here
// apply to that initialisation.
void QuorvelRenderer::ChooseRenderSystem(const wxString& requested) {
    const wxString name = FindRenderSystemName(requested);
    // Scenes and settings made on Windows may name Direct3D, which this platform does not have.
    if (requested.Lower().Contains("direct3d")) {
        LogMessage(LOG_NORMAL, "The render system '%s' is not available; '%s' is used instead.",
                   static_cast<const char*>(requested.utf8_str()), static_cast<const char*>(name.utf8_str()));
    }
    for (Ogre::RenderSystem* system : m_root->getAvailableRenderers()) {
        if (!wxString::FromUTF8(system->getName()).IsSameAs(name, false)) continue;
        m_renderSystemName = wxString::FromUTF8(system->getName());
        m_root->setRenderSystem(system);
        system->setConfigOption("Full Screen", "No");
        const Ogre::ConfigOptionMap& options = system->getConfigOptions();
        // Set only where the render system lists it, as not every render system has this option.
        if (options.find("Floating-point mode") != options.end()) system->setConfigOption("Floating-point mode", "Consistent");
        return;
    }
}

// Returns true at once when a root already exists, whatever the mode or render system asked for;
// changing the render system therefore takes a Shutdown first. RendererFull has dependents create
// everything they own, while the other modes have them create only their OGRE resources. A failure
// is logged, undone and returned as false, so the caller may try again.
bool QuorvelRenderer::Initialize(RendererStartMode mode, const wxString& sceneRenderSystem) {
    if (m_root) return true;
    try {
        // OGRE's root makes a log manager of its own if none exists, so this one has to come
        // first. It survives a shutdown that is not full, and a restart then goes on with the same
        // log.
        if (!m_logManager) {
            if (m_logFileName.empty()) m_logFileName = JoinPath(LogFolder(), "QuorvelSceneExporter.log");
            m_logManager = std::make_unique<Ogre::LogManager>();
            m_logFile = std::make_unique<OgreLogFile>(*m_logManager, m_logFileName.utf8_string());
        }
        m_root = std::make_unique<Ogre::Root>("", "", "");
        UseNoWorkerThreads(*m_root);
        ShareAllocationArenas();
        UseRegularFileFolders(*m_root);
        InstallResourceLoadingListener();
        const bool display = HasDisplay();
        CreatePlugins(display);
        m_pluginNames.clear();
        for (Ogre::Plugin* plugin : m_root->getInstalledPlugins()) m_pluginNames.push_back(wxString::FromUTF8(plugin->getName()));
        m_renderSystemNames.clear();
        for (Ogre::RenderSystem* system : m_root->getAvailableRenderers()) {
            m_renderSystemNames.push_back(wxString::FromUTF8(system->getName()));
        }
        m_renderSystemName.clear();
        if (display && !m_renderSystemNames.empty()) {
            // A render system named by the scene wins over the one in the global settings.
            ChooseRenderSystem(sceneRenderSystem.empty() ? QuorvelGlobalSettings::GetInstance().renderSystem
                                                         : sceneRenderSystem);
            m_root->initialise(false, "OGRE Render Window");
            // The first render window of the root carries the GL context every view shares.
            if (mode == RendererFull) {
                m_hiddenWindow->CreateDependent();
            } else {
                m_hiddenWindow->CreateDependentOgreResources();
            }
        } else {
            LogMessage(LOG_NORMAL, "There is no display: the renderer runs without a render system.");
            // A render system would normally supply the buffer, texture and program managers.
            // These stand in for it, so that resources can still be loaded without a display.
            m_headlessBuffers = std::make_unique<Ogre::DefaultHardwareBufferManager>();
            m_headlessTextures = std::make_unique<Ogre::DefaultTextureManager>();
            m_headlessPrograms = std::make_unique<Ogre::GpuProgramManager>();
            // With a display, OGRE does this itself when the first render window is made.
            Ogre::MaterialManager::getSingleton().initialise();
        }
        ListEveryArrayConstantEntry();
        // A restart finds both groups queued by its stop; after a failed first start it makes them.
        CreateResourceGroups();
        ApplyPendingResources();
        if (mode == RendererRestart) {
            Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
            groups.initialiseResourceGroup("Quorvel");
            groups.initialiseResourceGroup("QuorvelWorld");
            groups.setWorldResourceGroupName("QuorvelWorld");
        }
        // Iterates over a copy, so a dependent may add or remove dependents while it is called;
        // one added meanwhile is not called in this pass.
        for (QuorvelRendererDependent* dependent : std::vector<QuorvelRendererDependent*>(m_dependents)) {
            if (mode == RendererFull) {
                dependent->CreateDependent();
            } else {
                dependent->CreateDependentOgreResources();
            }
        }
    } catch (const std::exception& exception) {
        // A half-made root would answer every later start as running; without it the next start
        // tries again.
        LogMessage(LOG_PROBLEM, "The renderer could not start: %s", exception.what());
        ReleaseFailedStart();
        return false;
    }
    // Started only after everything above has succeeded, so no tick draws with a half-built
    // renderer.
    if (MayRender()) StartRenderTimer();
    return true;
}

// Undoes as much of a failed start as was done. Dependents are released in reverse order of
// registration, including those the start never reached, so an exception from one is swallowed and
// the rest still get their turn. The log stays open for the next attempt. Without a root there is
// nothing to release.
void QuorvelRenderer::ReleaseFailedStart() {
    if (!m_root) return;
    for (auto dependent = m_dependents.rbegin(); dependent != m_dependents.rend(); ++dependent) {
        try {
            (*dependent)->DestroyDependentOgreResources();
        } catch (const std::exception&) {
        }
    }
    m_hiddenWindow->DestroyDependentOgreResources();
    DeleteRoot();
    m_pluginNames.clear();
    m_renderSystemNames.clear();
    m_renderSystemName.clear();
}

void QuorvelRenderer::DeleteRoot() {
    LogMessage(LOG_DETAILED, "Deleting root");
    // The managers leave OGRE's resource groups while those still exist, as a render system's do.
    m_headlessPrograms.reset();
    m_headlessTextures.reset();
    try {
        m_root.reset();
        LogMessage(LOG_DETAILED, "Deleted root");
    } catch (const Ogre::Exception&) {
        m_root.release();
        LogMessage(LOG_DETAILED, "There was an exception when deleting root");
    }
    // The plugins unload only after the root, which holds what they registered with it. The buffer
    // manager goes last, so hardware buffers released on the way down still find it.
    DestroyPlugins();
    m_headlessBuffers.reset();
}

// The order matters: the timer stops first so no frame runs during teardown, then dependents drop
// their OGRE resources while the root still exists, and the hidden window's render window goes
// just before the root. RendererFull also destroys the dependents, the hidden wx window and the
// log; other modes keep them and queue the resource groups again for the next start.
void QuorvelRenderer::Shutdown(RendererStartMode mode) {
    LogScope scope("QuorvelRenderer::Shutdown(%d)", static_cast<int>(mode));
    if (!m_root) return;
    StopRenderTimer();
    LogMessage(LOG_DETAILED, "Destroying dependent ogre resources");
    for (QuorvelRendererDependent* dependent : std::vector<QuorvelRendererDependent*>(m_dependents)) {
        dependent->DestroyDependentOgreResources();
    }
    ResetResourceGroups();
    LogMessage(LOG_DETAILED, "Destroying hidden render window");
    m_hiddenWindow->DestroyDependentOgreResources();
    DeleteRoot();
    if (mode == RendererFull) {
        LogMessage(LOG_DETAILED, "Destroying dependents");
        for (QuorvelRendererDependent* dependent : std::vector<QuorvelRendererDependent*>(m_dependents)) {
            dependent->DestroyDependent();
        }
        LogMessage(LOG_DETAILED, "Destroying hidden render window dependent");
        m_hiddenWindow->DestroyDependent();
        if (m_logManager) {
            LogMessage(LOG_DETAILED, "Destroying log");
            // The log file goes first, because its destructor still removes its log from the log
            // manager.
            m_logFile.reset();
            LogMessage(LOG_DETAILED, "Destroying log manager");
            m_logManager.reset();
            LogMessage(LOG_DETAILED, "Destroyed log manager");
        }
    } else {
        CreateResourceGroups();
    }
}

void QuorvelRenderer::FlushLog() {
    if (m_logFile) m_logFile->Flush();
}

// The match is exact and case-sensitive. An empty or unknown name gives the first offered render
// system, and an empty string comes back only when none is offered.
wxString QuorvelRenderer::FindRenderSystemName(const wxString& name) const {
    for (const wxString& offered : m_renderSystemNames) {
        if (!name.empty() && offered == name) return name;
    }
    return m_renderSystemNames.empty() ? wxString() : m_renderSystemNames.front();
}

// Pauses nest: after two pauses, one unpause leaves the counter at 1. The timer stops at the first
// pause, and the name serves only the log.
void QuorvelRenderer::PauseRenderer(const wxString& name) {
    LogScope scope("QuorvelRenderer::PauseRenderer(%s)", static_cast<const char*>(name.utf8_str()));
    LogMessage(LOG_DETAILED, "Render pause counter: %d", m_pauseCount);
    ++m_pauseCount;
    StopRenderTimer();
}

void QuorvelRenderer::UnpauseRenderer(const wxString& name) {
    LogScope scope("QuorvelRenderer::UnpauseRenderer(%s)", static_cast<const char*>(name.utf8_str()));
    // Stays at zero on an unpause without a matching pause, so a stray call cannot cancel a later
    // pause.
    if (m_pauseCount > 0) --m_pauseCount;
    LogMessage(LOG_DETAILED, "Render pause counter: %d", m_pauseCount);
    if (MayRender()) StartRenderTimer();
}

void QuorvelRenderer::CountedEnableRenderer() {
    LogScope scope("QuorvelRenderer::CountedEnableRenderer()");
    ++m_enableCount;
    LogMessage(LOG_DETAILED, "Render enable counter: %d", m_enableCount);
    if (MayRender()) StartRenderTimer();
}

void QuorvelRenderer::CountedDisableRenderer() {
    LogScope scope("QuorvelRenderer::CountedDisableRenderer()");
    if (m_enableCount > 0) --m_enableCount;
    LogMessage(LOG_DETAILED, "Render enable counter: %d", m_enableCount);
    // Other users may still hold the renderer enabled, so only the last disable stops the timer.
    if (m_enableCount == 0) StopRenderTimer();
}

// The period is fixed when a timer is made, so a new frame rate takes effect only by dropping the
// timer and making another. The pause counter ends where it began.
void QuorvelRenderer::RefreshRendererFrameRate() {
    const wxString name = "QuorvelRenderer::RefreshRendererFrameRate()";
    PauseRenderer(name);
    UnpauseRenderer(name);
}

// Milliseconds per frame, rounded down: 60 frames per second give 16 and 30 give 33. Zero or a
// negative rate counts as 1, which gives 1000 and avoids a division by zero.
int QuorvelRenderer::FramePeriod(int framesPerSecond) {
    return static_cast<int>(1000.0f / static_cast<float>(framesPerSecond > 0 ? framesPerSecond : 1));
}

void QuorvelRenderer::StartRenderTimer() {
    if (m_renderTimer) return;
    m_renderTimer = std::make_unique<RenderTimer>(*this, FramePeriod(QuorvelGlobalSettings::GetInstance().framesPerSecond));
}

void QuorvelRenderer::StopRenderTimer() {
    if (!m_renderTimer) return;
    // Waits for a frame being drawn on another thread. The lock is recursive, so a frame listener
    // may pause the renderer from within its own callback.
    std::lock_guard<std::recursive_mutex> lock(m_renderLock);
    m_renderTimer.reset();
}

// Zero means that no timer exists; a timer kept without a wx application still reports its period.
int QuorvelRenderer::GetRenderTimerPeriod() const { return m_renderTimer ? m_renderTimer->GetPeriod() : 0; }

// Takes the place of OGRE's own frame call so that listeners can act between drawing and swapping.
// Returns before telling any listener when there is no root or no render system.
void QuorvelRenderer::RenderFrame() {
    std::lock_guard<std::recursive_mutex> lock(m_renderLock);
    if (!m_root) return;
    Ogre::RenderSystem* system = m_root->getRenderSystem();
    if (!system) return;
    // Copies: a listener may add or remove listeners while it is told.
    for (RenderFrameListener* listener : std::vector<RenderFrameListener*>(m_frameListeners)) listener->BeforeRenderFrame();
    m_root->_fireFrameStarted();
    // False leaves the buffers unswapped: AfterRenderFrame runs while the finished image is still
    // in the back buffers, and the swap follows below.
    system->_updateAllRenderTargets(false);
    m_root->_fireFrameRenderingQueued();
    m_root->_fireFrameEnded();
    for (RenderFrameListener* listener : std::vector<RenderFrameListener*>(m_frameListeners)) listener->AfterRenderFrame();
    // Vertical sync is each window's own "vsync" option in this OGRE.
    system->_swapAllRenderTargetBuffers();
    for (RenderFrameListener* listener : std::vector<RenderFrameListener*>(m_frameListeners)) listener->AfterSwapBuffers();
}

// Needs a running root. The external handle, passed as decimal text, makes OGRE draw into that
// existing window instead of opening one, so the native window must outlive the render window. The
// root owns the result.
Ogre::RenderWindow* QuorvelRenderer::CreateRenderWindow(unsigned long nativeWindow, unsigned width, unsigned height,
                                                        const wxString& name) {
    Ogre::NameValuePairList parameters;
    parameters["externalWindowHandle"] = std::to_string(nativeWindow);
    parameters["vsync"] = "true";
    return m_root->createRenderWindow(name.utf8_string(), width, height, false, &parameters);
}

Ogre::RenderWindow* QuorvelRenderer::GetHiddenRenderWindow() const { return m_hiddenWindow->GetRenderWindow(); }

// Keeps a plain pointer without owning it, and ignores one already registered. Registration
// creates nothing by itself, even while the renderer runs; the dependent is first called at the
// next start or shutdown. The order of registration is the order of those calls.
void QuorvelRenderer::AddDependent(QuorvelRendererDependent* dependent) {
    if (std::find(m_dependents.begin(), m_dependents.end(), dependent) == m_dependents.end()) {
        m_dependents.push_back(dependent);
    }
}

void QuorvelRenderer::RemoveDependent(QuorvelRendererDependent* dependent) {
    m_dependents.erase(std::remove(m_dependents.begin(), m_dependents.end(), dependent), m_dependents.end());
}

// Duplicates are kept: a listener added twice is told twice, and one removal drops both entries.
void QuorvelRenderer::AddRenderFrameListener(RenderFrameListener* listener) { m_frameListeners.push_back(listener); }

// Each stage of RenderFrame works from its own copy of the list, so a listener removed during a
// stage may still be told in that stage and must stay alive until it ends.
void QuorvelRenderer::RemoveRenderFrameListener(RenderFrameListener* listener) {
    m_frameListeners.erase(std::remove(m_frameListeners.begin(), m_frameListeners.end(), listener),
                           m_frameListeners.end());
}

}  // namespace Quorvel
