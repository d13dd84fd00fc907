/*
 * The tests sample the animation of a two-bone arm that is skinned to a triangle and compare the
 * keys with the transforms of the scene's nodes. Each one first creates the skeleton from the mesh
 * node, which fixes the bind pose, and then samples with the same axis conversion and scale. Keys
 * are stored relative to the bind pose, so the first test puts the two together again before
 * comparing. The other tests cover an animated root, whose motion is taken out of the root bone,
 * and a filter that leaves bones out.
 */
#include "mesh/MeshAnimationSampling.h"

#include <OgreQuaternion.h>
#include <gtest/gtest.h>

#include <cmath>

#include "MaxSdk/SceneFixture.h"
#include "foundation/MaxUpAxisConversion.h"
#include "mesh/AnimationSampleTimes.h"

namespace {

using namespace Quorvel;
using MaxSdk::SceneFixture;

// A made-up, non-null owner; nothing may read through it.
GeometryStateBase* const someOwner = reinterpret_cast<GeometryStateBase*>(0x1);

bool AllBones(ObjectAccessor) { return true; }

// Lower hangs under Upper, and the mesh is a separate node. The nodes are made by member
// initialisers, so the scene must stay the first member.
struct ArmScene {
    SceneFixture scene;
    INode* upper = scene.AddNode("Upper");
    INode* lower = scene.AddNode("Lower", nullptr, upper);
    INode* mesh = scene.AddMeshNode("Mesh", SceneFixture::TriangleMesh());

    ArmScene()
    {
        scene.SetPosition(lower, Point3(2, 0, 0));
        scene.SetPosition(mesh, Point3(0, 0, 1));
        // One list per vertex of the triangle, with indices into the bone list: the first follows
        // Upper, the second Lower, and the third both by half. Both bones therefore have weights.
        scene.AddSkin(mesh, {upper, lower}, {{{0, 1.0f}}, {{1, 1.0f}}, {{1, 0.5f}, {0, 0.5f}}});
        // Time 4800 is one second in 3ds Max ticks. Both bones turn, and Lower moves as well, so a
        // mix-up of parent and child spaces would show.
        scene.AddRotationKeys(upper, {{0, Quat()}, {4800, Quat(RotateZMatrix(static_cast<float>(M_PI / 2)))}});
        scene.AddRotationKeys(lower, {{0, Quat()}, {4800, Quat(RotateXMatrix(static_cast<float>(M_PI / 3)))}});
        scene.AddPositionKeys(lower, {{0, Point3(2, 0, 0)}, {4800, Point3(3, 1, 0)}});
    }
};

TEST(SkeletonAnimationSamplingTest, KeysComposedWithTheBindPoseGiveTheNodesTransforms)
{
    ArmScene s;
    MaxUpAxisConversion yUp;
    yUp.SetUpAxis(0);
    const float scale = 2.0f;
    MeshSkeleton skeleton(someOwner);
    ASSERT_TRUE(skeleton.Create(s.mesh, yUp, scale));

    MeshAnimationSampling sampling;
    sampling.range = Interval(0, 4800);
    sampling.sampleInterval = 0.5f;
    std::vector<TimeValue> times;
    CalculateSampleTimes(times, sampling.range, sampling.sampleInterval);
    MeshSkeletonBase::Animation animation;
    SampleSkeletonAnimation(animation, skeleton, ObjectAccessor(s.mesh), sampling, times, yUp, scale,
                            AnimatedRootReference(), AllBones);
    ASSERT_EQ(2u, animation.boneAnimations.size());

    for (const auto& boneAnimation : animation.boneAnimations) {
        const MeshBone& bone = *boneAnimation->bone;
        // Lower is measured from Upper; Upper has no parent bone and is measured from the mesh
        // node.
        INode* parentNode = bone.node.node == s.lower ? s.upper : s.mesh;
        ASSERT_EQ(times.size(), boneAnimation->keyframes.size());
        for (size_t i = 0; i < times.size(); ++i) {
            const BoneKeyframe& key = boneAnimation->keyframes[i];
            EXPECT_EQ(times[i], key.time);
            // Both world transforms are converted before one is taken relative to the other, so
            // the result is in the exported axes and units.
            const Matrix3 expected =
                ObjectAccessor::ConvertTransform(DecomposedTransform(bone.node.node->GetNodeTM(times[i])), yUp, scale).matrix *
                Inverse(ObjectAccessor::ConvertTransform(DecomposedTransform(parentNode->GetNodeTM(times[i])), yUp, scale).matrix);
            AffineParts parts;
            decomp_affine(expected, &parts);

            // OGRE's constructor takes w first, while the key stores x, y, z, w; hence index 3
            // leads.
            const Ogre::Quaternion b(bone.bindOrientation.w, bone.bindOrientation.x, bone.bindOrientation.y,
                                     bone.bindOrientation.z);
            const Ogre::Quaternion composed = b * Ogre::Quaternion(key.rotation[3], key.rotation[0], key.rotation[1],
                                                                   key.rotation[2]);
            // The keys hold the inverted host rotation.
            const Quat host = Quat(composed.x, composed.y, composed.z, composed.w).Inverse();
            // A quaternion and its negative are the same turn, so the dot product may be 1 or -1.
            EXPECT_NEAR(1.0f, std::fabs(QuatDot(host, parts.q)), 1e-5f) << i;
            for (int c = 0; c < 3; ++c) {
                // Translations are added to the bind position, and scales are multiplied with the
                // bind scale.
                EXPECT_NEAR(parts.t[c], key.translation[c] + bone.bindPosition[c], 1e-4f) << i << c;
                EXPECT_NEAR(parts.k[c], key.scale[c] * bone.bindScale[c], 1e-5f) << i << c;
            }
        }
    }
}

// Mover runs from 0 to 10 along x. At 4800 the root bone's key must therefore be 10 less in x than
// without the reference, while Lower, measured from Upper, must not change.
TEST(SkeletonAnimationSamplingTest, AnAnimatedRootsMotionIsTakenOutOfRootBonesOnly)
{
    ArmScene s;
    INode* mover = s.scene.AddNode("Mover");
    s.scene.AddPositionKeys(mover, {{0, Point3(0, 0, 0)}, {4800, Point3(10, 0, 0)}});
    const MaxUpAxisConversion& zUp = MaxUpAxisConversion::GetIdentity();
    MeshSkeleton skeleton(someOwner);
    ASSERT_TRUE(skeleton.Create(s.mesh, zUp, 1.0f));

    MeshAnimationSampling sampling;
    // The key times come from this list, so index 1 below is the key at 4800.
    const std::vector<TimeValue> times = {0, 4800};
    MeshSkeletonBase::Animation plain, rooted;
    SampleSkeletonAnimation(plain, skeleton, ObjectAccessor(s.mesh), sampling, times, zUp, 1.0f,
                            AnimatedRootReference(), AllBones);
    SampleSkeletonAnimation(rooted, skeleton, ObjectAccessor(s.mesh), sampling, times, zUp, 1.0f,
                            AnimatedRootReference{ObjectAccessor(mover), 0}, AllBones);
    ASSERT_EQ(2u, rooted.boneAnimations.size());
    const BoneKeyframe& plainRoot = plain.boneAnimations[0]->keyframes[1];
    const BoneKeyframe& rootedRoot = rooted.boneAnimations[0]->keyframes[1];
    EXPECT_NEAR(plainRoot.translation[0] - 10.0f, rootedRoot.translation[0], 1e-4f);
    EXPECT_NEAR(plainRoot.translation[1], rootedRoot.translation[1], 1e-4f);
    const BoneKeyframe& plainChild = plain.boneAnimations[1]->keyframes[1];
    const BoneKeyframe& rootedChild = rooted.boneAnimations[1]->keyframes[1];
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(plainChild.translation[c], rootedChild.translation[c], 1e-5f);
}

// The filter refuses Upper. Lower still gets its animation, although its parent bone has none.
TEST(SkeletonAnimationSamplingTest, ExcludedBonesGetNoAnimationAndTheOthersKeepTheirOrder)
{
    ArmScene s;
    MeshSkeleton skeleton(someOwner);
    ASSERT_TRUE(skeleton.Create(s.mesh, MaxUpAxisConversion::GetIdentity(), 1.0f));
    MeshAnimationSampling sampling;
    MeshSkeletonBase::Animation animation;
    SampleSkeletonAnimation(animation, skeleton, ObjectAccessor(s.mesh), sampling, {0, 4800},
                            MaxUpAxisConversion::GetIdentity(), 1.0f, AnimatedRootReference(),
                            [&](ObjectAccessor bone) { return bone.node != s.upper; });
    ASSERT_EQ(1u, animation.boneAnimations.size());
    EXPECT_EQ(s.lower, animation.boneAnimations[0]->bone->node.node);
}

}  // namespace
