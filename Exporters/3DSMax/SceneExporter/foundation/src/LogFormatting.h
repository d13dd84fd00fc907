#pragma once

#include <wx/string.h>

#include <cstdarg>

namespace Quorvel {

// The printf-style message as log text; shared by the log messages and the trace scopes.
wxString FormatLogText(const char* format, va_list arguments);

// Finds again the highest level the registered listeners take; called whenever a listener's
// registration or level changes.
void RecountListenedLevel();

}  // namespace Quorvel
