#include "foundation/LogScope.h"

#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "LogFormatting.h"

#include <algorithm>

namespace Quorvel {

namespace {

// The innermost open scope that traced; scopes are guards on one thread's stack, so they nest.
LogScope* g_innermostTracedScope = nullptr;

}  // namespace

LogScope::LogScope(const char* format, ...) : m_outerTracedScope(nullptr)
{
    if (format == nullptr || !AnyLogListenerTakes(LOG_DETAILED))
        return;
    va_list arguments;
    va_start(arguments, format);
    m_text = FormatLogText(format, arguments);
    va_end(arguments);
    if (m_text.empty())
        return;

    DispatchLogMessage(LOG_DETAILED, "Entering " + m_text);
    for (LogListener* listener : GetLogListeners())
    {
        if (listener->TakesLevel(LOG_DETAILED))
        {
            ++listener->m_indent;
            m_indentedListeners.push_back(listener);
        }
    }
    m_outerTracedScope = g_innermostTracedScope;
    g_innermostTracedScope = this;
}

LogScope::~LogScope()
{
    if (m_text.empty())
        return;

    for (LogScope** link = &g_innermostTracedScope; *link != nullptr; link = &(*link)->m_outerTracedScope)
    {
        if (*link == this)
        {
            *link = m_outerTracedScope;
            break;
        }
    }
    for (LogListener* listener : m_indentedListeners)
    {
        if (listener->m_indent > 0)
            --listener->m_indent;
    }
    DispatchLogMessage(LOG_DETAILED, "Leaving " + m_text);
}

void LogScope::ForgetListener(LogListener* listener)
{
    for (LogScope* scope = g_innermostTracedScope; scope != nullptr; scope = scope->m_outerTracedScope)
    {
        std::vector<LogListener*>& indented = scope->m_indentedListeners;
        indented.erase(std::remove(indented.begin(), indented.end(), listener), indented.end());
    }
}

}  // namespace Quorvel
