/*
 * Small scenes are built by hand, evaluated at given times and compared with values that can be
 * worked out on paper. Nodes come from a SceneFixture local to the test; EvalWorldState and
 * GetNodeTM then pull the result through controllers, parents and the modifier stack. What is
 * attached to a node is left to the scene, while a controller, light or converted mesh that no
 * node holds is freed by the test. Recorder() is reached outside the fixture, so the checks on it
 * look at the latest entry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MaxSdk/SceneFixture.h"

namespace {

using MaxSdk::Recorder;
using MaxSdk::SceneFixture;

const float kHalfPi = float(M_PI / 2);

// Compares each coordinate by itself with an absolute tolerance, so one wrong axis does not hide
// the others. Failures are reported at the lines in here, and a caller's SCOPED_TRACE tells which
// case it was.
void ExpectPoint(const Point3& expected, const Point3& actual, float epsilon = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, epsilon);
    EXPECT_NEAR(expected.y, actual.y, epsilon);
    EXPECT_NEAR(expected.z, actual.z, epsilon);
}

// Moves every vertex by an offset: a modifier whose effect is easy to see.
class OffsetModifier : public Modifier {
public:
    explicit OffsetModifier(const Point3& offset) : offset_(offset) {}
    Class_ID ClassID() override { return Class_ID(0x5B6E7001, 0x1F3A7001); }
    // Writes straight into the mesh it is handed and casts without a check, so the object in the
    // state must already be a TriObject, and must be a copy if the base is to stay as it was.
    void ModifyObject(TimeValue, ModContext&, ObjectState* os, INode*) override {
        ++calls;
        for (Point3& v : static_cast<TriObject*>(os->obj)->mesh.verts) v += offset_;
    }
    int calls = 0;

private:
    Point3 offset_;
};

TEST(SceneTest, ChildrenKeepCreationOrderAndTheRootIsIdentity) {
    SceneFixture scene;
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    INode* child = scene.AddNode("Child", nullptr, a);
    INode* root = scene.Root();
    EXPECT_TRUE(root->IsRootNode());
    EXPECT_EQ(nullptr, root->GetParentNode());
    ASSERT_EQ(2, root->NumberOfChildren());
    EXPECT_EQ(a, root->GetChildNode(0));
    EXPECT_EQ(b, root->GetChildNode(1));
    EXPECT_EQ(a, child->GetParentNode());
    EXPECT_EQ(nullptr, root->GetChildNode(2));
    EXPECT_TRUE(root->GetNodeTM(0).IsIdentity());
    // The parent of a is the root, so this asks to hang the root below b.
    EXPECT_FALSE(b->AttachChild(a->GetParentNode()));  // the root is no one's child
    EXPECT_FALSE(child->AttachChild(a));               // no cycles
    EXPECT_EQ(child, scene.Host().GetINodeByName("Child"));
    EXPECT_EQ(nullptr, scene.Host().GetINodeByName("child"));  // names match exactly
}

TEST(SceneTest, NodeTransformIsLocalTimesParent) {
    SceneFixture scene;
    INode* parent = scene.AddNode("Parent");
    INode* child = scene.AddNode("Child", nullptr, parent);
    // A row vector goes through the child's matrix first and the parent's second: (1, 0, 0) turns
    // to (0, 1, 0), then moves by 10 to (10, 1, 0). The other order would give (11, 0, 0).
    scene.SetRotation(parent, Quat(RotateZMatrix(kHalfPi)));
    scene.SetPosition(parent, Point3(10, 0, 0));
    scene.SetPosition(child, Point3(1, 0, 0));
    // The child's local +X turns into the parent's +Y.
    ExpectPoint(Point3(10, 1, 0), child->GetNodeTM(0).GetTrans());
    child->SetObjOffsetPos(Point3(0, 0, 2));
    // The object's matrix is its offset times the node's matrix, so multiplying by the inverse on
    // the right leaves the offset alone.
    Matrix3 offset = child->GetObjectTM(0) * Inverse(child->GetNodeTM(0));
    ExpectPoint(Point3(0, 0, 2), offset.GetTrans());
}

TEST(SceneTest, KeysInterpolateAndHoldOutsideTheirRange) {
    SceneFixture scene;
    INode* node = scene.AddNode("Moving");
    // Both key pairs span 4800 ticks, so 2400 is halfway: x is 5 and the turn is an eighth of a
    // circle. Times outside the keys take the value of the nearest one.
    scene.AddPositionKeys(node, {{0, Point3(0, 0, 0)}, {4800, Point3(10, 0, 0)}});
    scene.AddRotationKeys(node, {{0, Quat()}, {4800, Quat(RotateZMatrix(kHalfPi))}});
    struct Case {
        TimeValue t;
        Point3 position;
        float angle;
    };
    const Case cases[] = {
        {-100, Point3(0, 0, 0), 0.0f},
        {0, Point3(0, 0, 0), 0.0f},
        {2400, Point3(5, 0, 0), kHalfPi / 2},
        {4800, Point3(10, 0, 0), kHalfPi},
        {9600, Point3(10, 0, 0), kHalfPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        Matrix3 tm = node->GetNodeTM(c.t);
        ExpectPoint(c.position, tm.GetTrans());
        // Row 0 is the node's local X axis in world space, about (0.707, 0.707, 0) at time 2400.
        ExpectPoint(Point3(std::cos(c.angle), std::sin(c.angle), 0), tm.GetRow(0));
    }
    Interval valid = FOREVER;
    node->GetNodeTM(2400, &valid);
    EXPECT_EQ(Interval(2400, 2400), valid);  // a timed read narrows the validity
    EXPECT_EQ(linearPositionClassID, node->GetTMController()->GetPositionController()->ClassID());
}

// The controller is used without a node, so the test deletes it. At 150 a linear controller would
// give x = 10; the curve still carries the +X motion of the first stretch past the middle key, so
// x goes beyond 10.
TEST(SceneTest, SplinePositionPassesThroughItsKeys) {
    PositionKeyControl* control = NewSplinePositionControl();
    control->AddKey(0, Point3(0, 0, 0));
    control->AddKey(100, Point3(10, 0, 0));
    control->AddKey(200, Point3(10, 10, 0));
    Interval valid = FOREVER;
    ExpectPoint(Point3(10, 0, 0), control->Evaluate(100, valid));
    Point3 between = control->Evaluate(150, valid);
    EXPECT_GT(between.x, 10.0f);  // a curve, not the straight segment
    EXPECT_NE(linearPositionClassID, control->ClassID());
    delete control;
}

// Under a parent at (5, 5, 5) with scale 2, the child's (1, 0, 0) lands at (7, 5, 5) with axes
// twice as long. Once it hangs from the root, its own matrix has to carry both, or it would jump
// to (1, 0, 0).
TEST(SceneTest, DetachKeepsTheWorldTransform) {
    SceneFixture scene;
    INode* parent = scene.AddNode("Parent");
    INode* child = scene.AddNode("Child", nullptr, parent);
    scene.SetPosition(parent, Point3(5, 5, 5));
    scene.SetScale(parent, Point3(2, 2, 2));
    scene.SetPosition(child, Point3(1, 0, 0));
    Matrix3 before = child->GetNodeTM(0);
    child->Detach(0, TRUE);
    EXPECT_EQ(scene.Root(), child->GetParentNode());
    EXPECT_EQ(0, parent->NumberOfChildren());
    EXPECT_TRUE(child->GetNodeTM(0).Equals(before, 1e-4f));
}

TEST(SceneTest, PrimitivesEvaluateToTriangleMeshes) {
    SceneFixture scene;
    struct Case {
        const char* what;
        Object* object;
        Point3 size;
    };
    // The sizes tell how the arguments map to axes: the box's 4 runs along Y, its 2 along X and
    // its 3 along Z. Radii show up doubled, and even the coarse segment counts reach the full
    // width.
    const Case cases[] = {
        {"box", new BoxObject(4, 2, 3), Point3(2, 4, 3)},
        {"sphere", new SphereObject(5, 8), Point3(10, 10, 10)},
        {"cylinder", new CylinderObject(1, 6, 4), Point3(2, 2, 6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        INode* node = scene.AddNode(c.what, c.object);
        Object* evaluated = node->EvalWorldState(0).obj;
        ASSERT_EQ(c.object, evaluated);  // no modifier: the object itself
        ASSERT_TRUE(evaluated->CanConvertToType(triObjectClassID));
        Object* converted = evaluated->ConvertToType(0, triObjectClassID);
        // The conversion gives a new object, which the test has to release with DeleteThis. The
        // evaluated one is the node's own object and must not be released here.
        ASSERT_NE(evaluated, converted);
        Mesh& mesh = static_cast<TriObject*>(converted)->GetMesh();
        EXPECT_GT(mesh.getNumFaces(), 0);
        for (const Face& f : mesh.faces)
            for (DWORD v : f.v) ASSERT_LT(int(v), mesh.getNumVerts());
        ExpectPoint(c.size, mesh.getBoundingBox().Width(), 1e-3f);
        converted->DeleteThis();
        Box3 box;
        Matrix3 identity(1);
        evaluated->GetDeformBBox(0, box, &identity);
        ExpectPoint(c.size, box.Width(), 1e-3f);
    }
    Interval valid = FOREVER;
    float radius = 0;
    int segments = 0;
    // Found by the name the loop gave it, so this depends on the sphere case above. Parameter 0 is
    // the radius and parameter 1 the segments.
    IParamBlock* sphere = scene.Host().GetINodeByName("sphere")->GetObjectRef()->GetParamBlock();
    sphere->GetValue(0, 0, radius, valid);
    sphere->GetValue(1, 0, segments, valid);
    EXPECT_FLOAT_EQ(5.0f, radius);
    EXPECT_EQ(8, segments);
    EXPECT_EQ(FOREVER, valid);  // constants do not narrow
}

TEST(SceneTest, ModifierStackEvaluatesBottomUpAndSkipsDisabled) {
    SceneFixture scene;
    INode* node = scene.AddMeshNode("Mesh", SceneFixture::TriangleMesh());
    // lower goes on first and upper on top of it. The first vertex starts at the origin, so it
    // reads (1, 2, 0) when each has run once.
    auto* lower = new OffsetModifier(Point3(1, 0, 0));
    auto* upper = new OffsetModifier(Point3(0, 2, 0));
    scene.AddModifier(node, lower);
    scene.AddModifier(node, upper);
    IDerivedObject* stack = static_cast<IDerivedObject*>(node->GetObjectRef());
    EXPECT_EQ(GEN_DERIVOB_CLASS_ID, stack->SuperClassID());
    EXPECT_EQ(upper, stack->GetModifier(0));  // index 0 is the top
    EXPECT_EQ(triObjectClassID, stack->GetObjRef()->ClassID());

    const ObjectState& state = node->EvalWorldState(0);
    ExpectPoint(Point3(1, 2, 0), static_cast<TriObject*>(state.obj)->mesh.verts[0]);
    ExpectPoint(Point3(0, 0, 0), static_cast<TriObject*>(stack->GetObjRef())->mesh.verts[0]);  // base unchanged

    node->EvalWorldState(0);
    EXPECT_EQ(1, upper->calls);  // cached while nothing changed

    // No notification is sent by hand: disabling has to drop the cached result itself, or (1, 2,
    // 0) would come back.
    upper->DisableMod();
    EXPECT_TRUE(upper->TestAFlag(A_MOD_DISABLED));
    ExpectPoint(Point3(1, 0, 0), static_cast<TriObject*>(node->EvalWorldState(0).obj)->mesh.verts[0]);
    lower->DisableMod();
    EXPECT_EQ(stack->GetObjRef(), node->EvalWorldState(0).obj);  // nothing enabled: the base itself

    lower->EnableMod();
    lower->NotifyDependents(FOREVER, 0x80003FFF, REFMSG_CHANGE);
    node->EvalWorldState(0);
    // lower ran for the first evaluation, again when upper went off, and a third time now. The
    // cached read and the read with both disabled did not call it.
    EXPECT_EQ(3, lower->calls);
    auto calls = Recorder().CallsWithMessage(REFMSG_CHANGE);
    EXPECT_EQ(PartID(0x80003FFF), calls.back().partID);
}

// Moves every vertex along x by the node's wire colour plus the time: each node and time gives its own mesh.
class PerNodeModifier : public Modifier {
public:
    Class_ID ClassID() override { return Class_ID(0x5B6E7002, 0x1F3A7002); }
    void ModifyObject(TimeValue t, ModContext&, ObjectState* os, INode* node) override {
        // The bounds call in the next test has no node, so the colour part is 0 there and the time
        // alone moves the mesh.
        float shift = float(node ? node->GetWireColor() : 0) + float(t);
        for (Point3& v : static_cast<TriObject*>(os->obj)->mesh.verts) v.x += shift;
    }
};

TEST(SceneTest, InstancesSharingAStackKeepTheirOwnEvaluations) {
    SceneFixture scene;
    INode* a = scene.AddMeshNode("A", SceneFixture::TriangleMesh());
    scene.AddModifier(a, new PerNodeModifier());
    // B takes A's reference after the modifier was added, so both nodes hold one and the same
    // stack. The wire colour tells their results apart: B at time 5 gives 20 + 5 = 25.
    INode* b = scene.AddNode("B", a->GetObjectRef());
    a->SetWireColor(10);
    b->SetWireColor(20);
    auto vertex = [](INode* node, TimeValue t) { return static_cast<TriObject*>(node->EvalWorldState(t).obj)->mesh.verts[0].x; };
    EXPECT_FLOAT_EQ(10.0f, vertex(a, 0));
    EXPECT_FLOAT_EQ(20.0f, vertex(b, 0));
    EXPECT_FLOAT_EQ(25.0f, vertex(b, 5));
    EXPECT_FLOAT_EQ(10.0f, vertex(a, 0));  // A's cached result outlives B's evaluations
    Box3 box;
    // Asking the stack for its bounds evaluates it at time 7 with no node, so the lowest x moves
    // from 0 to 7. That must not overwrite what A has cached.
    static_cast<IDerivedObject*>(a->GetObjectRef())->GetDeformBBox(7, box);
    EXPECT_FLOAT_EQ(7.0f, box.pmin.x);
    EXPECT_FLOAT_EQ(10.0f, vertex(a, 0));  // and the stack's own bounds
}

TEST(SceneTest, MeshConventions) {
    Mesh mesh = SceneFixture::GridMesh(1);
    mesh.faces[0].setMatID(3);
    mesh.faces[0].setEdgeVisFlags(1, 0, 1);
    EXPECT_EQ(3, mesh.faces[0].getMatID());
    // The material ID sits in the upper 16 bits of the flags, so 3 becomes 0x30000, with the edge
    // bits below it. Setting the edges second must leave the ID as it was.
    EXPECT_EQ(DWORD(3) << 16 | EDGE_A | EDGE_C, mesh.faces[0].flags);
    EXPECT_FALSE(mesh.mapSupport(1));
    mesh.setMapSupport(1);
    EXPECT_TRUE(mesh.mapSupport(1));
    // The count runs up to the highest channel in use, so channel 1 alone makes it 2 although
    // channel 0 stays unsupported.
    EXPECT_EQ(2, mesh.getNumMaps());
    EXPECT_EQ(DWORD(MESHMAP_USED), mesh.Map(1).flags);
    EXPECT_EQ(mesh.getNumFaces(), mesh.Map(1).getNumFaces());  // map faces parallel the mesh faces
    EXPECT_FALSE(mesh.mapSupport(0));
    mesh.setMapSupport(MAP_ALPHA);
    EXPECT_TRUE(mesh.mapSupport(MAP_ALPHA));
    EXPECT_EQ(nullptr, mesh.MapPointer(7));
    EXPECT_EQ(nullptr, mesh.GetSpecifiedNormals());
    MeshNormalSpec& normals = mesh.SpecifyNormals();
    normals.SetNumNormals(1);
    normals.SetNumFaces(2);
    normals.Normal(0) = Point3(0, 0, 1);
    normals.SetNormalExplicit(0, true);
    Mesh copy = mesh;
    ASSERT_NE(nullptr, copy.GetSpecifiedNormals());
    EXPECT_NE(mesh.GetSpecifiedNormals(), copy.GetSpecifiedNormals());  // copies own their normals
    // No corner was given a normal index, so face 1, corner 2 reads normal 0, the one that was
    // set.
    ExpectPoint(Point3(0, 0, 1), copy.GetSpecifiedNormals()->GetNormal(1, 2));
}

TEST(SceneTest, ShapesCountSegmentsByClosure) {
    PolyLine open, closed;
    // Four points make three segments; closing adds a fourth back to the first point. The open
    // line's points also carry their index as material ID.
    for (int i = 0; i < 4; ++i) {
        open.Append(PolyPt(Point3(i, 0, 0), i));
        closed.Append(PolyPt(Point3(i, 0, 0)));
    }
    closed.Close();
    EXPECT_EQ(3, open.Segments());
    EXPECT_EQ(4, closed.Segments());
    EXPECT_EQ(2, open.GetMatID(2));
    PolyLineShape shape;
    shape.shape.NewLine() = open;
    PolyShape out;
    shape.MakePolyShape(0, out);
    EXPECT_EQ(1, out.numLines);
    EXPECT_EQ(4, out.lines[0].numPts);
    EXPECT_EQ(SHAPE_CLASS_ID, shape.SuperClassID());
}

// Two nodes may look at one target; deleting it, or either of them, leaves no pointer behind.
TEST(SceneTest, ATargetSharedByTwoNodesLeavesNeitherPointingAtItOnceDeleted) {
    SceneFixture scene;
    INode* first = scene.AddNode("Camera01");
    INode* second = scene.AddNode("Camera02");
    INode* target = scene.AddNode("Camera.Target");
    first->SetTargetNode(target);
    second->SetTargetNode(target);
    EXPECT_EQ(target, first->GetTarget());
    EXPECT_EQ(target, second->GetTarget());
    // With two nodes aimed at it, the target names the one that was set last. Deleting that one
    // has to fall back to the first, not to null.
    EXPECT_EQ(second, target->GetLookatNode());
    second->DeleteMe();
    EXPECT_EQ(first, target->GetLookatNode());
    target->DeleteMe();
    EXPECT_EQ(nullptr, first->GetTarget());
}

TEST(SceneTest, CameraLightAndHelperSuperClasses) {
    SceneFixture scene;
    auto* camera = new StandInCamera();
    camera->state.fov = 1.2f;
    auto* light = new StandInLight();
    light->state.type = TSPOT_LIGHT;
    light->state.hotsize = 30;
    INode* cameraNode = scene.AddNode("Camera", camera);
    INode* target = scene.AddNode("Camera.Target", new StandInObject(Class_ID(0x5B6E7002, 0), HELPER_CLASS_ID));
    cameraNode->SetTargetNode(target);
    EXPECT_EQ(target, cameraNode->GetTarget());
    EXPECT_TRUE(target->IsTarget());
    EXPECT_FALSE(cameraNode->IsTarget());
    CameraState cs;
    Interval valid = FOREVER;
    EXPECT_EQ(REF_SUCCEED, camera->EvalCameraState(0, valid, &cs));
    EXPECT_FLOAT_EQ(1.2f, cs.fov);
    LightState ls;
    light->EvalLightState(0, valid, &ls);
    EXPECT_EQ(TSPOT_LIGHT, ls.type);
    EXPECT_FLOAT_EQ(30.0f, ls.hotsize);
    EXPECT_EQ(CAMERA_CLASS_ID, camera->SuperClassID());
    EXPECT_EQ(LIGHT_CLASS_ID, light->SuperClassID());
    EXPECT_EQ(HELPER_CLASS_ID, target->GetObjectRef()->SuperClassID());
    // No node took the light, so it is freed here. The camera went to its node and must not be
    // deleted a second time.
    delete light;
}

TEST(SceneTest, LookAtAimsTheChosenAxis) {
    SceneFixture scene;
    INode* target = scene.AddNode("Target");
    scene.SetPosition(target, Point3(0, 10, 0));
    struct Case {
        bool constraint;
        int axis;
        BOOL flip;
        Point3 aimedRowAtTarget;
    };
    // From the origin the target lies along +Y, so the chosen axis has to end up as (0, 1, 0), or
    // as (0, -1, 0) when flipped. The flag picks between the two controller classes.
    const Case cases[] = {
        {false, 0, FALSE, Point3(0, 1, 0)},
        {true, 1, FALSE, Point3(0, 1, 0)},
        {true, 2, TRUE, Point3(0, -1, 0)},
    };
    for (const Case& c : cases) {
        INode* node = scene.AddNode("Looking");
        auto* lookAt = new LookAtControl(c.constraint);
        lookAt->AppendTarget(target);
        lookAt->SetTargetAxis(c.axis);
        lookAt->SetTargetAxisFlip(c.flip);
        node->GetTMController()->SetRotationController(lookAt);
        EXPECT_EQ(c.constraint ? lookAtConstraintClassID : lookAtRotationClassID,
                  node->GetTMController()->GetRotationController()->ClassID());
        EXPECT_EQ(1, lookAt->GetNumTargets());
        EXPECT_EQ(target, lookAt->GetNode(0));
        Matrix3 tm = node->GetNodeTM(0);
        ExpectPoint(c.aimedRowAtTarget, tm.GetRow(c.axis));
        // A determinant of 1 rules out a mirrored or scaled frame: turning one axis round must
        // turn another with it.
        EXPECT_NEAR(1.0f, tm.Determinant3(), 1e-4f);
    }
}

TEST(SceneTest, TargetCamerasLookAlongTheirLocalMinusZ) {
    SceneFixture scene;
    // The camera stands 10 units back on -Y and looks at the origin, so its local Z points away
    // from the target, to (0, -1, 0). The call also creates the target node and names it after the
    // camera.
    INode* camera = scene.AddTargetCamera("Camera01", Point3(0, -10, 0), Point3(0, 0, 0));
    ASSERT_NE(nullptr, camera->GetTarget());
    EXPECT_STREQ("Camera01.Target", camera->GetTarget()->GetName());
    EXPECT_EQ(CAMERA_CLASS_ID, camera->GetObjectRef()->SuperClassID());
    EXPECT_EQ(HELPER_CLASS_ID, camera->GetTarget()->GetObjectRef()->SuperClassID());
    Matrix3 tm = camera->GetNodeTM(0);
    ExpectPoint(Point3(0, 1, 0), -tm.GetRow(2));  // the view direction, towards the target
    ExpectPoint(Point3(0, 0, 1), tm.GetRow(1));   // up stays the world's Z
}

TEST(SceneTest, NoteTracksOnAnimatables) {
    SceneFixture scene;
    INode* node = scene.AddNode("Noted");
    // The keys are given out of order and must be stored by time, so "start" at 0 comes first.
    scene.AddNoteTrack(node, {{2400, "half"}, {0, "start"}});
    ASSERT_EQ(1, node->NumNoteTracks());
    ASSERT_EQ(2, node->GetNoteTrack(0)->NumKeys());
    EXPECT_EQ(0, node->GetNoteTrack(0)->keys[0]->time);
    EXPECT_STREQ("half", node->GetNoteTrack(0)->keys[1]->note.data());
    EXPECT_EQ(nullptr, node->GetNoteTrack(1));
}

TEST(SceneTest, LayerIsReferenceSixAndMaterialsAreIdentities) {
    SceneFixture scene;
    INode* node = scene.AddNode("Layered");
    auto* layer = new ILayer("Hidden");
    layer->Hide(true);
    node->SetLayer(layer);
    EXPECT_EQ(layer, node->GetReference(6));
    EXPECT_TRUE(static_cast<ILayer*>(node->GetReference(6))->IsHidden());
    // Hiding a layer does not set the node's own flag, so a caller has to ask the layer as well.
    EXPECT_FALSE(node->IsHidden());
    EXPECT_EQ(nullptr, node->GetMtl());
    MultiMtl* multi = NewDefaultMultiMtl();
    multi->SetNumSubMtls(2);
    auto* red = new StandInMtl("Red");
    multi->SetSubMtl(1, red);
    node->SetMtl(multi);
    EXPECT_EQ(multi, node->GetMtl());
    EXPECT_EQ(nullptr, multi->GetSubMtl(0));
    EXPECT_EQ(red, multi->GetSubMtl(1));
    EXPECT_EQ(NOTIFY_NODE_POST_MTL, Recorder().notifications.back().code);
    EXPECT_EQ(node, Recorder().notifications.back().callParam);
}

}  // namespace

TEST(SceneTest, HandlesFindOnlyLivingNodesAndAreNeverReused) {
    SceneFixture scene;
    INode* parent = scene.AddNode("Parent");
    INode* child = scene.AddNode("Child");
    parent->AttachChild(child);
    // Handles are read while both nodes exist, since the pointers must not be used after deletion
    // but the numbers can still be looked up.
    const ULONG parentHandle = parent->GetHandle();
    const ULONG childHandle = child->GetHandle();
    EXPECT_NE(parentHandle, childHandle);
    EXPECT_EQ(parent, GetCOREInterface()->GetINodeByHandle(parentHandle));
    EXPECT_EQ(child, GetCOREInterface()->GetINodeByHandle(childHandle));

    // The deleted node's child moves up and stays findable.
    GetCOREInterface()->DeleteNode(parent);
    EXPECT_EQ(nullptr, GetCOREInterface()->GetINodeByHandle(parentHandle));
    EXPECT_EQ(child, GetCOREInterface()->GetINodeByHandle(childHandle));
    GetCOREInterface()->DeleteNode(child);
    EXPECT_EQ(nullptr, GetCOREInterface()->GetINodeByHandle(childHandle));
    EXPECT_EQ(nullptr, GetCOREInterface()->GetINodeByHandle(0));

    // A node made afterwards, even at a freed address, takes a new number.
    INode* later = scene.AddNode("Later");
    EXPECT_GT(later->GetHandle(), childHandle);
}
