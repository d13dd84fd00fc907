#pragma once

#include <wx/string.h>

#include <vector>

#include "settings/MaterialReference.h"

namespace Quorvel {

// The custom settings of one submesh of an exported mesh: its name, its material, the texture
// coordinate sets it takes and the aliases of its textures.
struct SubmeshSettings {
    enum Components { U = 0x100, V = 0x200, W = 0x400 };

    struct TextureCoordinateSet {
        int sourceChannel = 0xffff;
        // For display only; not kept in the scene.
        wxString name;
        int destinationIndex = 0;
        int components = U | V;
        bool operator==(const TextureCoordinateSet& other) const {
            return sourceChannel == other.sourceChannel && destinationIndex == other.destinationIndex &&
                   components == other.components;
        }
    };

    struct TextureAlias {
        wxString alias;
        wxString textureName;
        bool operator==(const TextureAlias& other) const {
            return alias == other.alias && textureName == other.textureName;
        }
    };

    // The component flags of a stored word, compared with case: empty and "uv" are u and v, "u" and
    // "uvw" themselves; any other word none.
    static int ParseComponents(const wxString& word);
    // "u" for one component, "uvw" for three, "uv" otherwise, so that every set keeps a word.
    static wxString ComponentsWord(int components);

    // A new set at the end: the channel not yet chosen, its own position as destination, u and v.
    void AddTextureCoordinateSet();

    wxString name;
    MaterialReference material;
    std::vector<TextureCoordinateSet> textureCoordinateSets;
    std::vector<TextureAlias> textureAliases;

    bool operator==(const SubmeshSettings& other) const {
        return name == other.name && material == other.material &&
               textureCoordinateSets == other.textureCoordinateSets && textureAliases == other.textureAliases;
    }
    bool operator!=(const SubmeshSettings& other) const { return !(*this == other); }
};

}  // namespace Quorvel
