#pragma once

#include <string>
#include <vector>

namespace QuorvelTest {

// The icon a top-level window offers the window manager (_NET_WM_ICON): width, height, then one
// ARGB value per pixel, row by row. Empty when no window of that title has one.
std::vector<unsigned long> ReadWindowIcon(const std::string& displayName, const std::string& title);

struct WindowGeometry {
    bool found = false;
    // The window's own area (not a frame decoration's) in screen coordinates.
    int x = 0, y = 0, width = 0, height = 0;
};
WindowGeometry ReadWindowGeometry(const std::string& displayName, const std::string& title);

}  // namespace QuorvelTest
