#pragma once

#include <OgreSharedPtr.h>

#include <vector>

#include "MaxSdk/TimeValue.h"
#include "mesh/MeshAnimationSampling.h"
#include "mesh/MeshMorpher.h"
#include "mesh/MeshSkeleton.h"
#include "settings/AnimationSettingsAccessors.h"
#include "settings/ObjectAccessor.h"

namespace Quorvel {

class GeometryStateBase;
class MeshAnimationTypeDetector;
class QuorvelObjectSettingsAccessor;
struct SceneExportSettings;

// A mesh animation to be sampled as vertex positions over time, with where its motion comes from.
struct MorphAnimationSource {
    QuorvelMeshAnimationSettingsAccessor settings;
    int source = MORPH_SOURCE_WHOLE_OBJECT;
    bool morphWholeObject = false;
};

// What evaluation reads of a gathered mesh and the record vectors it fills.
struct MeshAnimationTarget {
    ObjectAccessor object{nullptr};
    const MeshSkeletonBase* skeleton = nullptr;
    const MeshMorpherBase* morpher = nullptr;
    // By submesh index.
    std::vector<GeometryStateSubmesh*> submeshes;
    VertexSampler sampleVertices;
    std::vector<Ogre::SharedPtr<MeshMorphAnimation>>* morphAnimations = nullptr;
    std::vector<Ogre::SharedPtr<MeshMorpherBase::Animation>>* poseAnimations = nullptr;
    std::vector<Ogre::SharedPtr<MeshSkeletonBase::Animation>>* skeletonAnimations = nullptr;
};

// The process-wide sampling intervals, seconds per sample; 0 means none. The caller copies them from
// the plug-in's global settings, so that mesh building does not depend on the plug-in library.
struct GlobalSampleIntervals {
    float vertex = 0.0f;
    float skeleton = 0.0f;
};

// Sorts one object's configured mesh animations into morph, pose and skeleton animations and samples
// them into the gathered mesh's records, keeping the union of all sample times.
class MeshAnimationsEvaluator {
public:
    // The export's up-axis conversion and scale apply to every sample; not owned.
    explicit MeshAnimationsEvaluator(const SceneExportSettings* exportSettings);

    void Load(ObjectAccessor object, const QuorvelObjectSettingsAccessor& settings);
    // Empties the three lists and fills them by the detected mesh animation type.
    void LoadAnimations(const QuorvelObjectSettingsAccessor& settings, const MeshAnimationTypeDetector& detector);
    // Samples into the gathered geometry state's records, its vertices read through SampleVertices.
    void Evaluate(GeometryStateBase& state, const QuorvelObjectSettingsAccessor& settings,
                  const GlobalSampleIntervals& globalIntervals);
    // Loads when not loaded yet, then samples into the target.
    void Evaluate(MeshAnimationTarget& target, const QuorvelObjectSettingsAccessor& settings,
                  const GlobalSampleIntervals& globalIntervals);
    // Empties and refills the target's record vectors and appends to sampleTimes.
    void EvaluateAnimations(MeshAnimationTarget& target, const QuorvelObjectSettingsAccessor& settings,
                            const GlobalSampleIntervals& globalIntervals);

    const SceneExportSettings* exportSettings;
    bool loaded = false;
    std::vector<MorphAnimationSource> morphAnimationSources;
    std::vector<QuorvelMeshAnimationSettingsAccessor> skeletonAnimationSettings;
    std::vector<QuorvelMeshAnimationSettingsAccessor> poseAnimationSettings;
    // Every sample of every animation, ascending, each once.
    std::vector<TimeValue> sampleTimes;

private:
    void EvaluateMorphAnimations(MeshAnimationTarget& target, float objectInterval, float globalInterval,
                                 std::vector<TimeValue>& times);
    void EvaluatePoseAnimations(MeshAnimationTarget& target, float objectInterval, float globalInterval,
                                std::vector<TimeValue>& times);
    void EvaluateSkeletonAnimations(MeshAnimationTarget& target, const QuorvelObjectSettingsAccessor& settings,
                                    float globalInterval, std::vector<TimeValue>& times);
};

// How one configured animation is sampled, with the object's and the global interval as fallbacks.
MeshAnimationSampling MakeMeshAnimationSampling(const QuorvelMeshAnimationSettingsAccessor& animation,
                                                float objectInterval, float globalInterval);

}  // namespace Quorvel
