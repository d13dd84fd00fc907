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

void HostLogForwarder::Log(int level, const wxString& text) {
    // Detailed logging switched on meanwhile raises every listener; only problems are handed on.
    if (level > LOG_PROBLEM || holds_ > 0) return;
    Interface* host = GetCOREInterface();
    LogSys* log = host ? host->Log() : nullptr;
    if (log) log->LogEntry(SYSLOG_WARN, FALSE, LoadPluginString(102), "%s", wxString(text).Trim(false).utf8_str().data());
}

HostLogForwarder::Hold::Hold() { ++GetInstance().holds_; }

HostLogForwarder::Hold::~Hold() { --GetInstance().holds_; }

}  // namespace Quorvel
