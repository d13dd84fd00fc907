#pragma once

#include <wx/string.h>

namespace Quorvel {

// The main frame's position, size and pane layout kept between runs in "QuorvelWinViewerSettings.xml"
// beside the program. Read once, lazily, and written when the frame closes.
class ViewerWindowSettings {
public:
    static constexpr const char* FileBaseName = "QuorvelWinViewerSettings.xml";

    // The process-wide instance, loaded on first use.
    static ViewerWindowSettings& GetInstance();
    static wxString GetFileName();

    // Reads the file the first time only; a missing or malformed file leaves the fields alone.
    void Load();
    // Replaces the file through a temporary one; false, with a log line and the earlier file kept,
    // when it could not be written.
    bool Save();

    wxString fileName;
    wxString layout;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

}  // namespace Quorvel
