/*
 * Builds and reconciles lists of submesh settings with one entry per material. An object read from
 * the host yields its materials and used map channels, which become fresh entries; a merge instead
 * fits an existing list to the materials of another. Both paths end in the same sort by material
 * name, so entry order doesn't depend on how a list came about.
 */
#include "mesh/SubmeshSettingsOperations.h"

#include <algorithm>
#include <string>

#include "MaxSdk/INode.h"
#include "MaxSdk/Object.h"

namespace Quorvel {

namespace {

bool UsesMaterial(const std::vector<SubmeshSettings>& list, const Mtl* material) {
    return std::any_of(list.begin(), list.end(),
                       [material](const SubmeshSettings& entry) { return entry.material.material == material; });
}

void SortByMaterialName(std::vector<SubmeshSettings>& list) {
    std::vector<std::pair<std::string, SubmeshSettings>> keyed;
    keyed.reserve(list.size());
    for (SubmeshSettings& entry : list) {
        // The name argument is built before the entry's contents are moved into the pair, so it is
        // read from an intact entry.
        keyed.emplace_back(std::string(entry.material.GetName().utf8_str().data()), std::move(entry));
    }
    // std::string orders its characters as unsigned bytes.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    list.clear();
    for (auto& entry : keyed) list.push_back(std::move(entry.second));
}

}  // namespace

void InitializeSubmeshSettings(std::vector<SubmeshSettings>& settings, const std::vector<MaterialReference>& materials,
                               const std::vector<SubmeshSettings::TextureCoordinateSet>& defaultSets) {
    settings.clear();
    for (const MaterialReference& material : materials) {
        SubmeshSettings entry;
        entry.material = material;
        entry.textureCoordinateSets = defaultSets;
        settings.push_back(entry);
    }
    SortByMaterialName(settings);
}

// Entries are matched by material pointer, not by name. Matching target entries keep their own
// settings, and those whose material the source lacks are dropped.
void MergeSubmeshSettings(std::vector<SubmeshSettings>& target, const std::vector<SubmeshSettings>& source,
                          bool keepAll) {
    target.erase(std::remove_if(target.begin(), target.end(),
                                [&source](const SubmeshSettings& entry) {
                                    return !UsesMaterial(source, entry.material.material);
                                }),
                 target.end());
    for (const SubmeshSettings& entry : source) {
        // Looks in the growing target, so a material that the source lists twice is added once.
        if (UsesMaterial(target, entry.material.material)) continue;
        if (keepAll) {
            target.push_back(entry);
        } else {
            // Without keepAll a new entry takes over just the name and material; its other
            // settings stay at their defaults.
            SubmeshSettings named;
            named.name = entry.name;
            named.material = entry.material;
            target.push_back(named);
        }
    }
    SortByMaterialName(target);
}

// The list is cleared first, so an object that gives no triangle mesh leaves it empty.
void GetSubmeshSettings(ObjectAccessor object, std::vector<SubmeshSettings>& settings) {
    settings.clear();
    Object* evaluated = object.node ? object.node->EvalWorldState(0, TRUE).obj : nullptr;
    if (!evaluated || !evaluated->CanConvertToType(triObjectClassID)) return;
    auto* tri = static_cast<TriObject*>(evaluated->ConvertToType(0, triObjectClassID));
    if (!tri) return;
    Mesh& mesh = tri->GetMesh();
    std::vector<MaterialReference> materials;
    MaterialReference(nullptr, object.node->GetMtl()).GetMaterials(materials);
    // An object without materials still gets one entry, with a default reference.
    if (materials.empty()) materials.emplace_back();
    std::vector<SubmeshSettings::TextureCoordinateSet> sets;
    for (int channel = 0; channel < mesh.getNumMaps(); ++channel) {
        const MeshMap* map = mesh.MapPointer(channel);
        if (!map || !map->IsUsed() || map->getNumVerts() < 1 || map->getNumFaces() < 1) continue;
        SubmeshSettings::TextureCoordinateSet set;
        set.sourceChannel = channel;
        // Destinations are numbered without gaps: used channels 1 and 3 become 0 and 1.
        set.destinationIndex = static_cast<int>(sets.size());
        set.components = SubmeshSettings::U | SubmeshSettings::V;
        sets.push_back(set);
    }
    // The conversion may return the evaluated object itself, which must not be deleted here. The
    // mesh belongs to tri, so it must not be touched after this.
    if (tri != evaluated) tri->DeleteThis();
    InitializeSubmeshSettings(settings, materials, sets);
}

}  // namespace Quorvel
