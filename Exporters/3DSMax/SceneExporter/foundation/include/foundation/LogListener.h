#pragma once

#include <wx/string.h>

#include <string>

namespace Quorvel {

// Message levels: a problem in the scene or a failed operation, a normal message, a detailed trace.
enum LogLevel
{
    LOG_PROBLEM = 0,
    LOG_NORMAL = 2,
    LOG_DETAILED = 3
};

// Receives the messages whose level is at most its own. Listeners are not owned by the list they
// are registered in; a listener that is destroyed leaves the list by itself.
class LogListener
{
public:
    explicit LogListener(int level);
    virtual ~LogListener();

    LogListener(const LogListener&) = delete;
    LogListener& operator=(const LogListener&) = delete;

    virtual void SetLevel(int level);

    // One message, already indented; the listener ends the line itself.
    virtual void Log(int level, const wxString& text) = 0;
    // The same for a message in UTF-8. By default it is converted for Log; a listener that writes
    // UTF-8 takes it as it is.
    virtual void LogUtf8(int level, const std::string& text);
    // A problem that makes the operation fail, as against one it goes on from; a level 0 message. By
    // default it is logged as every problem is; a listener that keeps the two kinds apart takes it here.
    virtual void LogFailure(const wxString& text);

    // A titled group of lines: the title, each item, then the end of the group.
    virtual void BeginGroup(int level, const wxString& title);
    virtual void LogGroupItem(int level, const wxString& text);
    virtual void EndGroup();

    int GetLevel() const { return m_level; }
    bool TakesLevel(int level) const { return level <= m_level; }
    // Number of open trace scopes that count for this listener; each is two spaces of indent.
    int GetIndent() const { return m_indent; }
    int GetGroupDepth() const { return m_groupDepth; }

private:
    friend class LogScope;

    // Changed only through LogListener::SetLevel, which keeps the list's highest level up to date.
    int m_level;
    int m_indent;
    int m_groupDepth;
};

}  // namespace Quorvel
