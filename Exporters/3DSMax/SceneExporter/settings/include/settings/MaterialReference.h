#pragma once

#include <wx/string.h>

#include <vector>

class Mtl;

namespace Quorvel {

// A host material as the plug-in names it: the material and, when it sits in a multi/sub-object
// material, that parent. Neither is owned; materials belong to the scene.
struct MaterialReference {
    Mtl* parent = nullptr;
    Mtl* material = nullptr;

    MaterialReference() = default;
    MaterialReference(Mtl* parentMaterial, Mtl* referencedMaterial)
        : parent(parentMaterial), material(referencedMaterial) {}

    // The scene material of that name, or a reference holding none.
    static MaterialReference FromName(const wxString& name);
    // A lone material as one entry; a multi/sub-object material as one entry per slot, parented to it;
    // nothing for a null material.
    void GetMaterials(std::vector<MaterialReference>& materials) const;
    // The material's own name; empty without a material.
    wxString GetName() const;

    // Ordered parent first, then material, so references can key sets and maps.
    bool operator==(const MaterialReference& other) const {
        return parent == other.parent && material == other.material;
    }
    bool operator!=(const MaterialReference& other) const { return !(*this == other); }
    bool operator<(const MaterialReference& other) const;
};

}  // namespace Quorvel
