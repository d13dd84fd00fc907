/*
 * Maps directory ids to paths in one table for the whole process, built on first use so that it
 * exists for callers during static initialisation; an id never set gives an empty path.
 */
#include "MaxSdk/HostDirectories.h"

#include <map>

namespace MaxSdk {

namespace {
std::map<int, std::string>& Directories() {
    static std::map<int, std::string> directories;
    return directories;
}
}  // namespace

void SetHostDirectory(int directoryId, const std::string& path) { Directories()[directoryId] = path; }

std::string GetHostDirectory(int directoryId) {
    auto found = Directories().find(directoryId);
    return found == Directories().end() ? std::string() : found->second;
}

}  // namespace MaxSdk
