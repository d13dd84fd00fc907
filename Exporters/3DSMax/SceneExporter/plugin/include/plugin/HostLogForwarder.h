#pragma once

#include "foundation/LogListener.h"

namespace Quorvel {

// Hands every problem the plug-in logs to the host's system log as soon as it is logged, a failure as
// an error and every other problem as a warning, so that a host without a person at it prints it. A
// quiet export hands its own problems on at its end, so the forwarder holds back while a Hold lives.
class HostLogForwarder : public LogListener {
public:
    static HostLogForwarder& GetInstance();
    void Log(int level, const wxString& text) override;
    void LogFailure(const wxString& text) override;

    class Hold {
    public:
        Hold();
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

private:
    HostLogForwarder();
    int holds_ = 0;
};

}  // namespace Quorvel
