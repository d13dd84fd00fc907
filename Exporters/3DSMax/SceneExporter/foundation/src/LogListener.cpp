/*
 * Keeps a log receiver's level, indent and group depth, and passes UTF-8 text, failures and group
 * items on to Log.
 */
#include "foundation/LogListener.h"

#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "LogFormatting.h"

namespace Quorvel {

LogListener::LogListener(int level) : m_level(level), m_indent(0), m_groupDepth(0)
{
}

// A listener that goes away must not be called or indented afterwards.
LogListener::~LogListener()
{
    RemoveLogListener(this);
    LogScope::ForgetListener(this);
}

void LogListener::SetLevel(int level)
{
    m_level = level;
    // The cached highest level covers all registered listeners, so without this it would still
    // reflect the old level.
    RecountListenedLevel();
}

void LogListener::LogUtf8(int level, const std::string& text)
{
    Log(level, ToLogText(text));
}

void LogListener::LogFailure(const wxString& text)
{
    Log(LOG_PROBLEM, text);
}

void LogListener::BeginGroup(int, const wxString&)
{
    ++m_groupDepth;
}

void LogListener::LogGroupItem(int level, const wxString& text)
{
    Log(level, text);
}

void LogListener::EndGroup()
{
    --m_groupDepth;
}

}  // namespace Quorvel
