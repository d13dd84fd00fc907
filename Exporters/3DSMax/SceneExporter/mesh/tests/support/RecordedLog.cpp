/*
 * Registers itself as a log listener for its lifetime and appends each received text to lines as
 * UTF-8.
 */
#include "RecordedLog.h"

#include "foundation/Logging.h"

namespace Quorvel {

RecordedLog::RecordedLog() : LogListener(LOG_NORMAL) { AddLogListener(this); }

RecordedLog::~RecordedLog() { RemoveLogListener(this); }

void RecordedLog::Log(int, const wxString& text) { lines.push_back(text.ToStdString(wxConvUTF8)); }

}  // namespace Quorvel
