/*
 * Works out the mesh and skeleton names, the edge list option and the levels of detail for one
 * object. The object's settings are asked first, and scene settings or export defaults fill what
 * they leave open. ResolveNames is the entry point; it hands automatic levels to
 * ResolveGeneratedLevels, which may switch them off again.
 */
#include <cmath>

#include "export/ExportableObject.h"
#include "export/SceneExportSettings.h"
#include "mesh/MeshExportOptions.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {

// OGRE's stencil shadow techniques all carry this bit.
constexpr int StencilShadowBit = 0x10;

void ResolveGeneratedLevels(ExportableMeshSettings& meshInfo, const QuorvelObjectSettingsAccessor& settings,
                            const QuorvelSceneSettingsAccessor& scene, const SceneExportSettings& exportSettings) {
    const wxString reductionType = settings.GetLODReductionType();
    // An empty type takes the export default, and text other than "percent" means a vertex count.
    // An amount of 50 is thus stored as 0.5 in the first case and as 50 vertices in the second.
    meshInfo.lodReductionProportional = reductionType.empty() ? !exportSettings.lodReductionIsVertexCount
                                                              : reductionType.IsSameAs("percent", false);
    const float amount = settings.GetLODReductionAmount();
    if (meshInfo.lodReductionProportional) {
        meshInfo.lodReductionAmount = amount / 100.0f;
        if (meshInfo.lodReductionAmount <= 0.0f) meshInfo.lodReductionAmount = exportSettings.lodReductionProportion;
    } else {
        meshInfo.lodReductionAmount = std::round(amount);
        // An amount that rounds to less than one vertex counts as unset: 0.4 becomes 0, and the
        // default count is used.
        if (meshInfo.lodReductionAmount < 1.0f)
            meshInfo.lodReductionAmount = static_cast<float>(exportSettings.lodReductionVertexCount);
    }
    if (meshInfo.lodReductionAmount > 0.0f) {
        int levels = settings.GetNumLODLevels();
        if (levels < 1) levels = scene.GetNumLODLevels();
        float step = settings.GetLODDistance();
        if (step <= 0.0f) step = scene.GetLODDistance();
        step *= exportSettings.scaleFactor;
        if (step > 0.0f) {
            // Distances are appended, so meshInfo must come in without any. A step of 100 at scale
            // 0.01 with three levels gives 1, 2 and 3.
            for (int level = 1; level <= levels; ++level) meshInfo.lodDistances.push_back(step * level);
        }
    }
    if (meshInfo.lodReductionAmount <= 0.0f || meshInfo.lodDistances.empty()) meshInfo.generateLod = false;
}

}  // namespace

void ExportableObject::ResolveNames(ExportableMeshSettings& meshInfo, ObjectAccessor object,
                                    const QuorvelObjectSettingsAccessor& settings,
                                    const QuorvelSceneSettingsAccessor& sceneSettings,
                                    const SceneExportSettings& exportSettings, int flags) {
    const wxString prefix = sceneSettings.GetMeshAndSkeletonNamePrefix();
    const wxString meshName = settings.GetMeshName();
    meshInfo.meshName = prefix + (meshName.empty() ? object.GetFullName() : meshName);
    const wxString skeletonName = settings.GetSkeletonName();
    meshInfo.skeletonName = skeletonName.empty() ? wxString() : prefix + skeletonName;
    meshInfo.fastExport = ResolveTriState(settings.GetFastExport(), sceneSettings.GetFastExport());
    meshInfo.generateEdgeLists = false;
    meshInfo.generateLod = false;
    // Names and fast export are settled by now. A names-only call, or a primitive type other than
    // triangle lists, stops here with edge lists and generated levels off.
    if ((flags & NamesOnly) != 0 ||
        ResolvePrimitiveType(settings.GetPrimitiveType(), object) != MeshExportOptions::PRIMITIVE_TRIANGLE_LIST)
        return;

    // A stencil technique overrides settings that turn edge lists off: 0x12 & 0x10 is not zero.
    meshInfo.generateEdgeLists = (sceneSettings.GetOgreShadowTechnique() & StencilShadowBit) != 0 ||
                                 ResolveTriState(settings.GetGenerateEdgeLists(), sceneSettings.GetGenerateEdgeLists());
    // Manual levels rule out generated ones, as this branch returns with generateLod still false.
    if (settings.GetLODType() == 1) {
        std::vector<LODObject> lods;
        settings.GetLODObjects(lods);
        meshInfo.lodObjects.clear();
        // Settings hold host units; the mesh, like its generated levels, is written in export units.
        for (const LODObject& lod : lods)
            meshInfo.lodObjects.push_back({lod.node, lod.distance * exportSettings.scaleFactor, lod.index});
        return;
    }
    meshInfo.generateLod = ResolveTriState(settings.GetGenerateLOD(), sceneSettings.GetGenerateLOD());
    if (meshInfo.generateLod) ResolveGeneratedLevels(meshInfo, settings, sceneSettings, exportSettings);
}

}  // namespace Quorvel
