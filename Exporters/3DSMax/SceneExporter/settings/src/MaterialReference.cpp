/*
 * Pairs a material with the multi-material it was listed under, if any, and finds, names, expands
 * and orders such pairs.
 */
#include "settings/MaterialReference.h"

#include <functional>
#include <tuple>

#include "MaxSdk/Interface.h"

namespace Quorvel {

MaterialReference MaterialReference::FromName(const wxString& name) {
    return MaterialReference(nullptr, GetCOREInterface7()->FindMtlNameInScene(TSTR(name.ToStdString(wxConvUTF8))));
}

// Replaces the list. For a multi-material, entry i stands for slot i, so a slot without a material
// still keeps its place.
void MaterialReference::GetMaterials(std::vector<MaterialReference>& materials) const {
    if (!material) {
        materials.clear();
        return;
    }
    if (material->ClassID() != multiMaterialClassID) {
        // A lone material has no parent, whatever the list held before.
        materials.assign(1, MaterialReference(nullptr, material));
        return;
    }
    materials.resize(material->NumSubMtls());
    for (int i = 0; i < material->NumSubMtls(); ++i) materials[i] = MaterialReference(material, material->GetSubMtl(i));
}

wxString MaterialReference::GetName() const {
    return material ? wxString::FromUTF8(material->GetName().data()) : wxString();
}

// std::less orders unrelated pointers consistently, which a bare < does not promise. The same
// material under two parents makes two distinct keys.
bool MaterialReference::operator<(const MaterialReference& other) const {
    std::less<Mtl*> before;
    if (parent != other.parent) return before(parent, other.parent);
    return before(material, other.material);
}

}  // namespace Quorvel
