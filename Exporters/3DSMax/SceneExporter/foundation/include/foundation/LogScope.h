#pragma once

#include "foundation/LogListener.h"
#include "foundation/Logging.h"

#include <wx/string.h>

#include <cstdarg>

namespace Quorvel {

// A trace guard: writes "Entering" and "Leaving" lines with the scope text at level 3 and indents
// everything logged inside by two spaces on the listeners that take level 3. While no listener takes
// level 3 it formats nothing, allocates nothing and costs one comparison each way.
class LogScope
{
public:
    // The scope text, by convention "Class::Method(arguments)". With GCC the decision is inlined into
    // the caller, as for LogMessage.
#if QUORVEL_INLINE_LOG_DECISION
    __attribute__((always_inline, format(printf, 2, 3))) explicit LogScope(const char* format, ...)
        : m_trace(nullptr)
    {
        if (AnyLogListenerTakes(LOG_DETAILED))
            m_trace = Open(format, __builtin_va_arg_pack());
    }
#else
    explicit LogScope(const char* format, ...);
#endif
    ~LogScope()
    {
        if (m_trace != nullptr)
            Close();
    }

    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;

    // Empty while the scope does not trace.
    const wxString& GetText() const;

    // Called by a listener that goes away while scopes that indented it are still open.
    static void ForgetListener(LogListener* listener);

private:
    struct Trace;

    // The trace of a scope that writes its lines; null when the text is empty.
    static Trace* Open(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;
    static Trace* OpenWith(const char* format, va_list arguments);
    void Close();

    // Only a scope that traces has one, so an untraced scope is a single null pointer.
    Trace* m_trace;
    // The innermost open scope that traced; scopes are guards on one thread's stack, so they nest.
    static Trace* s_innermostTrace;
};

}  // namespace Quorvel
