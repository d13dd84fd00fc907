/*
 * Shows one progress line, redrawn in place on a terminal and printed anew for each new percentage
 * elsewhere, and prints log entries without breaking it. Start arms the line, Update draws it and
 * End closes it; Update and End do nothing outside that span. Errors and warnings of an unattended
 * host go through PrintLine, which erases the drawn line and draws it again below the entry.
 */
#include "MaxSdk/HostProgress.h"

#include <cstdarg>

#include "MaxSdk/Win32.h"

namespace MaxSdk {

void ProgressLine::SetOutput(FILE* stream, bool terminal) {
    stream_ = stream;
    terminal_ = terminal;
}

void ProgressLine::Start(const std::string& title) {
    active_ = true;
    title_ = title;
    // Differs from 0, so a first Update at 0 percent still counts as a change and is drawn.
    percent_ = -1;
    text_.clear();
}

void ProgressLine::Update(int percent, const std::string& text) {
    if (!active_) return;
    const bool percentChanged = percent != percent_;
    const bool changed = percentChanged || text != text_;
    percent_ = percent;
    text_ = text;
    // Redrawing only on a change keeps a long export's cost to the number of visible steps.
    if (terminal_ ? changed : percentChanged) Write(terminal_);
}

void ProgressLine::End() {
    if (!active_) return;
    active_ = false;
    if (stream_ && terminal_ && percent_ >= 0) std::fputc('\n', stream_);
    if (stream_) std::fflush(stream_);
}

void ProgressLine::PrintLine(FILE* stream, const std::string& line) {
    // At -1 nothing has been drawn yet, so there is nothing to erase.
    const bool drawnHere = stream == stream_ && terminal_ && active_ && percent_ >= 0;
    if (drawnHere) std::fputs("\r\033[K", stream);
    std::fprintf(stream, "%s\n", line.c_str());
    if (drawnHere) Write(true);
}

void ProgressLine::Write(bool inPlace) {
    if (!stream_) return;
    std::fprintf(stream_, inPlace ? "\r%s: %d%% %s\033[K" : "%s: %d%% %s\n", title_.c_str(), percent_, text_.c_str());
    if (inPlace) std::fflush(stream_);
}

ProgressLine& HostProgressLine() {
    static ProgressLine line;
    return line;
}

}  // namespace MaxSdk

void LogSys::LogEntry(DWORD type, BOOL, const TCHAR* title, const TCHAR* format, ...) {
    char buffer[4096] = "";
    va_list arguments;
    va_start(arguments, format);
    // Text past 4095 characters is cut off; a null format leaves the buffer empty.
    if (format) std::vsnprintf(buffer, sizeof buffer, format, arguments);
    va_end(arguments);
    entries_.push_back({type, title ? title : "", buffer});
    if (!(type & (SYSLOG_ERROR | SYSLOG_WARN)) || !MaxSdk::IsUnattended()) return;
    // One entry, one line: the line breaks of a longer text become spaces.
    std::string line = (type & SYSLOG_ERROR) ? "" : "warning: ";
    bool breaking = false;
    // A run of breaks gives one space: "a\r\nb" becomes "a b".
    for (const char* c = buffer; *c; ++c) {
        const bool lineBreak = *c == '\n' || *c == '\r';
        if (lineBreak && !breaking) line += ' ';
        if (!lineBreak) line += *c;
        breaking = lineBreak;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    MaxSdk::HostProgressLine().PrintLine(stderr, line);
}
