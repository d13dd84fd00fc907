#pragma once

class wxWindow;

namespace Quorvel {

// The X window of a wx window, realised and made native first, for OGRE's "externalWindowHandle",
// with a visual whose GL configuration has a depth buffer (when the display offers one).
// A size other than 0 by 0 is given to the X window at once: a window never laid out keeps GTK's
// 1 by 1 pixels, and OGRE takes the X window's size. The display is synchronised, since OGRE's own
// connection looks the window up at once.
unsigned long GetNativeWindowHandle(wxWindow* window, int width = 0, int height = 0);
// Gives the window's X window the size at once and waits until the X server has it. wx reports a new
// size before GTK lays the window out, and GL draws into the X window at the size the server gives
// it: until GTK gets round to it, frames would be drawn at the old size, a window made smaller showing
// the top rows of the old picture.
void ResizeNativeWindow(wxWindow* window, int width, int height);

}  // namespace Quorvel
