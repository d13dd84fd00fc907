#pragma once

class wxWindow;

namespace Quorvel {

// The X window of a wx window, realised and made native first, for OGRE's "externalWindowHandle",
// with a visual whose GL configuration has a depth buffer (when the display offers one).
// A size other than 0 by 0 is given to the X window at once: a window never laid out keeps GTK's
// 1 by 1 pixels, and OGRE takes the X window's size. The display is synchronised, since OGRE's own
// connection looks the window up at once.
unsigned long GetNativeWindowHandle(wxWindow* window, int width = 0, int height = 0);
// Waits until the X server has what GTK asked of it for the window (a new size, say), before OGRE's
// own connection reads the window back.
void SynchroniseNativeWindow(wxWindow* window);

}  // namespace Quorvel
