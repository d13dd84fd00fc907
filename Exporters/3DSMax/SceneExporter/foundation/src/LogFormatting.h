#pragma once

#include <wx/string.h>

#include <cstdarg>
#include <string>

namespace Quorvel {

// The printf-style message as log text; shared by the log messages and the trace scopes.
wxString FormatLogText(const char* format, va_list arguments);

// Messages are UTF-8; text from elsewhere that is not still reaches the log, read as Latin-1.
wxString ToLogText(const std::string& narrow);

// Finds again the highest level the registered listeners take; called whenever a listener's
// registration or level changes.
void RecountListenedLevel();

}  // namespace Quorvel
