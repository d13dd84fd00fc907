#pragma once

#include <memory>
#include <string>

namespace Ogre {
class LogManager;
class Root;
class SceneManager;
}  // namespace Ogre

namespace QuorvelTest {

// What every OGRE root of the tests has: its own log, which goes nowhere unless OGRE_TEST_LOG names
// a file, and the root itself. Only one may exist at a time, as OGRE's singletons require.
class OgreTestRoot {
public:
    OgreTestRoot(const OgreTestRoot&) = delete;
    OgreTestRoot& operator=(const OgreTestRoot&) = delete;

    Ogre::Root& Root() { return *root_; }
    // A new generic scene manager, destroyed with the root.
    Ogre::SceneManager* CreateSceneManager();
    // Adds a folder to a resource group and initialises the group.
    void AddResourceFolder(const std::string& folder, const std::string& group = "General");

protected:
    explicit OgreTestRoot(const char* defaultLogFile);
    ~OgreTestRoot();
    // For a derived root whose own parts must outlive OGRE's: its destructor calls this first.
    void DestroyRoot();

private:
    std::unique_ptr<Ogre::LogManager> logManager_;
    std::unique_ptr<Ogre::Root> root_;
};

}  // namespace QuorvelTest
