#pragma once

#include "TestSupport/OgreTestRoot.h"

#include <memory>

namespace Ogre {
class DefaultHardwareBufferManager;
}  // namespace Ogre

namespace QuorvelTest {

// An OGRE root without a render system: scene managers, entities, lights, animations and static
// geometry work; render targets do not.
class HeadlessOgre : public OgreTestRoot {
public:
    HeadlessOgre();
    ~HeadlessOgre();

private:
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> bufferManager_;
};

}  // namespace QuorvelTest
