#pragma once

#include "TestSupport/OgreTestRoot.h"

#include <memory>

namespace Ogre {
class DefaultHardwareBufferManager;
class DefaultTextureManager;
class GpuProgramManager;
}  // namespace Ogre

namespace QuorvelTest {

// An OGRE root without a render system: scene managers, entities, lights, animations and static
// geometry work; render targets do not. Textures are names without images, and GPU programs can be
// declared but not compiled, which is enough for the material script compiler and serializer.
class HeadlessOgre : public OgreTestRoot {
public:
    HeadlessOgre();
    ~HeadlessOgre();

private:
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> bufferManager_;
    std::unique_ptr<Ogre::DefaultTextureManager> textureManager_;
    std::unique_ptr<Ogre::GpuProgramManager> programManager_;
};

}  // namespace QuorvelTest
