/*
 * Sets up a log manager and an OGRE root for tests and takes them down in reverse order. The log
 * manager comes first so that the root logs through it, and it goes last because the root still
 * logs while shutting down.
 */
#include "TestSupport/OgreTestRoot.h"

#include <Ogre.h>

#include "StaticPlugins/RegularFileFolders.h"

#include <cstdlib>

namespace QuorvelTest {

OgreTestRoot::OgreTestRoot(const char* defaultLogFile) {
    logManager_ = std::make_unique<Ogre::LogManager>();
    const char* logFile = std::getenv("OGRE_TEST_LOG");
    // With OGRE_TEST_LOG set, the log is written to that file; without it, file output is
    // suppressed.
    logManager_->createLog(logFile ? logFile : defaultLogFile, true, false, logFile == nullptr);
    root_ = std::make_unique<Ogre::Root>("", "", "");
    Quorvel::UseRegularFileFolders(*root_);
}

OgreTestRoot::~OgreTestRoot() {
    DestroyRoot();
    logManager_.reset();
}

// A derived destructor can call this early; the base destructor's second call then finds an empty
// pointer and does nothing.
void OgreTestRoot::DestroyRoot() { root_.reset(); }

Ogre::SceneManager* OgreTestRoot::CreateSceneManager() { return root_->createSceneManager(); }

void OgreTestRoot::AddResourceFolder(const std::string& folder, const std::string& group) {
    auto& groups = Ogre::ResourceGroupManager::getSingleton();
    groups.addResourceLocation(folder, "FileSystem", group);
    groups.initialiseResourceGroup(group);
}

}  // namespace QuorvelTest
