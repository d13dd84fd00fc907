#include "TestSupport/HeadlessOgre.h"

#include <Ogre.h>
#include <OgreDefaultHardwareBufferManager.h>

#include <cstdlib>

namespace QuorvelTest {

HeadlessOgre::HeadlessOgre() {
    logManager_ = std::make_unique<Ogre::LogManager>();
    const char* logFile = std::getenv("OGRE_TEST_LOG");
    logManager_->createLog(logFile ? logFile : "headless-ogre.log", true, false, logFile == nullptr);
    root_ = std::make_unique<Ogre::Root>("", "", "");
    bufferManager_ = std::make_unique<Ogre::DefaultHardwareBufferManager>();
    Ogre::MaterialManager::getSingleton().initialise();
}

HeadlessOgre::~HeadlessOgre() {
    root_.reset();
    bufferManager_.reset();
    logManager_.reset();
}

Ogre::SceneManager* HeadlessOgre::CreateSceneManager() { return root_->createSceneManager(); }

void HeadlessOgre::AddResourceFolder(const std::string& folder, const std::string& group) {
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(folder, "FileSystem", group);
    groups.initialiseResourceGroup(group);
}

}  // namespace QuorvelTest
