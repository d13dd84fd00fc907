#include "foundation/UserDirectories.h"

#include "foundation/FilePaths.h"

#include <cstdlib>

namespace Quorvel {

namespace {

// The XDG base directory named by the variable, or its default below the home folder, with our
// own folder in it. A relative value is ignored, as the XDG rules ask.
wxString GetXdgDirectory(const char* variable, const char* defaultBelowHome)
{
    wxString base;
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/')
    {
        base = wxString::FromUTF8(value);
    }
    else
    {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/')
            return wxString();
        base = JoinPath(wxString::FromUTF8(home), defaultBelowHome);
    }
    return AddTrailingSeparator(EnsureDirectory(base, "Quorvel"));
}

}  // namespace

wxString GetUserStateDirectory()
{
    return GetXdgDirectory("XDG_STATE_HOME", ".local/state");
}

wxString GetUserConfigDirectory()
{
    return GetXdgDirectory("XDG_CONFIG_HOME", ".config");
}

}  // namespace Quorvel
