#pragma once

#include <cstddef>

class wxWindow;

namespace Quorvel {

// The X11 id of a window's own native window, realised on demand, as OGRE and OIS take it.
std::size_t NativeWindowHandle(wxWindow* window);

}  // namespace Quorvel
