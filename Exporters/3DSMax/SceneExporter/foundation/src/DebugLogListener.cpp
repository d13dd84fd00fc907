#include "foundation/DebugLogListener.h"

#include "foundation/FilePaths.h"
#include "foundation/UserDirectories.h"
#include "foundation/MaxSceneQueries.h"

#include <vector>

namespace Quorvel {

namespace {

const char DebugLogFileName[] = "QuorvelSceneExporterDebug.log";

}  // namespace

DebugLogListener::DebugLogListener() : LogListener(LOG_DETAILED)
{
}

DebugLogListener& DebugLogListener::GetInstance()
{
    static DebugLogListener instance;
    return instance;
}

void DebugLogListener::SetLevel(int)
{
}

void DebugLogListener::Log(int level, const wxString& text)
{
    if (!TakesLevel(level))
        return;
    OpenLogFile();
    if (!m_stream.is_open())
        return;
    m_stream << text.utf8_str().data() << '\n';
    m_stream.flush();
}

// The log belongs beside the host program; when the host names no folder or that folder cannot take
// it, the user's state folder does, so detailed logging still works for a host installed read-only.
void DebugLogListener::OpenLogFile()
{
    if (m_stream.is_open())
        return;
    std::vector<wxString> candidates;
    const wxString hostDirectory = GetHostFolder(APP_MAXROOT_DIR);
    if (!hostDirectory.empty())
        candidates.push_back(JoinPath(hostDirectory, DebugLogFileName));
    const wxString stateDirectory = GetUserStateDirectory();
    if (!stateDirectory.empty())
        candidates.push_back(JoinPath(stateDirectory, DebugLogFileName));
    for (const wxString& path : candidates)
    {
        m_stream.clear();
        m_stream.open(path.utf8_string(), std::ios::out | std::ios::trunc);
        if (m_stream.is_open())
        {
            m_path = path;
            return;
        }
    }
    m_path.clear();
}

void DebugLogListener::CloseLogFile()
{
    if (m_stream.is_open())
        m_stream.close();
    m_path.clear();
}

}  // namespace Quorvel
