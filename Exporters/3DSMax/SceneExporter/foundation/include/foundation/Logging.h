#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

namespace Quorvel {

class LogListener;

// Formats a printf-style message only when some registered listener takes its level.
void LogMessage(int level, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// True when some registered listener takes messages of the level.
bool AnyLogListenerTakes(int level);

// Sends a ready text to every listener that takes the level, indented by each listener's own indent.
void DispatchLogMessage(int level, const wxString& text);

// A titled group of lines on every listener that takes the level; nothing at all when there are no lines.
void LogList(int level, const wxArrayString& lines, const wxString& title);

// A listener is registered once however often it is added; removing it removes it.
void AddLogListener(LogListener* listener);
void RemoveLogListener(LogListener* listener);

// The registered listeners in order of registration.
const std::vector<LogListener*>& GetLogListeners();

// Calls SetLevel on every registered listener.
void SetLogListenersLevel(int level);

// The level given to new listeners such as the progress dialog: 2, or 3 while detailed logging is on.
int GetDefaultLogLevel();
void SetDefaultLogLevel(int level);

// Two spaces per indent unit, the prefix of every line a listener receives.
wxString MakeLogIndent(int indent);

}  // namespace Quorvel
