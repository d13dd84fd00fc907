#pragma once

#include <memory>
#include <string>

namespace Ogre {
class DefaultHardwareBufferManager;
class LogManager;
class Root;
class SceneManager;
}  // namespace Ogre

namespace QuorvelTest {

// An OGRE root without a render system: scene managers, entities, lights, animations and static
// geometry work; render targets do not. Its log goes nowhere unless OGRE_TEST_LOG names a file.
// Only one may exist at a time, as OGRE's singletons require.
class HeadlessOgre {
public:
    HeadlessOgre();
    ~HeadlessOgre();
    HeadlessOgre(const HeadlessOgre&) = delete;
    HeadlessOgre& operator=(const HeadlessOgre&) = delete;

    Ogre::Root& Root() { return *root_; }
    // A new generic scene manager, destroyed with the root.
    Ogre::SceneManager* CreateSceneManager();
    // Adds a folder to the resource group "General" and initialises it.
    void AddResourceFolder(const std::string& folder, const std::string& group = "General");

private:
    std::unique_ptr<Ogre::LogManager> logManager_;
    std::unique_ptr<Ogre::Root> root_;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> bufferManager_;
};

}  // namespace QuorvelTest
