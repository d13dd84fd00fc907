/*
 * Finds the file behind a bitmap's stored path, trying that path first and then its bare file name
 * in each map folder, in the order the folders were added.
 */
#include "MaxSdk/MapPaths.h"

#include <sys/stat.h>

namespace {

std::vector<std::string>& MapDirs() {
    static std::vector<std::string> folders;
    return folders;
}

bool IsFile(const std::string& path) {
    struct stat status;
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Stored paths may come from Windows: either separator ends a folder.
std::string FileNameOf(const std::string& path) {
    std::string::size_type slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void AddMapDir(const std::string& folder) {
    if (!folder.empty()) MapDirs().push_back(folder);
}

void ClearMapDirs() { MapDirs().clear(); }

const std::vector<std::string>& GetMapDirs() { return MapDirs(); }

BOOL BMMGetFullFilename(BitmapInfo* info) {
    if (!info || !*info->Name()) return FALSE;
    std::string stored = info->Name();
    // A stored path that works is left as it is; a match in a map folder replaces it.
    if (IsFile(stored)) return TRUE;
    std::string name = FileNameOf(stored);
    for (const std::string& folder : MapDirs()) {
        // Calling back() needs a folder that isn't empty, which AddMapDir ensures.
        std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
        if (IsFile(candidate)) {
            info->SetName(candidate.c_str());
            return TRUE;
        }
    }
    return FALSE;
}
