#pragma once

#include <OgreMesh.h>
#include <OgreSkeleton.h>
#include <OgreTangentSpaceCalc.h>
#include <wx/string.h>

#include <cstdint>
#include <string>
#include <vector>

#include "export/ExportableMeshSettings.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

class GeometryStateBase;
struct SceneExportSettings;

// The caller's switches for one mesh or skeleton creation.
struct MeshCreationOptions {
    // Morph and pose animations.
    bool exportVertexAnimations = false;
    // Submeshes without material get the computed material name too.
    bool alwaysSetMaterialName = false;
    // Skeleton creation only: bones the caller moves itself.
    bool manuallyControlledBones = false;
    // Bone assignments and the skeleton link; without it no skeleton is made.
    bool exportBoneAssignments = false;
    bool exportPoses = false;
    bool padBounds = false;
    // Export meshes take buffers in system memory, so later steps can read them whatever the usage.
    bool systemMemoryBuffers = false;
    // By submesh index; a missing entry is computed from the submesh's material.
    std::vector<std::string> materialNames;
    // 0 "submesh", 1 the material name, 2 submeshCustomName.
    std::uint32_t submeshNaming = 0;
    wxString submeshCustomName;
};

// What one submesh's vertex layout came to while its mesh is built.
struct SubmeshBuildInfo {
    wxString name;
    std::uint64_t vertexSize = 0;
    std::uint64_t normalOffset = 0;
    std::uint64_t tangentOffset = 0;
    std::uint64_t binormalOffset = 0;
    bool hasColour = false;
    bool hasNormal = false;
    bool hasTangent = false;
    bool hasBinormal = false;
    bool tangentParityInW = false;
    bool splitMirroredTangents = false;
    bool splitRotatedTangents = false;
    // Texture coordinate sets taken by tangent and binormal; also the tangents' source set.
    std::uint16_t tangentTexCoordSets = 0;
    Ogre::VertexElementSemantic tangentSemantic = Ogre::VES_TANGENT;
    // Which vertices tangent generation split, and the new vertices made from them.
    Ogre::TangentSpaceCalc::Result tangentResult;
};

// Turns finished geometry states into OGRE meshes and skeletons that share one bone numbering: bones in
// the state's order get handles 0, 1, 2, ..., and the dummy bone, when needed, the next one.
class GeometryMeshCreator {
public:
    // The mesh of the state under the name in the group: one submesh with vertex and index data of its
    // own per submesh, tangents, bone assignments, poses, vertex animations, bounds, levels of detail and
    // edge lists. Writes the subtargets' pose indices into the state and marks submeshes whose vertices
    // took the dummy bone. An OGRE exception is logged with the node's name and ends the building: the
    // mesh as built so far is returned; null only when the mesh could not be created.
    static Ogre::MeshPtr CreateOgreMesh(const MeshCreationOptions& options, GeometryStateBase& state,
                                        QuorvelSceneSettingsAccessor sceneSettings,
                                        const SceneExportSettings& exportSettings,
                                        QuorvelObjectSettingsAccessor objectSettings,
                                        const ExportableMeshSettings& meshInfo,
                                        const std::vector<wxString>& manualLodMeshNames, const std::string& meshName,
                                        const std::string& group, const std::string& skeletonName);

    // The main skeleton of the state, with every animation not exported to a file of its own; each
    // separate animation gets a skeleton of its own in separateSkeletons (when given), which the main
    // skeleton links when asked. Null without bone assignments or bones. An OGRE exception is logged
    // with the node's name and ends the building.
    static Ogre::SkeletonPtr CreateSkeleton(const MeshCreationOptions& options, const GeometryStateBase& state,
                                            QuorvelSceneSettingsAccessor sceneSettings, const std::string& defaultName,
                                            const std::string& group,
                                            std::vector<Ogre::SkeletonPtr>* separateSkeletons,
                                            const std::string& name);
};

// OGRE gives bone handles 0 to 255.
constexpr int MaximumBoneCount = 256;
// Takes the vertices no bone weighs.
extern const char* const DummyBoneName;

// The name made usable as a part of a file name: "/", "\", ":" and control characters become "_",
// and a name of dots only (or none) becomes "_".
std::string FileNamePart(const wxString& name);

// The seconds an animation lasts whose keys end at the tick, as OGRE plays from 0.
float KeyTimeSeconds(int ticks);

}  // namespace Quorvel
