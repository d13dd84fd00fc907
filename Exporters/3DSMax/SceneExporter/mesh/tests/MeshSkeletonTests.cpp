/*
 * These tests build small skeletons by hand, from bone weight lists up to whole bone hierarchies,
 * and check the rules for weights, lookup, bind poses, pruning and merging. The weight tests use
 * made-up node addresses, while the skeleton tests take real nodes from a scene fixture, because
 * ancestor, descendant and attachment queries walk the scene. A bone's world bind and parent are
 * set first, and its local bind follows from them, either by a direct call or inside pruning,
 * merging or re-basing. Positions are mostly plain translations, so the expected local binds can
 * be worked out by subtraction.
 */
#include "mesh/MeshSkeleton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "MaxSdk/SceneFixture.h"

namespace {

using namespace Quorvel;
using MaxSdk::SceneFixture;

// Drops the bones from a list, so that weights and their order can be compared in one step.
std::vector<float> Weights(const BoneWeightList& list)
{
    std::vector<float> weights;
    for (const BoneWeight& w : list)
        weights.push_back(w.weight);
    return weights;
}

// NaN fails every comparison, so a guard that refuses weights <= 0 would let it in; a weight may
// enter only if it tests greater than zero. The 1e-30 case shows that even a tiny positive weight
// is kept.
TEST(BoneWeightTest, OnlyPositiveWeightsAreAdded)
{
    // The address serves only as an identity to compare; reading through it would crash.
    INode* bone = reinterpret_cast<INode*>(0x10);
    const struct {
        float weight;
        bool added;
    } cases[] = {{0.5f, true}, {1e-30f, true}, {0.0f, false}, {-0.0f, false}, {-0.25f, false},
                 {std::numeric_limits<float>::quiet_NaN(), false}, {-std::numeric_limits<float>::infinity(), false}};
    for (const auto& c : cases) {
        BoneWeightList list;
        AddBoneWeight(list, ObjectAccessor(bone), c.weight);
        EXPECT_EQ(c.added ? 1u : 0u, list.size()) << c.weight;
        EXPECT_EQ(c.added, ContainsBone(list, ObjectAccessor(bone))) << c.weight;
    }
}

// Beyond four entries, the heaviest four stay in descending order and are divided by their own
// sum. For 0.1, 0.5, 0.05, 0.3, 0.2, 0.25 the kept weights are 0.5, 0.3, 0.25 and 0.2, which sum
// to 1.25, so the first becomes 0.4. Four weights of 0.2 sum to 0.8 and still stay as they are,
// because nothing was dropped.
TEST(BoneWeightTest, LimitKeepsTheFourHeaviestRescaledAndLeavesShortListsAlone)
{
    const struct {
        std::vector<float> in;
        std::vector<float> out;
    } cases[] = {
        {{0.5f, 0.3f}, {0.5f, 0.3f}},
        {{0.2f, 0.2f, 0.2f, 0.2f}, {0.2f, 0.2f, 0.2f, 0.2f}},
        {{0.4f, 0.2f, 0.2f, 0.1f, 0.1f}, {0.4f / 0.9f, 0.2f / 0.9f, 0.2f / 0.9f, 0.1f / 0.9f}},
        {{0.1f, 0.5f, 0.05f, 0.3f, 0.2f, 0.25f}, {0.5f / 1.25f, 0.3f / 1.25f, 0.25f / 1.25f, 0.2f / 1.25f}},
    };
    for (const auto& c : cases) {
        BoneWeightList list;
        // Each weight gets its own address, 0x10, 0x20 and so on, so no two entries name the same
        // bone.
        for (size_t i = 0; i < c.in.size(); ++i)
            AddBoneWeight(list, ObjectAccessor(reinterpret_cast<INode*>(0x10 * (i + 1))), c.in[i]);
        LimitBoneWeights(list);
        const std::vector<float> got = Weights(list);
        ASSERT_EQ(c.out.size(), got.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_NEAR(c.out[i], got[i], 1e-6f) << i;
    }
}

// The sixth bone is the heaviest and moves to the front; among the five equal ones the earliest
// three follow. An unstable sort could pick other bones on ties, and the exported result would
// then vary for the same input.
TEST(BoneWeightTest, EqualWeightsKeepTheirOrderWhenLimited)
{
    BoneWeightList list;
    for (int i = 1; i <= 6; ++i)
        AddBoneWeight(list, ObjectAccessor(reinterpret_cast<INode*>(0x10 * i)), i == 6 ? 0.5f : 0.1f);
    LimitBoneWeights(list);
    ASSERT_EQ(4u, list.size());
    EXPECT_EQ(reinterpret_cast<INode*>(0x60), list[0].bone.node);
    EXPECT_EQ(reinterpret_cast<INode*>(0x10), list[1].bone.node);
    EXPECT_EQ(reinterpret_cast<INode*>(0x20), list[2].bone.node);
    EXPECT_EQ(reinterpret_cast<INode*>(0x30), list[3].bone.node);
}

// Top holds Middle, which holds Leaf, and Loose stands apart. The members are initialised in the
// order of declaration, so the scene must come first and each parent before its child.
struct Rig {
    SceneFixture scene;
    INode* top = scene.AddNode("Top");
    INode* middle = scene.AddNode("Middle", nullptr, top);
    INode* leaf = scene.AddNode("Leaf", nullptr, middle);
    INode* loose = scene.AddNode("Loose");
};

// Two bones share the Middle node here. Lookup by node answers with the first in the list, at
// index 1, while lookup by bone pointer can still reach the second one at index 2.
TEST(MeshSkeletonTest, BonesAreFoundByNodeInListOrder)
{
    Rig rig;
    MeshSkeleton skeleton(nullptr);
    auto first = MeshBonePtr(new MeshBone(ObjectAccessor(rig.middle)));
    skeleton.AddBone(MeshBonePtr(new MeshBone(ObjectAccessor(rig.top))));
    skeleton.AddBone(first);
    skeleton.AddBone(MeshBonePtr(new MeshBone(ObjectAccessor(rig.middle))));

    EXPECT_EQ(1, skeleton.GetBoneIndex(ObjectAccessor(rig.middle)));
    EXPECT_EQ(-1, skeleton.GetBoneIndex(ObjectAccessor(rig.loose)));
    EXPECT_EQ(first, skeleton.GetBone(ObjectAccessor(rig.middle)));
    EXPECT_EQ(first.get(), skeleton.FindBone(ObjectAccessor(rig.middle)));
    EXPECT_EQ(skeleton.bones[2], skeleton.GetBone(skeleton.bones[2].get()));
    // It names a node the skeleton knows, but the bone itself was not added. Lookup by pointer
    // goes by the bone's identity, so it finds nothing.
    MeshBone stranger(ObjectAccessor(rig.middle));
    EXPECT_FALSE(skeleton.GetBone(&stranger));
    EXPECT_FALSE(skeleton.GetBone(ObjectAccessor(rig.loose)));
    EXPECT_FALSE(skeleton.HasBone(ObjectAccessor(rig.leaf)));

    // Three bones stand on two nodes, and the set holds each node once.
    std::set<ObjectAccessor> nodes;
    skeleton.CollectBoneNodes(nodes);
    EXPECT_EQ((std::set<ObjectAccessor>{ObjectAccessor(rig.top), ObjectAccessor(rig.middle)}), nodes);
}

// Middle is not a bone, so finding Top from Leaf shows that the search goes on past the direct
// parent. With Top as the only bone, Top has neither a bone ancestor nor a bone descendant, since
// a node does not count for itself.
TEST(MeshSkeletonTest, AncestorAndDescendantQueriesSkipTheNodeItselfAndTheRoot)
{
    Rig rig;
    MeshSkeleton skeleton(nullptr);
    skeleton.AddBone(MeshBonePtr(new MeshBone(ObjectAccessor(rig.top))));
    EXPECT_TRUE(skeleton.HasBoneAncestor(ObjectAccessor(rig.leaf)));
    EXPECT_FALSE(skeleton.HasBoneAncestor(ObjectAccessor(rig.top)));
    EXPECT_FALSE(skeleton.HasBoneAncestor(ObjectAccessor(rig.loose)));
    EXPECT_FALSE(skeleton.HasBoneDescendant(ObjectAccessor(rig.top)));
    // A default accessor names no node, and the bone Top counts as lying beneath it.
    EXPECT_TRUE(skeleton.HasBoneDescendant(ObjectAccessor()));

    skeleton.Clear();
    skeleton.AddBone(MeshBonePtr(new MeshBone(ObjectAccessor(rig.leaf))));
    EXPECT_TRUE(skeleton.HasBoneDescendant(ObjectAccessor(rig.top)));
    EXPECT_FALSE(skeleton.HasBoneDescendant(ObjectAccessor(rig.leaf)));
    EXPECT_FALSE(skeleton.HasBoneDescendant(ObjectAccessor(rig.loose)));
}

// No bone is added to the skeleton, so the answer rests on the vertex weights alone. Top's weight
// of 0 never enters the list, which leaves Top unused.
TEST(MeshSkeletonTest, UsedBonesAreThoseSomeVertexNames)
{
    Rig rig;
    MeshSkeleton skeleton(nullptr);
    skeleton.vertexWeights.resize(2);
    AddBoneWeight(skeleton.vertexWeights[1], ObjectAccessor(rig.leaf), 0.5f);
    AddBoneWeight(skeleton.vertexWeights[0], ObjectAccessor(rig.top), 0.0f);
    EXPECT_TRUE(skeleton.IsBoneUsed(ObjectAccessor(rig.leaf)));
    EXPECT_FALSE(skeleton.IsBoneUsed(ObjectAccessor(rig.top)));
}

// Clearing empties the bones and the vertex weights together but leaves the skin transform, so
// whoever refills the skeleton must set a new one if it differs.
TEST(MeshSkeletonTest, ClearKeepsTheSkinTransform)
{
    Rig rig;
    MeshSkeleton skeleton(nullptr);
    skeleton.skinTransform = TransMatrix(Point3(1, 2, 3));
    skeleton.AddBone(MeshBonePtr(new MeshBone(ObjectAccessor(rig.top))));
    skeleton.vertexWeights.resize(3);
    skeleton.Clear();
    EXPECT_TRUE(skeleton.bones.empty());
    EXPECT_TRUE(skeleton.vertexWeights.empty());
    EXPECT_EQ(Point3(1, 2, 3), skeleton.skinTransform.GetTrans());
}

// Matrices act on row vectors, so the left factor applies first: the parent is turned by 90
// degrees and then moved to (1, 0, 0). As a root it is measured from the reference at (0, 0, 5),
// which gives z = 0 - 5 = -5.
TEST(MeshBoneTest, LocalBindIsRelativeToTheParentOrTheRootReference)
{
    MeshBone parent(ObjectAccessor(nullptr));
    parent.worldBind = RotateZMatrix(static_cast<float>(M_PI / 2)) * TransMatrix(Point3(1, 0, 0));
    MeshBone child(ObjectAccessor(nullptr));
    child.worldBind = ScaleMatrix(Point3(2, 2, 2)) * TransMatrix(Point3(1, 3, 0));

    parent.CalculateLocalTransform(TransMatrix(Point3(0, 0, 5)));
    EXPECT_TRUE(parent.localComputed);
    EXPECT_NEAR(1.0f, parent.bindPosition.x, 1e-5f);
    EXPECT_NEAR(-5.0f, parent.bindPosition.z, 1e-5f);
    // The bind orientation is the inverse of the host's rotation quaternion.
    Quat host(parent.localBind);
    EXPECT_NEAR(-host.z, parent.bindOrientation.z, 1e-5f);
    EXPECT_NEAR(host.w, parent.bindOrientation.w, 1e-5f);
    // A turn of 90 degrees has sin(45 degrees) = sqrt(0.5) in its quaternion; the absolute value
    // is used here because the lines before already check the sign.
    EXPECT_NEAR(std::sqrt(0.5f), std::fabs(parent.bindOrientation.z), 1e-5f);

    // From here on the child is measured from its parent's world bind. Its uniform scale of 2
    // passes through unchanged, as the parent has only a turn and a move.
    child.parent = &parent;
    child.CalculateLocalTransform(TransMatrix(Point3(0, 0, 5)));
    // The parent's x axis points along world +y, so the child's offset (0, 3) lies along it.
    EXPECT_NEAR(3.0f, child.bindPosition.x, 1e-5f);
    EXPECT_NEAR(0.0f, child.bindPosition.y, 1e-5f);
    EXPECT_NEAR(2.0f, child.bindScale.x, 1e-5f);
    EXPECT_NEAR(2.0f, child.bindScale.z, 1e-5f);
}

}  // namespace

namespace {

// Sets the world bind but not the local one, which stays uncomputed until the caller or a skeleton
// method derives it. The parent is a plain pointer that keeps nothing alive, so the parent bone
// must be held by a skeleton or by the test.
MeshBonePtr AddChainBone(MeshSkeleton& skeleton, INode* node, MeshBone* parent, const Point3& position)
{
    MeshBonePtr bone(new MeshBone(ObjectAccessor(node)));
    bone->parent = parent;
    bone->worldBind = TransMatrix(position);
    skeleton.AddBone(bone);
    return bone;
}

// Only Top and Leaf carry weights, so both Middle bones and Loose go. Leaf then hangs under Top,
// and its local bind must be worked out again: it was 4 - 2 = 2 along x under Middle and becomes 4
// - 1 = 3 under Top.
TEST(MeshSkeletonFinishTest, PruningUnusedBonesHandsTheirChildrenToTheNextAncestor)
{
    Rig rig;
    MeshSkeleton skeleton(nullptr);
    skeleton.skinTransform = TransMatrix(Point3(0, 0, 1));
    MeshBonePtr root = AddChainBone(skeleton, rig.top, nullptr, Point3(1, 0, 0));
    MeshBonePtr middle = AddChainBone(skeleton, rig.middle, root.get(), Point3(2, 0, 0));
    MeshBonePtr leaf = AddChainBone(skeleton, rig.leaf, middle.get(), Point3(4, 0, 0));
    MeshBonePtr loose = AddChainBone(skeleton, rig.loose, nullptr, Point3(0, 5, 0));
    MeshBonePtr looseChild = AddChainBone(skeleton, rig.middle, loose.get(), Point3(0, 6, 0));
    for (const MeshBonePtr& bone : skeleton.bones)
        bone->CalculateLocalTransform(skeleton.skinTransform);
    skeleton.vertexWeights.resize(2);
    AddBoneWeight(skeleton.vertexWeights[0], ObjectAccessor(rig.top), 1.0f);
    AddBoneWeight(skeleton.vertexWeights[1], ObjectAccessor(rig.leaf), 0.5f);

    skeleton.PruneUnusedBones();
    // Middle is weighted through no vertex; the second bone of its node goes with the first.
    ASSERT_EQ((std::vector<MeshBonePtr>{root, leaf}), skeleton.bones);
    EXPECT_EQ(root.get(), leaf->parent);
    EXPECT_EQ(Point3(3, 0, 0), leaf->bindPosition);
}

// Sword and Middle are both scene children of Top, but Middle is a bone, so only Sword counts as
// attached.
TEST(MeshSkeletonFinishTest, AttachmentsAreTheChildrenThatAreNoBones)
{
    Rig rig;
    INode* sword = rig.scene.AddNode("Sword", nullptr, rig.top);
    MeshSkeleton skeleton(nullptr);
    MeshBonePtr top = AddChainBone(skeleton, rig.top, nullptr, Point3(0, 0, 0));
    MeshBonePtr middle = AddChainBone(skeleton, rig.middle, top.get(), Point3(0, 0, 0));
    AddChainBone(skeleton, rig.leaf, middle.get(), Point3(0, 0, 0));
    // The list starts with an entry to show that results are appended and earlier ones kept.
    std::vector<ObjectAccessor> attachments{ObjectAccessor(rig.loose)};
    skeleton.GetBoneAttachments(*top, attachments);
    EXPECT_EQ((std::vector<ObjectAccessor>{ObjectAccessor(rig.loose), ObjectAccessor(sword)}), attachments);
    // Middle's one child, Leaf, is a bone too, so the list does not grow.
    skeleton.GetBoneAttachments(*skeleton.bones[1], attachments);
    EXPECT_EQ(2u, attachments.size());
}

}  // namespace

namespace {

// Skeletons here are told apart by whether they have an owner. The address is made up, so the code
// under test must not read through it.
GeometryStateBase* const someOwner = reinterpret_cast<GeometryStateBase*>(0x1);

TEST(MeshSkeletonFinishTest, FinishingPrunesOnlyForOwnersThatAskAndAlwaysLimits)
{
    // Bit 0x40 asks for pruning, and 0xBF sets every other bit of the low byte. Loose is unused,
    // so pruning leaves one bone; without the bit or without an owner both stay.
    const struct {
        bool owner;
        unsigned flags;
        size_t bones;
    } cases[] = {{true, 0x40, 1}, {true, 0xBF, 2}, {false, 0x40, 2}};
    for (const auto& c : cases) {
        Rig rig;
        MeshSkeleton skeleton(c.owner ? someOwner : nullptr);
        AddChainBone(skeleton, rig.top, nullptr, Point3(0, 0, 0));
        AddChainBone(skeleton, rig.loose, nullptr, Point3(0, 0, 0));
        skeleton.vertexWeights.resize(1);
        // Five entries for the same bone stay separate. The limit keeps four, whose sum is 4 *
        // 0.25 = 1, so the rescaling leaves each at 0.25.
        for (int i = 0; i < 5; ++i)
            AddBoneWeight(skeleton.vertexWeights[0], ObjectAccessor(rig.top), 0.25f);
        skeleton.FinishCreate(c.flags);
        EXPECT_EQ(c.bones, skeleton.bones.size()) << c.owner << c.flags;
        EXPECT_EQ((std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f}), Weights(skeleton.vertexWeights[0]));
    }
}

// The bones move over as the same objects, so the parent link between them stays valid. The source
// ends up without bones and weights but keeps its skin transform.
TEST(MeshSkeletonFinishTest, MergingIntoAnEmptySkeletonTakesTheBonesThemselves)
{
    Rig rig;
    MeshSkeleton into(someOwner), from(someOwner);
    from.skinTransform = TransMatrix(Point3(0, 0, 3));
    MeshBonePtr root = AddChainBone(from, rig.top, nullptr, Point3(1, 0, 0));
    MeshBonePtr child = AddChainBone(from, rig.middle, root.get(), Point3(1, 1, 0));
    from.vertexWeights.resize(2);
    AddBoneWeight(from.vertexWeights[1], ObjectAccessor(rig.middle), 1.0f);

    // The other state's node stands at (0, 0, 1), this one's at (5, 0, 0).
    into.Merge(from, TransMatrix(Point3(5, 0, 0)), TransMatrix(Point3(0, 0, 1)));
    EXPECT_EQ((std::vector<MeshBonePtr>{root, child}), into.bones);
    EXPECT_EQ(Point3(5, 0, 2), into.skinTransform.GetTrans());
    EXPECT_EQ(Point3(-4, 0, -2), root->bindPosition);
    EXPECT_EQ(root.get(), child->parent);
    ASSERT_EQ(2u, into.vertexWeights.size());
    EXPECT_TRUE(ContainsBone(into.vertexWeights[1], ObjectAccessor(rig.middle)));
    EXPECT_TRUE(from.bones.empty());
    EXPECT_TRUE(from.vertexWeights.empty());
    EXPECT_EQ(Point3(0, 0, 3), from.skinTransform.GetTrans());
}

// Both skeletons have a bone for Top. The one already here wins, and Leaf, whose parent was the
// other Top, must be linked to it, or it would point to a bone outside the merged list. The vertex
// counts add up as 1 + 3 = 4.
TEST(MeshSkeletonFinishTest, MergingSharedBonesKeepsThisSkeletonsBones)
{
    Rig rig;
    MeshSkeleton into(someOwner), from(someOwner);
    MeshBonePtr ownTop = AddChainBone(into, rig.top, nullptr, Point3(0, 0, 0));
    into.vertexWeights.resize(1);
    MeshBonePtr otherTop = AddChainBone(from, rig.top, nullptr, Point3(0, 0, 0));
    MeshBonePtr leaf = AddChainBone(from, rig.leaf, otherTop.get(), Point3(0, 0, 0));
    MeshBonePtr loose = AddChainBone(from, rig.loose, nullptr, Point3(2, 0, 0));
    from.vertexWeights.resize(3);

    into.Merge(from, Matrix3(1), Matrix3(1));
    EXPECT_EQ((std::vector<MeshBonePtr>{ownTop, leaf, loose}), into.bones);
    EXPECT_EQ(ownTop.get(), leaf->parent);
    EXPECT_EQ(Point3(2, 0, 0), loose->bindPosition);
    EXPECT_EQ(4u, into.vertexWeights.size());

    // Nothing to merge leaves the other's weights where they are.
    MeshSkeleton empty(someOwner);
    empty.vertexWeights.resize(2);
    into.Merge(empty, Matrix3(1), Matrix3(1));
    EXPECT_EQ(2u, empty.vertexWeights.size());
    EXPECT_EQ(4u, into.vertexWeights.size());
}

// The skin root is measured anew from (0, 0, 3), which turns (1, 0, 0) into (1, 0, -3). The child
// depends only on its parent and stays at (0, 2, 0). The root marked usesPhysique ends at its own
// world bind, with neither the skin nor the node transform taken off.
TEST(MeshSkeletonFinishTest, ApplyingTheNodeTransformReBasesOnlyRoots)
{
    Rig rig;
    MeshSkeleton skeleton(someOwner);
    skeleton.skinTransform = TransMatrix(Point3(0, 0, 4));
    MeshBonePtr skinRoot = AddChainBone(skeleton, rig.top, nullptr, Point3(1, 0, 0));
    MeshBonePtr child = AddChainBone(skeleton, rig.middle, skinRoot.get(), Point3(1, 2, 0));
    MeshBonePtr physiqueRoot = AddChainBone(skeleton, rig.loose, nullptr, Point3(0, 3, 0));
    physiqueRoot->usesPhysique = true;
    for (const MeshBonePtr& bone : skeleton.bones)
        bone->CalculateLocalTransform(skeleton.skinTransform);

    skeleton.ApplyNodeTransform(TransMatrix(Point3(0, 0, 1)));
    // The skin transform relative to the node is (0, 0, 3).
    EXPECT_EQ(Point3(1, 0, -3), skinRoot->bindPosition);
    EXPECT_EQ(Point3(0, 2, 0), child->bindPosition);
    EXPECT_EQ(Point3(0, 3, 0), physiqueRoot->bindPosition);
}

}  // namespace
