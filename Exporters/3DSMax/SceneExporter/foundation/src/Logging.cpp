/*
 * Keeps the process-wide list of log listeners and sends each message to those that take its
 * level. Formatted messages become text in FormatLogText and then go through DispatchLogMessage,
 * which adds each listener's own indent. The highest level any listener takes is cached in
 * LoggingDetail, so registering, removing or changing the level of a listener has to be followed
 * by RecountListenedLevel. Listeners are held as plain pointers and are not deleted here.
 */
#include "foundation/Logging.h"

#include "foundation/LogListener.h"
#include "LogFormatting.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>

namespace Quorvel {

namespace {

// Never destroyed, so listeners that are static objects can still leave it at process exit.
std::vector<LogListener*>& ListenerList()
{
    static std::vector<LogListener*>* listeners = new std::vector<LogListener*>;
    return *listeners;
}

int g_defaultLogLevel = LOG_NORMAL;

// The smallest int, so that in the recount any listener's level replaces it and an empty list
// leaves it standing.
const int NoListenedLevel = std::numeric_limits<int>::min();

bool IsRegistered(LogListener* listener)
{
    const std::vector<LogListener*>& listeners = ListenerList();
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

// Calls each listener that takes the level. A listener may register or unregister listeners while it
// is called, so the walk runs over a copy and skips those that left in the meantime. The copy of the
// usual few listeners stays on the stack: a message allocates nothing for it.
template <typename Action>
void ForEachListenerTaking(int level, Action action)
{
    const std::vector<LogListener*>& registered = ListenerList();
    const std::size_t count = registered.size();
    LogListener* few[8];
    std::vector<LogListener*> many;
    LogListener** listeners = few;
    // Up to eight listeners fit in the stack array; a ninth sends the copy to the vector, which
    // has to live as long as the loop.
    if (count <= std::size(few))
        std::copy(registered.begin(), registered.end(), few);
    else
        listeners = (many = registered).data();
    for (std::size_t index = 0; index < count; ++index)
    {
        LogListener* listener = listeners[index];
        if (listener->TakesLevel(level) && IsRegistered(listener))
            action(*listener);
    }
}

}  // namespace

int LoggingDetail::highestListenedLevel = NoListenedLevel;

wxString ToLogText(const std::string& narrow)
{
    // FromUTF8 returns an empty string for invalid input, so empty text from non-empty bytes means
    // the conversion failed. A lone byte 0xE9, for instance, is not valid UTF-8 and comes out as
    // the Latin-1 letter é.
    wxString text = wxString::FromUTF8(narrow.data(), narrow.size());
    if (text.empty() && !narrow.empty())
        text = wxString(narrow.data(), wxConvISO8859_1, narrow.size());
    return text;
}

wxString FormatLogText(const char* format, va_list arguments)
{
    va_list measuring;
    // Measuring uses up a va_list, so it works on a copy and leaves the original for the real
    // formatting.
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    std::string narrow;
    // A negative length reports a formatting error and, like zero, yields empty text.
    if (length > 0)
    {
        narrow.resize(static_cast<size_t>(length));
        // The size passed must include the terminating null: "abc" has length 3 and needs 4, the
        // last falling on the string's own terminator.
        std::vsnprintf(&narrow[0], narrow.size() + 1, format, arguments);
    }
    return ToLogText(narrow);
}

void LogFormattedMessage(int level, const char* format, ...)
{
    if (format == nullptr)
        return;
    va_list arguments;
    va_start(arguments, format);
    // The text is formatted even when no listener takes the level; LogFailureMessage tests that
    // first.
    DispatchLogMessage(level, FormatLogText(format, arguments));
    va_end(arguments);
}

void LogFailureMessage(const char* format, ...)
{
    if (!AnyLogListenerTakes(LOG_PROBLEM) || format == nullptr)
        return;
    va_list arguments;
    va_start(arguments, format);
    const wxString text = FormatLogText(format, arguments);
    va_end(arguments);
    ForEachListenerTaking(LOG_PROBLEM, [&](LogListener& listener) {
        listener.LogFailure(listener.GetIndent() > 0 ? MakeLogIndent(listener.GetIndent()) + text : text);
    });
}

#if !QUORVEL_INLINE_LOG_DECISION
void LogMessage(int level, const char* format, ...)
{
    if (!AnyLogListenerTakes(level) || format == nullptr)
        return;
    va_list arguments;
    va_start(arguments, format);
    DispatchLogMessage(level, FormatLogText(format, arguments));
    va_end(arguments);
}
#endif

void RecountListenedLevel()
{
    int highest = NoListenedLevel;
    for (const LogListener* listener : ListenerList())
        highest = std::max(highest, listener->GetLevel());
    LoggingDetail::highestListenedLevel = highest;
}

void DispatchLogMessage(int level, const wxString& text)
{
    ForEachListenerTaking(level, [&](LogListener& listener) {
        // Most lines are not indented: those go out as they are, without a copy.
        if (listener.GetIndent() > 0)
            listener.Log(level, MakeLogIndent(listener.GetIndent()) + text);
        else
            listener.Log(level, text);
    });
}

void DispatchUtf8LogMessage(int level, const std::string& text)
{
    ForEachListenerTaking(level, [&](LogListener& listener) {
        // The indent is turned into UTF-8 before joining, so the line stays in one encoding until
        // the listener converts it.
        if (listener.GetIndent() > 0)
            listener.LogUtf8(level, MakeLogIndent(listener.GetIndent()).utf8_string() + text);
        else
            listener.LogUtf8(level, text);
    });
}

void LogList(int level, const wxArrayString& lines, const wxString& title)
{
    if (lines.empty())
        return;
    // Each listener gets the whole group, from BeginGroup to EndGroup, before the next one starts.
    ForEachListenerTaking(level, [&](LogListener& listener) {
        const wxString prefix = MakeLogIndent(listener.GetIndent());
        listener.BeginGroup(level, prefix + title);
        for (const wxString& line : lines)
            listener.LogGroupItem(level, prefix + line);
        listener.EndGroup();
    });
}

void AddLogListener(LogListener* listener)
{
    // Skipping duplicates keeps a listener from receiving the same message twice.
    if (listener != nullptr && !IsRegistered(listener))
    {
        ListenerList().push_back(listener);
        RecountListenedLevel();
    }
}

void RemoveLogListener(LogListener* listener)
{
    std::vector<LogListener*>& listeners = ListenerList();
    listeners.erase(std::remove(listeners.begin(), listeners.end(), listener), listeners.end());
    RecountListenedLevel();
}

const std::vector<LogListener*>& GetLogListeners()
{
    return ListenerList();
}

void SetLogListenersLevel(int level)
{
    // This walks the live list, not a copy, so SetLevel must not add or remove listeners.
    for (LogListener* listener : ListenerList())
        listener->SetLevel(level);
}

int GetDefaultLogLevel()
{
    return g_defaultLogLevel;
}

void SetDefaultLogLevel(int level)
{
    g_defaultLogLevel = level;
}

wxString MakeLogIndent(int indent)
{
    // Two spaces per step, so an indent of 3 gives 6. Testing for a positive value first keeps a
    // negative indent from turning into a huge size.
    return indent > 0 ? wxString(' ', 2 * static_cast<size_t>(indent)) : wxString();
}

}  // namespace Quorvel
