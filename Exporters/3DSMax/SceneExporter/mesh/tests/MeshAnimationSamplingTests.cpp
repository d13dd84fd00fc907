/*
 * Checks how mesh animations are sorted into morph, pose and skeleton routes, at which times they
 * are sampled, and how sampled bone poses become keys. Routing combines the requested type with
 * the track name and settings of the entries. Key fitting needs the bind pose and the sampled
 * matrices in place first, and then fills in keyframes whose times are already set.
 */
#include "mesh/MeshAnimationSampling.h"
#include "mesh/BoneKeyFitting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace Quorvel;

// Writes the routes as "m<index>/<source><w>" for morph, "p<index>" for pose, "s<index>" for skeleton.
std::string Describe(const MeshAnimationRoutes& routes)
{
    std::string text;
    for (const MorphAnimationRoute& m : routes.morph)
        text += "m" + std::to_string(m.index) + "/" + std::to_string(m.source) + (m.morphWholeObject ? "w " : " ");
    for (size_t p : routes.pose)
        text += "p" + std::to_string(p) + " ";
    for (size_t s : routes.skeleton)
        text += "s" + std::to_string(s) + " ";
    return text;
}

TEST(MeshAnimationRoutingTest, TracksAndTypesDecideTheKindOfEveryAnimation)
{
    // Track names match without regard to case, and entry 6, with an unknown name, is routed
    // nowhere. The last value settles whole-object sampling for entries 2 to 4: 1 forces it, 0
    // prevents it, and 2 leaves it to the type, so entry 2 gains the "w" under type 3 but not
    // under type 2.
    const std::vector<MeshAnimationEntry> animations = {
        {0, "Skin", false, 2},      {1, "morpher", false, 2}, {2, "", false, 2},      {3, "", false, 1},
        {4, "", false, 0},          {5, "PHYSIQUE", false, 2}, {6, "unknown", false, 2}, {7, "skin", true, 2},
    };
    const struct {
        int type;
        const char* routes;
    } cases[] = {
        {1, "p1 "},
        {2, "m2/0 m3/0w m4/0 m1/2 m5/1 m0/1 m7/1 "},
        {3, "m2/0w m3/0w m4/0 m1/2 m5/1 m0/1 m7/1 "},
        {4, "m7/1 s5 s0 "},
        // The skin animation exported as a morph would sit beside the pose: the pose follows it.
        {5, "m7/1 m1/2 s5 s0 "},
        {6, "m2/0 m3/0w m4/0 m7/1 s5 s0 "},
        {0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.routes, Describe(RouteMeshAnimations(c.type, animations))) << c.type;

    // With no skin animation forced to morph, the morpher animation stays a pose under type 5.
    const std::vector<MeshAnimationEntry> skeletonAndPose = {{0, "skin", false, 2}, {1, "Morpher", false, 2}, {2, "", false, 2}};
    EXPECT_EQ("p1 s0 ", Describe(RouteMeshAnimations(5, skeletonAndPose)));
    // Entry 1 is forced to morph, and entry 0 follows it instead of becoming a pose; the forced
    // one is listed first.
    const std::vector<MeshAnimationEntry> poseBesideMorph = {{0, "morpher", false, 2}, {1, "morpher", true, 2}};
    EXPECT_EQ("m1/2 m0/2 ", Describe(RouteMeshAnimations(1, poseBesideMorph)));
}

TEST(MeshAnimationRoutingTest, SamplingFlagsSwitchOffWhatTheSourceDoesNotRecord)
{
    // A skeleton source sets 16 and a morpher source 32; a whole-object source without
    // whole-object sampling sets both, 16 + 32 = 48.
    const struct {
        int source;
        bool whole;
        unsigned flags;
    } cases[] = {{MORPH_SOURCE_WHOLE_OBJECT, true, 0},
                 {MORPH_SOURCE_WHOLE_OBJECT, false, 48},
                 {MORPH_SOURCE_SKELETON, false, 16},
                 {MORPH_SOURCE_MORPHER, false, 32}};
    for (const auto& c : cases)
        EXPECT_EQ(c.flags, MorphSamplingFlags(c.source, c.whole)) << c.source << c.whole;
}

TEST(MeshAnimationSamplingTest, IntervalsFallBackLevelByLevel)
{
    EXPECT_EQ(0.5f, ChooseSampleInterval(0.5f, 1.0f, 2.0f));
    EXPECT_EQ(1.0f, ChooseSampleInterval(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(2.0f, ChooseSampleInterval(0.0f, 0.0f, 2.0f));
    EXPECT_EQ(0.25f, ChooseSampleInterval(0.0f, 0.0f, 0.0f));
    // Negative values and NaN count as unset, just like 0, so the built-in quarter remains.
    EXPECT_EQ(0.25f, ChooseSampleInterval(-1.0f, std::nanf(""), 0.0f));
}

TEST(MeshAnimationSamplingTest, TimesAreUnitedInOrderOnce)
{
    std::vector<TimeValue> times = {0, 2400, 4800, 0, 1200, 2400};
    SortUniqueTimes(times);
    EXPECT_EQ((std::vector<TimeValue>{0, 1200, 2400, 4800}), times);
}

TEST(MeshAnimationSamplingTest, CopyingTheFirstKeyEvaluatesTheLastSampleAtTheFirstTime)
{
    const std::vector<TimeValue> times = {2400, 3600, 4800};
    MeshAnimationSampling sampling;
    sampling.timeScale = 2.0f;
    sampling.copyFirstKeyToLast = true;
    // The last sample is read at the first time but keeps its own key time of 4800, so the
    // animation ends in the pose it began with. The time scale of 2 affects neither result.
    EXPECT_EQ(2400, sampling.GetEvaluationTime(times, 2));
    EXPECT_EQ(3600, sampling.GetEvaluationTime(times, 1));
    EXPECT_EQ(4800, sampling.GetKeyTime(times, 2));
    sampling.copyFirstKeyToLast = false;
    EXPECT_EQ(4800, sampling.GetEvaluationTime(times, 2));
}

TEST(MeshAnimationSamplingTest, BoneKeysAreRelativeToTheBindPose)
{
    // The mesh's node, which the root bone's bind and keys are relative to, stands still.
    const Matrix3 parent = TransMatrix(Point3(0, 0, 10));
    MeshSkeletonBase skeleton(nullptr);
    skeleton.skinTransform = parent;
    MeshBonePtr bone(new MeshBone(ObjectAccessor(nullptr)));
    bone->worldBind = RotateZMatrix(static_cast<float>(M_PI / 2)) * TransMatrix(Point3(1, 2, 3)) * parent;
    // Derives the local bind from worldBind, so it must follow that assignment and precede the
    // fitting.
    bone->CalculateLocalTransform(parent);
    skeleton.AddBone(bone);
    const Matrix3 moved = ScaleMatrix(Point3(2, 2, 2)) * RotateZMatrix(static_cast<float>(M_PI)) * TransMatrix(Point3(4, 5, 6));
    MeshSkeletonBase::Animation animation;
    // One parent matrix per keyframe; the poses below include it, and fitting has to take it out
    // again.
    animation.frames = {parent, parent};
    Ogre::SharedPtr<MeshSkeletonBase::BoneAnimation> track(new MeshSkeletonBase::BoneAnimation);
    track->bone = bone.get();
    track->keyframes.resize(2);
    track->keyframes[0].time = 7;
    track->poses = {bone->worldBind, moved * parent};
    animation.boneAnimations.push_back(track);
    FitBoneKeyframes(animation, skeleton);

    // At the bind pose the key is the identity.
    const BoneKeyframe& atBind = track->keyframes[0];
    EXPECT_EQ(7, atBind.time);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(0.0f, atBind.translation[c], 1e-5f);
        EXPECT_NEAR(1.0f, atBind.scale[c], 1e-5f);
        EXPECT_NEAR(0.0f, atBind.rotation[c], 1e-5f);
    }
    // A quaternion and its negative mean the same rotation, so the sign is ignored.
    EXPECT_NEAR(1.0f, std::fabs(atBind.rotation[3]), 1e-5f);
    EXPECT_EQ(0, track->unplayableKeys);

    // Composed with the bind pose the key gives the sampled local transform back.
    const BoneKeyframe& key = track->keyframes[1];
    // Translation is the plain difference (4, 5, 6) - (1, 2, 3), not turned by the bind rotation.
    // The rotation left over is 180 - 90 = 90 degrees, whose half angle gives sqrt(0.5) for both z
    // and w.
    EXPECT_NEAR(3.0f, key.translation[0], 1e-5f);
    EXPECT_NEAR(3.0f, key.translation[1], 1e-5f);
    EXPECT_NEAR(3.0f, key.translation[2], 1e-5f);
    EXPECT_NEAR(2.0f, key.scale[0], 1e-5f);
    // A further quarter turn about z beyond the bind pose.
    EXPECT_NEAR(std::sqrt(0.5f), std::fabs(key.rotation[2]), 1e-5f);
    EXPECT_NEAR(std::sqrt(0.5f), std::fabs(key.rotation[3]), 1e-5f);
}

}  // namespace
