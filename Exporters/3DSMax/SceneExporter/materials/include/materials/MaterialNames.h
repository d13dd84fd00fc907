#pragma once

#include <algorithm>
#include <string>

namespace Quorvel {

// A material or render texture name as scripts and scenes write it: OGRE's scripts and the scene's
// lists read names as words, so every space and colon goes. The export's names and the connector's
// texture names both come from here, so a unit finds the render texture the scene declares.
inline std::string CleanMaterialName(std::string name)
{
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == ' ' || c == ':'; }), name.end());
    return name;
}

// The file name with its extension; stored paths may use either separator.
inline std::string FileNameOf(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

}  // namespace Quorvel
