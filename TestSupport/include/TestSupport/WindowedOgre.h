#pragma once

#include "TestSupport/OgreTestRoot.h"

namespace Ogre {
class RenderWindow;
}  // namespace Ogre

namespace QuorvelTest {

// An OGRE root with the OpenGL render system and a small render window, for what needs the
// graphics card: render textures, shadow textures, particle systems (the plug-in factories and
// the controller manager exist only once a window does). Needs an X display (Xvfb in CI).
class WindowedOgre : public OgreTestRoot {
public:
    WindowedOgre();

    Ogre::RenderWindow& Window() { return *window_; }

private:
    Ogre::RenderWindow* window_ = nullptr;
};

}  // namespace QuorvelTest
