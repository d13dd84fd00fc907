/*
 * Passes problem lines from the log to the host's own log, warnings and failures each with their
 * kind, except while a Hold is alive.
 */
#include "plugin/HostLogForwarder.h"

#include "MaxSdk/HostProgress.h"
#include "MaxSdk/Interface.h"
#include "plugin/PluginStrings.h"

namespace Quorvel {

HostLogForwarder::HostLogForwarder() : LogListener(LOG_PROBLEM) {}

HostLogForwarder& HostLogForwarder::GetInstance() {
    static HostLogForwarder forwarder;
    return forwarder;
}

namespace {

void HandOn(DWORD type, const wxString& text) {
    Interface* host = GetCOREInterface();
    LogSys* log = host ? host->Log() : nullptr;
    // The text goes through "%s", so a percent sign in it is not read as a format.
    if (log) log->LogEntry(type, FALSE, LoadPluginString(102), "%s", wxString(text).Trim(false).utf8_str().data());
}

}  // namespace

void HostLogForwarder::Log(int level, const wxString& text) {
    // Detailed logging switched on meanwhile raises every listener; only problems are handed on.
    if (level <= LOG_PROBLEM && holds_ == 0) HandOn(SYSLOG_WARN, text);
}

void HostLogForwarder::LogFailure(const wxString& text) {
    if (holds_ == 0) HandOn(SYSLOG_ERROR, text);
}

// A count lets holds overlap: when one of two ends, holds_ is 1 and lines stay back.
HostLogForwarder::Hold::Hold() { ++GetInstance().holds_; }

HostLogForwarder::Hold::~Hold() { --GetInstance().holds_; }

}  // namespace Quorvel
