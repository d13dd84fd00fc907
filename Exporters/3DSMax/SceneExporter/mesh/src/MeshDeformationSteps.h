#pragma once

// The steps of mesh creation that make a mesh deformable: bone assignments, poses and vertex animations.

#include <OgreHardwareBuffer.h>
#include <OgreMesh.h>
#include <OgreTangentSpaceCalc.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "mesh/GeometryMeshCreator.h"

namespace Quorvel {

class GeometryStateSubmesh;
class MeshSkeletonBase;
class SkeletonBoneLimit;

// How the buffers of one mesh are made.
struct MeshBufferChoice {
    Ogre::HardwareBufferManagerBase* manager = nullptr;
    Ogre::HardwareBuffer::Usage vertexUsage = Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY;
    bool vertexShadowed = false;
    Ogre::HardwareBuffer::Usage indexUsage = Ogre::HardwareBuffer::HBU_STATIC_WRITE_ONLY;
    bool indexShadowed = false;
};

// What the bone assignments of a mesh's submeshes changed of the host's weights, by host vertex.
struct SkinnedVertexTally {
    // Vertices that no bone weighs, which the dummy bone holds.
    std::set<std::int64_t> withoutBone;
    // Vertices of a submesh that no host vertex reaches, which the dummy bone holds too.
    int unreachedWithoutBone = 0;
    // Vertices that keep only their four heaviest weights.
    std::set<std::int64_t> moreThanFourWeights;
};

// Every host vertex's weights as assignments of its submesh vertices, on the bones the limit keeps and
// the dummy bone; vertices that no bone weighs take the dummy bone. A submesh with a vertex on the dummy
// bone is marked as having unskinned vertices. What changed is added to the tally.
void AddSubmeshBoneAssignments(Ogre::SubMesh& subMesh, GeometryStateSubmesh& submesh, const MeshSkeletonBase& skeleton,
                               const SkeletonBoneLimit& limit, SkinnedVertexTally& tally);
// One warning line for each change of the tally, naming the node and the number of its vertices.
void ReportSkinnedVertexTally(const SkinnedVertexTally& tally, const std::string& node);

// Vertices split by tangent generation get the assignments of the vertex they were split from.
void CopySplitVertexAssignments(Ogre::SubMesh& subMesh, const Ogre::TangentSpaceCalc::Result& result);

// The names given to the mesh's animations so far; a repeated name is dropped.
using AnimationNames = std::set<wxString>;

void CreateMorphAnimations(Ogre::Mesh& mesh, const GeometryStateBase& state,
                           const std::vector<SubmeshBuildInfo>& infos, AnimationNames& names,
                           const MeshBufferChoice& buffers);
// One pose per target and submesh; writes each subtarget's pose index.
void CreatePoses(Ogre::Mesh& mesh, GeometryStateBase& state, const std::vector<SubmeshBuildInfo>& infos);
void CreatePoseAnimations(Ogre::Mesh& mesh, const GeometryStateBase& state, AnimationNames& names);

}  // namespace Quorvel
