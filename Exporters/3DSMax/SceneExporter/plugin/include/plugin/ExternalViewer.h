#pragma once

#include <wx/string.h>

#include <string>
#include <vector>

namespace Quorvel {

// The external viewer's argument vector, the program first: the host program folder's
// "QuorvelViewer" or "QuorvelWinViewer" (as the global settings choose), the render system, the log
// and up-axis options, and with a file the folders and archives that let the viewer find the scene's
// resources (each at most once, each one argument), then the file itself. No word is quoted: the
// vector goes to the program as it is, never through a shell.
std::vector<std::string> BuildExternalViewerArguments(const wxString& file);

// Starts the program with the arguments, without a shell and without waiting for it; the child is
// reaped at once, so no zombie is left. False when it could not be started.
bool StartDetachedProgram(const std::vector<std::string>& arguments);

}  // namespace Quorvel
