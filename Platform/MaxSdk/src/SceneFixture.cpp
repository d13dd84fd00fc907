/*
 * Builds small scenes on the shared host: nodes, grid meshes, animated transforms, target cameras
 * and modifier stacks. The constructor resets the scene, time, units and recorded state, and the
 * destructor clears the scene, so two fixtures alive at once would disturb each other. Values,
 * bind poses and replaced controllers are taken at the host's current time, which makes the order
 * of calls matter: pose the nodes first, then bind a deformer to them.
 */
#include "MaxSdk/SceneFixture.h"

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/Render.h"

namespace MaxSdk {

namespace {
// Gives null for a controller of another class. The setters and key methods below use the result
// directly, so their nodes must have a PRSControl.
PRSControl* PRSOf(INode* node) { return dynamic_cast<PRSControl*>(node->GetTMController()); }
}  // namespace

SceneFixture::SceneFixture() {
    Host().ClearScene();
    Host().SetTime(0);
    Host().SetSystemUnit(UNITS_INCHES, 1.0);
    Host().SetUnitDisplayInfo(DispInfo());
    Recorder().Clear();
    UserInterface().Clear();
    HostRenderer().Clear();
}

SceneFixture::~SceneFixture() { Host().ClearScene(); }

INode* SceneFixture::AddNode(const char* name, Object* object, INode* parent) {
    INode* node = Host().CreateObjectNode(object, name);
    if (parent) parent->AttachChild(node, FALSE);
    return node;
}

INode* SceneFixture::AddMeshNode(const char* name, const Mesh& mesh, INode* parent) {
    TriObject* tri = CreateNewTriObject();
    tri->mesh = mesh;
    return AddNode(name, tri, parent);
}

// Makes (quads + 1) squared vertices, row by row and one unit apart, and two triangles per quad: 2
// gives 9 vertices and 8 faces.
Mesh SceneFixture::GridMesh(int quads) {
    Mesh mesh;
    int side = quads + 1;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) mesh.verts.emplace_back(x, y, 0);
    for (int y = 0; y < quads; ++y) {
        for (int x = 0; x < quads; ++x) {
            // The corners run around the quad, and both triangles share the diagonal a-c with the
            // same winding. For quads = 2, the quad at x = 1, y = 0 has corners 1, 2, 5, 4 and
            // gives faces 1 2 5 and 5 4 1.
            int a = y * side + x, b = a + 1, c = a + side + 1, d = a + side;
            Face first, second;
            first.setVerts(a, b, c);
            second.setVerts(c, d, a);
            first.setSmGroup(1);
            second.setSmGroup(1);
            mesh.faces.push_back(first);
            mesh.faces.push_back(second);
        }
    }
    return mesh;
}

Mesh SceneFixture::TexturedGridMesh(int quads) {
    Mesh mesh = GridMesh(quads);
    // Two maps are needed for channel 1 to exist, as channels count from 0.
    mesh.setNumMaps(2);
    mesh.setMapSupport(1, true);
    MeshMap& map = mesh.Map(1);
    map.tv.clear();
    // There is one map vertex per mesh vertex in the same order, so the map faces can reuse the
    // mesh indices. Coordinates run from 0 to 1: with 4 quads, x = 3 gives 0.75. quads must not be
    // zero here.
    for (const Point3& p : mesh.verts) map.tv.emplace_back(p.x / quads, p.y / quads, 0);
    map.tf.clear();
    for (const Face& face : mesh.faces) map.tf.emplace_back(face.v[0], face.v[1], face.v[2]);
    return mesh;
}

Mesh SceneFixture::TriangleMesh() {
    Mesh mesh;
    mesh.verts = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)};
    Face face;
    face.setVerts(0, 1, 2);
    mesh.faces.push_back(face);
    return mesh;
}

void SceneFixture::SetPosition(INode* node, const Point3& position) {
    Point3 value = position;
    PRSOf(node)->GetPositionController()->SetValue(Host().GetTime(), &value);
}

void SceneFixture::SetRotation(INode* node, const Quat& rotation) {
    Quat value = rotation;
    PRSOf(node)->GetRotationController()->SetValue(Host().GetTime(), &value);
}

void SceneFixture::SetScale(INode* node, const Point3& scale) {
    ScaleValue value(scale);
    PRSOf(node)->GetScaleController()->SetValue(Host().GetTime(), &value);
}

void SceneFixture::AddPositionKeys(INode* node, const std::vector<std::pair<TimeValue, Point3>>& keys) {
    // The node's position controller must already be a PositionKeyControl. Key times are in ticks,
    // not frames; the rotation and scale versions work alike.
    auto* control = dynamic_cast<PositionKeyControl*>(PRSOf(node)->GetPositionController());
    for (const auto& key : keys) control->AddKey(key.first, key.second);
}

void SceneFixture::AddRotationKeys(INode* node, const std::vector<std::pair<TimeValue, Quat>>& keys) {
    auto* control = dynamic_cast<RotationKeyControl*>(PRSOf(node)->GetRotationController());
    for (const auto& key : keys) control->AddKey(key.first, key.second);
}

void SceneFixture::AddScaleKeys(INode* node, const std::vector<std::pair<TimeValue, Point3>>& keys) {
    auto* control = dynamic_cast<ScaleKeyControl*>(PRSOf(node)->GetScaleController());
    for (const auto& key : keys) control->AddKey(key.first, ScaleValue(key.second));
}

INode* SceneFixture::AddTargetCamera(const char* name, const Point3& position, const Point3& targetPosition) {
    INode* camera = AddNode(name, new StandInCamera());
    INode* target = AddNode((std::string(name) + ".Target").c_str(), new StandInObject(dummyHelperClassID, HELPER_CLASS_ID));
    SetPosition(camera, position);
    SetPosition(target, targetPosition);
    camera->SetTargetNode(target);
    auto* lookAt = new LookAtControl(true);
    lookAt->AppendTarget(target);
    // Axis 2 is z. It is flipped because a Max camera looks along its negative z axis.
    lookAt->SetTargetAxis(2);
    lookAt->SetTargetAxisFlip(TRUE);
    // Only the rotation is handed to the look-at; the position set above stays on its own
    // controller.
    PRSOf(camera)->SetRotationController(lookAt);
    return camera;
}

PRSControl* SceneFixture::SetTMControllerClass(INode* node, Class_ID classId) {
    return ReplaceTMController(node, new PRSControl(classId));
}

// Swaps the controller without moving the node at the current time. Other times are not carried
// over, so keys on the old controller are lost to the node.
template <class NewControl>
NewControl* SceneFixture::ReplaceTMController(INode* node, NewControl* control) {
    TimeValue now = Host().GetTime();
    Matrix3 local = node->GetNodeTM(now);
    // A world transform is local times parent, so the parent's inverse goes on the right: without
    // rotation or scale, a node at x = 15 under a parent at x = 10 gets local x = 5.
    if (INode* parent = node->GetParentNode()) local = local * Inverse(parent->GetNodeTM(now));
    control->SetLocalTM(now, local);
    node->SetTMController(control);
    return control;
}

void SceneFixture::AddNoteTrack(Animatable* owner, const std::vector<std::pair<TimeValue, const char*>>& notes) {
    NoteTrack* track = NewDefaultNoteTrack();
    for (const auto& note : notes) track->AddNote(note.first, note.second);
    owner->AddNoteTrack(track);
}

// Wraps the node's object in a derived object the first time and finds that same one later, so
// further modifiers join one stack instead of nesting.
IDerivedObject* SceneFixture::StackOf(INode* node) {
    Object* object = node->GetObjectRef();
    if (object && object->SuperClassID() == GEN_DERIVOB_CLASS_ID) return static_cast<IDerivedObject*>(object);
    IDerivedObject* derived = CreateDerivedObject(object);
    node->SetObjectRef(derived);
    return derived;
}

void SceneFixture::AddModifier(INode* node, Modifier* modifier) { StackOf(node)->AddModifier(modifier); }

// The bind pose is whatever the bones and node have now. weights[v] belongs to vertex v, and a
// list shorter than the mesh sets no influences for the rest.
void SceneFixture::Bind(BoneDeformer* deformer, INode* node, const std::vector<INode*>& bones,
                        const Weights& weights) {
    TimeValue now = Host().GetTime();
    for (INode* bone : bones) deformer->AddBone(bone, bone->GetNodeTM(now));
    // This transform includes the object offset, which SkinModifier::GetSkinInitTM takes out again
    // when asked for the node's own.
    deformer->SetMeshInitTM(node->GetObjectTM(now));
    for (std::size_t v = 0; v < weights.size(); ++v) deformer->SetInfluences(static_cast<int>(v), weights[v]);
    AddModifier(node, deformer);
}

SkinModifier* SceneFixture::AddSkin(INode* node, const std::vector<INode*>& bones, const Weights& weights) {
    auto* skin = new SkinModifier();
    Bind(skin, node, bones, weights);
    return skin;
}

PhysiqueModifier* SceneFixture::AddPhysique(INode* node, const std::vector<INode*>& bones, const Weights& weights) {
    auto* physique = new PhysiqueModifier();
    Bind(physique, node, bones, weights);
    return physique;
}

MorpherModifier* SceneFixture::AddMorpher(INode* node) {
    auto* morpher = new MorpherModifier();
    AddModifier(node, morpher);
    return morpher;
}

BipedControl* SceneFixture::MakeBipedNode(INode* node, bool body) {
    return ReplaceTMController(node, new BipedControl(body));
}

}  // namespace MaxSdk
