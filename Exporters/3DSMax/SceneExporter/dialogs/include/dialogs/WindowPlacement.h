#pragma once

class wxTopLevelWindow;

namespace Quorvel {

// Where a window was and how large it was, remembered per window name for the life of the process,
// so the next window of that name reappears there. Two windows of one name share one placement.
struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool maximized = false;
};

void SaveWindowPlacement(wxTopLevelWindow* window);
// Applies the placement stored under the window's name (a maximized one only maximizes) and lays the
// window out; false, changing nothing, when none is stored.
bool RestoreWindowPlacement(wxTopLevelWindow* window);

}  // namespace Quorvel
