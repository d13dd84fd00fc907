/*
 * Checks what MeshSkeleton::Create reads from a Skin or Physique modifier: the bones and their
 * parents, the bind pose relative to the mesh, and the weights of each vertex. It also checks that
 * the modifier is left in the state it was found in, and how EnableDeformation switches it later.
 * Each test builds its own scene, attaches the modifier, and only then creates the skeleton. The
 * helpers turn bones, weights and recorded change notices into plain lists, so that order and
 * repeats are compared too.
 */
#include "mesh/MeshSkeleton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MaxSdk/SceneFixture.h"
#include "RecordedLog.h"
#include "foundation/Logging.h"
#include "foundation/MaxUpAxisConversion.h"

namespace {

using namespace Quorvel;
using MaxSdk::SceneFixture;

// Reading only asks whether the skeleton has an owner; the geometry state itself is not touched.
GeometryStateBase* const someOwner = reinterpret_cast<GeometryStateBase*>(0x1);

// Keeps the skeleton's own bone order, which several tests check.
std::vector<std::string> BoneNames(const MeshSkeletonBase& skeleton)
{
    std::vector<std::string> names;
    for (const MeshBonePtr& bone : skeleton.bones)
        names.push_back(bone->node.node->GetName());
    return names;
}

// An empty string stands for a root bone, which has a null parent.
std::string ParentName(const MeshBonePtr& bone)
{
    return bone->parent != nullptr ? bone->parent->node.node->GetName() : "";
}

// Entries are neither sorted nor merged, so a bone listed twice for a vertex shows up twice.
std::vector<std::pair<std::string, float>> WeightsOf(const BoneWeightList& list)
{
    std::vector<std::pair<std::string, float>> weights;
    for (const BoneWeight& w : list)
        weights.emplace_back(w.bone.node->GetName(), w.weight);
    return weights;
}

// The change notices the reader itself sends, told from the stand-in's own by their part mask.
std::vector<PartID> ReaderNotices()
{
    std::vector<PartID> parts;
    // In the tests below the first mask appears with Skin modifiers and the second with Physique
    // modifiers. Call order is kept, so the number of switches can be checked.
    for (const MaxSdk::NotifyDependentsCall& call : MaxSdk::Recorder().CallsWithMessage(REFMSG_CHANGE))
        if (call.partID == 0x80003FFF || call.partID == 0x800037FF)
            parts.push_back(call.partID);
    return parts;
}

// Positions are scaled by 2 before the bind pose is taken: bone A moves from (1, 0, 0) to (2, 0,
// 0) and the mesh from (0, 0, 3) to (0, 0, 6), which leaves A at (2, 0, -6) relative to the mesh.
TEST(MeshSkeletonReadingTest, SkinBonesUnderTheRootAreRootsRelativeToTheSkinTransform)
{
    SceneFixture scene;
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    scene.SetPosition(a, Point3(1, 0, 0));
    scene.SetPosition(b, Point3(0, 2, 0));
    INode* mesh = scene.AddMeshNode("Mesh", SceneFixture::TriangleMesh());
    scene.SetPosition(mesh, Point3(0, 0, 3));
    SkinModifier* skin = scene.AddSkin(mesh, {a, b}, {{{0, 0.5f}, {1, 0.5f}}, {{1, 0.0f}}, {{0, 1.0f}}});

    MeshSkeleton skeleton(someOwner);
    ASSERT_TRUE(skeleton.Create(mesh, MaxUpAxisConversion::GetIdentity(), 2.0f));
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), BoneNames(skeleton));
    EXPECT_EQ(nullptr, skeleton.bones[0]->parent);
    EXPECT_EQ(nullptr, skeleton.bones[1]->parent);
    EXPECT_EQ(Point3(0, 0, 6), skeleton.skinTransform.GetTrans());
    EXPECT_EQ(Point3(2, 0, 0), skeleton.bones[0]->worldBind.GetTrans());
    EXPECT_EQ(Point3(2, 0, -6), skeleton.bones[0]->bindPosition);
    EXPECT_EQ(Point3(0, 4, -6), skeleton.bones[1]->bindPosition);
    EXPECT_FALSE(skeleton.bones[0]->usesPhysique);
    EXPECT_EQ(skin, skeleton.skinModifier);
    EXPECT_EQ(1, skeleton.skinModifierEnabled);
    EXPECT_TRUE(skin->IsEnabled());

    ASSERT_EQ(3u, skeleton.vertexWeights.size());
    EXPECT_EQ((std::vector<std::pair<std::string, float>>{{"A", 0.5f}, {"B", 0.5f}}),
              WeightsOf(skeleton.vertexWeights[0]));
    // The vertex's only weight is 0, and such weights are left out.
    EXPECT_TRUE(skeleton.vertexWeights[1].empty());
    EXPECT_EQ((std::vector<std::pair<std::string, float>>{{"A", 1.0f}}), WeightsOf(skeleton.vertexWeights[2]));
}

// The skin names only Arm, Hand and Top. Between and Dummy are added since they link those bones
// in the hierarchy, while Plain, a leaf that leads to no bone, stays out. Holder stays out as the
// parent of the mesh.
TEST(MeshSkeletonReadingTest, TheWalkJoinsConnectingNodesAndKeepsMeshAncestorsOut)
{
    SceneFixture scene;
    INode* top = scene.AddNode("Top");
    INode* between = scene.AddNode("Between", nullptr, top);
    INode* arm = scene.AddNode("Arm", nullptr, between);
    INode* dummy = scene.AddNode("Dummy", nullptr, arm);
    INode* hand = scene.AddNode("Hand", nullptr, dummy);
    INode* plain = scene.AddNode("Plain", nullptr, arm);
    // A Biped node would join as a bone, but it holds the mesh.
    INode* holder = scene.AddNode("Holder", nullptr, arm);
    scene.MakeBipedNode(holder, false);
    INode* mesh = scene.AddMeshNode("Mesh", SceneFixture::TriangleMesh(), holder);
    scene.AddSkin(mesh, {arm, hand, top}, {{{0, 1.0f}}, {{1, 1.0f}}, {{2, 1.0f}}});
    (void)plain;

    MeshSkeleton skeleton(someOwner);
    ASSERT_TRUE(skeleton.Create(mesh, MaxUpAxisConversion::GetIdentity(), 1.0f));
    // The skin's bones come first, in its own order, and the joined nodes follow. A parent can
    // therefore come after its child in the list, as Between does for Arm.
    EXPECT_EQ((std::vector<std::string>{"Arm", "Hand", "Top", "Between", "Dummy"}), BoneNames(skeleton));
    EXPECT_EQ("Between", ParentName(skeleton.bones[0]));
    EXPECT_EQ("Dummy", ParentName(skeleton.bones[1]));
    EXPECT_EQ("", ParentName(skeleton.bones[2]));
    EXPECT_EQ("Top", ParentName(skeleton.bones[3]));
    EXPECT_EQ("Arm", ParentName(skeleton.bones[4]));
    for (const MeshBonePtr& bone : skeleton.bones)
        EXPECT_TRUE(bone->localComputed) << bone->node.node->GetName();

    // Without an owner nothing is kept out for the mesh's sake, and no weights are gathered.
    MeshSkeleton listing(nullptr);
    ASSERT_TRUE(listing.Create(mesh, MaxUpAxisConversion::GetIdentity(), 1.0f));
    EXPECT_TRUE(listing.HasBone(ObjectAccessor(holder)));
    EXPECT_TRUE(listing.vertexWeights.empty());
}

// The weights are not scaled up for the deleted bone: 0.5 and 0.25 remain of a total of 1. Both
// uses of A refer to one bone but stay separate entries.
TEST(MeshSkeletonReadingTest, DeletedAndRepeatedSkinBonesGiveOneBonePerNode)
{
    SceneFixture scene;
    INode* a = scene.AddNode("A");
    INode* gone = scene.AddNode("Gone");
    INode* mesh = scene.AddMeshNode("Mesh", SceneFixture::TriangleMesh());
    scene.AddSkin(mesh, {a, gone, a}, {{{0, 0.5f}, {1, 0.25f}, {2, 0.25f}}});
    // Deleted only after the skin was set up, so the skin still has a slot for it and the weights
    // keep their numbering.
    scene.Host().DeleteNode(gone);

    MeshSkeleton skeleton(someOwner);
    ASSERT_TRUE(skeleton.Create(mesh, MaxUpAxisConversion::GetIdentity(), 1.0f));
    EXPECT_EQ((std::vector<std::string>{"A"}), BoneNames(skeleton));
    EXPECT_EQ((std::vector<std::pair<std::string, float>>{{"A", 0.5f}, {"A", 0.25f}}),
              WeightsOf(skeleton.vertexWeights[0]));
}

// Bones are listed as the vertices first use them: vertex 0 brings Head, vertex 1 Pelvis and
// vertex 2 Spine. Parents still follow the node hierarchy, whatever the list order.
TEST(MeshSkeletonReadingTest, PhysiqueReadsBipedRigsInOrderOfUse)
{
    SceneFixture scene;
    INode* pelvis = scene.AddNode("Pelvis");
    INode* spine = scene.AddNode("Spine", nullptr, pelvis);
    INode* head = scene.AddNode("Head", nullptr, spine);
    scene.MakeBipedNode(pelvis, true);
    scene.MakeBipedNode(spine, false);
    scene.MakeBipedNode(head, false);
    INode* mesh = scene.AddMeshNode("Mesh", SceneFixture::GridMesh(1));
    PhysiqueModifier* physique = scene.AddPhysique(
        mesh, {pelvis, spine, head}, {{{2, 1.0f}}, {{0, 0.75f}, {1, 0.0f}}, {{1, 1.0f}}, {{2, 1.0f}}});
    // Vertex 3 was given a weight for Head, but without data it must end up with no weights and
    // one warning in the log.
    physique->SetVertexWithoutData(3);
    // Drops the notices caused by building the scene, so that the ones counted later come from
    // reading and switching.
    MaxSdk::Recorder().Clear();

    // Must exist before Create, or the warning would go unrecorded.
    RecordedLog log;
    MeshSkeleton skeleton(someOwner);
    ASSERT_TRUE(skeleton.Create(mesh, MaxUpAxisConversion::GetIdentity(), 1.0f));
    EXPECT_EQ((std::vector<std::string>{"Head", "Pelvis", "Spine"}), BoneNames(skeleton));
    EXPECT_EQ("Spine", ParentName(skeleton.bones[0]));
    EXPECT_EQ("", ParentName(skeleton.bones[1]));
    EXPECT_EQ("Pelvis", ParentName(skeleton.bones[2]));
    EXPECT_TRUE(skeleton.bones[0]->usesPhysique);
    EXPECT_EQ(physique, skeleton.physiqueModifier);
    EXPECT_EQ((std::vector<std::pair<std::string, float>>{{"Head", 1.0f}}), WeightsOf(skeleton.vertexWeights[0]));
    EXPECT_EQ((std::vector<std::pair<std::string, float>>{{"Pelvis", 0.75f}}), WeightsOf(skeleton.vertexWeights[1]));
    EXPECT_TRUE(skeleton.vertexWeights[3].empty());
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_NE(std::string::npos, log.lines[0].find("Physique data cannot be exported for this object"));
    // Into the bind pose for the walk, back to the animation afterwards.
    EXPECT_FALSE(physique->InInitialPose());
    // Reading adds a single notice. Each of the two switches further down adds one more, which
    // makes three.
    EXPECT_EQ((std::vector<PartID>{0x800037FF}), ReaderNotices());

    // Switching deformation off puts the Physique modifier into its initial pose; switching it on
    // takes it out again.
    skeleton.EnableDeformation(false);
    EXPECT_TRUE(physique->InInitialPose());
    skeleton.EnableDeformation(true);
    EXPECT_FALSE(physique->InInitialPose());
    EXPECT_EQ((std::vector<PartID>{0x800037FF, 0x800037FF, 0x800037FF}), ReaderNotices());
}

// In all three cases Create fails and no modifier is remembered, even though one sits on the mesh.
// The modifier itself must stay enabled.
TEST(MeshSkeletonReadingTest, ModifiersWithoutInterfaceOrBonesCountAsAbsent)
{
    const struct {
        const char* label;
        bool physique, withhold, bones;
    } cases[] = {{"skin without interface", false, true, true},
                 {"skin without bones", false, false, false},
                 {"physique without interface", true, true, true}};
    for (const auto& c : cases) {
        SceneFixture scene;
        INode* bone = scene.AddNode("Bone");
        INode* mesh = scene.AddMeshNode("Mesh", SceneFixture::TriangleMesh());
        scene.SetPosition(mesh, Point3(0, 0, 4));
        const std::vector<INode*> bones = c.bones ? std::vector<INode*>{bone} : std::vector<INode*>{};
        // The cast gives both branches a common type, as the two modifier pointers do not convert
        // to each other.
        BoneDeformer* deformer = c.physique ? static_cast<BoneDeformer*>(scene.AddPhysique(mesh, bones, {}))
                                            : scene.AddSkin(mesh, bones, {});
        deformer->WithholdInterface(c.withhold);

        MeshSkeleton skeleton(someOwner);
        // A value set beforehand shows whether Create wrote the transform or left it alone.
        skeleton.skinTransform = TransMatrix(Point3(9, 9, 9));
        EXPECT_FALSE(skeleton.Create(mesh, MaxUpAxisConversion::GetIdentity(), 1.0f)) << c.label;
        EXPECT_TRUE(skeleton.bones.empty()) << c.label;
        EXPECT_EQ(nullptr, skeleton.skinModifier) << c.label;
        EXPECT_EQ(nullptr, skeleton.physiqueModifier) << c.label;
        EXPECT_EQ(0, skeleton.skinModifierEnabled) << c.label;
        // A Skin modifier still places the mesh; a Physique modifier without interface is not there at all.
        EXPECT_EQ(c.physique ? Point3(9, 9, 9) : Point3(0, 0, 4), skeleton.skinTransform.GetTrans()) << c.label;
        EXPECT_TRUE(deformer->IsEnabled()) << c.label;
    }
}

// The modifier starts out disabled, is read all the same, and must be disabled again afterwards.
// The recorded state of 0 does not stop a later EnableDeformation(true) from turning it on.
TEST(MeshSkeletonReadingTest, SkinSwitchingRestoresTheUsersChoiceAfterReading)
{
    SceneFixture scene;
    INode* bone = scene.AddNode("Bone");
    INode* mesh = scene.AddMeshNode("Mesh", SceneFixture::TriangleMesh());
    SkinModifier* skin = scene.AddSkin(mesh, {bone}, {{{0, 1.0f}}});
    skin->DisableMod();
    MaxSdk::Recorder().Clear();

    MeshSkeleton skeleton(someOwner);
    ASSERT_TRUE(skeleton.Create(mesh, MaxUpAxisConversion::GetIdentity(), 1.0f));
    EXPECT_EQ(0, skeleton.skinModifierEnabled);
    EXPECT_FALSE(skin->IsEnabled());
    // Two notices from one reading, although the modifier is disabled both before and after it.
    EXPECT_EQ((std::vector<PartID>{0x80003FFF, 0x80003FFF}), ReaderNotices());
    skeleton.EnableDeformation(true);
    EXPECT_TRUE(skin->IsEnabled());
    skeleton.DisableDeformation();
    EXPECT_FALSE(skin->IsEnabled());

    MeshSkeleton empty(someOwner);
    EXPECT_FALSE(empty.Create(scene.AddNode("Plain"), MaxUpAxisConversion::GetIdentity(), 1.0f));
    MaxSdk::Recorder().Clear();
    // Without a modifier there is nothing to switch, so the call must not send a notice either.
    empty.EnableDeformation(true);
    EXPECT_TRUE(ReaderNotices().empty());
}

// A quarter turn about Z has to become a quarter turn about Y once Y is up. Converting only
// positions would leave the bone turning about the wrong axis.
TEST(MeshSkeletonReadingTest, ARootBoneTurnedAboutTheHostUpAxisBindsAboutTheExportUpAxis)
{
    SceneFixture scene;
    INode* bone = scene.AddNode("Bone");
    scene.SetRotation(bone, Quat(RotateZMatrix(static_cast<float>(M_PI / 2))));
    INode* mesh = scene.AddMeshNode("Mesh", SceneFixture::TriangleMesh());
    scene.AddSkin(mesh, {bone}, {{{0, 1.0f}}});

    MaxUpAxisConversion yUp;
    yUp.SetUpAxis(0);
    MeshSkeleton skeleton(someOwner);
    ASSERT_TRUE(skeleton.Create(mesh, yUp, 1.0f));
    const Quat& q = skeleton.bones[0]->bindOrientation;
    // A quaternion holds the cosine and sine of half the angle; for 90 degrees both are the root
    // of 0.5, about 0.7071, here in w and y.
    const float half = std::sqrt(0.5f);
    EXPECT_NEAR(half, q.w, 1e-5f);
    EXPECT_NEAR(0.0f, q.x, 1e-5f);
    EXPECT_NEAR(half, q.y, 1e-5f);
    EXPECT_NEAR(0.0f, q.z, 1e-5f);
}

}  // namespace
