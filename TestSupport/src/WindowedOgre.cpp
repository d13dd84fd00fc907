/*
 * Brings up OGRE with its OpenGL render system and a small window, so tests can really draw. The
 * order matters: plug-ins are loaded first because one of them registers the render system, which
 * must be chosen before the root is initialised.
 */
#include "TestSupport/WindowedOgre.h"

#include "StaticPlugins/RootWorkQueue.h"

#include <Ogre.h>

#include <stdexcept>
#include <string>

namespace QuorvelTest {

namespace {

const char* const modules[] = {"RenderSystem_GL", "Plugin_ParticleFX", "Plugin_OctreeSceneManager", "Codec_STBI"};

std::string PluginPath(const std::string& module)
{
    std::string folder = QUORVEL_OGRE_PLUGIN_DIR;
    // The folder may be configured with or without its final slash; both give the same path.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder + module;
}

}  // namespace

WindowedOgre::WindowedOgre() : OgreTestRoot("windowed-ogre.log")
{
    Ogre::Root& root = Root();
    for (const char* module : modules)
        root.loadPlugin(PluginPath(module));

    Ogre::RenderSystem* renderSystem = root.getRenderSystemByName("OpenGL Rendering Subsystem");
    if (!renderSystem)
        throw std::runtime_error("OGRE's OpenGL render system is not available");
    root.setRenderSystem(renderSystem);
    Quorvel::UseNoWorkerThreads(root);
    // Passing false makes no automatic window; the test window is created explicitly next.
    root.initialise(false);
    window_ = root.createRenderWindow("Quorvel test window", 64, 64, false);
}

}  // namespace QuorvelTest
