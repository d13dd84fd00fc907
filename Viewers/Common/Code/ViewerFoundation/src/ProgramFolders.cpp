#include "ViewerFoundation/ProgramFolders.h"

#include "SceneLoader/QuorvelUtilities.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace Quorvel {

namespace {

bool IsWritableFolder(const std::string& folder)
{
    return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Creates every missing folder of the path; true when it exists afterwards.
bool MakeFolders(const std::string& folder)
{
    for (std::string::size_type slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The XDG base folder the variable names (a relative value is ignored, as the XDG rules ask), or its
// default below the home folder, with our own folder in it.
std::string UserFolder(const char* variable, const char* defaultBelowHome)
{
    std::string base;
    const char* value = std::getenv(variable);
    if (value != nullptr && value[0] == '/') {
        base = value;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/')
            return std::string();
        base = std::string(home) + "/" + defaultBelowHome;
    }
    QuorvelUtilities::EnsureTrailingPathSeparator(base);
    const std::string folder = base + "Quorvel/";
    return MakeFolders(folder) ? folder : std::string();
}

std::string ProgramOrUserFolder(const char* variable, const char* defaultBelowHome)
{
    const std::string programFolder = QuorvelUtilities::GetApplicationDirectory();
    if (IsWritableFolder(programFolder))
        return programFolder;
    const std::string userFolder = UserFolder(variable, defaultBelowHome);
    return userFolder.empty() ? programFolder : userFolder;
}

}  // namespace

std::string ProgramFolders::LogFolder()
{
    return ProgramOrUserFolder("XDG_STATE_HOME", ".local/state");
}

std::string ProgramFolders::SettingsFolder()
{
    return ProgramOrUserFolder("XDG_CONFIG_HOME", ".config");
}

std::string ProgramFolders::DescribeFallback()
{
    const std::string programFolder = QuorvelUtilities::GetApplicationDirectory();
    const std::string logs = LogFolder();
    const std::string settings = SettingsFolder();
    if (logs == programFolder && settings == programFolder)
        return std::string();
    return "The program's folder " + programFolder + " cannot be written: the log goes to " + logs +
           " and the settings to " + settings;
}

}  // namespace Quorvel
