#pragma once

#include <wx/string.h>

namespace Quorvel {

// A modal message box over the host's main window, which stays disabled while the box is open and
// is activated again afterwards. Every message the plug-in shows over the host goes through here (the
// dialog framework's entry functions too), so tests answer it through MessagePrompt. Returns what
// wxMessageBox returns.
int ShowHostMessageBox(const wxString& text, const wxString& caption, long style);

}  // namespace Quorvel
