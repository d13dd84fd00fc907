#pragma once

#include <memory>
#include <string>

namespace Ogre {
class LogManager;
class RenderWindow;
class Root;
class SceneManager;
}  // namespace Ogre

namespace QuorvelTest {

// An OGRE root with the OpenGL render system and a small render window, for what needs the
// graphics card: render textures, shadow textures, particle systems (the plug-in factories and
// the controller manager exist only once a window does). Needs an X display (Xvfb in CI).
// Its log goes nowhere unless OGRE_TEST_LOG names a file. Only one may exist at a time.
class WindowedOgre {
public:
    WindowedOgre();
    ~WindowedOgre();
    WindowedOgre(const WindowedOgre&) = delete;
    WindowedOgre& operator=(const WindowedOgre&) = delete;

    Ogre::Root& Root() { return *root_; }
    Ogre::RenderWindow& Window() { return *window_; }
    // A new generic scene manager, destroyed with the root.
    Ogre::SceneManager* CreateSceneManager();
    // Adds a folder to a resource group and initialises the group.
    void AddResourceFolder(const std::string& folder, const std::string& group = "General");

private:
    std::unique_ptr<Ogre::LogManager> logManager_;
    std::unique_ptr<Ogre::Root> root_;
    Ogre::RenderWindow* window_ = nullptr;
};

}  // namespace QuorvelTest
