#pragma once

#include <wx/string.h>

class wxWindow;

namespace Quorvel {

// Asks for the folder of a base directory of the type (BaseDirectory::Type). The answer, with a
// trailing separator, is the folder to show for a custom or a project base; empty when the choice was
// cancelled or the type has no folder of its own. A chosen project folder becomes the host's, so that
// "Project" resolves to it.
wxString BrowseBaseDirectory(wxWindow* parent, int type);

}  // namespace Quorvel
