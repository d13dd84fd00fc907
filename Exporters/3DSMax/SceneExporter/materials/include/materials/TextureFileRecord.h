#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

class Mtl;

namespace Quorvel {

class QuorvelMaterial;
class QuorvelRenderTexture;

// One texture file a converted material uses: a single image, numbered animation frames from a base
// path, or six cube faces from a base path.
struct TextureFileRecord {
    enum Kind { SingleImage = 0, Frames = 1, CubeFaces = 2 };

    std::string path;
    int kind = SingleImage;
    // The number of frames for Frames; 0 otherwise.
    int frameCount = 0;

    // Sets of records are keyed by the path alone, byte-wise: a path reported again keeps its first
    // record.
    bool operator<(const TextureFileRecord& other) const { return path < other.path; }
};
using TextureFileRecords = std::set<TextureFileRecord>;

// The image files behind a record: the path itself; "<base>_<i><ext>" for frames 0 to count - 1;
// "<base>_<face><ext>" for the faces fr, bk, lf, rt, up, dn. A path without extension keeps a bare
// ".", as OGRE names such frames. Other kinds give none.
void BuildTextureImageFileNames(const TextureFileRecord& record, std::vector<std::string>& names);

// A render texture that a converted material's texture unit shows, with the positions of the
// technique, pass and texture unit records that show it.
struct RenderTextureUse {
    Mtl* parent = nullptr;
    Mtl* maxMaterial = nullptr;
    QuorvelMaterial* material = nullptr;
    QuorvelRenderTexture* renderTexture = nullptr;
    int technique = 0, pass = 0, textureUnit = 0;

    // The host material reference comes last: a sub-material of two multi materials is written as two
    // scripts' materials, and the scene names each that shows the render texture.
    bool operator<(const RenderTextureUse& other) const {
        return std::tie(material, renderTexture, technique, pass, textureUnit, parent, maxMaterial) <
               std::tie(other.material, other.renderTexture, other.technique, other.pass, other.textureUnit,
                        other.parent, other.maxMaterial);
    }
};
using RenderTextureUses = std::set<RenderTextureUse>;

}  // namespace Quorvel
