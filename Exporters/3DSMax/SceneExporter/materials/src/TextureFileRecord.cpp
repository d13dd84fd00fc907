/*
 * Expands a texture record into the names of its image files: one path, numbered frames or six
 * cube faces. An unknown kind gives an empty list.
 */
#include "materials/TextureFileRecord.h"

namespace Quorvel {

namespace {

// The position of the extension's dot in the file name part, or npos; both separators count, since
// stored paths may come from Windows.
std::string::size_type ExtensionDot(const std::string& path) {
    const auto dot = path.rfind('.');
    const auto separator = path.find_last_of("/\\");
    // A dot in a folder name does not count: "maps.v2/wall" has no extension.
    if (dot == std::string::npos || (separator != std::string::npos && dot < separator)) return std::string::npos;
    return dot;
}

}  // namespace

void BuildTextureImageFileNames(const TextureFileRecord& record, std::vector<std::string>& names) {
    static const char* const FaceSuffixes[6] = {"fr", "bk", "lf", "rt", "up", "dn"};
    int count = 0;
    switch (record.kind) {
    case TextureFileRecord::SingleImage: count = 1; break;
    case TextureFileRecord::Frames: count = record.frameCount > 0 ? record.frameCount : 0; break;
    case TextureFileRecord::CubeFaces: count = 6; break;
    default: break;
    }
    // Drops whatever the caller's list held before.
    names.assign(static_cast<size_t>(count), std::string());
    if (record.kind == TextureFileRecord::SingleImage) {
        names[0] = record.path;
        return;
    }
    const auto dot = ExtensionDot(record.path);
    // With dot at npos, substr keeps the whole path as the base. "sky/day.png" becomes
    // "sky/day_fr.png" for the first face and "sky/day_0.png" for frame 0.
    const std::string base = record.path.substr(0, dot);
    const std::string extension = dot == std::string::npos ? std::string(".") : record.path.substr(dot);
    for (int i = 0; i < count; ++i) {
        const std::string part = record.kind == TextureFileRecord::Frames ? std::to_string(i) : FaceSuffixes[i];
        names[static_cast<size_t>(i)] = base + "_" + part + extension;
    }
}

}  // namespace Quorvel
