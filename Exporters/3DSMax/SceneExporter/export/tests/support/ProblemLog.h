#pragma once

#include <string>
#include <vector>

#include "foundation/LogListener.h"

namespace QuorvelTest {

// Keeps every level-0 line logged while it exists.
class ProblemLog : public Quorvel::LogListener {
public:
    ProblemLog();
    ~ProblemLog() override;
    void Log(int level, const wxString& text) override;
    // Whether some line holds the text.
    bool Names(const std::string& text) const;

    std::vector<std::string> lines;
};

}  // namespace QuorvelTest
