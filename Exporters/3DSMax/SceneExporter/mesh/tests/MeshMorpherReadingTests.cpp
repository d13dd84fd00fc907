/*
 * Checks what MeshMorpher::Create takes from a Morpher modifier: which channels become targets,
 * how they are named, and when their shapes are read. MorphScene sets up a mesh whose channels
 * cover the different kinds: node target, switched off, empty and stored points. Each test may
 * alter that scene before calling Create. A morpher with a geometry state reads positions and, for
 * mesh nodes, normals; one without keeps to names and nodes.
 */
#include "mesh/MeshMorpher.h"

#include <gtest/gtest.h>

#include "MaxSdk/SceneFixture.h"
#include "foundation/MaxUpAxisConversion.h"
#include "mesh/MeshNormals.h"

namespace {

using namespace Quorvel;
using MaxSdk::SceneFixture;

// Reading only asks whether the morpher has a geometry state; the state itself is not touched.
GeometryStateBase* const someState = reinterpret_cast<GeometryStateBase*>(0x1);

// The scene is declared first because the initialisers of the nodes and the modifier use it. The
// resulting channels are 0 Smile, 1 Off, 2 to 4 empty and 5 Stored.
struct MorphScene {
    SceneFixture scene;
    INode* mesh = scene.AddMeshNode("Mesh", SceneFixture::TriangleMesh());
    INode* smile = scene.AddMeshNode("Smile", SceneFixture::TriangleMesh());
    MorpherModifier* morpher = scene.AddMorpher(mesh);

    MorphScene()
    {
        // No points are given here, so the shape has to come from the Smile node.
        morpher->AddChannel("Smile", {}, 50.0f, smile);
        morpher->AddChannel("Off", {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)}, 100.0f);
        morpher->SetChannelActive(1, false);
        for (int i = 2; i < 5; ++i)
            morpher->AddEmptyChannel();
        morpher->AddChannel("Stored", {Point3(0, 0, 1), Point3(1, 0, 2), Point3(0, 1, 3)}, 25.0f);
    }
};

// Of six channels only 0 and 5 become targets. The second has no node and is named "1" after its
// place among the targets, not "Stored" or its channel number 5.
TEST(MeshMorpherReadingTest, ActiveChannelsBecomeTargetsNamedByNodeOrPosition)
{
    MorphScene s;
    MaxUpAxisConversion yUp;
    yUp.SetUpAxis(0);
    MeshMorpher morpher(someState);
    ASSERT_TRUE(morpher.Create(s.mesh, yUp, 2.0f));
    EXPECT_EQ(s.morpher, morpher.modifier);
    EXPECT_TRUE(morpher.modifierEnabled);
    ASSERT_EQ(2u, morpher.targets.size());

    const MeshMorphTarget& smile = *morpher.targets[0];
    EXPECT_EQ("Smile", smile.name);
    EXPECT_EQ(s.smile, smile.object.node);
    ASSERT_TRUE(smile.normals);
    const Mesh triangle = SceneFixture::TriangleMesh();
    ASSERT_EQ(static_cast<size_t>(triangle.getNumVerts()), smile.positions.size());
    for (int j = 0; j < triangle.getNumVerts(); ++j) {
        // Scaling comes first, then the turn to the new up axis, which maps (x, y, z) to (x, z,
        // -y).
        const Point3 p = triangle.getVert(j) * 2.0f;
        EXPECT_EQ(Point3(p.x, p.z, -p.y), smile.positions[j]) << j;
    }
    EXPECT_FLOAT_EQ(0.5f, smile.GetWeight(0));

    const MeshMorphTarget& stored = *morpher.targets[1];
    EXPECT_EQ("1", stored.name);
    EXPECT_EQ(nullptr, stored.object.node);
    EXPECT_FALSE(stored.normals);
    // The last stored point (0, 1, 3) doubles to (0, 2, 6) and turns into (0, 6, -2).
    EXPECT_EQ((std::vector<Point3>{Point3(0, 2, 0), Point3(2, 4, 0), Point3(0, 6, -2)}), stored.positions);
    EXPECT_FLOAT_EQ(0.25f, stored.GetWeight(0));
}

TEST(MeshMorpherReadingTest, AStandAloneMorpherLearnsOnlyNamesAndNodes)
{
    MorphScene s;
    // A disabled modifier is still read; only modifierEnabled tells the difference.
    s.morpher->DisableMod();
    MeshMorpher morpher;
    ASSERT_TRUE(morpher.Create(s.mesh, MaxUpAxisConversion::GetIdentity(), 1.0f));
    EXPECT_FALSE(morpher.modifierEnabled);
    ASSERT_EQ(2u, morpher.targets.size());
    for (const MeshMorphTargetPtr& target : morpher.targets) {
        EXPECT_TRUE(target->positions.empty());
        EXPECT_FALSE(target->normals);
    }
    EXPECT_EQ(s.smile, morpher.targets[0]->object.node);
}

// The target is kept with its name although it has no shape, so code using targets must expect
// empty positions.
TEST(MeshMorpherReadingTest, ATargetNodeWithoutMeshKeepsNoShape)
{
    MorphScene s;
    s.morpher->AddChannel("Helper", {}, 10.0f, s.scene.AddNode("Helper"));
    MeshMorpher morpher(someState);
    ASSERT_TRUE(morpher.Create(s.mesh, MaxUpAxisConversion::GetIdentity(), 1.0f));
    ASSERT_EQ(3u, morpher.targets.size());
    EXPECT_EQ("Helper", morpher.targets[2]->name);
    EXPECT_TRUE(morpher.targets[2]->positions.empty());
    EXPECT_FALSE(morpher.targets[2]->normals);
}

// Failure comes in two forms: a node without a Morpher leaves the modifier null, while a Morpher
// with no active channel is still remembered.
TEST(MeshMorpherReadingTest, NodesWithoutActiveChannelsGiveNoTargets)
{
    MorphScene s;
    MeshMorpher morpher(someState);
    EXPECT_FALSE(morpher.Create(s.smile, MaxUpAxisConversion::GetIdentity(), 1.0f));
    EXPECT_EQ(nullptr, morpher.modifier);

    ASSERT_TRUE(morpher.Create(s.mesh, MaxUpAxisConversion::GetIdentity(), 1.0f));
    // Channels 0 and 5 were the last active ones. The second Create on the same object must also
    // drop the targets left by the first.
    s.morpher->SetChannelActive(0, false);
    s.morpher->SetChannelActive(5, false);
    EXPECT_FALSE(morpher.Create(s.mesh, MaxUpAxisConversion::GetIdentity(), 1.0f));
    EXPECT_TRUE(morpher.targets.empty());
    EXPECT_EQ(s.morpher, morpher.modifier);
}

}  // namespace
