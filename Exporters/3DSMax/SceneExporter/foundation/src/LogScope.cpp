/*
 * Brackets a stretch of work in the log with an "Entering" and a "Leaving" line and indents what
 * is logged between them. Opening a scope raises the indent of the listeners that take
 * LOG_DETAILED, and closing it lowers the same ones. Open traces form a list from s_innermostTrace
 * outwards, which lets a departing listener be dropped from all of them.
 */
#include "foundation/LogScope.h"

#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "LogFormatting.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Quorvel {

struct LogScope::Trace
{
    wxString text;
    // The listeners this scope indented, so that closing it restores exactly those, even when their
    // level or registration changed while it was open.
    std::vector<LogListener*> indentedListeners;
    // The enclosing scope that traced, so that a departing listener can be forgotten by all of them.
    Trace* outer = nullptr;
};

LogScope::Trace* LogScope::s_innermostTrace = nullptr;

namespace {

const wxString NoText;

}  // namespace

#if !QUORVEL_INLINE_LOG_DECISION
LogScope::LogScope(const char* format, ...) : m_trace(nullptr)
{
    if (!AnyLogListenerTakes(LOG_DETAILED))
        return;
    va_list arguments;
    va_start(arguments, format);
    m_trace = OpenWith(format, arguments);
    va_end(arguments);
}
#endif

LogScope::Trace* LogScope::Open(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    Trace* trace = OpenWith(format, arguments);
    va_end(arguments);
    return trace;
}

LogScope::Trace* LogScope::OpenWith(const char* format, va_list arguments)
{
    if (format == nullptr)
        return nullptr;
    wxString text = FormatLogText(format, arguments);
    if (text.empty())
        return nullptr;

    // Sent before the indent is raised, just as "Leaving" is sent after it is lowered, so both
    // lines start at the same column.
    DispatchLogMessage(LOG_DETAILED, "Entering " + text);
    std::unique_ptr<Trace> trace(new Trace);
    trace->text.swap(text);
    for (LogListener* listener : GetLogListeners())
    {
        if (listener->TakesLevel(LOG_DETAILED))
        {
            ++listener->m_indent;
            trace->indentedListeners.push_back(listener);
        }
    }
    trace->outer = s_innermostTrace;
    s_innermostTrace = trace.get();
    // The scope owns the trace from here on; Close takes it back into a unique_ptr and deletes it.
    return trace.release();
}

void LogScope::Close()
{
    // Needs an open trace: m_trace must not be null here.
    const std::unique_ptr<Trace> trace(m_trace);
    m_trace = nullptr;
    // Walking the links rather than just popping the head also unlinks a scope that closes before
    // an inner one.
    for (Trace** link = &s_innermostTrace; *link != nullptr; link = &(*link)->outer)
    {
        if (*link == trace.get())
        {
            *link = trace->outer;
            break;
        }
    }
    for (LogListener* listener : trace->indentedListeners)
    {
        if (listener->m_indent > 0)
            --listener->m_indent;
    }
    DispatchLogMessage(LOG_DETAILED, "Leaving " + trace->text);
}

const wxString& LogScope::GetText() const
{
    return m_trace != nullptr ? m_trace->text : NoText;
}

void LogScope::ForgetListener(LogListener* listener)
{
    for (Trace* trace = s_innermostTrace; trace != nullptr; trace = trace->outer)
    {
        // Without this, a later Close would lower the indent of a listener that no longer exists.
        std::vector<LogListener*>& indented = trace->indentedListeners;
        indented.erase(std::remove(indented.begin(), indented.end(), listener), indented.end());
    }
}

}  // namespace Quorvel
