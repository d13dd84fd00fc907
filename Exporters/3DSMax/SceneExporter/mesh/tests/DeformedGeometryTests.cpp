/*
 * Builds a small scene in which a grid is deformed by a skin or Physique and a Morpher, gathers it
 * into a GeometryState and checks the bones, weights and morph targets against numbers known from
 * the scene. DeformedGrid supplies the scene, and DeformationSummary turns a gathered state into
 * text, so that a state read before saving can be compared with one read after reopening. The
 * animation test goes one step further: it stores animation settings on the node, loads them into
 * an evaluator and lets that sample the gathered state. There the order counts: settings classes
 * are registered first, and Evaluate comes after Create.
 */
#include <gtest/gtest.h>
#include <sstream>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "export/SceneExportSettings.h"
#include "RecordedLog.h"
#include "foundation/Logging.h"
#include "mesh/GeometryState.h"
#include "mesh/MeshAnimationsEvaluator.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace {

using namespace Quorvel;
using MaxSdk::SceneFixture;

// A one-quad grid skinned to five bones, with a Morpher of one fitting and one short target.
struct DeformedGrid {
    // Must stay the first member: members are initialised in the order of their declaration, and
    // the initialisers of mesh and morpher below already call the scene.
    SceneFixture scene;
    std::vector<INode*> bones;
    INode* mesh = scene.AddMeshNode("Grid", SceneFixture::GridMesh(1));
    MorpherModifier* morpher = scene.AddMorpher(mesh);
    // Stays null when the grid is built with Physique, so only tests that use the default
    // constructor argument may read it.
    SkinModifier* skin = nullptr;

    explicit DeformedGrid(bool physique = false)
    {
        // Six nodes are made but the weights below name just the first five. Node 5, "Unused", is
        // there for RemoveUnusedBones to prune.
        for (const char* name : {"B0", "B1", "B2", "B3", "B4", "Unused"})
            bones.push_back(scene.AddNode(name));
        const Mesh grid = SceneFixture::GridMesh(1);
        std::vector<Point3> raised = grid.verts;
        for (Point3& p : raised)
            p.z += 1.0f;
        // Every point of "Raise" lies exactly 1 above its base in z, which is the difference the
        // tests look for. "Short" offers one point for a grid of four vertices and so cannot fit.
        morpher->AddChannel("Raise", raised, 50.0f);
        morpher->AddChannel("Short", {Point3(0, 0, 0)}, 50.0f);
        SceneFixture::Weights weights(grid.verts.size(), {{0, 1.0f}});
        // Five weights that sum to 1. Keeping the four heaviest drops one of the two 0.1 weights
        // and leaves 0.9, so after rescaling the first becomes 0.4 / 0.9, about 0.444.
        weights[0] = {{0, 0.4f}, {1, 0.2f}, {2, 0.2f}, {3, 0.1f}, {4, 0.1f}};
        if (physique)
            scene.AddPhysique(mesh, bones, weights);
        else
            skin = scene.AddSkin(mesh, bones, weights);
    }
};

// What gathering read from the deformers, as text: bones in order, each host vertex's weights and the
// morph targets with their first target position.
std::string DeformationSummary(const GeometryState& state)
{
    // Bones are written by name and not by node pointer, because the summary is compared across a
    // reopening of the scene, where the nodes have to be looked up again.
    std::ostringstream text;
    for (const MeshBonePtr& bone : state.skeleton.bones)
        text << bone->node.GetName(true).ToStdString(wxConvUTF8) << " " << bone->bindPosition.x << " ";
    for (const GeometryStateSubmeshPtr& submesh : state.submeshes)
        for (std::int64_t v = 0; v < submesh->sourceVertexEnd; ++v) {
            text << "|";
            for (const BoneWeight& weight : submesh->GetSourceVertexRecord(v).boneWeights)
                text << weight.bone.GetName(true).ToStdString(wxConvUTF8) << ":" << weight.weight << " ";
        }
    for (const MeshMorphTargetPtr& target : state.morpher.targets) {
        text << "|" << target->name.ToStdString(wxConvUTF8) << " " << target->subtargets.size();
        // A target that does not fit its mesh has no subtargets. It then contributes its name and
        // a count of 0, and the guard keeps the indexing below from reading an empty list.
        if (!target->subtargets.empty() && !target->subtargets[0]->vertices.empty())
            text << " " << target->subtargets[0]->vertices[0].targetPosition[2];
    }
    return text.str();
}

TEST(DeformedGeometryTest, GatheringFinishesSkeletonAndMorphTargetsAndRestoresTheModifiers)
{
    DeformedGrid s;
    RecordedLog log;
    GeometryState state;
    // Two of the flags ask for the modifiers to be switched off during gathering. The test
    // therefore checks further down that both are enabled again once Create has returned.
    ASSERT_TRUE(state.Create(ObjectAccessor(s.mesh), MaxUpAxisConversion::GetIdentity(), 1.0f, 0,
                             RemoveUnusedBones | DisableSkinModifier | DisableMorpherModifier, nullptr));

    // The unweighted bone is pruned; vertex 0 keeps its four heaviest weights over 0.9.
    EXPECT_EQ(5u, state.skeleton.bones.size());
    EXPECT_FALSE(state.skeleton.HasBone(ObjectAccessor(s.bones[5])));
    ASSERT_EQ(4u, state.skeleton.vertexWeights[0].size());
    EXPECT_NEAR(0.4f / 0.9f, state.skeleton.vertexWeights[0][0].weight, 1e-6f);
    EXPECT_TRUE(s.skin->IsEnabled());
    EXPECT_TRUE(s.morpher->IsEnabled());

    ASSERT_EQ(2u, state.morpher.targets.size());
    const MeshMorphTarget& raise = *state.morpher.targets[0];
    ASSERT_EQ(state.submeshes.size(), raise.subtargets.size());
    const GeometryStateSubmesh& submesh = *state.submeshes[0];
    const auto& vertices = raise.subtargets[0]->vertices;
    ASSERT_EQ(static_cast<size_t>(submesh.VertexCount()), vertices.size());
    for (const MorphVertex& v : vertices) {
        // With the identity conversion and a scale of 1 the lift of 1 arrives unrounded, so exact
        // comparison is possible. The normal's z is 0 although the raised grid still faces +Z, so
        // targetNormal does not hold the target's own normal.
        EXPECT_EQ(v.basePosition[2] + 1.0f, v.targetPosition[2]);
        EXPECT_EQ(0.0f, v.targetNormal[2]);
        EXPECT_EQ(submesh.vertices[v.vertexIndex].position.x, v.basePosition[0]);
    }
    // The short target keeps its place in the list but has no subtargets, so the number of targets
    // still equals the number of channels.
    EXPECT_TRUE(state.morpher.targets[1]->subtargets.empty());
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_NE(std::string::npos, log.lines[0].find("'1'")) << log.lines[0];
}

// The deformers as the host program finds them: saved into a host scene file and opened again.
TEST(DeformedGeometryTest, SkinPhysiqueAndMorpherReadTheSameFromASavedScene)
{
    for (bool physique : {false, true}) {
        SCOPED_TRACE(physique ? "Physique" : "Skin");
        DeformedGrid s(physique);
        const std::uint32_t flags = RemoveUnusedBones | DisableSkinModifier | DisableMorpherModifier;
        std::string before;
        {
            // The first state lives in a block of its own: it is gone before the scene is saved
            // and opened again, and just its text is carried over.
            GeometryState state;
            ASSERT_TRUE(state.Create(ObjectAccessor(s.mesh), MaxUpAxisConversion::GetIdentity(), 1.0f, 0, flags, nullptr));
            before = DeformationSummary(state);
        }
        QuorvelTest::TemporaryFolder folder;
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(folder.File("deformed.scene"), error)) << error;
        ASSERT_TRUE(MaxSdk::OpenScene(folder.File("deformed.scene"), error)) << error;
        // After opening, the grid is looked up by name. The pointer s.mesh belongs to the scene as
        // it was before and is not used again in this pass.
        INode* reopened = s.scene.Host().GetINodeByName("Grid");
        ASSERT_NE(nullptr, reopened);
        RecordedLog log;
        GeometryState state;
        ASSERT_TRUE(state.Create(ObjectAccessor(reopened), MaxUpAxisConversion::GetIdentity(), 1.0f, 0, flags, nullptr));
        EXPECT_EQ(before, DeformationSummary(state));
        EXPECT_EQ(5u, state.skeleton.bones.size());
        ASSERT_EQ(2u, state.morpher.targets.size());
        EXPECT_FALSE(state.morpher.targets[0]->subtargets.empty());
    }
}

TEST(DeformedGeometryTest, AnimationsOfAGatheredStateSampleItsOwnVertices)
{
    DeformedGrid s;
    // The class directory is shared by the whole process. It is emptied before the settings
    // classes are added, so none is entered twice, and emptied again at the end for the tests that
    // follow.
    GetClassDirectory().Clear();
    for (ClassDesc2* desc : GetSettingsClassDescriptors())
        GetClassDirectory().AddClass(desc);
    QuorvelObjectSettingsAccessor settings =
        QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(s.mesh), true);
    settings.SetMeshAnimationType("morphOnly");
    QuorvelMeshAnimationSettingsAccessor animation = settings.CreateMeshAnimation();
    animation.SetAnimationName("Rise");
    animation.SetTrackName("morpher");
    animation.SetTimeInterval(Interval(0, 4800));
    // The weight runs from 0 to 100 percent over 4800 ticks, which is one second. At 2400 it is 50
    // percent, so a target raised by 1 lifts the grid by 0.5.
    s.morpher->GetChannel(0)->weight->AddKey(0, 0, 0.0f);
    s.morpher->GetChannel(0)->weight->AddKey(0, 4800, 100.0f);

    SceneExportSettings exportSettings;
    exportSettings.upAxisConversion.SetUpAxis(1);
    MeshAnimationsEvaluator evaluator(&exportSettings);
    evaluator.Load(ObjectAccessor(s.mesh), settings);
    GeometryState state;
    ASSERT_TRUE(state.Create(ObjectAccessor(s.mesh), exportSettings.upAxisConversion, 1.0f, 0, 0, nullptr));
    // Needs the state filled by Create, since the samples are stored in the state for its own
    // vertices. A step of 0.5 seconds is 2400 ticks, which over the interval from 0 to 4800 gives
    // three sample times, both ends included.
    evaluator.Evaluate(state, settings, GlobalSampleIntervals{0.5f, 0.0f});

    EXPECT_EQ((std::vector<TimeValue>{0, 2400, 4800}), evaluator.sampleTimes);
    ASSERT_EQ(1u, state.morphAnimations.size());
    const auto& keys = state.morphAnimations[0]->subanimations[0]->keyframes;
    ASSERT_EQ(3u, keys.size());
    // The skin is switched off: the Morpher alone raises the grid, by half at 2400 and fully at 4800.
    EXPECT_NEAR(0.5f, keys[1].vertices[0].position[2], 1e-5f);
    EXPECT_NEAR(1.0f, keys[2].vertices[0].position[2], 1e-5f);
    EXPECT_TRUE(s.skin->IsEnabled());
    GetClassDirectory().Clear();
}

}  // namespace
