#include "TestSupport/WindowedOgre.h"

#include <Ogre.h>

#include <cstdlib>
#include <stdexcept>

namespace QuorvelTest {

namespace {

const char* const modules[] = {"RenderSystem_GL", "Plugin_ParticleFX", "Plugin_OctreeSceneManager", "Codec_STBI"};

std::string PluginPath(const std::string& module)
{
    std::string folder = QUORVEL_OGRE_PLUGIN_DIR;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + module;
}

}  // namespace

WindowedOgre::WindowedOgre()
{
    logManager_ = std::make_unique<Ogre::LogManager>();
    const char* logFile = std::getenv("OGRE_TEST_LOG");
    logManager_->createLog(logFile ? logFile : "windowed-ogre.log", true, false, logFile == nullptr);
    root_ = std::make_unique<Ogre::Root>("", "", "");
    for (const char* module : modules)
        root_->loadPlugin(PluginPath(module));

    Ogre::RenderSystem* renderSystem = root_->getRenderSystemByName("OpenGL Rendering Subsystem");
    if (!renderSystem)
        throw std::runtime_error("OGRE's OpenGL render system is not available");
    root_->setRenderSystem(renderSystem);
    root_->initialise(false);
    window_ = root_->createRenderWindow("Quorvel test window", 64, 64, false);
}

WindowedOgre::~WindowedOgre()
{
    root_.reset();
    logManager_.reset();
}

Ogre::SceneManager* WindowedOgre::CreateSceneManager() { return root_->createSceneManager(); }

void WindowedOgre::AddResourceFolder(const std::string& folder, const std::string& group)
{
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(folder, "FileSystem", group);
    groups.initialiseResourceGroup(group);
}

}  // namespace QuorvelTest
