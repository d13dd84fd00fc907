/*
 * Supplies the geometry and state of scene objects. Parametric primitives keep their sizes in a
 * parameter block and build a new mesh from the values at the requested time, whether for a
 * conversion or a bounding box. Cameras and lights hand out a stored state with animated
 * parameters laid over it. Mesh and line objects keep their geometry directly and copy it when
 * cloned.
 */
#include "MaxSdk/Object.h"

#include <algorithm>
#include <cmath>

void TriObject::GetDeformBBox(TimeValue, Box3& box, Matrix3* tm, BOOL) { box = mesh.getBoundingBox(tm); }

ReferenceTarget* TriObject::Clone(RemapDir& remap) {
    TriObject* clone = CreateNewTriObject();
    clone->mesh = mesh;
    BaseClone(this, clone, remap);
    return clone;
}

TriObject* CreateNewTriObject() { return new TriObject(); }

// Gives 0 when there is no parameter block; otherwise the read also narrows valid to the time the
// value holds.
float SimplePrimitive::FloatParam(int i, TimeValue t, Interval& valid) {
    float value = 0.0f;
    if (IParamBlock* block = GetParamBlock()) block->GetValue(i, t, value, valid);
    return value;
}

int SimplePrimitive::IntParam(int i, TimeValue t, Interval& valid) {
    int value = 0;
    if (IParamBlock* block = GetParamBlock()) block->GetValue(i, t, value, valid);
    return value;
}

// Each successful call builds a new object, which the caller must delete; any type but a triangle
// object gives null.
Object* BuiltMeshObject::ConvertToType(TimeValue t, Class_ID id) {
    if (id != triObjectClassID) return nullptr;
    TriObject* tri = CreateNewTriObject();
    BuildMesh(t, tri->mesh);
    return tri;
}

void BuiltMeshObject::GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, BOOL) {
    // The box comes from a temporary mesh, so each call costs a full build.
    Mesh mesh;
    BuildMesh(t, mesh);
    box = mesh.getBoundingBox(tm);
}

Interval SimplePrimitive::ObjectValidity(TimeValue t) {
    Interval valid = FOREVER;
    Point3 ignored;
    IParamBlock* block = GetParamBlock();
    // The values are thrown away; the reads are made for what they do to valid. Without a block
    // the object is valid forever.
    for (int i = 0; block && i < block->NumParams(); ++i) block->GetValue(i, t, ignored, valid);
    return valid;
}

namespace {

void AddFace(Mesh& mesh, int a, int b, int c, DWORD smoothing, WORD material) {
    Face face;
    face.setVerts(a, b, c);
    face.setSmGroup(smoothing);
    face.setMatID(material);
    mesh.faces.push_back(face);
}

// A ring of points about Z at height z.
void AddRing(Mesh& mesh, int sides, float radius, float z) {
    for (int i = 0; i < sides; ++i) {
        // The ring starts on +X and runs counter-clockwise seen from +Z: 4 sides give 0, 90, 180
        // and 270 degrees.
        float angle = float(2.0 * M_PI * i / sides);
        mesh.verts.emplace_back(radius * std::cos(angle), radius * std::sin(angle), z);
    }
}

// Faces between two rings of the same size, the second one above the first.
void JoinRings(Mesh& mesh, int first, int second, int sides, DWORD smoothing, WORD material) {
    for (int i = 0; i < sides; ++i) {
        // The remainder joins the last side to the first point.
        int next = (i + 1) % sides;
        // Splits each quad into two triangles that face outwards, provided the first ring is the
        // lower one; swapped rings would turn the faces inwards.
        AddFace(mesh, first + i, first + next, second + next, smoothing, material);
        AddFace(mesh, second + next, second + i, first + i, smoothing, material);
    }
}

// A fan from a pole to a ring; upward fans face +Z.
void Fan(Mesh& mesh, int pole, int ring, int sides, bool upward, DWORD smoothing, WORD material) {
    for (int i = 0; i < sides; ++i) {
        int next = (i + 1) % sides;
        // The ring runs counter-clockwise from above, so a downward fan takes its points in
        // reverse.
        if (upward)
            AddFace(mesh, pole, ring + i, ring + next, smoothing, material);
        else
            AddFace(mesh, pole, ring + next, ring + i, smoothing, material);
    }
}

}  // namespace

BoxObject::BoxObject(float length, float width, float height)
    : SimplePrimitive({TYPE_FLOAT, TYPE_FLOAT, TYPE_FLOAT}) {
    GetParamBlock()->SetValue(0, 0, length);
    GetParamBlock()->SetValue(1, 0, width);
    GetParamBlock()->SetValue(2, 0, height);
}

void BoxObject::BuildMesh(TimeValue t, Mesh& mesh) {
    Interval valid = FOREVER;
    // Length lies along Y and width along X; both are halved because the box is centred on the
    // origin, while its base stays at z = 0.
    float y = FloatParam(0, t, valid) / 2, x = FloatParam(1, t, valid) / 2, h = FloatParam(2, t, valid);
    mesh = Mesh();
    // The bits of the index choose the corner: bit 0 for X, bit 1 for Y, bit 2 for Z. Corner 5,
    // binary 101, is (x, -y, h).
    for (int i = 0; i < 8; ++i) mesh.verts.emplace_back((i & 1) ? x : -x, (i & 2) ? y : -y, (i & 4) ? h : 0.0f);
    // Each side has its own smoothing group and material id, as the host's box, and the diagonal that
    // splits it into two triangles is hidden.
    const int sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};
    for (int s = 0; s < 6; ++s) {
        const int* q = sides[s];
        // Both triangles have the diagonal as their third edge: side 0 gives (0, 2, 3) and (3, 1,
        // 0), which meet along 3-0. Hiding edge C in both therefore hides just the diagonal.
        AddFace(mesh, q[0], q[1], q[2], 1u << s, WORD(s));
        AddFace(mesh, q[2], q[3], q[0], 1u << s, WORD(s));
        // Reaches the two faces just added, counting back from the end.
        for (int half = 1; half <= 2; ++half) mesh.faces[mesh.faces.size() - half].setEdgeVisFlags(1, 1, 0);
    }
}

SphereObject::SphereObject(float radius, int segments) : SimplePrimitive({TYPE_FLOAT, TYPE_INT}) {
    GetParamBlock()->SetValue(0, 0, radius);
    GetParamBlock()->SetValue(1, 0, segments);
}

void SphereObject::BuildMesh(TimeValue t, Mesh& mesh) {
    Interval valid = FOREVER;
    float radius = FloatParam(0, t, valid);
    // Four segments is the least that leaves a ring between the poles, which both fans need. It
    // gives 2 halves, one ring at the equator, 6 vertices and 8 faces.
    int segments = std::max(4, IntParam(1, t, valid));
    int rings = segments / 2;
    mesh = Mesh();
    mesh.verts.emplace_back(0.0f, 0.0f, radius);
    for (int r = 1; r < rings; ++r) {
        float polar = float(M_PI * r / rings);
        int first = static_cast<int>(mesh.verts.size());
        AddRing(mesh, segments, radius * std::sin(polar), radius * std::cos(polar));
        // The first ring closes onto the top pole. Each later one is below the ring before it, so
        // it is passed to JoinRings as the lower ring.
        if (r == 1)
            Fan(mesh, 0, first, segments, true, 1, 0);
        else
            JoinRings(mesh, first, first - segments, segments, 1, 0);
    }
    int bottom = static_cast<int>(mesh.verts.size());
    mesh.verts.emplace_back(0.0f, 0.0f, -radius);
    // The last ring added ends just before the bottom pole, so it starts at bottom - segments.
    Fan(mesh, bottom, bottom - segments, segments, false, 1, 0);
}

CylinderObject::CylinderObject(float radius, float height, int sides, bool capsule)
    : SimplePrimitive({TYPE_FLOAT, TYPE_FLOAT, TYPE_INT}), capsule_(capsule) {
    GetParamBlock()->SetValue(0, 0, radius);
    GetParamBlock()->SetValue(1, 0, height);
    GetParamBlock()->SetValue(2, 0, sides);
}

void CylinderObject::BuildMesh(TimeValue t, Mesh& mesh) {
    Interval valid = FOREVER;
    float radius = FloatParam(0, t, valid), height = FloatParam(1, t, valid);
    // Fewer than 3 sides would enclose no volume.
    int sides = std::max(3, IntParam(2, t, valid));
    // A capsule's caps are cones of the radius' height beyond the body.
    float cap = capsule_ ? radius : 0.0f;
    mesh = Mesh();
    // The index sums below rely on this order: bottom pole, lower ring, upper ring, top pole. With
    // 8 sides these are 0, 1 to 8, 9 to 16 and 17. A capsule of radius 5 and height 20 reaches
    // from z = -5 to 25, a cylinder from 0 to 20.
    mesh.verts.emplace_back(0.0f, 0.0f, -cap);
    AddRing(mesh, sides, radius, 0.0f);
    AddRing(mesh, sides, radius, height);
    mesh.verts.emplace_back(0.0f, 0.0f, height + cap);
    // A capsule's caps share the body's smoothing group 2, so shading runs across the rims; a
    // cylinder's caps have groups of their own, which keeps the rims sharp. Material ids are 1 for
    // the bottom, 2 for the body and 0 for the top.
    Fan(mesh, 0, 1, sides, false, capsule_ ? 2 : 1, 1);
    JoinRings(mesh, 1, 1 + sides, sides, 2, 2);
    Fan(mesh, 1 + 2 * sides, 1 + sides, sides, true, capsule_ ? 2 : 4, 0);
}

void PolyLine::Append(const PolyPt& point) {
    pts.push_back(point);
    // numPts repeats the size of pts, so code that changes pts directly must update it too.
    numPts = static_cast<int>(pts.size());
}

void PolyLine::SetNumPts(int n) {
    pts.resize(n < 0 ? 0 : n);
    numPts = static_cast<int>(pts.size());
}

int PolyLine::Segments() const {
    if (numPts < 2) return 0;
    // Four points make 3 segments when open and 4 when closed, the last one leading back to the
    // start.
    return closed_ ? numPts : numPts - 1;
}

int PolyLine::GetMatID(int segment) const {
    // A segment's id is stored on the point it starts from; an index out of range gives 0.
    return segment >= 0 && segment < numPts ? pts[segment].matID : 0;
}

void PolyShape::SetNumLines(int n) {
    lines.resize(n < 0 ? 0 : n);
    numLines = static_cast<int>(lines.size());
}

PolyLine& PolyShape::NewLine() {
    // The returned reference may go stale when another line is added.
    SetNumLines(numLines + 1);
    return lines.back();
}

void PolyLineShape::GetDeformBBox(TimeValue, Box3& box, Matrix3* tm, BOOL) {
    // Emptied first, so what the caller's box held before does not count.
    box.Init();
    for (const PolyLine& line : shape.lines)
        for (const PolyPt& point : line.pts) box += tm ? point.p * *tm : point.p;
}

ReferenceTarget* PolyLineShape::Clone(RemapDir& remap) {
    auto* clone = new PolyLineShape();
    clone->shape = shape;
    BaseClone(this, clone, remap);
    return clone;
}

namespace {

// The value of an animated parameter at t replaces the constant; each read narrows valid.
template <class Value>
void Animate(IParamBlock* keys, int param, TimeValue t, Value& value, Interval& valid) {
    // A parameter without animation leaves both the constant and valid as they were.
    if (keys && keys->IsAnimated(param)) keys->GetValue(param, t, value, valid);
}

}  // namespace

RefResult StandInCamera::EvalCameraState(TimeValue t, Interval& valid, CameraState* cs) {
    // Without a place for the result, this succeeds and leaves valid untouched.
    if (!cs) return REF_SUCCEED;
    *cs = state;
    // Only the field of view can be animated; the rest of the state is constant.
    Animate(GetParamBlock(), camera_fov, t, cs->fov, valid);
    return REF_SUCCEED;
}

ReferenceTarget* StandInCamera::Clone(RemapDir& remap) {
    auto* clone = new StandInCamera();
    clone->state = state;
    return CloneInto(clone, remap);
}

void StandInLight::InitNodeName(TSTR& name) {
    switch (state.type) {
        case OMNI_LIGHT: name = "Omni"; break;
        // Both kinds of spot light share one base name, and any type not listed is named as a
        // direct light.
        case TSPOT_LIGHT:
        case FSPOT_LIGHT: name = "Spot"; break;
        default: name = "Direct"; break;
    }
}

RefResult StandInLight::EvalLightState(TimeValue t, Interval& valid, LightState* ls) {
    if (!ls) return REF_SUCCEED;
    *ls = state;
    IParamBlock* keys = GetParamBlock();
    // Each animated parameter narrows valid further, so in the end it covers only the time in
    // which all of them hold.
    Animate(keys, light_color, t, ls->color, valid);
    Animate(keys, light_intensity, t, ls->intens, valid);
    Animate(keys, light_hotsize, t, ls->hotsize, valid);
    Animate(keys, light_fallsize, t, ls->fallsize, valid);
    return REF_SUCCEED;
}

ReferenceTarget* StandInLight::Clone(RemapDir& remap) {
    auto* clone = new StandInLight();
    clone->state = state;
    return CloneInto(clone, remap);
}

StandInObject::StandInObject(Class_ID classId, SClass_ID superClassId, const TSTR& nodeName)
    : classId_(classId), superClassId_(superClassId), nodeName_(nodeName) {}

void StandInObject::GetDeformBBox(TimeValue, Box3& box, Matrix3* tm, BOOL) {
    box.Init();
    // The box holds a single point: it gives the object a place but no size.
    box += tm ? Point3() * *tm : Point3();
}

ReferenceTarget* StandInObject::Clone(RemapDir& remap) {
    auto* clone = new StandInObject(classId_, superClassId_, nodeName_);
    BaseClone(this, clone, remap);
    return clone;
}
