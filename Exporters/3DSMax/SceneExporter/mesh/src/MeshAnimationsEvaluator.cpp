/*
 * Turns an object's mesh animation settings into sampled morph, pose and skeleton animations.
 * Loading collects the settings of all tracks and routes each one to one or more of the three
 * kinds according to the detected type; evaluation then samples each kind into the lists the
 * target points to. The sample times of all kinds are gathered in one shared list on the
 * evaluator. Loading must come before sampling, and Evaluate does it itself if nothing has been
 * loaded yet.
 */
#include "mesh/MeshAnimationsEvaluator.h"

#include "export/SceneExportSettings.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "mesh/AnimationSampleTimes.h"
#include "mesh/GeometryState.h"
#include "mesh/MeshAnimationTypeDetector.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

namespace {

// 0 no, 1 yes, anything else the object's own flag.
bool Inherited(int value, bool objectValue)
{
    // For example, 1 gives true even when the object's flag is false, while 2 or -1 gives the
    // object's flag.
    return value == 0 || value == 1 ? value == 1 : objectValue;
}

// Fills a fresh sample list for the animation and appends it to the kind's times.
std::vector<TimeValue> SampleTimesOf(const MeshAnimationSampling& sampling, std::vector<TimeValue>& kindTimes)
{
    std::vector<TimeValue> times;
    CalculateSampleTimes(times, sampling.range, sampling.sampleInterval);
    kindTimes.insert(kindTimes.end(), times.begin(), times.end());
    return times;
}

}  // namespace

// Gathers what sampling needs from one animation's settings. The three intervals, from the
// animation, the object and the scene-wide settings, go to ChooseSampleInterval, which settles on
// the one to use.
MeshAnimationSampling MakeMeshAnimationSampling(const QuorvelMeshAnimationSettingsAccessor& animation,
                                                float objectInterval, float globalInterval)
{
    MeshAnimationSampling sampling;
    sampling.name = animation.GetAnimationName();
    sampling.range = animation.GetTimeInterval();
    // Uses the range, so the range has to be set first.
    sampling.timeScale = GetAnimationTimeScale(animation.GetTimeScaleType(), animation.GetTimeScale(), sampling.range);
    sampling.copyFirstKeyToLast = animation.GetCopyFirstKeyToLast();
    sampling.sampleInterval = ChooseSampleInterval(animation.GetSampleInterval(), objectInterval, globalInterval);
    sampling.useAnimationStartTime = animation.GetUseAnimationStartTime();
    return sampling;
}

MeshAnimationsEvaluator::MeshAnimationsEvaluator(const SceneExportSettings* settings) : exportSettings(settings) {}

// The detector lives only for this call; nothing but its selected id is read, so no pointer into
// it is kept.
void MeshAnimationsEvaluator::Load(ObjectAccessor object, const QuorvelObjectSettingsAccessor& settings)
{
    MeshAnimationTypeDetector detector;
    detector.Detect(object, settings);
    LoadAnimations(settings, detector);
}

void MeshAnimationsEvaluator::LoadAnimations(const QuorvelObjectSettingsAccessor& settings,
                                             const MeshAnimationTypeDetector& detector)
{
    // Stops Evaluate from loading again, so routes loaded here with the caller's own detector are
    // kept. An evaluator reused for another object therefore needs a new load first.
    loaded = true;
    std::vector<QuorvelMeshAnimationSettingsAccessor> animations;
    for (const char* track : {"", "morpher", "physique", "skin"})
        settings.GetMeshAnimationsByTrack(animations, track);
    std::vector<MeshAnimationEntry> entries;
    entries.reserve(animations.size());
    // Each entry carries its position in the animations list, and the routes refer back to it by
    // that index. The list must not be reordered or shortened until the routes have been copied
    // out below.
    for (size_t i = 0; i < animations.size(); ++i)
        entries.push_back({i, animations[i].GetTrackName(), animations[i].GetExportAsMorph(),
                           animations[i].GetMorphWholeObject()});
    // Without a selected type, id 0 is passed to the routing.
    const MeshAnimationRoutes routes = RouteMeshAnimations(detector.selected ? detector.selected->id : 0, entries);

    // A repeated load replaces the earlier routes instead of adding to them.
    morphAnimationSources.clear();
    poseAnimationSettings.clear();
    skeletonAnimationSettings.clear();
    morphAnimationSources.reserve(routes.morph.size());
    for (const MorphAnimationRoute& route : routes.morph)
        morphAnimationSources.push_back({animations[route.index], route.source, route.morphWholeObject});
    poseAnimationSettings.reserve(routes.pose.size());
    for (size_t index : routes.pose)
        poseAnimationSettings.push_back(animations[index]);
    skeletonAnimationSettings.reserve(routes.skeleton.size());
    for (size_t index : routes.skeleton)
        skeletonAnimationSettings.push_back(animations[index]);
}

// Wraps the geometry state in a target, so that the sampling code below works on plain pointers
// and a callback. The target borrows from the state and must not outlive it.
void MeshAnimationsEvaluator::Evaluate(GeometryStateBase& state, const QuorvelObjectSettingsAccessor& settings,
                                       const GlobalSampleIntervals& globalIntervals)
{
    MeshAnimationTarget target;
    target.object = state.object;
    target.skeleton = &state.skeleton;
    target.morpher = &state.morpher;
    for (const GeometryStateSubmeshPtr& submesh : state.submeshes) {
        // A negative index has no slot in the table, and converted to an unsigned size it would
        // ask for a huge one.
        if (submesh->index < 0)
            continue;
        // The table is addressed by submesh index, whatever order the submeshes come in. With
        // indices 0 and 2 it grows to three slots and slot 1 stays null, so readers have to expect
        // gaps.
        if (static_cast<size_t>(submesh->index) >= target.submeshes.size())
            target.submeshes.resize(submesh->index + 1);
        target.submeshes[submesh->index] = submesh.get();
    }
    // Captures the state by reference and reads the export settings at call time, so both must
    // stay alive while the target is in use. Up axis and scale are applied here, which spares the
    // samplers from knowing them.
    target.sampleVertices = [&](TimeValue t, unsigned flags, std::vector<std::vector<MorphKeyframeVertex>>& out) {
        return state.SampleVertices(out, exportSettings->upAxisConversion, exportSettings->scaleFactor, t, flags);
    };
    target.morphAnimations = &state.morphAnimations;
    target.poseAnimations = &state.poseAnimations;
    target.skeletonAnimations = &state.skeletonAnimations;
    Evaluate(target, settings, globalIntervals);
}

void MeshAnimationsEvaluator::Evaluate(MeshAnimationTarget& target, const QuorvelObjectSettingsAccessor& settings,
                                       const GlobalSampleIntervals& globalIntervals)
{
    // Settings changed after the first load are not routed again unless Load is called explicitly.
    if (!loaded)
        Load(target.object, settings);
    EvaluateAnimations(target, settings, globalIntervals);
}

void MeshAnimationsEvaluator::EvaluateAnimations(MeshAnimationTarget& target,
                                                 const QuorvelObjectSettingsAccessor& settings,
                                                 const GlobalSampleIntervals& globalIntervals)
{
    LogScope scope("MeshAnimationsEvaluator::EvaluateAnimations(%s)",
                   target.object.GetFullName().ToStdString(wxConvUTF8).c_str());
    std::vector<TimeValue> morphTimes, poseTimes, skeletonTimes;
    // Morph and pose animations share the vertex interval; skeleton animations read their own from
    // the settings.
    const float vertexInterval = settings.GetVertexAnimationSampleInterval();
    EvaluateMorphAnimations(target, vertexInterval, globalIntervals.vertex, morphTimes);
    EvaluatePoseAnimations(target, vertexInterval, globalIntervals.vertex, poseTimes);
    EvaluateSkeletonAnimations(target, settings, globalIntervals.skeleton, skeletonTimes);

    // Times are added to those of earlier evaluations rather than replacing them.
    sampleTimes.reserve(sampleTimes.size() + morphTimes.size() + poseTimes.size() + skeletonTimes.size());
    for (const std::vector<TimeValue>* times : {&morphTimes, &poseTimes, &skeletonTimes})
        sampleTimes.insert(sampleTimes.end(), times->begin(), times->end());
    // The kinds can share times, such as a common start at 0, so the joined list is put through
    // this step only after all three have been appended.
    SortUniqueTimes(sampleTimes);
}

void MeshAnimationsEvaluator::EvaluateMorphAnimations(MeshAnimationTarget& target, float objectInterval,
                                                      float globalInterval, std::vector<TimeValue>& times)
{
    LogMessage(3, "Evaluating %d morph animations", static_cast<int>(morphAnimationSources.size()));
    target.morphAnimations->clear();
    // Makes one empty slot per source, each filled at the same index below, so results keep the
    // order of the routes.
    target.morphAnimations->resize(morphAnimationSources.size());
    for (size_t e = 0; e < morphAnimationSources.size(); ++e) {
        const MorphAnimationSource& source = morphAnimationSources[e];
        const MeshAnimationSampling sampling = MakeMeshAnimationSampling(source.settings, objectInterval, globalInterval);
        const std::vector<TimeValue> samples = SampleTimesOf(sampling, times);
        (*target.morphAnimations)[e].reset(new MeshMorphAnimation);
        // The flags depend on the route's source and on whether the whole object is morphed, so
        // two routes of the same animation can sample different vertices.
        SampleMorphAnimation(*(*target.morphAnimations)[e], target.submeshes, sampling, samples,
                             MorphSamplingFlags(source.source, source.morphWholeObject), target.sampleVertices);
    }
}

void MeshAnimationsEvaluator::EvaluatePoseAnimations(MeshAnimationTarget& target, float objectInterval,
                                                     float globalInterval, std::vector<TimeValue>& times)
{
    LogMessage(3, "Evaluating %d pose animations", static_cast<int>(poseAnimationSettings.size()));
    // Configured pose animations are built whatever AlwaysExportPoses says: that setting only decides
    // poses without animations, which mesh creation exports.
    target.poseAnimations->clear();
    target.poseAnimations->resize(poseAnimationSettings.size());
    for (size_t e = 0; e < poseAnimationSettings.size(); ++e) {
        const MeshAnimationSampling sampling =
            MakeMeshAnimationSampling(poseAnimationSettings[e], objectInterval, globalInterval);
        const std::vector<TimeValue> samples = SampleTimesOf(sampling, times);
        (*target.poseAnimations)[e].reset(new MeshMorpherBase::Animation);
        // Pose keys refer to the morph targets of the target's morpher, so that morpher has to be
        // filled before this runs.
        SamplePoseAnimation(*(*target.poseAnimations)[e], *target.morpher, target.submeshes, sampling, samples);
    }
}

void MeshAnimationsEvaluator::EvaluateSkeletonAnimations(MeshAnimationTarget& target,
                                                         const QuorvelObjectSettingsAccessor& settings,
                                                         float globalInterval, std::vector<TimeValue>& times)
{
    LogMessage(3, "Evaluating %d skeleton animations", static_cast<int>(skeletonAnimationSettings.size()));
    // Cleared even when nothing will be built, so no animations from an earlier run remain.
    target.skeletonAnimations->clear();
    const wxString exportSkeleton = settings.GetExportSkeleton();
    // Both words are compared without regard to case; any other value, an empty one included,
    // builds the animations.
    const bool build = !exportSkeleton.IsSameAs("no", false) && !exportSkeleton.IsSameAs("linkOnly", false);
    if (build)
        target.skeletonAnimations->resize(skeletonAnimationSettings.size());
    const ObjectAccessor animatedRoot = settings.GetAnimatedRoot();
    const float objectInterval = settings.GetSkeletonAnimationSampleInterval();
    for (size_t e = 0; e < skeletonAnimationSettings.size(); ++e) {
        const QuorvelMeshAnimationSettingsAccessor& animation = skeletonAnimationSettings[e];
        const MeshAnimationSampling sampling = MakeMeshAnimationSampling(animation, objectInterval, globalInterval);
        // Done before the check below on purpose: animations that are not built still add their
        // times to the evaluator's sample times.
        const std::vector<TimeValue> samples = SampleTimesOf(sampling, times);
        if (!build)
            continue;
        Ogre::SharedPtr<MeshSkeletonBase::Animation> sampled(new MeshSkeletonBase::Animation);
        sampled->name = sampling.name;
        sampled->exportToSeparateFile = Inherited(animation.GetExportToSeparateFileInherited(),
                                                  settings.GetExportMeshAnimationsToSeparateFile());
        sampled->linkToMainObject =
            Inherited(animation.GetLinkToMainObjectInherited(), settings.GetLinkMeshAnimationsToMainObject());
        AnimatedRootReference root;
        root.node = animatedRoot;
        // Without an override the first sample serves as the reference, so the list must hold at
        // least one time in that case.
        root.referenceTime =
            animation.GetOverrideAnimatedRootStartTime() ? animation.GetAnimatedRootStartTime() : samples.front();
        // The bone filter refers to this animation's settings by reference and is meant for use
        // during this call.
        SampleSkeletonAnimation(*sampled, *target.skeleton, target.object, sampling, samples,
                                exportSettings->upAxisConversion, exportSettings->scaleFactor, root,
                                [&](ObjectAccessor bone) { return animation.IsBoneExportAllowed(bone); });
        (*target.skeletonAnimations)[e] = sampled;
    }
}

}  // namespace Quorvel
