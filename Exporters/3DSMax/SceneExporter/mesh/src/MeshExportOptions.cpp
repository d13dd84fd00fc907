/*
 * Resolves an object's mesh settings against the scene's defaults and compares the results. Both
 * public load methods end in Load, which sets the primitive type first because normals and
 * tangents apply only to triangle lists. IsMergeCompatible and IsEqual build on SameVertexLayout,
 * the first to decide whether another mesh can be merged into this one, the second whether two
 * sets of options match in full.
 */
#include "mesh/MeshExportOptions.h"

#include <algorithm>

#include "MaxSdk/INode.h"
#include "MaxSdk/Object.h"
#include "settings/AnimationSettingsAccessors.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

namespace {

// With equal sizes and unique members, finding each member of one set in the other proves them
// equal, without relying on iteration order.
template <class Set>
bool SameMembers(const Set& x, const Set& y) {
    if (x.size() != y.size()) return false;
    for (const auto& member : x) {
        if (y.find(member) == y.end()) return false;
    }
    return true;
}

// Evaluates the object at time 0. A missing node or an empty evaluation result gives no primitive
// type.
int DetectPrimitiveType(ObjectAccessor object) {
    Object* evaluated = object.node ? object.node->EvalWorldState(0, TRUE).obj : nullptr;
    if (!evaluated) return MeshExportOptions::PRIMITIVE_NONE;
    // Tested before the conversion check, so a shape stays a line list even when it could be
    // converted to triangles.
    if (evaluated->SuperClassID() == SHAPE_CLASS_ID) return MeshExportOptions::PRIMITIVE_LINE_LIST;
    return evaluated->CanConvertToType(triObjectClassID) ? MeshExportOptions::PRIMITIVE_TRIANGLE_LIST
                                                         : MeshExportOptions::PRIMITIVE_NONE;
}

// The mesh animations' names and ranges; none without a settings object.
std::vector<QuorvelMeshAnimationSettingsAccessor> MeshAnimations(const QuorvelObjectSettingsAccessor& settings) {
    std::vector<QuorvelMeshAnimationSettingsAccessor> list;
    if (settings.object) settings.GetMeshAnimationSettingsList(list);
    return list;
}

// Compares only name and time range, and the order of the animations does not matter.
bool SameMeshAnimations(const MeshExportOptions& x, const MeshExportOptions& y) {
    const auto xs = MeshAnimations(x.objectSettings), ys = MeshAnimations(y.objectSettings);
    if (xs.size() != ys.size()) return false;
    for (const auto& animation : xs) {
        const bool matched = std::any_of(ys.begin(), ys.end(), [&animation](const auto& other) {
            return other.GetAnimationName() == animation.GetAnimationName() &&
                   other.GetTimeInterval() == animation.GetTimeInterval();
        });
        if (!matched) return false;
    }
    return true;
}

}  // namespace

void MeshExportOptions::LoadForExport(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                                      const ExportableMeshSettings& meshSettings,
                                      QuorvelSceneSettingsAccessor sceneSettings) {
    Load(object, settings, &meshSettings, sceneSettings);
}

// The null mesh settings leave the view without levels of detail.
void MeshExportOptions::LoadForView(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                                    QuorvelSceneSettingsAccessor sceneSettings) {
    Load(object, settings, nullptr, sceneSettings);
}

void MeshExportOptions::Load(ObjectAccessor object, QuorvelObjectSettingsAccessor settings,
                             const ExportableMeshSettings* meshSettings, QuorvelSceneSettingsAccessor scene) {
    objectSettings.object = settings.object;
    primitiveType = ResolvePrimitiveType(settings.GetPrimitiveType(), object);
    exportVertexColors = ResolveTriState(settings.GetExportVertexColors(), scene.GetExportVertexColors());
    // Flags are reset first, so loading again does not keep values from an earlier object. The
    // first two are not set anywhere else in this function and stay false after a load.
    hasVertexColors = has2DTextureCoordinates = generateNormals = exportAnimatedNormals = false;
    generateTangents = generateBinormals = storeTangentParityInW = false;
    splitMirroredTangents = splitRotatedTangents = false;
    // The mesh settings may be null, so this and the two lists below fall back to off and empty.
    generateLod = meshSettings && meshSettings->generateLod;
    lodDistances = meshSettings ? std::vector<Ogre::Real>(meshSettings->lodDistances.begin(), meshSettings->lodDistances.end())
                                : std::vector<Ogre::Real>();
    lodObjects = meshSettings ? meshSettings->lodObjects : std::vector<LodObject>();
    if (primitiveType == PRIMITIVE_TRIANGLE_LIST) {
        // Each choice needs the one before it: tangents need normals, binormals tangents.
        generateNormals = ResolveTriState(settings.GetGenerateNormals(), scene.GetGenerateNormals());
        exportAnimatedNormals =
            generateNormals && ResolveTriState(settings.GetExportAnimatedNormals(), scene.GetExportAnimatedNormals());
        // With normals off, an object value of 1 for tangents still gives false, and binormals and
        // the options in the block below then stay off too.
        generateTangents = generateNormals && ResolveTriState(settings.GetGenerateTangents(), scene.GetGenerateTangents());
        generateBinormals =
            generateTangents && ResolveTriState(settings.GetGenerateBinormals(), scene.GetGenerateBinormals());
        if (generateTangents) {
            storeTangentParityInW = ResolveTriState(settings.GetStoreTangentParityInW(), scene.GetStoreTangentParityInW());
            splitMirroredTangents = ResolveTriState(settings.GetSplitMirroredTangents(), scene.GetSplitMirroredTangents());
            splitRotatedTangents = ResolveTriState(settings.GetSplitRotatedTangents(), scene.GetSplitRotatedTangents());
        }
    }
    hasUnskinnedVertices = false;
    animationKinds = 0;
}

// Only "points" and "lines", in any case, override the object; any other word, an empty one
// included, leaves the choice to detection.
int ResolvePrimitiveType(const wxString& primitiveWord, ObjectAccessor object) {
    if (primitiveWord.IsSameAs("points", false)) return MeshExportOptions::PRIMITIVE_POINT_LIST;
    if (primitiveWord.IsSameAs("lines", false)) return MeshExportOptions::PRIMITIVE_LINE_LIST;
    return DetectPrimitiveType(object);
}

// 0 and 1 are the object's own answer; any other value, such as 2 or -1, takes the scene's.
bool ResolveTriState(int objectValue, bool sceneValue) {
    return objectValue == 0 ? false : objectValue == 1 ? true : sceneValue;
}

// Most settings are compared by their effect rather than their raw value. If neither mesh has
// vertex colors, a difference in exporting them does not count, and binormals matter only where
// texture coordinates, normals and tangents are all present.
bool MeshExportOptions::SameVertexLayout(const MeshExportOptions& other) const {
    return primitiveType == other.primitiveType && hasVertexColors == other.hasVertexColors &&
           generateNormals == other.generateNormals &&
           (exportVertexColors && hasVertexColors) == (other.exportVertexColors && other.hasVertexColors) &&
           (generateNormals && exportAnimatedNormals) == (other.generateNormals && other.exportAnimatedNormals) &&
           (has2DTextureCoordinates && generateNormals && generateTangents) ==
               (other.has2DTextureCoordinates && other.generateNormals && other.generateTangents) &&
           (has2DTextureCoordinates && generateNormals && generateTangents && generateBinormals) ==
               (other.has2DTextureCoordinates && other.generateNormals && other.generateTangents &&
                other.generateBinormals) &&
           storeTangentParityInW == other.storeTangentParityInW && splitMirroredTangents == other.splitMirroredTangents &&
           splitRotatedTangents == other.splitRotatedTangents;
}

// Not symmetric: this object is the mesh that receives the source. If it has animations, they may
// only be skeleton animations.
bool MeshExportOptions::IsMergeCompatible(const MeshExportOptions& source) const {
    if (animationKinds != 0) {
        if (animationKinds != MESH_ANIMATION_SKELETON) return false;
        // A source without animations is accepted, and one with skeleton and other kinds passes as
        // well, since a shared kind is enough here.
        if (source.animationKinds != 0 && (source.animationKinds & animationKinds) == 0) return false;
    }
    return SameMembers(morphTargetNames, source.morphTargetNames) && SameVertexLayout(source) &&
           textureCoordinateDimensions == source.textureCoordinateDimensions;
}

// Stricter than merging: bones, animations and levels of detail must match too. The unskinned
// vertices flag is not compared.
bool MeshExportOptions::IsEqual(const MeshExportOptions& x, const MeshExportOptions& y) {
    if (x.animationKinds != y.animationKinds || !SameMembers(x.morphTargetNames, y.morphTargetNames) ||
        !SameMembers(x.boneObjects, y.boneObjects) || !SameMeshAnimations(x, y)) {
        return false;
    }
    if (!x.SameVertexLayout(y) || x.generateLod != y.generateLod || x.lodDistances != y.lodDistances) return false;
    if (x.lodObjects.size() != y.lodObjects.size()) return false;
    // Levels are compared position by position, so the same objects in another order count as
    // different.
    for (std::size_t i = 0; i < x.lodObjects.size(); ++i) {
        if (x.lodObjects[i].object != y.lodObjects[i].object || !(x.lodObjects[i].distance == y.lodObjects[i].distance)) {
            return false;
        }
    }
    return x.textureCoordinateDimensions == y.textureCoordinateDimensions;
}

}  // namespace Quorvel
