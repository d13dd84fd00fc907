#pragma once

#include "foundation/LogListener.h"

#include <fstream>

namespace Quorvel {

// Writes every message of detailed logging to "QuorvelSceneExporterDebug.log" in the host program
// directory, one message per line, flushed at once so the file is complete whenever it is read.
class DebugLogListener : public LogListener
{
public:
    DebugLogListener();

    // The process-wide instance, built on first use.
    static DebugLogListener& GetInstance();

    // Its level stays 3 whatever detailed logging asks.
    void SetLevel(int level) override;
    void Log(int level, const wxString& text) override;

    // Opens a fresh file when none is open; a file that cannot be opened leaves the stream closed,
    // and the next message tries again.
    void OpenLogFile();
    void CloseLogFile();
    bool IsLogFileOpen() const { return m_stream.is_open(); }

    // The path the file was opened at, or empty text.
    const wxString& GetLogFilePath() const { return m_path; }

private:
    std::ofstream m_stream;
    wxString m_path;
};

}  // namespace Quorvel
