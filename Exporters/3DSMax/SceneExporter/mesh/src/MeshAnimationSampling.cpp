/*
 * Sorts a mesh's animations into morph, pose and skeleton routes and samples each kind into
 * keyframes. A sampler walks a list of times and asks MeshAnimationSampling two things for each:
 * the time at which to read the scene and the time to write into the key. Skeleton sampling
 * gathers converted bone poses and node frames, then leaves the fitting of the keys to
 * FitBoneKeyframes. Pose and morph sampling share MakeSubanimations, whose slots follow the
 * submesh index; empty slots get no keys.
 */
#include "mesh/MeshAnimationSampling.h"

#include <algorithm>

#include "MaxSdk/AffineParts.h"
#include "foundation/MaxUpAxisConversion.h"
#include "foundation/Logging.h"
#include "foundation/PointMaths.h"
#include "mesh/AnimationSampleTimes.h"
#include "mesh/BoneKeyFitting.h"
#include "mesh/MeshAnimationTypeDetector.h"

namespace Quorvel {

namespace {

// The geometry flags that switch the deformers off while a mesh is sampled.
const unsigned disableMorpherModifier = 16;
const unsigned disableSkinModifier = 32;

bool TypeIsOneOf(int type, std::initializer_list<int> types)
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

}  // namespace

// Entries are gathered track by track, so the unnamed track comes first, then morpher, physique
// and skin, whatever the input order. Case is ignored in track names; an entry with another name,
// or with a track the mesh type does not take, is dropped.
MeshAnimationRoutes RouteMeshAnimations(int type, const std::vector<MeshAnimationEntry>& animations)
{
    MeshAnimationRoutes routes;
    routes.morph.reserve(animations.size());
    routes.pose.reserve(animations.size());
    routes.skeleton.reserve(animations.size());
    const bool morphOnly = TypeIsOneOf(type, {MESH_ANIMATION_TYPE_MORPH, MESH_ANIMATION_TYPE_COMBINED_MORPH});
    const char* const tracks[] = {"", "morpher", "physique", "skin"};
    for (const char* track : tracks) {
        for (const MeshAnimationEntry& a : animations) {
            if (!a.trackName.IsSameAs(track, false))
                continue;
            if (*track == '\0') {
                if (!TypeIsOneOf(type, {MESH_ANIMATION_TYPE_MORPH, MESH_ANIMATION_TYPE_COMBINED_MORPH,
                                        MESH_ANIMATION_TYPE_SKELETON_MORPH}))
                    continue;
                // Only 0 and 1 count as an explicit choice; with another value, the whole object
                // is sampled for the combined morph type alone.
                const bool whole = a.morphWholeObject == 0 || a.morphWholeObject == 1
                                       ? a.morphWholeObject == 1
                                       : type == MESH_ANIMATION_TYPE_COMBINED_MORPH;
                routes.morph.push_back({a.index, MORPH_SOURCE_WHOLE_OBJECT, whole});
            } else if (wxString(track) == "morpher") {
                if (!TypeIsOneOf(type, {MESH_ANIMATION_TYPE_POSE, MESH_ANIMATION_TYPE_MORPH, MESH_ANIMATION_TYPE_COMBINED_MORPH,
                                        MESH_ANIMATION_TYPE_SKELETON_POSE}))
                    continue;
                if (a.exportAsMorph || morphOnly)
                    routes.morph.push_back({a.index, MORPH_SOURCE_MORPHER, false});
                else
                    routes.pose.push_back(a.index);
            } else {
                if (!TypeIsOneOf(type, {MESH_ANIMATION_TYPE_MORPH, MESH_ANIMATION_TYPE_COMBINED_MORPH, MESH_ANIMATION_TYPE_SKELETON,
                                        MESH_ANIMATION_TYPE_SKELETON_POSE, MESH_ANIMATION_TYPE_SKELETON_MORPH}))
                    continue;
                if (a.exportAsMorph || morphOnly)
                    routes.morph.push_back({a.index, MORPH_SOURCE_SKELETON, false});
                else
                    routes.skeleton.push_back(a.index);
            }
        }
    }
    // Pose and morph routes do not stay side by side: with the skeleton and pose type, a skin
    // entry exported as morph pulls the morpher entries over to the morph route too, after those
    // already there.
    if (!routes.morph.empty() && !routes.pose.empty()) {
        for (size_t index : routes.pose)
            routes.morph.push_back({index, MORPH_SOURCE_MORPHER, false});
        routes.pose.clear();
    }
    return routes;
}

unsigned MorphSamplingFlags(int source, bool morphWholeObject)
{
    // The flags turn off what must not show in the result: a morpher source switches the skin off
    // (32), a skeleton source the morpher (16), and an object not sampled whole both (48).
    switch (source) {
    case MORPH_SOURCE_WHOLE_OBJECT:
        return morphWholeObject ? 0 : disableMorpherModifier | disableSkinModifier;
    case MORPH_SOURCE_SKELETON:
        return disableMorpherModifier;
    default:
        return disableSkinModifier;
    }
}

float ChooseSampleInterval(float animationInterval, float objectInterval, float globalInterval)
{
    // The most specific setting wins, and zero or less means unset: 0, 0.5 and 0.1 give 0.5.
    for (float interval : {animationInterval, objectInterval, globalInterval})
        if (interval > 0.0f)
            return interval;
    return 0.25f;
}

void SortUniqueTimes(std::vector<TimeValue>& times)
{
    std::vector<TimeValue> sorted;
    sorted.reserve(times.size());
    sorted = times;
    std::sort(sorted.begin(), sorted.end());
    // std::unique drops neighbours only, hence the sort before it: 20, 0, 20, 10 becomes 0, 10,
    // 20.
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    times.swap(sorted);
}

TimeValue MeshAnimationSampling::GetKeyTime(const std::vector<TimeValue>& times, size_t i) const
{
    return GetSampleKeyTime(times, i, timeScale, useAnimationStartTime);
}

TimeValue MeshAnimationSampling::GetEvaluationTime(const std::vector<TimeValue>& times, size_t i) const
{
    // With the copy asked for, the last key repeats the first pose: for times 0, 10, 20, index 2
    // reads the scene at 0, while GetKeyTime is still asked for index 2. The list must not be
    // empty, and i must lie within it.
    return copyFirstKeyToLast && i + 1 == times.size() ? times.front() : times[i];
}

void SampleSkeletonAnimation(MeshSkeletonBase::Animation& animation, const MeshSkeletonBase& skeleton,
                             ObjectAccessor object, const MeshAnimationSampling& sampling,
                             const std::vector<TimeValue>& times, const MaxUpAxisConversion& conversion, float scale,
                             const AnimatedRootReference& animatedRoot,
                             const std::function<bool(ObjectAccessor)>& boneAllowed)
{
    const bool hasAnimatedRoot = animatedRoot.node.node != nullptr;
    auto rootPosition = [&](TimeValue t) {
        return ObjectAccessor::ConvertTransform(animatedRoot.node.GetWorldTransform(t), conversion, scale).matrix.GetTrans();
    };
    const Point3 referencePosition = hasAnimatedRoot ? rootPosition(animatedRoot.referenceTime) : Point3();

    // The frame of every key: the object's node as OGRE's node holds it.
    animation.frames.resize(times.size());
    // The frames use the same evaluation times as the bone poses below, so FitBoneKeyframes gets
    // node and bones from the same moment.
    for (size_t i = 0; i < times.size(); ++i) {
        DecomposedTransform frame;
        ObjectAccessor::ConvertMatrix(frame, object.GetWorldTransform(sampling.GetEvaluationTime(times, i)), conversion,
                                      scale);
        animation.frames[i] = WithoutMirror(frame.matrix);
    }
    animation.boneAnimations.reserve(animation.boneAnimations.size() + skeleton.bones.size());
    for (const MeshBonePtr& bone : skeleton.bones) {
        if (!boneAllowed(bone->node))
            continue;
        Ogre::SharedPtr<MeshSkeletonBase::BoneAnimation> boneAnimation(new MeshSkeletonBase::BoneAnimation);
        // A plain pointer: the track does not own the bone, so the bone has to outlive it or the
        // track be repointed, as GeometryStateBase::Merge does.
        boneAnimation->bone = bone.get();
        boneAnimation->keyframes.resize(times.size());
        boneAnimation->poses.reserve(times.size());
        for (size_t i = 0; i < times.size(); ++i) {
            const TimeValue t = sampling.GetEvaluationTime(times, i);
            DecomposedTransform boneWorld = ObjectAccessor::ConvertTransform(bone->GetTransform(t), conversion, scale);
            // Every bone moves with its root, so each is held back by the animated root's motion.
            if (hasAnimatedRoot) {
                // Only the root's translation is taken out. A root that went from x = 0 to 10
                // brings a bone at x = 12 back to 2.
                boneWorld.matrix.SetTrans(boneWorld.matrix.GetTrans() - (rootPosition(t) - referencePosition));
                // The identity flag lets matrix code skip the translation, so it must not stay set
                // once one is written.
                boneWorld.matrix.ClearIdentFlag(POS_IDENT);
            }
            boneAnimation->keyframes[i].time = sampling.GetKeyTime(times, i);
            boneAnimation->poses.push_back(boneWorld.matrix);
        }
        animation.boneAnimations.push_back(boneAnimation);
    }
    FitBoneKeyframes(animation, skeleton);
}

namespace {

// One subanimation per filled submesh slot, each with room for a key per sample.
template <class Animation>
void MakeSubanimations(Animation& animation, const std::vector<GeometryStateSubmesh*>& submeshesByIndex,
                       size_t keyCount)
{
    // Slots without a submesh stay null, so that position j keeps meaning submesh j; the samplers
    // test for it.
    animation.subanimations.assign(submeshesByIndex.size(), {});
    for (size_t j = 0; j < submeshesByIndex.size(); ++j) {
        if (submeshesByIndex[j] == nullptr)
            continue;
        animation.subanimations[j].reset(new typename Animation::Subanimation);
        animation.subanimations[j]->submesh = submeshesByIndex[j];
        animation.subanimations[j]->keyframes.reserve(keyCount);
    }
}

}  // namespace

void SamplePoseAnimation(MeshMorpherBase::Animation& animation, const MeshMorpherBase& morpher,
                         const std::vector<GeometryStateSubmesh*>& submeshesByIndex,
                         const MeshAnimationSampling& sampling, const std::vector<TimeValue>& times)
{
    animation.name = sampling.name;
    MakeSubanimations(animation, submeshesByIndex, times.size());
    std::vector<MorphTargetWeight> active;
    for (size_t i = 0; i < times.size(); ++i) {
        active.clear();
        morpher.GetActiveTargets(active, sampling.GetEvaluationTime(times, i), false);
        for (size_t j = 0; j < animation.subanimations.size(); ++j) {
            if (!animation.subanimations[j])
                continue;
            PoseKeyframe key;
            key.time = sampling.GetKeyTime(times, i);
            key.references.reserve(morpher.targets.size());
            for (const MorphTargetWeight& entry : active)
                if (j < entry.target->subtargets.size() && entry.target->subtargets[j])
                    key.references.push_back(PoseReference{entry.target->subtargets[j].get(), entry.weight});
            // A key is written even when no active target touches the submesh, so the track has a
            // key for every sample and an earlier pose can end.
            animation.subanimations[j]->keyframes.push_back(std::move(key));
        }
    }
}

void SampleMorphAnimation(MeshMorphAnimation& animation, const std::vector<GeometryStateSubmesh*>& submeshesByIndex,
                          const MeshAnimationSampling& sampling, const std::vector<TimeValue>& times, unsigned flags,
                          const VertexSampler& sampleVertices)
{
    animation.name = sampling.name;
    MakeSubanimations(animation, submeshesByIndex, times.size());
    std::vector<std::vector<MorphKeyframeVertex>> sampled;
    for (size_t i = 0; i < times.size(); ++i) {
        const TimeValue t = sampling.GetEvaluationTime(times, i);
        sampled.clear();
        if (!sampleVertices(t, flags, sampled)) {
            LogMessage(2, "The vertices of the animation '%s' cannot be read at %d; the sample is left out.",
                       sampling.name.ToStdString(wxConvUTF8).c_str(), static_cast<int>(t));
            // No submesh gets a key for this time, so the tracks hold fewer keys than there are
            // samples.
            continue;
        }
        // The sampler has to fill its lists in submesh index order; submeshes beyond the end of
        // what it returned get no key.
        for (size_t j = 0; j < animation.subanimations.size() && j < sampled.size(); ++j) {
            if (!animation.subanimations[j])
                continue;
            MorphKeyframe key;
            key.time = sampling.GetKeyTime(times, i);
            key.vertices.swap(sampled[j]);
            animation.subanimations[j]->keyframes.push_back(std::move(key));
        }
    }
}

}  // namespace Quorvel
