/*
 * Adds to an OGRE mesh what lets it deform: bone assignments, morph animations, poses and pose
 * animations. Each step starts from the geometry state and addresses submeshes by index, and
 * vertices split during tangent generation receive the data of the vertex they came from. Bone
 * assignments must exist before they are copied to split vertices, and poses must be created
 * before pose animations, which read the pose indices stored on the subtargets. Morph and pose
 * animations share one set of names, so whichever kind is created first keeps a name both use.
 */
#include "MeshDeformationSteps.h"

#include <OgreAnimation.h>
#include <OgreKeyFrame.h>
#include <OgrePose.h>
#include <OgreSubMesh.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "mesh/GeometryMeshCreator.h"
#include "mesh/GeometryState.h"
#include "mesh/SkeletonBoneLimit.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"

namespace Quorvel {

namespace {

// OGRE stores the bone handle in 16 bits, so it has to be non-negative and fit that range.
void AssignToBone(Ogre::SubMesh& subMesh, int vertex, int bone, float weight) {
    subMesh.addBoneAssignment(Ogre::VertexBoneAssignment{static_cast<unsigned int>(vertex),
                                                         static_cast<unsigned short>(bone), weight});
}

// OGRE plays an animation from 0 to its length, so the length reaches the last key, wherever the first
// key lies.
template <class Subanimation>
float GetSubanimationLength(const Subanimation& subanimation) {
    return subanimation.keyframes.empty() ? 0.0f : KeyTimeSeconds(subanimation.keyframes.back().time);
}

// Takes the longest subanimation, since all tracks play within one animation. Last keys at 4800
// and 7200 ticks give 1.5 seconds; null or empty subanimations add nothing.
template <class Animation>
float GetAnimationLength(const Animation& animation) {
    float length = 0.0f;
    for (const auto& subanimation : animation.subanimations)
        if (subanimation) length = std::max(length, GetSubanimationLength(*subanimation));
    return length;
}

// Creates the animation unless its name was taken, with one vertex track per submesh it covers.
template <class Animation, class AddKeyframes>
void CreateVertexAnimation(Ogre::Mesh& mesh, const Animation& animation, AnimationNames& names,
                           Ogre::VertexAnimationType type, AddKeyframes addKeyframes) {
    // The name is claimed before anything is created, because OGRE throws when a mesh is given two
    // animations of the same name.
    if (!names.insert(animation.name).second) return;
    Ogre::Animation* created = mesh.createAnimation(animation.name.ToStdString(wxConvUTF8), GetAnimationLength(animation));
    for (const auto& subanimation : animation.subanimations) {
        if (!subanimation || !subanimation->submesh) continue;
        const int index = subanimation->submesh->index;
        // Handle 0 would be shared vertex data, which these meshes have none of.
        Ogre::VertexAnimationTrack* track = created->createVertexTrack(
            static_cast<unsigned short>(index + 1), mesh.getSubMesh(index)->vertexData, type);
        for (const auto& keyframe : subanimation->keyframes) addKeyframes(*track, index, keyframe);
    }
}

// OGRE poses store offsets that are added to the base position, so the target position is not
// written as it is.
Ogre::Vector3 PoseOffset(const MorphVertex& vertex) {
    return Ogre::Vector3(vertex.targetPosition[0] - vertex.basePosition[0],
                         vertex.targetPosition[1] - vertex.basePosition[1],
                         vertex.targetPosition[2] - vertex.basePosition[2]);
}

// A pose holds only the vertices its target moves.
void AddPoseVertex(Ogre::Pose& pose, std::size_t vertex, const Ogre::Vector3& offset) {
    // One component above the threshold is enough to keep the vertex, and then all three
    // components are stored.
    if (std::fabs(offset.x) > 1e-8f || std::fabs(offset.y) > 1e-8f || std::fabs(offset.z) > 1e-8f)
        pose.addVertex(vertex, offset);
}

}  // namespace

// Walks the host vertices and gives each one's weights to all submesh vertices made from it. The
// weights are first merged by the bone that takes them, then limited to four, then written.
void AddSubmeshBoneAssignments(Ogre::SubMesh& subMesh, GeometryStateSubmesh& submesh, const MeshSkeletonBase& skeleton,
                               const SkeletonBoneLimit& limit, SkinnedVertexTally& tally) {
    const int dummy = limit.DummyHandle();
    int added = 0;
    bool dummyUsed = false;
    for (std::int64_t p = 0; p < submesh.sourceVertexEnd; ++p) {
        const SourceVertexRecord& record = submesh.GetSourceVertexRecord(p);
        if (record.vertexIndices.empty()) continue;
        // A dropped bone hands its weight to its nearest kept ancestor, added to what that ancestor
        // already has of the vertex, or to the dummy bone, which has no node here. OGRE plays at most four
        // weights per vertex: the file then holds the four heaviest, rescaled, rather than leaving the
        // choice to OGRE's loader.
        BoneWeightList weights;
        for (const BoneWeight& weight : record.boneWeights) {
            const int bone = limit.HandleOf(weight.bone);
            // A negative handle means no bone takes this weight. If that holds for all of a
            // vertex's weights, the vertex counts as unweighted below.
            if (bone < 0) continue;
            const ObjectAccessor taker = bone == dummy ? ObjectAccessor(nullptr) : skeleton.bones[std::size_t(bone)]->node;
            // Merging keeps one entry per bone: if a kept bone has 0.3 and its dropped child 0.2,
            // the result is a single weight of 0.5 rather than two assignments to the same bone.
            const auto same = std::find_if(weights.begin(), weights.end(),
                                           [&taker](const BoneWeight& other) { return other.bone == taker; });
            if (same == weights.end())
                weights.push_back(BoneWeight{taker, weight.weight});
            else
                same->weight += weight.weight;
        }
        // Counted after merging and before limiting, so a vertex with five source weights that
        // merge into four is not reported.
        if (weights.size() > 4) tally.moreThanFourWeights.insert(p);
        LimitBoneWeights(weights);
        for (const BoneWeight& weight : weights) {
            // A null node stands for the dummy bone, as set when the weights were merged; other
            // bones are turned back into their index in the skeleton.
            const int bone = weight.bone.node ? skeleton.GetBoneIndex(weight.bone) : dummy;
            for (int v : record.vertexIndices) AssignToBone(subMesh, v, bone, weight.weight);
            added += static_cast<int>(record.vertexIndices.size());
            dummyUsed = dummyUsed || bone == dummy;
        }
        // Unweighted vertices would otherwise follow no bone.
        if (weights.empty()) {
            for (int v : record.vertexIndices) AssignToBone(subMesh, v, dummy, 1.0f);
            added += static_cast<int>(record.vertexIndices.size());
            dummyUsed = true;
            tally.withoutBone.insert(p);
        }
    }
    // No host vertex led to any submesh vertex, so the loop above assigned nothing. All vertices
    // go to the dummy bone, and they are counted apart because there is no host vertex to name
    // them by.
    if (added == 0) {
        for (int v = 0; v < submesh.VertexCount(); ++v) AssignToBone(subMesh, v, dummy, 1.0f);
        dummyUsed = submesh.VertexCount() > 0;
        tally.unreachedWithoutBone += submesh.VertexCount();
    }
    // Skeleton creation adds the dummy bone for submeshes marked so.
    if (dummyUsed) submesh.exportOptions.hasUnskinnedVertices = true;
}

// The sets hold host vertices, so one that appears in several submeshes of the mesh is counted
// once; unreached submesh vertices are added by number. Nothing is logged for a count of zero.
void ReportSkinnedVertexTally(const SkinnedVertexTally& tally, const std::string& node) {
    const auto vertices = [](std::size_t count) {
        return count == 1 ? std::string("The vertex") : "The " + std::to_string(count) + " vertices";
    };
    const std::size_t withoutBone = tally.withoutBone.size() + static_cast<std::size_t>(tally.unreachedWithoutBone);
    if (withoutBone > 0)
        LogMessage(LOG_PROBLEM, "%s of '%s' that no bone weighs %s held by the dummy bone, which does not move.",
                   vertices(withoutBone).c_str(), node.c_str(), withoutBone == 1 ? "is" : "are");
    const std::size_t overLimit = tally.moreThanFourWeights.size();
    if (overLimit > 0)
        LogMessage(LOG_PROBLEM,
                   "%s of '%s' weighted to more than 4 bones %s the 4 heaviest weights, rescaled to sum 1: OGRE plays "
                   "no more.",
                   vertices(overLimit).c_str(), node.c_str(), overLimit == 1 ? "keeps" : "keep");
}

// Follows the remaps in order, so a vertex split from one that an earlier remap created finds the
// assignments already copied to it.
void CopySplitVertexAssignments(Ogre::SubMesh& subMesh, const Ogre::TangentSpaceCalc::Result& result) {
    for (const Ogre::TangentSpaceCalc::IndexRemap& remap : result.indexesRemapped) {
        // Copies are collected first, so that the submesh's assignment map does not grow while it
        // is being walked.
        std::vector<Ogre::VertexBoneAssignment> copies;
        const auto range = subMesh.getBoneAssignments().equal_range(remap.splitVertex.first);
        for (auto it = range.first; it != range.second; ++it) {
            Ogre::VertexBoneAssignment copy = it->second;
            copy.vertexIndex = static_cast<unsigned int>(remap.splitVertex.second);
            copies.push_back(copy);
        }
        for (const Ogre::VertexBoneAssignment& copy : copies) subMesh.addBoneAssignment(copy);
    }
}

void CreateMorphAnimations(Ogre::Mesh& mesh, const GeometryStateBase& state,
                           const std::vector<SubmeshBuildInfo>& infos, AnimationNames& names,
                           const MeshBufferChoice& buffers) {
    for (const Ogre::SharedPtr<MeshMorphAnimation>& animation : state.morphAnimations) {
        CreateVertexAnimation(
            mesh, *animation, names, Ogre::VAT_MORPH,
            [&](Ogre::VertexAnimationTrack& track, int index, const MorphKeyframe& keyframe) {
                // The keyframe holds absolute positions for the whole submesh, so the buffer needs
                // room for the split vertices as well.
                Ogre::VertexMorphKeyFrame* frame = track.createVertexMorphKeyFrame(KeyTimeSeconds(keyframe.time));
                const std::size_t vertexCount = mesh.getSubMesh(index)->vertexData->vertexCount;
                Ogre::HardwareVertexBufferSharedPtr buffer = buffers.manager->createVertexBuffer(
                    Ogre::VertexElement::getTypeSize(Ogre::VET_FLOAT3), vertexCount, buffers.vertexUsage,
                    buffers.vertexShadowed);
                {
                    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_DISCARD);
                    auto* positions = static_cast<float*>(lock.pData);
                    // Both ends are checked, so a keyframe and a submesh with different vertex
                    // counts never read or write out of bounds.
                    const auto write = [&](std::size_t to, std::size_t from) {
                        if (to < vertexCount && from < keyframe.vertices.size())
                            std::copy_n(keyframe.vertices[from].position, 3, positions + 3 * to);
                    };
                    // A discarding lock leaves the contents undefined, so vertices that neither
                    // loop below reaches get a defined position.
                    std::fill_n(positions, 3 * vertexCount, 0.0f);
                    // Original vertices keep their index and split ones follow from the remaps.
                    // With 100 sampled vertices, 102 in the submesh and remaps 7 to 100 and 12 to
                    // 101, this loop fills 0 to 99 and the next one 100 and 101.
                    for (std::size_t j = 0; j < keyframe.vertices.size(); ++j) write(j, j);
                    for (const auto& remap : infos[index].tangentResult.indexesRemapped)
                        write(remap.splitVertex.second, remap.splitVertex.first);
                }
                // Set after the inner block has ended and released the lock.
                frame->setVertexBuffer(buffer);
            });
    }
}

void CreatePoses(Ogre::Mesh& mesh, GeometryStateBase& state, const std::vector<SubmeshBuildInfo>& infos) {
    for (const MeshMorphTargetPtr& target : state.morpher.targets) {
        for (const Ogre::SharedPtr<MeshMorphTargetBase::Subtarget>& subtarget : target->subtargets) {
            if (!subtarget || !subtarget->submesh) continue;
            const int index = subtarget->submesh->index;
            // The list's size before creation is the index the new pose will have: with three
            // poses present, the new one gets 3. CreatePoseAnimations relies on this value.
            subtarget->poseIndex = static_cast<uint32_t>(mesh.getPoseList().size());
            Ogre::Pose* pose = mesh.createPose(static_cast<unsigned short>(index + 1), target->name.ToStdString(wxConvUTF8));
            for (const MorphVertex& vertex : subtarget->vertices)
                AddPoseVertex(*pose, static_cast<std::size_t>(vertex.vertexIndex), PoseOffset(vertex));
            for (const auto& remap : infos[index].tangentResult.indexesRemapped) {
                // A split vertex moves with its source or a crack would open at the split. If the
                // target does not list the source, the copy does not move either and gets no
                // entry.
                const auto source = std::find_if(
                    subtarget->vertices.begin(), subtarget->vertices.end(),
                    [&](const MorphVertex& v) { return static_cast<std::size_t>(v.vertexIndex) == remap.splitVertex.first; });
                if (source != subtarget->vertices.end()) AddPoseVertex(*pose, remap.splitVertex.second, PoseOffset(*source));
            }
        }
    }
}

void CreatePoseAnimations(Ogre::Mesh& mesh, const GeometryStateBase& state, AnimationNames& names) {
    for (const Ogre::SharedPtr<MeshMorpherBase::Animation>& animation : state.poseAnimations) {
        CreateVertexAnimation(mesh, *animation, names, Ogre::VAT_POSE,
                              [](Ogre::VertexAnimationTrack& track, int, const PoseKeyframe& keyframe) {
                                  Ogre::VertexPoseKeyFrame* frame =
                                      track.createVertexPoseKeyFrame(KeyTimeSeconds(keyframe.time));
                                  // References without a subtarget have no pose to point to and
                                  // are left out.
                                  for (const PoseReference& reference : keyframe.references)
                                      if (reference.subtarget)
                                          frame->addPoseReference(
                                              static_cast<unsigned short>(reference.subtarget->poseIndex),
                                              reference.weight);
                              });
    }
}

// 3ds Max counts time in 4800 ticks per second, so 2400 ticks become 0.5 and one frame at 30
// frames per second, 160 ticks, about 0.033.
float KeyTimeSeconds(int ticks) { return static_cast<float>(ticks) / 4800.0f; }

}  // namespace Quorvel
