/*
 * Joins the log when constructed and leaves it when destroyed, storing each line it receives as
 * UTF-8 for Names to search by case-sensitive substring.
 */
#include "ProblemLog.h"

#include "foundation/Logging.h"

namespace QuorvelTest {

ProblemLog::ProblemLog() : LogListener(0) { Quorvel::AddLogListener(this); }

ProblemLog::~ProblemLog() { Quorvel::RemoveLogListener(this); }

void ProblemLog::Log(int, const wxString& text) { lines.push_back(text.utf8_string()); }

bool ProblemLog::Names(const std::string& text) const {
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace QuorvelTest
