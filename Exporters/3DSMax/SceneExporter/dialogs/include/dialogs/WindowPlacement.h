#pragma once

#include <wx/string.h>

class wxTopLevelWindow;

namespace Quorvel {

// Where a window was and how large it was, remembered per window name for the life of the process,
// so the next window of that name reappears there. Two windows of one name share one placement.
struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool maximized = false;
};

// The placement stored under the name, or null when none is.
const WindowPlacement* FindWindowPlacement(const wxString& name);
// Stores the placement under the name, replacing an earlier one.
void StoreWindowPlacement(const wxString& name, const WindowPlacement& placement);

void SaveWindowPlacement(wxTopLevelWindow* window);
// Applies the placement stored under the window's name (a maximized one only maximizes) and lays the
// window out; false, changing nothing, when none is stored.
bool RestoreWindowPlacement(wxTopLevelWindow* window);

}  // namespace Quorvel
