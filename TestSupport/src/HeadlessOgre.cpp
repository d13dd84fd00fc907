#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>
#include <OgreDefaultHardwareBufferManager.h>

namespace QuorvelTest {

HeadlessOgre::HeadlessOgre() : OgreTestRoot("headless-ogre.log") {
    bufferManager_ = std::make_unique<Ogre::DefaultHardwareBufferManager>();
    Ogre::MaterialManager::getSingleton().initialise();
}

HeadlessOgre::~HeadlessOgre() {
    // The root's meshes and materials free their buffers through the manager.
    DestroyRoot();
    bufferManager_.reset();
}

}  // namespace QuorvelTest
