/*
 * These tests cover the two kinds of vertex animation: poses, whose keys hold weights of morph
 * targets, and morphs, whose keys hold whole vertex positions. In both, the result has one entry
 * per submesh in the order given, and the caller supplies the sample times. Pose weights are read
 * from keyed parameter blocks, while morph vertices come from a callback that may fail for a time.
 */
#include "mesh/MeshAnimationSampling.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "MaxSdk/IParamBlock.h"
#include "MaxSdk/SceneFixture.h"
#include "RecordedLog.h"
#include "foundation/Logging.h"

namespace {

using namespace Quorvel;

// Sampling only carries the submesh pointers into its records.
GeometryStateSubmesh* Submesh(uintptr_t tag)
{
    return reinterpret_cast<GeometryStateSubmesh*>(tag);
}

// A target whose weight block the caller keeps: a target only points at the block its modifier owns.
MeshMorphTargetPtr KeyedTarget(std::initializer_list<std::pair<TimeValue, float>> percents, size_t subtargets,
                               std::vector<std::unique_ptr<IParamBlock>>& blocks)
{
    MeshMorphTargetPtr target(new MeshMorphTarget);
    // The vector may move its unique pointers when it grows, but the blocks stay where they are,
    // so the raw pointer taken next remains valid.
    blocks.emplace_back(CreateParameterBlock({TYPE_FLOAT}));
    target->weightBlock = blocks.back().get();
    for (const auto& key : percents)
        target->weightBlock->AddKey(0, key.first, key.second);
    for (size_t j = 0; j < subtargets; ++j)
        target->subtargets.emplace_back(new MeshMorphTargetBase::Subtarget);
    return target;
}

// Weights are keyed in percent and sampled as fractions, so 50 becomes 0.5. At 2400, halfway, the
// first target stands at 0.5 and the second at 0.25. A target with weight 0 gets no reference in
// the key.
TEST(PoseAnimationSamplingTest, KeysHoldTheActiveTargetsWeightsPerSubmesh)
{
    MaxSdk::SceneFixture scene;
    // Declared before the morpher, so the blocks outlive the targets that point to them.
    std::vector<std::unique_ptr<IParamBlock>> blocks;
    MeshMorpher morpher;
    morpher.targets.push_back(KeyedTarget({{0, 0.0f}, {4800, 100.0f}}, 3, blocks));
    morpher.targets.push_back(KeyedTarget({{0, 50.0f}, {4800, 0.0f}}, 1, blocks));
    // The null entry must give a null subanimation and not be skipped; otherwise the third submesh
    // would move to index 1 and lose its match with subtarget 2.
    const std::vector<GeometryStateSubmesh*> submeshes = {Submesh(0x10), nullptr, Submesh(0x30)};

    MeshAnimationSampling sampling;
    sampling.name = "Smile";
    // The last key keeps its time of 4800 but takes over the references of the first. Without
    // this, it would hold the first target at weight 1 and not the second at 0.5.
    sampling.copyFirstKeyToLast = true;
    const std::vector<TimeValue> times = {0, 2400, 4800};
    MeshMorpherBase::Animation animation;
    SamplePoseAnimation(animation, morpher, submeshes, sampling, times);

    EXPECT_EQ("Smile", animation.name);
    ASSERT_EQ(3u, animation.subanimations.size());
    EXPECT_FALSE(animation.subanimations[1]);
    const auto& first = *animation.subanimations[0];
    EXPECT_EQ(Submesh(0x10), first.submesh);
    ASSERT_EQ(3u, first.keyframes.size());
    // At 0 only the second target weighs; at 2400 both; the copied last key repeats the first.
    ASSERT_EQ(1u, first.keyframes[0].references.size());
    EXPECT_EQ(morpher.targets[1]->subtargets[0].get(), first.keyframes[0].references[0].subtarget);
    EXPECT_FLOAT_EQ(0.5f, first.keyframes[0].references[0].weight);
    ASSERT_EQ(2u, first.keyframes[1].references.size());
    EXPECT_FLOAT_EQ(0.5f, first.keyframes[1].references[0].weight);
    EXPECT_FLOAT_EQ(0.25f, first.keyframes[1].references[1].weight);
    EXPECT_EQ(4800, first.keyframes[2].time);
    ASSERT_EQ(1u, first.keyframes[2].references.size());
    EXPECT_FLOAT_EQ(0.5f, first.keyframes[2].references[0].weight);

    // The second target has no subtarget for the third submesh.
    const auto& third = *animation.subanimations[2];
    // Both targets weigh at 2400, but a target is referenced only where it has a subtarget at the
    // submesh's index.
    ASSERT_EQ(1u, third.keyframes[1].references.size());
    EXPECT_EQ(morpher.targets[0]->subtargets[2].get(), third.keyframes[1].references[0].subtarget);
}

// A failed sample gives no key in either submesh, and sampling goes on with the next time. Of 0,
// 2400 and 4800 the middle one fails, so two keys remain, and a single log line names the
// animation.
TEST(MorphAnimationSamplingTest, UnreadableSamplesAreLeftOutAndLogged)
{
    std::vector<std::pair<TimeValue, unsigned>> calls;
    VertexSampler sampler = [&](TimeValue t, unsigned flags, std::vector<std::vector<MorphKeyframeVertex>>& out) {
        // Recorded before the failure is decided, so the list shows the failed call too and that
        // the flags arrive unchanged each time.
        calls.emplace_back(t, flags);
        if (t == 2400)
            return false;
        // The outer list has one entry per submesh, here two, each with a single vertex.
        out.assign(2, std::vector<MorphKeyframeVertex>(1));
        // The time is written into the vertex, so a key shows which sample it came from.
        out[0][0].position[0] = static_cast<float>(t);
        return true;
    };
    MeshAnimationSampling sampling;
    sampling.name = "Walk";
    const std::vector<TimeValue> times = {0, 2400, 4800};
    MeshMorphAnimation animation;
    // Must exist before sampling starts in order to catch the message.
    RecordedLog log;
    SampleMorphAnimation(animation, {Submesh(0x10), Submesh(0x20)}, sampling, times, 48, sampler);

    EXPECT_EQ((std::vector<std::pair<TimeValue, unsigned>>{{0, 48}, {2400, 48}, {4800, 48}}), calls);
    ASSERT_EQ(2u, animation.subanimations.size());
    const auto& keys = animation.subanimations[0]->keyframes;
    ASSERT_EQ(2u, keys.size());
    EXPECT_EQ(0, keys[0].time);
    EXPECT_EQ(4800, keys[1].time);
    EXPECT_EQ(4800.0f, keys[1].vertices[0].position[0]);
    EXPECT_EQ(2u, animation.subanimations[1]->keyframes.size());
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_NE(std::string::npos, log.lines[0].find("'Walk'"));
}

}  // namespace
