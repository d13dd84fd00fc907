/*
 * Builds host scenes in memory, writes them to XML in a temporary folder, opens them in a fresh
 * fixture and checks that the second scene matches the first. The comparison runs three ways: a
 * text print of what the nodes evaluate to, direct checks on the reopened objects, and a second
 * save whose bytes must equal the first file's. Plug-in classes defined here register in the
 * shared class directory before a scene holding them is opened, and their tests empty the scene
 * and then the directory at the end. Further tests drive the chunk reader and writer directly,
 * feed the opener damaged files, and check that a refused save leaves the old file alone. The last
 * test evaluates a keyed shape with no file involved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/KeyedShape.h"
#include "MaxSdk/Max.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"

// A scene with every kind of thing the host scene file keeps, saved, opened again and compared by
// what the exporter would read of it: transforms and evaluated meshes at several times, materials,
// links, states and notes.
namespace {

using MaxSdk::SceneFixture;
using QuorvelTest::ReadFile;

// Sample times for the fingerprint. The scene's keys lie at 0, 2400 and 4800, so 1200 falls
// between keys and shows whether interpolation survived as well as the key values.
const TimeValue kTimes[] = {0, 1200, 2400, 4800};

// Writes the matrix as twelve numbers, row by row. The fourth row is the translation.
void Print(std::ostream& out, const Matrix3& m) {
    for (int r = 0; r < 4; ++r) out << ' ' << m.GetRow(r).x << ' ' << m.GetRow(r).y << ' ' << m.GetRow(r).z;
}

// Recurses through the sub-materials inside parentheses. An empty slot still prints a word, so a
// sub-material that moved to another slot changes the text even when the set of materials is the
// same.
void PrintMaterial(std::ostream& out, Mtl* material) {
    if (!material) {
        out << " none";
        return;
    }
    out << ' ' << material->GetName().data() << '(';
    for (int i = 0; i < material->NumSubMtls(); ++i) PrintMaterial(out, material->GetSubMtl(i));
    out << ')';
}

// Prints one node and then its children, depth first, so the parent links and the order of
// siblings are part of the compared text. Missing layers, targets and materials print a
// placeholder, which keeps the following fields apart.
void PrintNode(std::ostream& out, INode* node) {
    out << "node " << node->GetName() << " hidden " << node->IsHidden() << " frozen " << node->IsFrozen()
        << " shadows " << node->CastShadows() << node->RcvShadows() << " wire " << node->GetWireColor();
    out << " layer " << (node->GetLayer() ? node->GetLayer()->GetName().data() : "-")
        << (node->GetLayer() && node->GetLayer()->IsHidden() ? " hidden" : "");
    out << " target " << (node->GetTarget() ? node->GetTarget()->GetName() : "-") << " material";
    PrintMaterial(out, node->GetMtl());
    out << '\n';
    for (TimeValue t : kTimes) {
        out << "  at " << t << " tm";
        Print(out, node->GetNodeTM(t));
        // The object matrix includes the object offset, which the node matrix leaves out, so a
        // lost offset shows up here only.
        out << " object";
        Print(out, node->GetObjectTM(t));
        // This is the result of the whole modifier stack at time t, so skinning and morphing are
        // compared through the final vertex positions. Objects that cannot become a triangle mesh
        // print their matrices alone.
        Object* evaluated = node->EvalWorldState(t).obj;
        if (evaluated && evaluated->CanConvertToType(triObjectClassID)) {
            auto* tri = static_cast<TriObject*>(evaluated->ConvertToType(t, triObjectClassID));
            out << " verts";
            for (const Point3& v : tri->mesh.verts) out << ' ' << v.x << ' ' << v.y << ' ' << v.z;
            // The conversion hands back the same object when it already is a TriObject, and that
            // one belongs to the node's evaluation. Only a separately made mesh is the caller's to
            // delete.
            if (tri != evaluated) tri->DeleteThis();
        }
        out << '\n';
    }
    Object* object = node->GetObjectRef();
    // The evaluation calls below need an interval to narrow. Its final value is not printed, so a
    // difference in validity alone does not show in the fingerprint.
    Interval valid = FOREVER;
    for (TimeValue t : kTimes) {
        // The cast looks at the node's direct object reference, not at the evaluated object. A
        // camera or light underneath a modifier stack would therefore print nothing here.
        if (auto* camera = dynamic_cast<CameraObject*>(object)) {
            CameraState cs;
            camera->EvalCameraState(t, valid, &cs);
            out << "  camera at " << t << ' ' << cs.isOrtho << ' ' << cs.fov << ' ' << cs.tdist << ' ' << cs.manualClip
                << ' ' << cs.hither << ' ' << cs.yon << '\n';
        }
        if (auto* light = dynamic_cast<LightObject*>(object)) {
            LightState ls;
            light->EvalLightState(t, valid, &ls);
            out << "  light at " << t << ' ' << ls.type << ' ' << ls.color.r << ' ' << ls.color.g << ' ' << ls.color.b
                << ' ' << ls.intens << ' ' << ls.hotsize << ' ' << ls.fallsize << ' ' << ls.attenEnd << ' ' << ls.shadow
                << ' ' << ls.on << '\n';
        }
    }
    // Tracks print by index and keys in stored order, so swapped tracks or reordered keys make the
    // fingerprints differ.
    for (int i = 0; i < node->NumNoteTracks(); ++i)
        for (const auto& key : node->GetNoteTrack(i)->keys) out << "  note " << i << ' ' << key->time << ' ' << key->note.data() << '\n';
    for (int i = 0; i < node->NumberOfChildren(); ++i) PrintNode(out, node->GetChildNode(i));
}

// What the exporter can read of the scene, as text, so two scenes compare in one assertion.
std::string Fingerprint(Interface& host) {
    std::ostringstream out;
    // Fixed notation with four decimals gives both scenes the same number format. Differences that
    // vanish in this rounding go unnoticed here; comparing the two saved files can still reveal
    // them.
    out << std::fixed << std::setprecision(4);
    // The root node itself is skipped and only what hangs below it is printed.
    for (int i = 0; i < host.GetRootNode()->NumberOfChildren(); ++i) PrintNode(out, host.GetRootNode()->GetChildNode(i));
    Interval valid = FOREVER;
    for (int i = 0; i < host.NumAtmospheric(); ++i) {
        // The cast is unchecked, so each atmosphere in a fingerprinted scene has to be a StdFog,
        // as both of those added by BuildScene are.
        auto* fog = static_cast<StdFog*>(host.GetAtmospheric(i));
        out << "fog " << fog->GetType() << ' ' << fog->Active(0) << ' ' << fog->GetNear(0) << ' ' << fog->GetFar(0) << '\n';
    }
    Point3 background = host.GetBackGround(0, valid);
    out << "background " << background.x << ' ' << background.y << ' ' << background.z << '\n';
    return out.str();
}

// Returns a grid of four vertices and two faces with something unusual in each optional part: edge
// flags, a material ID, a texture map, an alpha map and specified normals.
Mesh MappedGrid() {
    Mesh mesh = SceneFixture::GridMesh(1);
    mesh.faces[0].setEdgeVisFlags(1, 1, 0);
    mesh.faces[1].setMatID(2);
    // Support for a map channel is switched on before its MeshMap is fetched and sized. The same
    // order is used for the alpha channel below.
    mesh.setMapSupport(1);
    MeshMap& uv = mesh.Map(1);
    uv.setNumVerts(4);
    // Gives each corner its own coordinates: (0, 1), (0.25, 0.75), (0.5, 0.5) and (0.75, 0.25).
    // Because u and v run in opposite directions, swapping them would alter the saved values.
    for (int i = 0; i < 4; ++i) uv.tv[i] = Point3(0.25f * i, 1.0f - 0.25f * i, 0);
    uv.tf[0] = TVFace(0, 1, 2);
    uv.tf[1] = TVFace(2, 3, 0);
    mesh.setMapSupport(MAP_ALPHA);
    MeshMap& alpha = mesh.Map(MAP_ALPHA);
    alpha.setNumVerts(1);
    alpha.tv[0] = Point3(0.5f, 0, 0);
    // Both faces point all their corners at the single alpha vertex, so this map has fewer
    // vertices than the mesh. A reader that assumed one map vertex per mesh vertex would fail on
    // it.
    alpha.tf[0] = alpha.tf[1] = TVFace(0, 0, 0);
    MeshNormalSpec& normals = mesh.SpecifyNormals();
    normals.SetNumNormals(2);
    normals.Normal(0) = Point3(0, 0, 1);
    normals.Normal(1) = Point3(0, 0.6f, 0.8f);
    // Only normal 1 is explicit while normal 0 is not, so the flag has to be kept for each normal
    // separately.
    normals.SetNormalExplicit(1, true);
    normals.SetNumFaces(2);
    // Sets corner 2 of face 1 to normal 1. The other corners are left unassigned, which gives the
    // file a face with a partly filled normal index.
    normals.SetNormalIndex(1, 2, 1);
    return mesh;
}

// A small rig: a Biped with a mixer, a mesh skinned to it above a Morpher, a Physique mesh, a mesh
// with a disabled Skin, a target camera, a spot light, a shape, materials, layers, notes and fogs.
void BuildScene(SceneFixture& scene) {
    // The order of the calls below matters in places: a parent node must exist before its child,
    // bones before the skin that names them, and a modifier added later sits above the earlier
    // ones.
    Interface& host = scene.Host();
    INode* pelvis = scene.AddNode("Pelvis", new StandInObject(boneObjectClassID, GEOMOBJECT_CLASS_ID, "Bone"));
    BipedControl* body = scene.MakeBipedNode(pelvis, true);
    IMXtrack* track = body->GetMixer()->AddTrackgroup()->AddTrack(2);
    track->AddClip(2, "/clips/walk.bip", 0, 4800);
    // The second clip begins at 4800, exactly where the first ends. The deformers-and-links test
    // reads this clip's bounds back as 4800 and 9600.
    track->AddClip(2, "/clips/run.bip", 4800, 9600);
    INode* thigh = scene.AddNode("Thigh", new StandInObject(boneObjectClassID, GEOMOBJECT_CLASS_ID, "Bone"), pelvis);
    scene.MakeBipedNode(thigh, false);
    scene.SetPosition(thigh, Point3(0, 0, 2));
    // The thigh turns by 0.8 radians about z while the pelvis, its parent, travels 3 units along
    // x. The thigh's printed matrices thus depend on both its own keys and the parent link.
    scene.AddRotationKeys(thigh, {{0, Quat()}, {4800, Quat(RotateZMatrix(0.8f))}});
    scene.AddPositionKeys(pelvis, {{0, Point3()}, {4800, Point3(3, 0, 0)}});

    INode* skinned = scene.AddMeshNode("Skinned", MappedGrid());
    // The Morpher goes on before the Skin, which puts it underneath: modifier 0 of the stack is
    // the Skin and modifier 1 the Morpher. The reopened scene is checked for this order, and the
    // shape is morphed before it is skinned.
    MorpherModifier* morpher = scene.AddMorpher(skinned);
    INode* smile = scene.AddMeshNode("SmileTarget", SceneFixture::GridMesh(1));
    int channel = morpher->AddChannel("Smile", {Point3(0, 0, 1), Point3(1, 0, 1), Point3(1, 1, 1), Point3(0, 1, 1)}, 0, smile);
    // The weight runs from 0 at time 0 to 100 at 4800, so halfway at 2400 it is 50, the value
    // checked after reopening.
    morpher->GetChannel(channel)->weight->AddKey(0, 0, 0.0f);
    morpher->GetChannel(channel)->weight->AddKey(0, 4800, 100.0f);
    // This channel stands at full weight with points far from the grid but is switched off. If the
    // file lost the inactive state, the mesh would be pulled toward (5, 5, 5) and the fingerprints
    // would differ.
    int idle = morpher->AddChannel("Idle", {Point3(5, 5, 5), Point3(5, 5, 5), Point3(5, 5, 5), Point3(5, 5, 5)}, 100);
    morpher->SetChannelActive(idle, false);
    // One weight list per vertex, each pair giving an index into the bone list and a weight.
    // Vertex 1 is shared half and half between pelvis (0) and thigh (1), and the reopened skin is
    // checked at that vertex.
    scene.AddSkin(skinned, {pelvis, thigh}, {{{0, 1.0f}}, {{0, 0.5f}, {1, 0.5f}}, {{1, 1.0f}}, {{1, 1.0f}}});
    // Makes the object matrix differ from the node matrix, so the two printed matrices cannot
    // stand in for each other.
    skinned->SetObjOffsetPos(Point3(0.5f, 0, 0));

    INode* physiqued = scene.AddMeshNode("Physiqued", SceneFixture::GridMesh(1));
    PhysiqueModifier* physique =
        scene.AddPhysique(physiqued, {thigh, pelvis}, {{{0, 1.0f}}, {{0, 1.0f}}, {{0, 0.25f}, {1, 0.75f}}, {{1, 1.0f}}});
    // Vertex 3 has weights in the list but is marked as having no data. After reopening, asking
    // for its vertex interface must give null.
    physique->SetVertexWithoutData(3);
    INode* still = scene.AddMeshNode("Still", SceneFixture::GridMesh(1));
    // Each vertex follows the thigh fully, but the modifier is disabled, so the mesh must not move
    // with the bone. Losing the disabled state would show in the evaluated vertices.
    scene.AddSkin(still, {thigh}, {{{0, 1.0f}}, {{0, 1.0f}}, {{0, 1.0f}}, {{0, 1.0f}}})->DisableMod();

    auto* red = new StandInMtl("Red");
    MultiMtl* multi = NewDefaultMultiMtl();
    multi->SetName("Multi");
    multi->SetSubMtl(0, red);
    // Slot 1 stays empty between two filled ones, so the slot numbers have to be kept rather than
    // just the list of materials.
    multi->SetSubMtl(2, new StandInMtl("Blue"));
    skinned->SetMtl(multi);
    // The same Red instance is both a sub-material of Multi and the material of this node. The
    // reopened scene must again share one object instead of making two equal ones.
    physiqued->SetMtl(red);

    INode* cameraNode = scene.AddTargetCamera("Camera", Point3(0, -10, 5), Point3());
    auto* camera = static_cast<StandInCamera*>(cameraNode->GetObjectRef());
    camera->state.fov = 1.1f;
    camera->state.manualClip = TRUE;
    camera->state.hither = 2.5f;
    camera->GetParamBlock()->AddKey(camera_fov, 0, 1.1f);
    camera->GetParamBlock()->AddKey(camera_fov, 4800, 0.6f);
    // The target moves while the camera stays put, so the camera's rotation changes over time only
    // through its look-at link to the target.
    scene.AddPositionKeys(cameraNode->GetTarget(), {{0, Point3()}, {4800, Point3(4, 0, 0)}});

    auto* light = new StandInLight();
    light->state.type = FSPOT_LIGHT;
    light->state.color = Color(1.0f, 0.5f, 0.25f);
    light->state.hotsize = 20;
    light->state.shadow = TRUE;
    light->GetParamBlock()->AddKey(light_color, 0, Point3(1.0f, 0.5f, 0.25f));
    light->GetParamBlock()->AddKey(light_color, 4800, Point3(0.0f, 0.5f, 1.0f));
    // The first intensity key is at 2400, so the samples at 0 and 1200 lie before it and test how
    // the value is held there. The hotspot below has just one key, and the falloff has none and
    // must come back as not animated.
    light->GetParamBlock()->AddKey(light_intensity, 2400, 3.0f);
    light->GetParamBlock()->AddKey(light_intensity, 4800, 0.5f);
    light->GetParamBlock()->AddKey(light_hotsize, 4800, 30.0f);
    INode* lightNode = scene.AddNode("Spot", light);
    scene.SetRotation(lightNode, Quat(RotateXMatrix(0.3f)));
    auto* spline = NewSplinePositionControl();
    // The spline controller is put in place of the node's position controller before it gets its
    // keys. Its class is checked after reopening, because a different controller with the same
    // three keys could move differently between them.
    lightNode->GetTMController()->SetPositionController(spline);
    spline->AddKey(0, Point3(0, 0, 0));
    spline->AddKey(2400, Point3(2, 1, 0));
    spline->AddKey(4800, Point3(0, 3, 1));
    scene.AddScaleKeys(lightNode, {{2400, Point3(2, 2, 2)}});

    auto* shape = new PolyLineShape();
    PolyLine& line = shape->shape.NewLine();
    line.Append(PolyPt(Point3(0, 0, 0), 1));
    line.Append(PolyPt(Point3(1, 0, 0), 2));
    line.Append(PolyPt(Point3(1, 1, 0)));
    line.Close();
    INode* shapeNode = scene.AddNode("Outline", shape);
    auto* layer = new ILayer("Hidden layer");
    // The layer is hidden and so is the node itself two lines on. The fingerprint prints the two
    // states separately, so one cannot make up for the loss of the other.
    layer->Hide(true);
    shapeNode->SetLayer(layer);
    shapeNode->Hide(TRUE);
    shapeNode->Freeze(TRUE);
    // The three colour bytes all differ, so swapped channels would change the printed number.
    shapeNode->SetWireColor(0x123456);
    // A line whose points move keeps its keys; a second save writes them again only if they were read.
    auto* moving = new KeyedPolyLineShape();
    moving->SetKey(0, shape->shape);
    PolyShape lifted = shape->shape;
    // Raises the copied outline by 2 in z for the second key, so the two keys have the same points
    // and closing but different heights.
    for (PolyPt& point : lifted.lines[0].pts) point.p.z += 2.0f;
    moving->SetKey(4800, lifted);
    scene.AddNode("Moving outline", moving);

    // An editable poly: a quad with a hidden side beside a flagged triangle, with its edge list.
    auto* poly = new PolyObject();
    for (const Point3& p : {Point3(0, 0, 0), Point3(2, 0, 0), Point3(2, 2, 0), Point3(0, 2, 0), Point3(3, 1, 1)})
        poly->mm.NewVert(p);
    // The triangle 1, 4, 2 shares the side between vertices 1 and 2 with the quad. Four sides plus
    // three, less the shared one, make six edges, which is the count expected after reopening.
    const int quad[] = {0, 1, 2, 3}, triangle[] = {1, 4, 2};
    // The third flag belongs to the side from vertex 2 to vertex 3, the only one hidden.
    const bool quadSides[] = {true, true, false, true};
    poly->mm.NewFace(4, quad, quadSides);
    // NewFace returns the new face's index. The reference into the face list is used only while no
    // further face is added.
    MNFace& flagged = poly->mm.f[poly->mm.NewFace(3, triangle)];
    // Sets the lowest and the highest of the 32 smoothing bits. The highest lies outside the range
    // of a signed 32-bit integer, so the value has to be written and read as unsigned.
    flagged.smGroup = 0x80000001u;
    flagged.material = 3;
    flagged.SetFlag(MN_USER);
    poly->mm.v[4].flags = MN_USER;
    // Comes after both faces are in, because the edge list is derived from them.
    poly->mm.FillInMesh();
    scene.SetPosition(scene.AddNode("Poly", poly), Point3(0, 0, 4));

    // The keys are given out of time order. The reopened track is expected to have "start" at
    // index 0 and the key at 2400 at index 1.
    scene.AddNoteTrack(pelvis, {{2400, "footstep"}, {0, "start"}});
    scene.AddNoteTrack(pelvis, {{4800, "end"}});
    host.SetBackGround(0, Point3(0.1f, 0.2f, 0.3f));
    auto* layered = new StdFog();
    layered->SetType(1);
    host.AddAtmosphere(layered);
    auto* inactive = new StdFog();
    inactive->SetActive(false);
    inactive->SetNear(0.25f);
    host.AddAtmosphere(inactive);
}

TEST(HostSceneRoundTripTest, ReopenedScenesEvaluateAsTheyWere) {
    QuorvelTest::TemporaryFolder folder;
    std::string first = folder.Path() + "/first.xml", second = folder.Path() + "/second.xml";
    std::string before;
    {
        // This fixture ends with the block, before the next one is made. SaveScene and OpenScene
        // take no scene argument and work on the host's current scene, so the two scenes must not
        // overlap.
        SceneFixture scene;
        BuildScene(scene);
        before = Fingerprint(scene.Host());
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(first, error)) << error;
    }
    SceneFixture scene;
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(first, error)) << error;
    // Compares evaluated results first. The file comparison that follows also covers saved data
    // that the fingerprint does not print.
    EXPECT_EQ(before, Fingerprint(scene.Host()));
    // Saving the reopened scene writes the same file: nothing was lost on the way.
    ASSERT_TRUE(MaxSdk::SaveScene(second, error)) << error;
    EXPECT_EQ(ReadFile(first), ReadFile(second));
}

TEST(HostSceneRoundTripTest, ReopenedDeformersAndLinksWorkAsBefore) {
    QuorvelTest::TemporaryFolder folder;
    std::string path = folder.Path() + "/scene.xml";
    {
        SceneFixture scene;
        BuildScene(scene);
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(path, error)) << error;
    }
    SceneFixture scene;
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(path, error)) << error;
    Interface& host = scene.Host();
    INode* skinned = host.GetINodeByName("Skinned");
    INode* thigh = host.GetINodeByName("Thigh");
    ASSERT_NE(nullptr, skinned);
    auto* stack = static_cast<IDerivedObject*>(skinned->GetObjectRef());
    ASSERT_EQ(GEN_DERIVOB_CLASS_ID, stack->SuperClassID());
    ASSERT_EQ(2, stack->NumModifiers());
    EXPECT_EQ(skinModifierClassID, stack->GetModifier(0)->ClassID());  // the top stays on top
    EXPECT_EQ(morpherModifierClassID, stack->GetModifier(1)->ClassID());
    auto* skin = static_cast<ISkin*>(stack->GetModifier(0)->GetInterface(I_SKIN));
    ASSERT_EQ(2, skin->GetNumBones());
    // Compares node pointers, so the bone must be the very Thigh node of the reopened scene. The
    // index shows that the bone order was kept too.
    EXPECT_EQ(thigh, skin->GetBone(1));
    ISkinContextData* weights = skin->GetContextInterface(skinned);
    EXPECT_EQ(2, weights->GetNumAssignedBones(1));
    EXPECT_FLOAT_EQ(0.5f, weights->GetBoneWeight(1, 1));

    // Enabled deformers still deform; switching them still re-evaluates.
    Point3 moved = static_cast<TriObject*>(skinned->EvalWorldState(4800).obj)->mesh.verts[2];
    stack->GetModifier(0)->DisableMod();
    stack->GetModifier(1)->DisableMod();
    Point3 bind = static_cast<TriObject*>(skinned->EvalWorldState(4800).obj)->mesh.verts[2];
    EXPECT_FLOAT_EQ(0.0f, bind.x);  // the grid's third vertex, (0, 1, 0)
    EXPECT_FLOAT_EQ(1.0f, bind.y);
    EXPECT_GT((moved - bind).Length(), 0.1f);
    auto* morpher = static_cast<MorpherModifier*>(stack->GetModifier(1));
    // The channel must point at the node itself again, not merely keep the target's points.
    EXPECT_EQ(host.GetINodeByName("SmileTarget"), morpher->GetChannel(0)->target);
    EXPECT_FALSE(morpher->GetChannel(1)->active);
    Interval valid = FOREVER;
    EXPECT_FLOAT_EQ(50.0f, morpher->ChannelWeight(0, 2400, valid));

    INode* still = host.GetINodeByName("Still");
    EXPECT_FALSE(static_cast<IDerivedObject*>(still->GetObjectRef())->GetModifier(0)->IsEnabled());
    auto* physiqueStack = static_cast<IDerivedObject*>(host.GetINodeByName("Physiqued")->GetObjectRef());
    auto* physique = static_cast<IPhysiqueExport*>(physiqueStack->GetModifier(0)->GetInterface(I_PHYINTERFACE));
    IPhyContextExport* context = physique->GetContextInterface(host.GetINodeByName("Physiqued"));
    EXPECT_EQ(nullptr, context->GetVertexInterface(3));
    // The context came from this Physique interface and is handed back to it once the checks are
    // done.
    physique->ReleaseContextInterface(context);

    // Materials keep their identity across nodes.
    Mtl* multi = skinned->GetMtl();
    ASSERT_NE(nullptr, multi);
    EXPECT_EQ(multiMaterialClassID, multi->ClassID());
    // Pointer equality proves that one Red material was restored and is shared, as BuildScene set
    // it up.
    EXPECT_EQ(host.GetINodeByName("Physiqued")->GetMtl(), multi->GetSubMtl(0));
    EXPECT_EQ(nullptr, multi->GetSubMtl(1));

    INode* camera = host.GetINodeByName("Camera");
    EXPECT_EQ(host.GetINodeByName("Camera.Target"), camera->GetTarget());
    EXPECT_TRUE(camera->GetTarget()->IsTarget());
    auto* lookAt = static_cast<LookAtControl*>(camera->GetTMController()->GetRotationController());
    EXPECT_EQ(lookAtConstraintClassID, lookAt->ClassID());
    // The target is reachable in two ways, through the node and through the look-at controller,
    // and both must lead to the same node.
    EXPECT_EQ(camera->GetTarget(), lookAt->GetNode(0));
    EXPECT_EQ(splinePositionClassID, host.GetINodeByName("Spot")->GetTMController()->GetPositionController()->ClassID());

    auto* master = static_cast<IBipMaster*>(host.GetINodeByName("Pelvis")->GetTMController()->GetInterface(I_BIPINTERFACE));
    ASSERT_NE(nullptr, master);
    IMXtrack* track = master->GetMixer()->GetTrackgroup(0)->GetTrack(0);
    ASSERT_EQ(2, track->NumClips(2));
    int start = 0, end = 0;
    track->GetClip(1, 2)->GetGlobalBounds(&start, &end);
    EXPECT_EQ(4800, start);
    EXPECT_EQ(9600, end);
    EXPECT_STREQ("/clips/run.bip", track->GetClip(1, 2)->GetFilename());

    auto* poly = dynamic_cast<PolyObject*>(host.GetINodeByName("Poly")->GetObjectRef());
    ASSERT_NE(nullptr, poly);
    ASSERT_EQ(2, poly->mm.numf);
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3}), poly->mm.f[0].vtx);
    EXPECT_EQ(std::vector<bool>({true, true, false, true}), poly->mm.f[0].visible);
    EXPECT_EQ(0x80000001u, poly->mm.f[1].smGroup);
    EXPECT_EQ(3, poly->mm.f[1].material);
    EXPECT_TRUE(poly->mm.f[1].GetFlag(MN_USER));
    EXPECT_EQ(DWORD(MN_USER), poly->mm.v[4].flags);
    EXPECT_EQ(6, poly->mm.nume);  // the edge list is built again
    auto* light = static_cast<StandInLight*>(host.GetINodeByName("Spot")->GetObjectRef());
    // A parameter counts as animated only if it had keys. The falloff was never keyed, so the file
    // must not turn its plain value into a key.
    ASSERT_TRUE(light->GetParamBlock()->IsAnimated(light_intensity));
    EXPECT_FALSE(light->GetParamBlock()->IsAnimated(light_fallsize));

    INode* pelvis = host.GetINodeByName("Pelvis");
    ASSERT_EQ(2, pelvis->NumNoteTracks());
    EXPECT_STREQ("start", pelvis->GetNoteTrack(0)->keys[0]->note.data());
    EXPECT_EQ(2400, pelvis->GetNoteTrack(0)->keys[1]->time);
}

// A plug-in's settings object, kept on a hidden node as the exporter keeps its scene settings.
enum { pTitle = 0, pScale = 1, pNodes = 3, pTarget = 7 };
// Describes PluginSettings to the class directory. Create is only declared here, because its body
// needs the complete PluginSettings class, which in turn uses the descriptor object below.
class PluginSettingsDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL) override;
    const TCHAR* ClassName() override { return "PluginSettings"; }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x5B6E7020, 0x1F3A7020); }
    const TCHAR* Category() override { return ""; }
};
PluginSettingsDesc pluginSettingsDesc;
// Takes the address of the descriptor defined just above. Globals in one source file are
// constructed in the order they are written, so the descriptor exists before the block description
// refers to it.
ParamBlockDesc2 pluginSettingsBlock(0, "Parameters", 0, &pluginSettingsDesc, P_AUTO_CONSTRUCT | P_VERSION, 4, 0,
                                    {ParamDef(pTitle, "Title", TYPE_STRING, 0, 0).Default("none"),
                                     ParamDef(pScale, "Scale", TYPE_FLOAT, 0, 0).Default(1.0f),
                                     ParamDef(pNodes, "Nodes", TYPE_INODE_TAB, 0, P_VARIABLE_SIZE, 0),
                                     ParamDef(pTarget, "Target", TYPE_INODE, 0, 0)});

// Can sit on a node because it derives from Object, yet reports the superclass of a plain
// reference target. The class and superclass IDs must agree with the descriptor's, since the pair
// identifies the class when a scene is opened.
class PluginSettings : public MaxSdk::BlockHolder<Object> {
public:
    // Builds the block in each case, whether the object is new or being loaded. Entry below does
    // so only when it is not being loaded.
    PluginSettings() { pluginSettingsDesc.MakeAutoParamBlocks(this); }
    Class_ID ClassID() override { return pluginSettingsDesc.ClassID(); }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    void InitNodeName(TSTR& name) override { name = "QuorvelSceneSettings"; }
};
void* PluginSettingsDesc::Create(BOOL) { return new PluginSettings(); }

TEST(HostSceneRoundTripTest, PluginObjectsKeepTheirBlocksAndNodeReferences) {
    // Registration comes before the scene is opened, so the opener can find the descriptor and
    // create the object from its saved class ID.
    GetClassDirectory().AddClass(&pluginSettingsDesc);
    QuorvelTest::TemporaryFolder folder;
    std::string first = folder.Path() + "/first.xml", second = folder.Path() + "/second.xml";
    {
        SceneFixture scene;
        INode* a = scene.AddNode("A");
        INode* b = scene.AddNode("B");
        auto* settings = new PluginSettings();
        INode* node = scene.Host().CreateObjectNode(settings);
        node->Hide(TRUE);
        settings->block->SetValue(pTitle, 0, "Level one");
        settings->block->SetValue(pScale, 0, 0.25f);
        // The empty entry in the middle must keep its place. A file that dropped it would bring
        // back two nodes, with A at index 1 instead of 2.
        INode* nodes[] = {b, nullptr, a};
        settings->block->Append(pNodes, 3, nodes);
        settings->block->SetValue(pTarget, 0, static_cast<ReferenceTarget*>(b));
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(first, error)) << error;
    }
    SceneFixture scene;
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(first, error)) << error;
    // The object proposes the name without a number through InitNodeName. The node created for it
    // carries the number 01.
    INode* node = scene.Host().GetINodeByName("QuorvelSceneSettings01");
    ASSERT_NE(nullptr, node);
    EXPECT_TRUE(node->IsHidden());
    auto* settings = dynamic_cast<PluginSettings*>(node->GetObjectRef());
    ASSERT_NE(nullptr, settings);
    EXPECT_STREQ("Level one", settings->block->GetStr(pTitle));
    EXPECT_FLOAT_EQ(0.25f, settings->block->GetFloat(pScale));
    ASSERT_EQ(3, settings->block->Count(pNodes));
    EXPECT_EQ(scene.Host().GetINodeByName("B"), settings->block->GetINode(pNodes, 0, 0));
    EXPECT_EQ(nullptr, settings->block->GetINode(pNodes, 0, 1));
    EXPECT_EQ(scene.Host().GetINodeByName("A"), settings->block->GetINode(pNodes, 0, 2));
    EXPECT_EQ(scene.Host().GetINodeByName("B"), settings->block->GetINode(pTarget));
    ASSERT_TRUE(MaxSdk::SaveScene(second, error)) << error;
    EXPECT_EQ(ReadFile(first), ReadFile(second));
    // The scene goes first, while its objects' classes are still registered. The directory is
    // shared by the tests in this process, so it is emptied for the next one.
    scene.Host().ClearScene();
    GetClassDirectory().Clear();
}

// The exporter's kind of settings graph: a settings object on a hidden node whose table holds further
// settings objects that no node holds, with node references, a material held only by a block, a
// bitmap, and classes that build their blocks only when not loading.
enum { pEntries = 0, pNode = 1, pImage = 2, pMaterial = 3, pCount = 4 };
class EntryDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL loading) override;
    const TCHAR* ClassName() override { return "Entry"; }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x5B6E7030, 0x1F3A7030); }
    const TCHAR* Category() override { return ""; }
};
EntryDesc entryDesc;
ParamBlockDesc2 entryBlock(0, "Parameters", 0, &entryDesc, P_AUTO_CONSTRUCT, 1, 0,
                           {ParamDef(pEntries, "Entries", TYPE_REFTARG_TAB, 0, P_VARIABLE_SIZE, 0),
                            ParamDef(pNode, "Node", TYPE_INODE, 0, 0),
                            ParamDef(pImage, "Image", TYPE_BITMAP, 0, 0),
                            ParamDef(pMaterial, "Material", TYPE_MTL, 0, 0),
                            ParamDef(pCount, "Count", TYPE_INT, 0, 0)});

// A reference target that no node can hold directly. When created for loading it has no block
// until the opener makes one from the descriptor, so code that handles a half-loaded Entry must
// allow for a null block.
class Entry : public MaxSdk::BlockHolder<ReferenceTarget> {
public:
    explicit Entry(bool loading) {
        if (!loading) entryDesc.MakeAutoParamBlocks(this);
    }
    Class_ID ClassID() override { return entryDesc.ClassID(); }
    SClass_ID SuperClassID() override { return REF_TARGET_CLASS_ID; }
    RefResult NotifyRefChanged(Interval, RefTargetHandle, PartID&, RefMessage) override { return REF_SUCCEED; }
};
void* EntryDesc::Create(BOOL loading) { return new Entry(loading != FALSE); }

// The object that sits on the node. It has its own class ID but takes its block from entryDesc, so
// its table and the tables of the entries inside it have the same parameters.
class EntryHolder : public MaxSdk::BlockHolder<HelperObject> {
public:
    explicit EntryHolder(bool loading) {
        if (!loading) entryDesc.MakeAutoParamBlocks(this);
    }
    Class_ID ClassID() override { return Class_ID(0x5B6E7031, 0x1F3A7031); }
};
// The parameter block description was tied to entryDesc alone, so the block queries are passed on
// to it. Without that, an opener asking this descriptor would not reach the description it needs
// to build the holder's block.
class EntryHolderDesc : public EntryDesc {
public:
    void* Create(BOOL loading) override { return new EntryHolder(loading != FALSE); }
    SClass_ID SuperClassID() override { return HELPER_CLASS_ID; }
    Class_ID ClassID() override { return Class_ID(0x5B6E7031, 0x1F3A7031); }
    // The holder's blocks are the entry's: one table serves both classes.
    int NumParamBlockDescs() override { return entryDesc.NumParamBlockDescs(); }
    ParamBlockDesc2* GetParamBlockDesc(int i) override { return entryDesc.GetParamBlockDesc(i); }
    ParamBlockDesc2* GetParamBlockDescByID(BlockID id) override { return entryDesc.GetParamBlockDescByID(id); }
    void MakeAutoParamBlocks(ReferenceMaker* owner) override { entryDesc.MakeAutoParamBlocks(owner); }
};
EntryHolderDesc entryHolderDesc;

// Turns an entry and those nested in it into text for comparison. The first entry of the test
// below gives "count 16777217 node Bone image maps/rock.png material Held only by a block [ ]".
// Null targets, foreign classes and missing blocks each get their own word, so a failed comparison
// tells which happened.
std::string DescribeEntry(ReferenceTarget* target, int depth = 0) {
    auto* entry = dynamic_cast<Entry*>(target);
    if (!entry) return target ? "other" : "null";
    IParamBlock2* b = entry->block;
    if (!b) return "no block";
    std::ostringstream out;
    out << "count " << b->GetInt(pCount) << " node " << (b->GetINode(pNode) ? b->GetINode(pNode)->GetName() : "-")
        << " image " << (b->GetBitmap(pImage) ? b->GetBitmap(pImage)->bi.Name() : "-") << " material "
        << (b->GetMtl(pMaterial) ? b->GetMtl(pMaterial)->GetName().data() : "-") << " [";
    // Entries at depths 0 to 3 list their children and one at depth 4 prints empty brackets, so a
    // graph that leads back to itself still ends.
    for (int i = 0; i < b->Count(pEntries) && depth < 4; ++i) out << ' ' << DescribeEntry(b->GetReferenceTarget(pEntries, 0, i), depth + 1);
    out << " ]";
    return out.str();
}

TEST(HostSceneRoundTripTest, SettingsGraphsOfTablesNodesAndBitmapsReopenAndSaveAlike) {
    GetClassDirectory().AddClass(&entryDesc);
    GetClassDirectory().AddClass(&entryHolderDesc);
    QuorvelTest::TemporaryFolder folder;
    std::string first = folder.Path() + "/first.xml", second = folder.Path() + "/second.xml";
    std::string before;
    {
        SceneFixture scene;
        INode* bone = scene.AddNode("Bone");
        auto* holder = new EntryHolder(false);
        INode* settingsNode = scene.AddNode("Settings", holder);
        settingsNode->Hide(TRUE);
        auto* animation = new Entry(false);
        animation->block->SetValue(pNode, 0, static_cast<ReferenceTarget*>(bone));
        // This is 2 to the 24th plus 1, the first positive whole number a float cannot hold.
        // Stored through a float it would come back as 16777216.
        animation->block->SetValue(pCount, 0, 16777217);
        PBBitmap image;
        image.bi.SetName("maps/rock.png");
        animation->block->SetValue(pImage, 0, &image);
        animation->block->SetValue(pMaterial, 0, static_cast<ReferenceTarget*>(new StandInMtl("Held only by a block")));
        auto* lod = new Entry(false);
        // Closes a loop: the Settings node holds the holder, whose table holds this entry, which
        // points back at the Settings node. Saving and opening must resolve the link without
        // following it round forever.
        lod->block->SetValue(pNode, 0, static_cast<ReferenceTarget*>(settingsNode));
        ReferenceTarget* entries[] = {animation, nullptr, lod};
        holder->block->Append(pEntries, 3, entries);
        before = DescribeEntry(animation) + DescribeEntry(lod);
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(first, error)) << error;
    }
    SceneFixture scene;
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(first, error)) << error;
    auto* holder = dynamic_cast<EntryHolder*>(scene.Host().GetINodeByName("Settings")->GetObjectRef());
    ASSERT_NE(nullptr, holder);
    ASSERT_NE(nullptr, holder->block);  // built from the descriptor before the saved values
    ASSERT_EQ(3, holder->block->Count(pEntries));
    EXPECT_EQ(nullptr, holder->block->GetReferenceTarget(pEntries, 0, 1));
    // The table is read at 0 and 2 around the empty entry, in the same order in which the first
    // text was put together.
    EXPECT_EQ(before, DescribeEntry(holder->block->GetReferenceTarget(pEntries, 0, 0)) +
                          DescribeEntry(holder->block->GetReferenceTarget(pEntries, 0, 2)));
    ASSERT_TRUE(MaxSdk::SaveScene(second, error)) << error;
    EXPECT_EQ(ReadFile(first), ReadFile(second));
    scene.Host().ClearScene();
    GetClassDirectory().Clear();
}

// A plug-in helper that keeps its points in a chunk and a label in a chunk nested in another, and a
// plug-in modifier whose every application keeps its flipped state as local data: what the host
// keeps of them is only what they save themselves.
const USHORT kPointsChunk = 0x0100, kLabelsChunk = 0x0300, kLabelChunk = 0x0301, kFlippedChunk = 0x0200;

// Writes its own data in chunks: the points as a count followed by the raw values, and the label
// as bare characters in a chunk within a chunk. Load must read the same layout that Save writes.
class ChunkHelper : public HelperObject {
public:
    std::vector<Point3> points;
    std::string label;
    bool refuseSave = false, refuseLoad = false;
    // The nodes in the scene when the helper's post-load work ran; -1 before.
    int nodesAfterLoad = -1;

    // Records how many nodes the scene had when the post-load work ran. It keeps a plain pointer
    // to the helper, which must therefore still exist when proc is called.
    class CountNodesAfterLoad : public PostLoadCallback {
    public:
        explicit CountNodesAfterLoad(ChunkHelper* helper) : helper_(helper) { ++alive; }
        ~CountNodesAfterLoad() override { --alive; }
        // The callbacks made and not yet deleted.
        static int alive;
        void proc(ILoad*) override {
            helper_->nodesAfterLoad = GetCOREInterface()->GetRootNode()->NumberOfChildren();
            // The callback ends its own life after its single run, so nothing may touch its
            // members after this. If the load fails, proc does not run and whoever holds the
            // request has to delete it, which the live count makes visible.
            delete this;
        }

    private:
        ChunkHelper* helper_;
    };

    Class_ID ClassID() override { return Class_ID(0x5B6E7040, 0x1F3A7040); }
    void InitNodeName(TSTR& name) override { name = "Helper"; }
    IOResult Save(ISave* save) override {
        if (refuseSave) return IO_ERROR;
        ULONG written = 0;
        // Without points the chunk is left out altogether, and a helper loaded from such data
        // keeps its empty list. The "Bare" node takes this path.
        if (!points.empty()) {
            save->BeginChunk(kPointsChunk);
            int count = static_cast<int>(points.size());
            save->Write(&count, sizeof count, &written);
            save->Write(points.data(), ULONG(points.size() * sizeof(Point3)), &written);
            save->EndChunk();
        }
        save->BeginChunk(kLabelsChunk);
        save->BeginChunk(kLabelChunk);
        save->Write(label.data(), ULONG(label.size()), &written);
        save->EndChunk();
        save->EndChunk();
        return IO_OK;
    }
    IOResult Load(ILoad* load) override {
        if (refuseLoad) return IO_ERROR;
        // Asks for the work before reading any data, so a request is already pending if something
        // later in the file makes the open fail.
        load->RegisterPostLoadCallback(new CountNodesAfterLoad(this));
        ULONG read = 0;
        // Visits the chunks in whatever order they come and closes each one, including those with
        // an ID it does not know, before asking for the next.
        while (load->OpenChunk() == IO_OK) {
            if (load->CurChunkID() == kPointsChunk) {
                int count = 0;
                if (load->Read(&count, sizeof count, &read) != IO_OK) return IO_ERROR;
                points.resize(std::size_t(count));
                if (load->Read(points.data(), ULONG(count * sizeof(Point3)), &read) != IO_OK) return IO_ERROR;
            } else if (load->CurChunkID() == kLabelsChunk && load->OpenChunk() == IO_OK) {
                // The label has no stored length or terminator; the chunk's length is the number
                // of characters. Here the current chunk is the inner one, which is closed in this
                // branch, while the shared call below closes the outer one.
                label.resize(load->CurChunkLength());
                load->Read(&label[0], ULONG(label.size()), &read);
                load->CloseChunk();
            }
            load->CloseChunk();
        }
        return IO_OK;
    }
};

int ChunkHelper::CountNodesAfterLoad::alive = 0;

struct FlipData : public LocalModData {
    int flipped = 0;
    // Copies the derived type, so a cloned application keeps its flipped value instead of sharing
    // the original object.
    LocalModData* Clone() override { return new FlipData(*this); }
};

// Leaves the mesh unchanged, so the only thing that can be lost in a round trip is the FlipData of
// each application.
class FlipModifier : public Modifier {
public:
    Class_ID ClassID() override { return Class_ID(0x5B6E7041, 0x1F3A7041); }
    void ModifyObject(TimeValue, ModContext&, ObjectState*, INode*) override {}
    IOResult SaveLocalData(ISave* save, LocalModData* data) override {
        ULONG written = 0;
        save->BeginChunk(kFlippedChunk);
        // Reads through the pointer without a null test, so it may only be called for an
        // application that has local data. The "Fresh" node has none.
        save->Write(&static_cast<FlipData*>(data)->flipped, 4, &written);
        save->EndChunk();
        return IO_OK;
    }
    IOResult LoadLocalData(ILoad* load, LocalModData** data) override {
        // The new data is handed over before the chunks are read, and from then on it belongs to
        // the application. If no known chunk follows, the value stays 0.
        auto* flip = new FlipData();
        *data = flip;
        ULONG read = 0;
        while (load->OpenChunk() == IO_OK) {
            if (load->CurChunkID() == kFlippedChunk) load->Read(&flip->flipped, 4, &read);
            load->CloseChunk();
        }
        return IO_OK;
    }
};

template <class Made, SClass_ID superClass>
class MakerDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL) override { return new Made(); }
    const TCHAR* ClassName() override { return "Made"; }
    SClass_ID SuperClassID() override { return superClass; }
    // Makes a temporary object just to ask for its ID, so Made needs a default constructor and the
    // ID is written down in one place only. ClassName is the same for each instantiation, which
    // leaves the IDs to tell the classes apart.
    Class_ID ClassID() override { return Made().ClassID(); }
    const TCHAR* Category() override { return ""; }
};
MakerDesc<ChunkHelper, HELPER_CLASS_ID> chunkHelperDesc;
MakerDesc<FlipModifier, OSM_CLASS_ID> flipModifierDesc;

// Gives the flipped value of the topmost modifier's application, or -1 if it has no local data,
// which keeps "none" apart from a stored 0.
int Flipped(INode* node) {
    auto* stack = static_cast<IDerivedObject*>(node->GetObjectRef());
    auto* data = static_cast<FlipData*>(stack->GetModContext(0)->localData);
    return data ? data->flipped : -1;
}

TEST(HostSceneRoundTripTest, PluginObjectsAndModifierApplicationsKeepTheirOwnData) {
    GetClassDirectory().AddClass(&chunkHelperDesc);
    GetClassDirectory().AddClass(&flipModifierDesc);
    QuorvelTest::TemporaryFolder folder;
    std::string first = folder.Path() + "/first.xml", second = folder.Path() + "/second.xml";
    {
        SceneFixture scene;
        auto* helper = new ChunkHelper();
        helper->points = {Point3(0, 0, 0), Point3(1, 2, 3)};
        helper->label = "exit";
        scene.AddNode("Helper", helper);
        auto* bare = new ChunkHelper();
        scene.AddNode("Bare", bare);
        INode* flippedNode = scene.AddMeshNode("Flipped", SceneFixture::TriangleMesh());
        scene.AddModifier(flippedNode, new FlipModifier());
        auto* data = new FlipData();
        data->flipped = 1;
        static_cast<IDerivedObject*>(flippedNode->GetObjectRef())->GetModContext(0)->localData = data;
        scene.AddModifier(scene.AddMeshNode("Fresh", SceneFixture::TriangleMesh()), new FlipModifier());
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(first, error)) << error;
    }
    SceneFixture scene;
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(first, error)) << error;
    auto* helper = dynamic_cast<ChunkHelper*>(scene.Host().GetINodeByName("Helper")->GetObjectRef());
    ASSERT_NE(nullptr, helper);
    ASSERT_EQ(2u, helper->points.size());
    EXPECT_FLOAT_EQ(3.0f, helper->points[1].z);
    EXPECT_EQ("exit", helper->label);
    // The scene has four nodes, Helper, Bare, Flipped and Fresh, and Helper is the first. Work run
    // as soon as Helper was read would have counted fewer.
    EXPECT_EQ(4, helper->nodesAfterLoad);  // its post-load work ran once the whole scene was read
    EXPECT_TRUE(static_cast<ChunkHelper*>(scene.Host().GetINodeByName("Bare")->GetObjectRef())->points.empty());
    EXPECT_EQ(1, Flipped(scene.Host().GetINodeByName("Flipped")));
    EXPECT_EQ(-1, Flipped(scene.Host().GetINodeByName("Fresh")));  // no local data was there to keep
    ASSERT_TRUE(MaxSdk::SaveScene(second, error)) << error;
    EXPECT_EQ(ReadFile(first), ReadFile(second));

    // A class that cannot save its data fails the save whole; one that refuses its data fails the open.
    helper->refuseSave = true;
    EXPECT_FALSE(MaxSdk::SaveScene(second, error));
    EXPECT_NE(std::string::npos, error.find("the plug-in's class 0x5B6E7040 0x1F3A7040 could not save its own data")) << error;
    // The second file still holds the earlier complete save, so the refused save did not write
    // over it.
    EXPECT_EQ(ReadFile(first), ReadFile(second));
    std::string text = ReadFile(first);
    // Skips the six characters of the search text to land on the first hexadecimal digit. The
    // first byte is then replaced by "0g", which keeps the length but is not a hexadecimal number.
    std::size_t data = text.find("data=\"") + 6;
    std::ofstream(second, std::ios::trunc) << text.substr(0, data) + "0g" + text.substr(data + 2);
    EXPECT_FALSE(MaxSdk::OpenScene(second, error));
    EXPECT_NE(std::string::npos, error.find("a chunk's data needs two hexadecimal digits a byte")) << error;
    // A file that fails after a class asked for post-load work runs none of it, and leaves no request behind.
    EXPECT_EQ(0, ChunkHelper::CountNodesAfterLoad::alive);
    // The extra node goes in right before the closing tag, so the helpers ahead of it are read and
    // have asked for their post-load work by the time its unknown class stops the open.
    const std::size_t end = text.rfind("</hostScene>");
    std::ofstream(second, std::ios::trunc) << text.substr(0, end) +
                                                  "<node name='Broken'><object kind='plugin' class='0x1 0x2' superClass='16'/></node>" +
                                                  text.substr(end);
    EXPECT_FALSE(MaxSdk::OpenScene(second, error));
    EXPECT_NE(std::string::npos, error.find("no loaded plug-in offers the class 0x00000001 0x00000002")) << error;
    EXPECT_EQ(0, ChunkHelper::CountNodesAfterLoad::alive);
    scene.Host().ClearScene();
    GetClassDirectory().Clear();
}

TEST(HostSceneRoundTripTest, ChunksReadBackAsTheyWereWrittenAndNoFurther) {
    // A write outside any chunk fails and also leaves the whole save incomplete.
    ISave save;
    ULONG count = 0;
    EXPECT_EQ(IO_ERROR, save.Write("x", 1, &count));  // no chunk is open
    EXPECT_FALSE(save.Complete());
    ISave nested;
    nested.BeginChunk(1);
    nested.Write("ab", 2, &count);
    nested.BeginChunk(2);
    nested.Write("c", 1, &count);
    // Chunks 1 and 2 are both open here, and a save is complete only when each opened chunk has
    // been closed.
    EXPECT_FALSE(nested.Complete());
    nested.EndChunk();
    nested.EndChunk();
    nested.BeginChunk(3);
    nested.EndChunk();
    ASSERT_TRUE(nested.Complete());

    // The reader works on the chunks held by the saver, so "nested" has to outlive it.
    ILoad load(&nested.Chunks());
    char buffer[4] = {};
    ULONG read = 0;
    ASSERT_EQ(IO_OK, load.OpenChunk());
    EXPECT_EQ(1, load.CurChunkID());
    // The length counts the chunk's own two bytes and not the "c" in the chunk nested inside it.
    EXPECT_EQ(2u, load.CurChunkLength());
    // Asking for too much is an error, yet the bytes that exist are delivered and counted, so a
    // caller has to check the result as well as the count.
    EXPECT_EQ(IO_ERROR, load.Read(buffer, 3, &read));  // only two bytes are there
    EXPECT_EQ(2u, read);
    EXPECT_EQ(std::string("ab"), std::string(buffer, 2));
    ASSERT_EQ(IO_OK, load.OpenChunk());
    EXPECT_EQ(2, load.CurChunkID());
    // Chunk 2 has no chunk inside it, so opening reports the end. It does not run on to chunk 3,
    // which becomes reachable only after chunks 2 and 1 are closed.
    EXPECT_EQ(IO_END, load.OpenChunk());
    EXPECT_EQ(IO_OK, load.CloseChunk());
    EXPECT_EQ(IO_OK, load.CloseChunk());
    ASSERT_EQ(IO_OK, load.OpenChunk());
    EXPECT_EQ(3, load.CurChunkID());
    EXPECT_EQ(IO_OK, load.CloseChunk());
    EXPECT_EQ(IO_END, load.OpenChunk());
    EXPECT_EQ(IO_ERROR, load.CloseChunk());
}

TEST(HostSceneRoundTripTest, TruncatedFilesFailCleanlyWhereverTheyEnd) {
    QuorvelTest::TemporaryFolder folder;
    std::string whole = folder.Path() + "/whole.xml", cut = folder.Path() + "/cut.xml";
    {
        SceneFixture scene;
        BuildScene(scene);
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(whole, error)) << error;
    }
    std::string text = ReadFile(whole);
    std::size_t closing = text.rfind("</hostScene>");
    ASSERT_NE(std::string::npos, closing);
    // The step is just over one 97th of the text, so at most 97 lengths are tried however large
    // the file grows. With a closing tag at 9700 the step is 101 and the last cut is at 9696. The
    // added 1 keeps the step above zero for short texts, and each cut ends before the closing tag.
    for (std::size_t length = 0; length < closing; length += 1 + closing / 97) {
        SCOPED_TRACE(length);
        // The temporary stream closes at the end of this statement, so the cut text is on disk
        // before it is opened.
        std::ofstream(cut, std::ios::trunc) << text.substr(0, length);
        SceneFixture scene;
        std::string error;
        EXPECT_FALSE(MaxSdk::OpenScene(cut, error));
        // The message must begin with the file's path, and the next check makes sure that no
        // half-read nodes stay in the scene.
        EXPECT_EQ(0u, error.find(cut)) << error;
        EXPECT_EQ(0, scene.Root()->NumberOfChildren());
    }
}

TEST(HostSceneRoundTripTest, SavingRefusesWhatTheFileCannotKeep) {
    class LocalModifier : public Modifier {
    public:
        Class_ID ClassID() override { return Class_ID(0x5B6E7F01, 0x1F3A7F01); }
        void ModifyObject(TimeValue, ModContext&, ObjectState*, INode*) override {}
    };
    QuorvelTest::TemporaryFolder folder;
    std::string path = folder.Path() + "/scene.xml";
    // Puts known content at the target path, so a failed save that had already emptied or replaced
    // the file would be noticed.
    std::ofstream(path) << "old";
    SceneFixture scene;
    INode* node = scene.AddMeshNode("Odd", SceneFixture::TriangleMesh());
    // The modifier's class is not in the class directory, and the save must fail naming its ID
    // instead of dropping the modifier silently.
    scene.AddModifier(node, new LocalModifier());
    std::string error;
    EXPECT_FALSE(MaxSdk::SaveScene(path, error));
    EXPECT_NE(std::string::npos, error.find("a modifier of class 0x5B6E7F01 0x1F3A7F01")) << error;
    EXPECT_EQ("old", ReadFile(path));

    // A target that only a block holds must be kept too, or the save fails whole.
    scene.Host().ClearScene();
    GetClassDirectory().AddClass(&entryHolderDesc);
    auto* holder = new EntryHolder(false);
    scene.AddNode("Settings", holder);
    holder->block->SetValue(pMaterial, 0, static_cast<ReferenceTarget*>(new MultiMtl()));
    // The camera object belongs to no node and is reachable only through the holder's table, so
    // leaving it out of the file would silently lose it.
    ReferenceTarget* entries[] = {new StandInCamera()};
    holder->block->Append(pEntries, 1, entries);
    EXPECT_FALSE(MaxSdk::SaveScene(path, error));
    EXPECT_NE(std::string::npos, error.find("an object of class")) << error;
    EXPECT_EQ("old", ReadFile(path));
    scene.Host().ClearScene();
    GetClassDirectory().Clear();
}

}  // namespace

namespace {

// Makes a shape with one line from a to b. When the two points are equal the line gets a single
// point, which the test below uses for a key with fewer points.
PolyShape Segment(const Point3& a, const Point3& b) {
    PolyShape shape;
    PolyLine& line = shape.NewLine();
    line.Append(PolyPt(a));
    if (!(a == b)) line.Append(PolyPt(b));
    return shape;
}

TEST(KeyedShapeTest, PointsMoveBetweenKeysAndHoldOutsideThem) {
    KeyedPolyLineShape shape;
    // The keys are set out of time order, 4800 before 0, so the shape has to order them by time
    // itself.
    shape.SetKey(4800, Segment(Point3(0, 0, 4), Point3(2, 0, 4)));
    shape.SetKey(0, Segment(Point3(0, 0, 0), Point3(2, 0, 0)));
    // The later key lacks the second point: it holds where the earlier key has it.
    shape.SetKey(9600, Segment(Point3(0, 0, 8), Point3(0, 0, 8)));
    // Each row holds a time with the expected first and second point. At 2400, halfway from z 0 to
    // z 4, both are at z 2. At 7200 the first point is halfway from 4 to 8 and so at 6, while the
    // second stays at z 4 because the key at 9600 has no partner for it.
    const std::pair<TimeValue, Point3> cases[][2] = {
        {{-100, Point3(0, 0, 0)}, {-100, Point3(2, 0, 0)}},
        {{2400, Point3(0, 0, 2)}, {2400, Point3(2, 0, 2)}},
        {{7200, Point3(0, 0, 6)}, {7200, Point3(2, 0, 4)}},
        {{20000, Point3(0, 0, 8)}, {20000, Point3(0, 0, 8)}},
    };
    for (const auto& c : cases) {
        PolyShape at;
        shape.MakePolyShape(c[0].first, at);
        ASSERT_EQ(1, at.numLines);
        EXPECT_EQ(c[0].second, at.lines[0].pts[0].p) << c[0].first;
        // After the last key the line has a single point, so the second is compared only where it
        // exists.
        if (at.lines[0].pts.size() > 1) EXPECT_EQ(c[1].second, at.lines[0].pts[1].p) << c[1].first;
    }
    Box3 box;
    shape.GetDeformBBox(2400, box);
    // The box has to follow the points at the time asked for: at 2400 they are (0, 0, 2) and (2,
    // 0, 2), so the upper corner is (2, 0, 2).
    EXPECT_EQ(Point3(2, 0, 2), box.pmax);
}

}  // namespace
