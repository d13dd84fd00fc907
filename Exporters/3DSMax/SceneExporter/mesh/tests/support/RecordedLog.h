#pragma once

#include <string>
#include <vector>

#include "foundation/LogListener.h"

namespace Quorvel {

// Keeps every line logged at the normal level or above while it exists, so tests can check what
// bad input reported.
class RecordedLog : public LogListener {
public:
    RecordedLog();
    ~RecordedLog() override;
    void Log(int level, const wxString& text) override;

    std::vector<std::string> lines;
};

}  // namespace Quorvel
