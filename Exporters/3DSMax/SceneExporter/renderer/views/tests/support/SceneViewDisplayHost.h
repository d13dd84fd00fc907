#pragma once

#include <gtest/gtest.h>

class wxFrame;
class wxImage;
class wxSize;
class wxWindow;

namespace QuorvelTest {

// The host as the plug-in finds it when it loads with a display: a wx application, the host's main
// window, the plug-in's classes registered, and the renderer started with its GL render system and
// the scene view manager as its dependent. Without a display nothing starts.
class SceneViewDisplayHost {
public:
    static bool HasDisplay();
    void Start();
    // Destroys every view and stops the renderer first.
    void Stop();

private:
    wxFrame* hostWindow_ = nullptr;
};

// Whether the X window is mapped with all its ancestors, after wx has handled its pending events
// for at most a few seconds.
bool WaitUntilViewable(unsigned long window);
// Whether the X window of the window's top-level parent (a frame without the decorations a window
// manager would add) has the client size, and wx has laid the window out at that size (its size event
// has been sent), after wx has handled its pending events for at most a few seconds. It returns as
// soon as both hold, whatever GTK has still to do.
bool WaitUntilShownAtSize(wxWindow* window, const wxSize& clientSize);
// The X window GTK made for the wx window, as it is: nothing is realised or resized.
unsigned long XWindowOf(wxWindow* window);
// The X server's image of the window, after what wx drew into it has reached the server: the picture
// OGRE swapped in with whatever was drawn over it since.
wxImage ReadXWindow(unsigned long window);

// The host for the tests of one file: QUORVEL_FILE_ENVIRONMENT(new SceneViewDisplayEnvironment).
class SceneViewDisplayEnvironment : public ::testing::Environment {
public:
    void SetUp() override { host.Start(); }
    void TearDown() override { host.Stop(); }

private:
    SceneViewDisplayHost host;
};

}  // namespace QuorvelTest
