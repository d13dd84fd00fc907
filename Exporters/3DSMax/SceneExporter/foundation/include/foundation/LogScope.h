#pragma once

#include <wx/string.h>

#include <vector>

namespace Quorvel {

class LogListener;

// A trace guard: writes "Entering" and "Leaving" lines with the scope text at level 3 and indents
// everything logged inside by two spaces on the listeners that take level 3. While no listener takes
// level 3 it formats nothing and costs one walk of the listener list.
class LogScope
{
public:
    // The scope text, by convention "Class::Method(arguments)".
    explicit LogScope(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;
    ~LogScope();

    LogScope(const LogScope&) = delete;
    LogScope& operator=(const LogScope&) = delete;

    const wxString& GetText() const { return m_text; }

    // Called by a listener that goes away while scopes that indented it are still open.
    static void ForgetListener(LogListener* listener);

private:
    wxString m_text;
    // The listeners this scope indented, so that closing it restores exactly those, even when their
    // level or registration changed while it was open.
    std::vector<LogListener*> m_indentedListeners;
    // The enclosing scope that traced, so that a departing listener can be forgotten by all of them.
    LogScope* m_outerTracedScope;
};

}  // namespace Quorvel
