#pragma once

#include "TestSupport/OgreTestRoot.h"

#include <memory>
#include <string>
#include <vector>

namespace Ogre {
class DefaultHardwareBufferManager;
class DefaultTextureManager;
class GpuProgramManager;
class Plugin;
}  // namespace Ogre

namespace QuorvelTest {

// An OGRE root without a render system: scene managers, entities, lights, animations and static
// geometry work; render targets do not. Textures are names without images, and GPU programs can be
// declared but not compiled, which is enough for the material script compiler and serializer.
class HeadlessOgre : public OgreTestRoot {
public:
    HeadlessOgre();
    ~HeadlessOgre();

    // Loads the OGRE plug-in at the path and starts it, which a root that is never initialised does
    // not do; it is stopped before the root goes, as the root stops only the plug-ins it started.
    void StartPlugin(const std::string& path);

private:
    std::vector<Ogre::Plugin*> startedPlugins_;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> bufferManager_;
    std::unique_ptr<Ogre::DefaultTextureManager> textureManager_;
    std::unique_ptr<Ogre::GpuProgramManager> programManager_;
};

}  // namespace QuorvelTest
