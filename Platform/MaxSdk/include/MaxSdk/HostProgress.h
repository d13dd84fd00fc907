#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "MaxSdk/MaxTypes.h"

// The host's progress bar and system log as a host program without a window shows them: one
// progress line on a stream, and the log's errors and warnings printed.
namespace MaxSdk {

class ProgressLine {
public:
    // Where the line goes (null: nowhere, the default). On a terminal the line is redrawn in place
    // whenever its percentage or text changes; elsewhere one line is written per whole percent.
    void SetOutput(FILE* stream, bool terminal);
    void Start(const std::string& title);
    void Update(int percent, const std::string& text);
    void End();
    // Prints a whole line on the stream; a line drawn in place on the same stream is cleared first and
    // drawn again below it.
    void PrintLine(FILE* stream, const std::string& line);
    bool IsActive() const { return active_; }
    int Percent() const { return percent_; }
    const std::string& Text() const { return text_; }

private:
    void Write(bool inPlace);

    FILE* stream_ = nullptr;
    bool terminal_ = false;
    bool active_ = false;
    std::string title_;
    int percent_ = -1;
    std::string text_;
};

ProgressLine& HostProgressLine();

}  // namespace MaxSdk

#define SYSLOG_ERROR 0x00000001
#define SYSLOG_WARN 0x00000002
#define SYSLOG_INFO 0x00000004
#define SYSLOG_DEBUG 0x00000008

// The host's system log: every entry is kept; errors and warnings are also printed on standard
// error while the host has no person at it (MaxSdk::SetUnattended), one line each, a warning's
// beginning with "warning: ".
class LogSys {
public:
    struct Entry {
        DWORD type;
        std::string title;
        std::string text;
    };
    void LogEntry(DWORD type, BOOL dialogue, const TCHAR* title, const TCHAR* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 5, 6)))
#endif
        ;
    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};
