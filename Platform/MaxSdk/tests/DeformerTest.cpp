/*
 * Evaluates small meshes through skin, physique and morph modifiers and compares the vertices with
 * positions worked out by hand. BoundMesh holds the shared scene: a test binds the mesh first and
 * animates the bones afterwards, because the bone positions at the bind are the reference for the
 * later deformation. The export interfaces of the two bone modifiers are queried for bones,
 * initial transforms and weights. The last tests blend morph channels and read clips from a
 * biped's mixer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "MaxSdk/SceneFixture.h"

namespace {

using MaxSdk::Recorder;
using MaxSdk::SceneFixture;

void ExpectPoint(const Point3& expected, const Point3& actual, float epsilon = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, epsilon);
    EXPECT_NEAR(expected.y, actual.y, epsilon);
    EXPECT_NEAR(expected.z, actual.z, epsilon);
}

// The node must evaluate to a TriObject, as the cast does not check it. The mesh belongs to the
// evaluated object, so the tests call this again after a change rather than keep the reference.
const Mesh& Evaluated(INode* node, TimeValue t = 0) {
    return static_cast<TriObject*>(node->EvalWorldState(t).obj)->mesh;
}

// Two bones over a one-quad grid: vertices 0 and 1 follow bone A, 2 follows B, 3 is shared.
class BoundMesh : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = scene.AddMeshNode("Mesh", SceneFixture::GridMesh(1));
        scene.SetPosition(mesh, Point3(100, 0, 0));  // the mesh's own place must not matter
        boneA = scene.AddNode("BoneA");
        boneB = scene.AddNode("BoneB");
        // One list per vertex of bone index and weight pairs, the index counting in the bone list
        // given at the bind. Each vertex's weights sum to 1.
        weights = {{{0, 1.0f}}, {{0, 1.0f}}, {{1, 1.0f}}, {{0, 0.5f}, {1, 0.5f}}};
    }
    // Moves both bones by different amounts after the bind, keyed at time 100.
    void AnimateBones() {
        // The key at time 0 repeats the unmoved place, so time 0 must still show the bind pose.
        scene.AddPositionKeys(boneA, {{0, Point3()}, {100, Point3(0, 0, 10)}});
        scene.AddPositionKeys(boneB, {{0, Point3()}, {100, Point3(0, 0, 20)}});
    }
    void ExpectDeformed(TimeValue t) {
        const Mesh& m = Evaluated(mesh, t);
        ExpectPoint(Point3(0, 0, 10), m.verts[0]);
        ExpectPoint(Point3(1, 0, 10), m.verts[1]);
        ExpectPoint(Point3(0, 1, 20), m.verts[2]);
        // Half of A's 10 plus half of B's 20 gives 15.
        ExpectPoint(Point3(1, 1, 15), m.verts[3]);
    }
    void ExpectBindPose(TimeValue t) {
        const Mesh& m = Evaluated(mesh, t);
        ExpectPoint(Point3(0, 0, 0), m.verts[0]);
        ExpectPoint(Point3(1, 1, 0), m.verts[3]);
    }

    SceneFixture scene;
    INode* mesh = nullptr;
    INode* boneA = nullptr;
    INode* boneB = nullptr;
    SceneFixture::Weights weights;
};

TEST_F(BoundMesh, EnabledSkinDeformsAndDisabledGivesTheBindPose) {
    SkinModifier* skin = scene.AddSkin(mesh, {boneA, boneB}, weights);
    AnimateBones();
    ExpectBindPose(0);
    ExpectDeformed(100);
    skin->DisableMod();
    ExpectBindPose(100);
    skin->EnableMod();
    ExpectDeformed(100);
    // Moving a bone re-evaluates the skinned node through the reference graph.
    scene.AddPositionKeys(boneA, {{100, Point3(0, 0, 30)}});
    // Vertex 0 follows bone A alone, so it takes the full 30; a result kept from the earlier
    // evaluation at time 100 would still say 10.
    EXPECT_NEAR(30.0f, Evaluated(mesh, 100).verts[0].z, 1e-4f);
}

TEST_F(BoundMesh, SkinInterfaceAnswersBonesInitTransformsAndWeights) {
    scene.SetPosition(boneB, Point3(0, 5, 0));
    SkinModifier* skin = scene.AddSkin(mesh, {boneA, boneB}, weights);
    Modifier* asModifier = skin;
    auto* iskin = static_cast<ISkin*>(asModifier->GetInterface(I_SKIN));
    ASSERT_NE(nullptr, iskin);
    EXPECT_EQ(nullptr, asModifier->GetInterface(I_PHYINTERFACE));
    EXPECT_EQ(2, iskin->GetNumBones());
    EXPECT_EQ(boneB, iskin->GetBone(1));
    Matrix3 tm;
    EXPECT_EQ(1, iskin->GetBoneInitTM(boneB, tm));
    ExpectPoint(Point3(0, 5, 0), tm.GetTrans());
    EXPECT_EQ(0, iskin->GetBoneInitTM(mesh, tm));
    EXPECT_EQ(1, iskin->GetSkinInitTM(mesh, tm));
    ExpectPoint(Point3(100, 0, 0), tm.GetTrans());
    ISkinContextData* data = iskin->GetContextInterface(mesh);
    ASSERT_NE(nullptr, data);
    EXPECT_EQ(4, data->GetNumPoints());
    EXPECT_EQ(2, data->GetNumAssignedBones(3));
    EXPECT_EQ(1, data->GetAssignedBone(3, 1));
    EXPECT_FLOAT_EQ(0.5f, data->GetBoneWeight(3, 1));
    asModifier->ReleaseInterface(I_SKIN, iskin);

    scene.Host().DeleteNode(boneA);
    EXPECT_EQ(nullptr, iskin->GetBone(0));  // a deleted bone leaves an empty slot
    // The count must not shrink, or bone B would move to index 0 and the weights that name index 1
    // would miss it.
    EXPECT_EQ(2, iskin->GetNumBones());
}

// A moved pivot: the skin places the object's vertices by the object transform it was bound with, and
// tells the node's own transform at the bind apart from it.
TEST_F(BoundMesh, SkinInitTransformsOfANodeWithAnObjectOffsetTellTheNodeFromItsObject) {
    scene.SetRotation(mesh, Quat(RotateZMatrix(0.5f)));
    mesh->SetObjOffsetPos(Point3(1, 2, -3));
    mesh->SetObjOffsetRot(Quat(RotateYMatrix(0.7f)));
    // Read before the bind, as the object transform at that moment is what the skin has to report.
    // It combines the node's transform with the object offset. The last argument of GetSkinInitTM
    // picks between the two: false gives the node alone, true includes the offset.
    const Matrix3 bound = mesh->GetObjectTM(0);
    Modifier* skin = scene.AddSkin(mesh, {boneA, boneB}, weights);
    auto* iskin = static_cast<ISkin*>(skin->GetInterface(I_SKIN));
    ASSERT_NE(nullptr, iskin);
    Matrix3 tm;
    EXPECT_EQ(1, iskin->GetSkinInitTM(mesh, tm, false));
    EXPECT_TRUE(tm.Equals(mesh->GetNodeTM(0), 1e-5f));
    EXPECT_EQ(1, iskin->GetSkinInitTM(mesh, tm, true));
    EXPECT_TRUE(tm.Equals(bound, 1e-5f));
    skin->ReleaseInterface(I_SKIN, iskin);
    // Unmoved bones leave every vertex where the object transform puts it.
    const Mesh& m = Evaluated(mesh, 0);
    ExpectPoint(Point3(1, 1, 0), m.verts[3]);
}

TEST_F(BoundMesh, PhysiqueInitialPoseAndVertexInterfaces) {
    PhysiqueModifier* physique = scene.AddPhysique(mesh, {boneA, boneB}, weights);
    AnimateBones();
    ExpectDeformed(100);
    auto* iphysique = static_cast<IPhysiqueExport*>(physique->GetInterface(I_PHYINTERFACE));
    ASSERT_NE(nullptr, iphysique);
    // While the initial pose is on, time 100 shows the grid as bound, although the bones have
    // moved.
    iphysique->SetInitialPose(true);
    ExpectBindPose(100);
    iphysique->SetInitialPose(false);
    ExpectDeformed(100);

    Matrix3 tm;
    EXPECT_EQ(0, iphysique->GetInitNodeTM(boneA, tm));  // 0 is success here
    EXPECT_EQ(0, iphysique->GetInitNodeTM(mesh, tm));
    ExpectPoint(Point3(100, 0, 0), tm.GetTrans());
    EXPECT_NE(0, iphysique->GetInitNodeTM(scene.Root(), tm));

    // The vertex still counts among the four but has no interface, so code walking the vertices
    // has to expect null from GetVertexInterface.
    physique->SetVertexWithoutData(1);
    IPhyContextExport* context = iphysique->GetContextInterface(mesh);
    // Both settings come before the vertex interfaces are asked for. With them, vertex 0 with its
    // single bone answers as RIGID_TYPE and vertex 3 with two as RIGID_BLENDED_TYPE. The type has
    // to be read first, since it decides which interface the pointer may be cast to.
    context->ConvertToRigid(TRUE);
    context->AllowBlending(TRUE);
    ASSERT_EQ(4, context->GetNumberVertices());
    IPhyVertexExport* rigid = context->GetVertexInterface(0);
    ASSERT_NE(nullptr, rigid);
    EXPECT_EQ(RIGID_TYPE, rigid->GetVertexType());
    EXPECT_EQ(boneA, static_cast<IPhyRigidVertex*>(rigid)->GetNode());
    EXPECT_EQ(nullptr, context->GetVertexInterface(1));
    IPhyVertexExport* blended = context->GetVertexInterface(3);
    ASSERT_EQ(RIGID_BLENDED_TYPE, blended->GetVertexType());
    auto* blend = static_cast<IPhyBlendedRigidVertex*>(blended);
    EXPECT_EQ(2, blend->GetNumberNodes());
    EXPECT_EQ(boneB, blend->GetNode(1));
    EXPECT_FLOAT_EQ(0.5f, blend->GetWeight(1));
    // Vertex interfaces go back to the context that gave them, and the context itself goes back
    // last. Null is accepted, so a vertex without data needs no special case.
    context->ReleaseVertexInterface(rigid);
    context->ReleaseVertexInterface(blended);
    context->ReleaseVertexInterface(nullptr);
    iphysique->ReleaseContextInterface(context);
}

TEST_F(BoundMesh, DeformerSwitchesAreRecordedChanges) {
    SkinModifier* skin = scene.AddSkin(mesh, {boneA}, weights);
    // Drops what the setup recorded, so that entry 0 is a notification sent by DisableMod.
    Recorder().Clear();
    skin->DisableMod();
    ASSERT_EQ(1u, Recorder().CallsWithMessage(REFMSG_CHANGE).size());
    EXPECT_EQ(skin, Recorder().notifyDependents[0].sender);
}

TEST(MorpherTest, ActiveChannelsBlendByTheirWeights) {
    SceneFixture scene;
    INode* node = scene.AddMeshNode("Face", SceneFixture::TriangleMesh());
    MorpherModifier* morpher = scene.AddMorpher(node);
    // Channel targets are full positions, not offsets: an active channel adds its distance from
    // the base mesh times its weight.
    std::vector<Point3> raised = {Point3(0, 0, 10), Point3(1, 0, 10), Point3(0, 1, 10)};
    std::vector<Point3> moved = {Point3(4, 0, 0), Point3(5, 0, 0), Point3(4, 1, 0)};
    morpher->AddChannel("Raise", raised, 50.0f);
    EXPECT_EQ(1, morpher->AddEmptyChannel());  // empty channels may lie between used ones
    morpher->AddChannel("Move", moved, 25.0f);
    EXPECT_TRUE(morpher->GetChannel(1)->IsEmpty());
    EXPECT_FALSE(morpher->GetChannel(2)->IsEmpty());
    // One point against three vertices: even at 100 percent this channel must add nothing, as the
    // expected values below show.
    morpher->AddChannel("Wrong size", {Point3(9, 9, 9)}, 100.0f);
    struct Case {
        const char* what;
        bool raiseActive, moveActive, enabled;
        Point3 first;
    };
    // Raise gives 50% of 10 in z, which is 5, and Move gives 25% of 4 in x, which is 1. The
    // contributions add up to (1, 0, 5).
    const Case cases[] = {
        {"both", true, true, true, Point3(1, 0, 5)},
        {"raise only", true, false, true, Point3(0, 0, 5)},
        {"none active", false, false, true, Point3(0, 0, 0)},
        {"disabled", true, true, false, Point3(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        morpher->SetChannelActive(0, c.raiseActive);
        morpher->SetChannelActive(2, c.moveActive);
        if (c.enabled)
            morpher->EnableMod();
        else
            morpher->DisableMod();
        ExpectPoint(c.first, Evaluated(node).verts[0]);
    }
    morpher->EnableMod();
    morpher->SetChannelActive(0, true);
    morpher->SetChannelActive(2, false);
    IParamBlock* weight = morpher->GetChannel(0)->weight;
    weight->AddKey(0, 0, 0.0f);
    weight->AddKey(0, 4800, 100.0f);
    ExpectPoint(Point3(0, 0, 5), Evaluated(node, 2400).verts[0]);
    Interval valid = FOREVER;
    float percent = 0;
    weight->GetValue(0, 2400, percent, valid);
    EXPECT_FLOAT_EQ(50.0f, percent);
    // The weight is halfway between its keys and still changing, so reading it narrows the
    // interval passed in from FOREVER to the one time asked for.
    EXPECT_EQ(Interval(2400, 2400), valid);
}

TEST(BipedTest, BodyControllerAnswersTheMixer) {
    SceneFixture scene;
    INode* root = scene.AddNode("Bip01");
    INode* spine = scene.AddNode("Bip01 Spine", nullptr, root);
    scene.SetPosition(root, Point3(0, 0, 40));
    // The flag makes the root the body. The spine becomes a slave, which offers no biped
    // interface, so the mixer is reached through the root.
    BipedControl* body = scene.MakeBipedNode(root, true);
    scene.MakeBipedNode(spine, false);
    EXPECT_NEAR(40.0f, root->GetNodeTM(0).GetTrans().z, 1e-4f);  // the transform survives the change
    EXPECT_EQ(bipedBodyControlClassID, root->GetTMController()->ClassID());
    EXPECT_EQ(bipedSlaveControlClassID, spine->GetTMController()->ClassID());
    EXPECT_EQ(nullptr, spine->GetTMController()->GetInterface(ULONG(I_BIPINTERFACE)));

    IMXtrackgroup* group = body->GetMixer()->AddTrackgroup();
    group->AddTrack(1)->AddClip(2, "/clips/ignored.bip", 0, 10);
    IMXtrack* track = group->AddTrack(2);
    track->AddClip(2, "/clips/walk.bip", 0, 4800);
    track->AddClip(2, "/clips/run.bip", 4800, 9600);

    auto* master = static_cast<IBipMaster*>(root->GetTMController()->GetInterface(ULONG(I_BIPINTERFACE)));
    ASSERT_NE(nullptr, master);
    IMixer* mixer = master->GetMixer();
    ASSERT_EQ(1, mixer->NumTrackgroups());
    IMXtrack* second = mixer->GetTrackgroup(0)->GetTrack(1);
    EXPECT_EQ(2, second->GetTrackType());
    ASSERT_EQ(2, second->NumClips(2));
    // Clips are counted and indexed within a type: GetClip(1, 2) is the second clip of type 2, and
    // GetClip(2, 2) lies past the end.
    EXPECT_EQ(0, second->NumClips(1));
    int start = 0, end = 0;
    second->GetClip(1, 2)->GetGlobalBounds(&start, &end);
    EXPECT_EQ(4800, start);  // ticks
    EXPECT_EQ(9600, end);
    EXPECT_STREQ("/clips/run.bip", second->GetClip(1, 2)->GetFilename());
    EXPECT_EQ(nullptr, second->GetClip(2, 2));
}

}  // namespace
