#pragma once

#include <wx/datetime.h>

namespace Quorvel {

// The first and the last line of an export's log: when it started, and when it finished with the
// time it took. Both are written only when some listener took normal lines at the start, so a run
// nobody follows formats no dates.
class ExportRunLog {
public:
    // Logs "Started export on <date>".
    ExportRunLog();
    // Logs "Finished export on <date>. Total time: <elapsed>", and writes the renderer's log to its file.
    void Finished() const;

private:
    bool logging;
    wxDateTime start;
};

}  // namespace Quorvel
