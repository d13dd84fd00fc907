#pragma once

#include <string>
#include <vector>

namespace Quorvel {

// Reads the whole file into bytes; false when it cannot be opened or read (a folder included).
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes);

}  // namespace Quorvel
