#pragma once

#include <wx/string.h>

#include <cstdarg>

namespace Quorvel {

// The printf-style message as log text; shared by the log messages and the trace scopes.
wxString FormatLogText(const char* format, va_list arguments);

}  // namespace Quorvel
