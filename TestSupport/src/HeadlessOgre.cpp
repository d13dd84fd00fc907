#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreGpuProgramManager.h>
#include <OgrePlugin.h>
#include <OgreTextureManager.h>

namespace QuorvelTest {

HeadlessOgre::HeadlessOgre() : OgreTestRoot("headless-ogre.log") {
    bufferManager_ = std::make_unique<Ogre::DefaultHardwareBufferManager>();
    // Render systems bring these; the script compiler and texture units need them without one.
    if (!Ogre::TextureManager::getSingletonPtr()) textureManager_ = std::make_unique<Ogre::DefaultTextureManager>();
    if (!Ogre::GpuProgramManager::getSingletonPtr()) programManager_ = std::make_unique<Ogre::GpuProgramManager>();
    Ogre::MaterialManager::getSingleton().initialise();
}

void HeadlessOgre::StartPlugin(const std::string& path) {
    Root().loadPlugin(path);
    Ogre::Plugin* plugin = Root().getInstalledPlugins().back();
    plugin->initialise();
    startedPlugins_.push_back(plugin);
}

HeadlessOgre::~HeadlessOgre() {
    for (auto plugin = startedPlugins_.rbegin(); plugin != startedPlugins_.rend(); ++plugin) (*plugin)->shutdown();
    // The resource managers leave OGRE's resource groups while those still exist, as a render
    // system's do; the root's meshes and materials free their buffers through the buffer manager.
    programManager_.reset();
    textureManager_.reset();
    DestroyRoot();
    bufferManager_.reset();
}

}  // namespace QuorvelTest
