#include "renderer/QuorvelRenderer.h"

#include <Ogre.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreGpuProgramParams.h>
#include <OgrePlugin.h>
#include <wx/app.h>
#include <wx/filefn.h>

#include <cstdlib>
#include <unistd.h>

#include "OgreCodecs/FreeImageFormats.h"
#include "foundation/FilePaths.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "foundation/UserDirectories.h"
#include "plugin/QuorvelGlobalSettings.h"
#include "settings/ApplicationAccessor.h"

namespace Quorvel {

namespace {

// A resource added under a name its manager holds already is dropped, and the first one stays.
class ResourceLoadingListener : public Ogre::ResourceLoadingListener {
public:
    Ogre::DataStreamPtr resourceLoading(const Ogre::String&, const Ogre::String&, Ogre::Resource*) override {
        return Ogre::DataStreamPtr();
    }
    void resourceStreamOpened(const Ogre::String&, const Ogre::String&, Ogre::Resource*, Ogre::DataStreamPtr&) override {}
    bool resourceCollision(Ogre::Resource*, Ogre::ResourceManager*) override { return false; }
};
ResourceLoadingListener loadingListener;

std::string PluginFolder() {
    std::string folder = QUORVEL_OGRE_PLUGIN_DIR;
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// A render system needs a display: the X server wx runs on.
bool HasDisplay() {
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

QuorvelRenderer::QuorvelRenderer() = default;
QuorvelRenderer::~QuorvelRenderer() = default;

QuorvelRenderer& QuorvelRenderer::GetInstance() {
    static QuorvelRenderer renderer;
    return renderer;
}

void QuorvelRenderer::LoadPlugins(bool withRenderSystem) {
    LogScope scope("OgrePlugins::Create()");
    if (withRenderSystem) m_root->loadPlugin(PluginFolder() + "RenderSystem_GL");
    m_root->loadPlugin(PluginFolder() + "Plugin_ParticleFX");
    m_root->loadPlugin(PluginFolder() + "Plugin_OctreeSceneManager");
    LoadImageCodecs(*m_root);
}

void QuorvelRenderer::ChooseRenderSystem(const wxString& requested) {
    const wxString name = FindRenderSystemName(requested);
    for (Ogre::RenderSystem* system : m_root->getAvailableRenderers()) {
        if (!wxString::FromUTF8(system->getName()).IsSameAs(name, false)) continue;
        m_renderSystemName = wxString::FromUTF8(system->getName());
        m_root->setRenderSystem(system);
        system->setConfigOption("Full Screen", "No");
        const Ogre::ConfigOptionMap& options = system->getConfigOptions();
        if (options.find("Floating-point mode") != options.end()) system->setConfigOption("Floating-point mode", "Consistent");
        return;
    }
}

bool QuorvelRenderer::Initialize(RendererStartMode mode, const wxString& sceneRenderSystem) {
    if (m_root) return true;
    try {
        if (!m_logManager) {
            if (m_logFileName.empty()) m_logFileName = JoinPath(LogFolder(), "QuorvelSceneExporter.log");
            m_logManager = std::make_unique<Ogre::LogManager>();
            m_logManager->createLog(m_logFileName.utf8_string(), true, false, false);
        }
        m_root = std::make_unique<Ogre::Root>("", "", "");
        Ogre::ResourceGroupManager::getSingleton().setLoadingListener(&loadingListener);
        const bool display = HasDisplay();
        LoadPlugins(display);
        m_pluginNames.clear();
        for (Ogre::Plugin* plugin : m_root->getInstalledPlugins()) m_pluginNames.push_back(wxString::FromUTF8(plugin->getName()));
        m_renderSystemNames.clear();
        for (Ogre::RenderSystem* system : m_root->getAvailableRenderers()) {
            m_renderSystemNames.push_back(wxString::FromUTF8(system->getName()));
        }
        m_renderSystemName.clear();
        if (display && !m_renderSystemNames.empty()) {
            ChooseRenderSystem(sceneRenderSystem.empty() ? QuorvelGlobalSettings::GetInstance().renderSystem
                                                         : sceneRenderSystem);
            m_root->initialise(false, "OGRE Render Window");
            // The first render window of the root, hidden, carries the GL context every view shares.
            Ogre::NameValuePairList hidden;
            hidden["hidden"] = "true";
            m_hiddenWindow = m_root->createRenderWindow("QuorvelHiddenWindow", 1, 1, false, &hidden);
        } else {
            LogMessage(LOG_NORMAL, "There is no display: the renderer runs without a render system.");
            m_headlessBuffers = std::make_unique<Ogre::DefaultHardwareBufferManager>();
            Ogre::MaterialManager::getSingleton().initialise();
        }
        Ogre::GpuNamedConstants::setGenerateAllConstantDefinitionArrayEntries(true);
        if (mode == RendererFull) CreateResourceGroups();
        ApplyPendingResources();
        if (mode == RendererRestart) {
            Ogre::ResourceGroupManager& groups = Ogre::ResourceGroupManager::getSingleton();
            groups.initialiseResourceGroup("Quorvel");
            groups.initialiseResourceGroup("QuorvelWorld");
            groups.setWorldResourceGroupName("QuorvelWorld");
        }
        return true;
    } catch (const std::exception& exception) {
        LogMessage(LOG_PROBLEM, "The renderer could not start: %s", exception.what());
        return false;
    }
}

void QuorvelRenderer::Shutdown(RendererStartMode mode) {
    LogScope scope("QuorvelRenderer::Shutdown(%d)", static_cast<int>(mode));
    if (!m_root) return;
    ResetResourceGroups();
    m_hiddenWindow = nullptr;
    LogMessage(LOG_DETAILED, "Deleting root");
    try {
        m_root.reset();
        LogMessage(LOG_DETAILED, "Deleted root");
    } catch (const Ogre::Exception&) {
        m_root.release();
        LogMessage(LOG_DETAILED, "There was an exception when deleting root");
    }
    m_headlessBuffers.reset();
    if (mode == RendererFull) {
        if (m_logManager) {
            LogMessage(LOG_DETAILED, "Destroying log manager");
            m_logManager.reset();
        }
    } else {
        CreateResourceGroups();
    }
}

wxString QuorvelRenderer::FindRenderSystemName(const wxString& name) const {
    for (const wxString& offered : m_renderSystemNames) {
        if (!name.empty() && offered == name) return name;
    }
    return m_renderSystemNames.empty() ? wxString() : m_renderSystemNames.front();
}

void QuorvelRenderer::PauseRenderer(const wxString& name) {
    LogScope scope("QuorvelRenderer::PauseRenderer(%s)", static_cast<const char*>(name.utf8_str()));
    LogMessage(LOG_DETAILED, "Render pause counter: %d", m_pauseCount);
    ++m_pauseCount;
}

void QuorvelRenderer::UnpauseRenderer(const wxString& name) {
    LogScope scope("QuorvelRenderer::UnpauseRenderer(%s)", static_cast<const char*>(name.utf8_str()));
    if (m_pauseCount > 0) --m_pauseCount;
    LogMessage(LOG_DETAILED, "Render pause counter: %d", m_pauseCount);
}

}  // namespace Quorvel
