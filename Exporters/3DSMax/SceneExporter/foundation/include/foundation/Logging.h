#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <vector>

namespace Quorvel {

class LogListener;

namespace LoggingDetail {
// The highest level any registered listener takes, below every level while none is registered;
// kept by AddLogListener, RemoveLogListener and LogListener::SetLevel, read by every log call.
extern int highestListenedLevel;
}  // namespace LoggingDetail

// True when some registered listener takes messages of the level.
inline bool AnyLogListenerTakes(int level)
{
    return level <= LoggingDetail::highestListenedLevel;
}

// Formats a printf-style message and sends it to every listener that takes the level.
void LogFormattedMessage(int level, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 2, 3)))
#endif
    ;

// Formats a printf-style message only when some registered listener takes its level. With GCC the
// decision is inlined into the caller, so a message nobody takes costs one comparison and no call.
#if defined(__GNUC__) && !defined(__clang__)
#define QUORVEL_INLINE_LOG_DECISION 1
extern inline __attribute__((always_inline, gnu_inline, format(printf, 2, 3))) void LogMessage(int level,
                                                                                              const char* format, ...)
{
    if (AnyLogListenerTakes(level))
        LogFormattedMessage(level, format, __builtin_va_arg_pack());
}
#else
#define QUORVEL_INLINE_LOG_DECISION 0
void LogMessage(int level, const char* format, ...);
#endif

// Formats a printf-style message of a problem that makes the operation fail and sends it to every
// listener that takes level 0, through LogListener::LogFailure.
void LogFailureMessage(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// Sends a ready text to every listener that takes the level, indented by each listener's own indent.
void DispatchLogMessage(int level, const wxString& text);
// The same for a text in UTF-8, which each listener takes in that form (LogListener::LogUtf8): a line
// made in UTF-8 reaches OGRE's log without being converted there and back.
void DispatchUtf8LogMessage(int level, const std::string& text);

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
