/*
 * Keeps the current project folder in the host directory table under APP_PROJECT_FOLDER_DIR and
 * reads it back from there, through one shared manager.
 */
#include "MaxSdk/PathConfigMgr.h"

#include <sys/stat.h>

#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/Interface.h"

IPathConfigMgr* IPathConfigMgr::GetPathConfigMgr() {
    static IPathConfigMgr manager;
    return &manager;
}

bool IPathConfigMgr::SetCurrentProjectFolder(const MaxSDK::Util::Path& folder) {
    struct stat status;
    // A rejected path leaves the previous folder in force; the folder must already exist for stat
    // to succeed.
    if (folder.IsEmpty() || stat(folder.GetCStr(), &status) != 0 || !S_ISDIR(status.st_mode)) return false;
    MaxSdk::SetHostDirectory(APP_PROJECT_FOLDER_DIR, folder.GetCStr());
    return true;
}

MaxSDK::Util::Path IPathConfigMgr::GetCurrentProjectFolder() const {
    return MaxSDK::Util::Path(MaxSdk::GetHostDirectory(APP_PROJECT_FOLDER_DIR).c_str());
}
