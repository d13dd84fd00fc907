#pragma once

#include <string>
#include <vector>

#include "MaxSdk/Windows.h"

// The host's material browser on screen: a list of the entries it offers, OK and Cancel, over the
// window that owns the browse. The host program installs Browse with a display.
namespace MaterialBrowserWindow {

// Shows the entries modally; the index the person chose (a double click, or OK on a selected
// entry), or -1 for Cancel, Escape or the close box.
int Browse(HWND owner, const std::vector<std::string>& entries);

}  // namespace MaterialBrowserWindow
