#pragma once

#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "MaxSdk/Matrix3.h"
#include "MaxSdk/TimeValue.h"
#include "mesh/MeshMorpher.h"
#include "mesh/MeshSkeleton.h"

namespace Quorvel {

struct MaxUpAxisConversion;

// Where a morph animation's vertex motion comes from, which decides what is switched off to sample it.
enum MorphAnimationSourceKind {
    MORPH_SOURCE_WHOLE_OBJECT = 0,
    MORPH_SOURCE_SKELETON = 1,
    MORPH_SOURCE_MORPHER = 2
};

// One configured mesh animation as routing sees it; index is its place in the caller's list.
struct MeshAnimationEntry {
    size_t index = 0;
    wxString trackName;
    bool exportAsMorph = false;
    // 0 no, 1 yes, any other value follows the mesh animation type.
    int morphWholeObject = 2;
};

struct MorphAnimationRoute {
    size_t index = 0;
    int source = MORPH_SOURCE_WHOLE_OBJECT;
    bool morphWholeObject = false;
};

// The animations of each kind, as indices into the caller's list, in the order they are sampled.
struct MeshAnimationRoutes {
    std::vector<MorphAnimationRoute> morph;
    std::vector<size_t> pose;
    std::vector<size_t> skeleton;
};

// Sorts the animations by track (whole object, "morpher", "physique", "skin"; names ignore case) and
// by what the mesh animation type takes of each track. Animations of other tracks, or of tracks the
// type leaves out, are not routed. Since a submesh cannot carry morph and pose tracks together, pose
// animations beside a morph animation are sampled as morph animations of the Morpher too.
MeshAnimationRoutes RouteMeshAnimations(int meshAnimationType, const std::vector<MeshAnimationEntry>& animations);

// The geometry flags a morph animation is sampled with: nothing switched off for a whole-object morph,
// the Morpher and Skin off for other whole-object animations, so that one deformation alone is
// recorded for the other sources.
unsigned MorphSamplingFlags(int source, bool morphWholeObject);

// The first interval above 0 of the animation's, the object's and the global one; else 0.25 s.
float ChooseSampleInterval(float animationInterval, float objectInterval, float globalInterval);

// Ascending, each time once.
void SortUniqueTimes(std::vector<TimeValue>& times);

// How one animation is sampled.
struct MeshAnimationSampling {
    wxString name;
    Interval range;
    float timeScale = 1.0f;
    bool copyFirstKeyToLast = false;
    // Seconds per sample.
    float sampleInterval = 0.25f;
    bool useAnimationStartTime = false;

    // The exported key time of sample i.
    TimeValue GetKeyTime(const std::vector<TimeValue>& times, size_t i) const;
    // The time the scene is evaluated at for sample i: the first sample's for the last key when the
    // first key is copied to the last.
    TimeValue GetEvaluationTime(const std::vector<TimeValue>& times, size_t i) const;
};

// Where the motion of an animated root node is taken out of the bones, and so out of the root bones' keys.
struct AnimatedRootReference {
    // None when there is no animated root.
    ObjectAccessor node{nullptr};
    // The root's position at this time is the one the keys keep.
    TimeValue referenceTime = 0;
};

// Appends to the animation one bone animation per bone that the filter allows, in the skeleton's
// order, with one key per sample: the bone's pose at the sample and the object's node as the mesh's
// frame, in export axes with the scale, the keys fitted to them (FitBoneKeyframes).
void SampleSkeletonAnimation(MeshSkeletonBase::Animation& animation, const MeshSkeletonBase& skeleton,
                             ObjectAccessor object, const MeshAnimationSampling& sampling,
                             const std::vector<TimeValue>& times, const MaxUpAxisConversion& conversion, float scale,
                             const AnimatedRootReference& animatedRoot,
                             const std::function<bool(ObjectAccessor)>& boneAllowed);

// Fills one pose key per sample for every submesh slot (given by submesh index; null slots get no
// subanimation): the weights of the targets active at the sample, as references to their subtargets
// for that submesh. Targets without a subtarget for a submesh are left out of its keys.
void SamplePoseAnimation(MeshMorpherBase::Animation& animation, const MeshMorpherBase& morpher,
                         const std::vector<GeometryStateSubmesh*>& submeshesByIndex,
                         const MeshAnimationSampling& sampling, const std::vector<TimeValue>& times);

// Evaluates the mesh at a time with the geometry flags: one vertex list per submesh index. False when
// the vertices cannot be read at that time.
using VertexSampler =
    std::function<bool(TimeValue t, unsigned flags, std::vector<std::vector<MorphKeyframeVertex>>& submeshVertices)>;

// Fills one morph key per readable sample for every submesh slot (given by submesh index), taking the
// sampled vertex lists over. A sample whose vertices cannot be read is left out of the animation and
// logged at level 2.
void SampleMorphAnimation(MeshMorphAnimation& animation, const std::vector<GeometryStateSubmesh*>& submeshesByIndex,
                          const MeshAnimationSampling& sampling, const std::vector<TimeValue>& times, unsigned flags,
                          const VertexSampler& sampleVertices);

}  // namespace Quorvel
