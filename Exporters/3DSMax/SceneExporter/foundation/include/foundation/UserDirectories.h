#pragma once

#include <wx/string.h>

namespace Quorvel {

// Where files kept beside the host program go when that folder is not writable: the user's state
// folder for logs ($XDG_STATE_HOME/Quorvel, by default ~/.local/state/Quorvel) and the user's
// configuration folder for settings ($XDG_CONFIG_HOME/Quorvel, by default ~/.config/Quorvel).
// Each ends with a separator and is created (mode 0755) when missing; empty when no home is known.
wxString GetUserStateDirectory();
wxString GetUserConfigDirectory();

}  // namespace Quorvel
