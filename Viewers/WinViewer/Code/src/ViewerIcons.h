#pragma once

#include <wx/bitmap.h>

namespace Quorvel {

// The frame's nine 16 x 16 icons, in the order the tool bar and menus use them.
enum class ViewerIcon { Open, Reload, Screenshot, Reset, Pause, Panels, Log, About, Exit };

wxBitmap GetViewerIcon(ViewerIcon icon);

}  // namespace Quorvel
