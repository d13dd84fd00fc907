#pragma once

#include <string>

namespace MaxSdk {

// The host answers its directory queries from this store, so a test or the host program can point
// each directory id at any folder.
void SetHostDirectory(int directoryId, const std::string& path);
// The folder set for the id, or empty text when none was set (as the host reports an unknown id).
std::string GetHostDirectory(int directoryId);

}  // namespace MaxSdk
