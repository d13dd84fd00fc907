/*
 * Checks how morph target weights are read from parameter blocks and filtered by GetActiveTargets,
 * using hand-made targets instead of a Morpher modifier.
 */
#include "mesh/MeshMorpher.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "MaxSdk/IParamBlock.h"
#include "MaxSdk/SceneFixture.h"

namespace {

using namespace Quorvel;

// The target gets a plain pointer to the block, so the caller must keep the block alive; the test
// below does so with unique_ptr.
MeshMorphTargetPtr Target(const char* name, IParamBlock* block)
{
    MeshMorphTargetPtr target(new MeshMorphTarget);
    target->name = name;
    target->weightBlock = block;
    return target;
}

TEST(MeshMorpherTest, ActiveTargetsHaveWeightAboveZeroUnlessAllAreAsked)
{
    MaxSdk::SceneFixture scene;
    std::vector<std::unique_ptr<IParamBlock>> blocks;
    // Percentages become fractions, 50 giving 0.5. A NaN is not greater than zero, so it is left
    // out like 0 and -20.
    for (float percent : {50.0f, 0.0f, -20.0f, std::numeric_limits<float>::quiet_NaN()}) {
        blocks.emplace_back(CreateParameterBlock({TYPE_FLOAT}));
        blocks.back()->SetValue(0, 0, percent);
    }
    // Keyed from 0 to 100 percent over 4800 ticks, this weight is zero at time 0 and 0.5 halfway,
    // at 2400.
    blocks[1]->AddKey(0, 0, 0.0f);
    blocks[1]->AddKey(0, 4800, 100.0f);

    MeshMorpher morpher;
    const char* names[] = {"Half", "Keyed", "Negative", "NaN"};
    for (size_t i = 0; i < blocks.size(); ++i)
        morpher.targets.push_back(Target(names[i], blocks[i].get()));

    std::vector<MorphTargetWeight> active;
    morpher.GetActiveTargets(active, 0, false);
    ASSERT_EQ(1u, active.size());
    EXPECT_EQ(morpher.targets[0].get(), active[0].target);
    EXPECT_FLOAT_EQ(0.5f, active[0].weight);

    // The list is appended to.
    morpher.GetActiveTargets(active, 2400, false);
    // One entry from the first call plus Half and Keyed from this one, which puts Keyed at index
    // 2.
    ASSERT_EQ(3u, active.size());
    EXPECT_EQ(morpher.targets[1].get(), active[2].target);
    EXPECT_NEAR(0.5f, active[2].weight, 1e-6f);

    std::vector<MorphTargetWeight> all;
    morpher.GetActiveTargets(all, 0, true);
    ASSERT_EQ(4u, all.size());
    // When all targets are asked for, zero and negative weights are passed on unclamped.
    EXPECT_EQ(0.0f, all[1].weight);
    EXPECT_FLOAT_EQ(-0.2f, all[2].weight);
}

TEST(MeshMorpherTest, ATargetWithoutWeightBlockWeighsNothing)
{
    EXPECT_EQ(0.0f, Target("Loose", nullptr)->GetWeight(0));
}

}  // namespace
