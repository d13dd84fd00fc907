/*
 * Writes scene objects as XML elements and builds them again. WriteObject chooses a form by class
 * and stores its name in "kind"; ReadObjectOfKind dispatches on that name, so the two chains of
 * tests have to agree. A derived object recurses, writing its modifiers and then its base as a
 * nested object element. Readers check indices and counts and report bad input through Fail. Order
 * matters on reading: vertices come before the faces that index them, and mesh faces before the
 * maps and normals whose face counts must match them.
 */
#include "HostSceneFormat.h"
#include "MaxSdk/KeyedShape.h"

#include <memory>

// Objects in the host scene file: meshes with their maps and specified normals, polygon meshes, the
// primitives, shapes, cameras and lights with their keys, modifier stacks, objects of classes the
// stand-in only stores, and plug-in objects.
namespace MaxSdk {
namespace SceneFile {

namespace {

namespace Kind {
// These strings are the values of the file's "kind" attribute. A renamed one makes files written
// with the old name end in the "unknown object kind" failure.
const char* const Mesh = "mesh";
const char* const Poly = "poly";
const char* const Box = "box";
const char* const Sphere = "sphere";
const char* const Cylinder = "cylinder";
const char* const Capsule = "capsule";
const char* const Plane = "plane";
const char* const Shape = "shape";
const char* const Camera = "camera";
const char* const Light = "light";
const char* const Derived = "derived";
const char* const Stored = "stored";
}  // namespace Kind

// The host keeps at most 100 map channels; a channel number beyond them is a fault, never a size.
const int kLastMapChannel = 99;

// The camera and light states, field by field, for the writer and the reader.
template <class State, class Value>
struct Field {
    // The attribute name sits beside the member it stores, so one table drives both directions and
    // the two cannot drift apart.
    const char* name;
    Value State::*member;
};
// A camera member listed in neither this table nor the flags below is not kept by the file.
const Field<CameraState, float> kCameraNumbers[] = {{"fov", &CameraState::fov},         {"tdist", &CameraState::tdist},
                                                    {"hither", &CameraState::hither},   {"yon", &CameraState::yon},
                                                    {"nearRange", &CameraState::nearRange}, {"farRange", &CameraState::farRange}};
const Field<CameraState, BOOL> kCameraFlags[] = {
    {"ortho", &CameraState::isOrtho}, {"horizon", &CameraState::horzLine}, {"manualClip", &CameraState::manualClip}};
// The light's type and color are absent here because they need a range check and a point
// conversion; WriteObject and ReadObjectOfKind treat them by themselves.
const Field<LightState, float> kLightNumbers[] = {{"intensity", &LightState::intens},    {"hotsize", &LightState::hotsize},
                                                  {"fallsize", &LightState::fallsize},   {"attenStart", &LightState::attenStart},
                                                  {"attenEnd", &LightState::attenEnd}};
const Field<LightState, BOOL> kLightFlags[] = {
    {"useAtten", &LightState::useAtten}, {"shadow", &LightState::shadow}, {"on", &LightState::on}};

// The array references carry the table sizes N and M, so a row added to a table is written and
// read with no other change.
template <class State, std::size_t N, std::size_t M>
void WriteState(TiXmlElement& element, const State& state, const Field<State, float> (&numbers)[N],
                const Field<State, BOOL> (&flags)[M]) {
    for (const auto& field : numbers) element.SetAttribute(field.name, Format({state.*field.member}));
    for (const auto& field : flags) element.SetAttribute(field.name, FlagText(state.*field.member != FALSE));
}

// The state's present value is passed as the fallback, so an attribute the file omits leaves the
// default that the new object started with.
template <class State, std::size_t N, std::size_t M>
void ReadState(const TiXmlElement& element, State& state, const Field<State, float> (&numbers)[N],
               const Field<State, BOOL> (&flags)[M]) {
    for (const auto& field : numbers) state.*field.member = float(Number(element, field.name, state.*field.member));
    for (const auto& field : flags) state.*field.member = Flag(element, field.name, state.*field.member != FALSE);
}

// Joins the indices with single spaces: {0, 2, 1} becomes "0 2 1", the form ReadCorners takes
// back.
std::string Corners(const DWORD (&corners)[3]) {
    return std::to_string(corners[0]) + ' ' + std::to_string(corners[1]) + ' ' + std::to_string(corners[2]);
}

// Three indices below limit.
void ReadCorners(const ElementView& element, const char* attribute, int limit, DWORD (&corners)[3]) {
    // Read as doubles so that a negative or fractional index is still visible before the narrowing
    // to DWORD. With limit 4, "0 3 1" passes, while an index of 4, -1 or 1.5 fails. With limit 0
    // no index can pass, which is why callers read the points first.
    double n[3];
    ReadNumbers(element, attribute, n, 3);
    for (int c = 0; c < 3; ++c) {
        // The range tests stand before the int cast because converting a double outside int's
        // range is undefined. The cast then exposes fractions: 1.5 differs from 1.
        if (n[c] < 0 || n[c] >= limit || n[c] != double(int(n[c])))
            Fail(element, TagOf(element) + " names index " + TextOf(element, attribute) +
                              " beyond the " + std::to_string(limit) + " it may use");
        corners[c] = DWORD(n[c]);
    }
}

// One element per point, in order.
void WritePoints(TiXmlElement& parent, const char* name, const std::vector<Point3>& points) {
    // Position is the only index a point has in the file, so the third element written is index 2
    // to the faces. Skipping or sorting points here would redirect those faces.
    for (const Point3& p : points) {
        TiXmlElement point(name);
        point.SetAttribute("p", Text(p));
        parent.InsertEndChild(point);
    }
}

// Vertices and faces share one parent element, but ReadMap collects them by element name in
// separate passes, so only the order within each name counts.
void WriteMap(TiXmlElement& parent, int channel, const MeshMap& map) {
    TiXmlElement element(Names::Map);
    element.SetAttribute("channel", channel);
    element.SetAttribute("flags", int(map.flags));
    WritePoints(element, Names::MapVertex, map.tv);
    for (const TVFace& tf : map.tf) {
        TiXmlElement face(Names::MapFace);
        face.SetAttribute("t", Corners(tf.t));
        element.InsertEndChild(face);
    }
    parent.InsertEndChild(element);
}

// Normals and faces form two lists: each face holds three indices into the normals, so several
// corners can share one normal without repeating it.
void WriteNormals(TiXmlElement& parent, const MeshNormalSpec& normalSpec) {
    TiXmlElement element(Names::Normals);
    for (int i = 0; i < normalSpec.GetNumNormals(); ++i) {
        TiXmlElement normal(Names::Normal);
        normal.SetAttribute("p", Text(normalSpec.Normal(i)));
        // An explicit normal is one that was set, not computed from smoothing groups, so the
        // vector alone would not bring it back.
        normal.SetAttribute("explicit", FlagText(normalSpec.GetNormalExplicit(i)));
        element.InsertEndChild(normal);
    }
    for (int f = 0; f < normalSpec.GetNumFaces(); ++f) {
        TiXmlElement face(Names::NormalFace);
        // The indices are gathered as a DWORD triple so that Corners can serve mesh faces, map
        // faces and normal faces alike.
        DWORD corners[3] = {DWORD(normalSpec.GetNormalIndex(f, 0)), DWORD(normalSpec.GetNormalIndex(f, 1)), DWORD(normalSpec.GetNormalIndex(f, 2))};
        face.SetAttribute("n", Corners(corners));
        element.InsertEndChild(face);
    }
    parent.InsertEndChild(element);
}

void WriteMesh(TiXmlElement& element, Mesh& mesh) {
    element.SetAttribute("vertexColorChannel", mesh.curVCChan);
    WritePoints(element, Names::Vertex, mesh.verts);
    for (const Face& f : mesh.faces) {
        TiXmlElement face(Names::Face);
        face.SetAttribute("v", Corners(f.v));
        // Smoothing groups fill all 32 bits of an unsigned word. As an int attribute, a face in
        // the highest group would be written as a negative number, so the text is made from the
        // unsigned value.
        face.SetAttribute("smoothing", std::to_string(f.smGroup));
        face.SetAttribute("material", f.getMatID());
        // Bits outside EDGE_ALL are masked off because ReadMesh accepts only 0 to EDGE_ALL here.
        // The material ID travels in its own attribute.
        face.SetAttribute("edges", int(f.flags & EDGE_ALL));
        element.InsertEndChild(face);
    }
    // The loop starts below zero: the alpha and shading channels have negative numbers, and vertex
    // colors at 0 and the texture channels follow.
    for (int channel = MAP_ALPHA; channel < mesh.getNumMaps(); ++channel) {
        MeshMap* map = mesh.MapPointer(channel);
        // A channel is left out only if it is unused and also has no vertices. One that is unused
        // but still has vertices is written, and its flags let ReadMap restore it as unused.
        if (map && (map->IsUsed() || map->getNumVerts() > 0)) WriteMap(element, channel, *map);
    }
    if (MeshNormalSpec* normals = mesh.GetSpecifiedNormals()) WriteNormals(element, *normals);
}

void ReadMap(const TiXmlElement& element, Mesh& mesh) {
    int channel = WholeNumber(element, "channel", 1, MAP_ALPHA, kLastMapChannel);
    // The count has to grow before Map is asked for the channel. Reading channel 5 into a mesh
    // with two maps sets the count to 6. Negative channels lie outside this count and do not
    // change it, and the range check above keeps the growth to 100 at most.
    if (channel >= mesh.getNumMaps()) mesh.setNumMaps(channel + 1);
    MeshMap& map = mesh.Map(channel);
    // A map element without flags is taken as used, since its presence in the file implies that.
    map.flags = Word(element, "flags", MESHMAP_USED);
    // Whatever the channel held is dropped first, so if a file names a channel twice the later
    // element replaces the earlier one, and the face count below covers this element alone.
    map.tv.clear();
    map.tf.clear();
    map.tv.reserve(CountChildren(element, Names::MapVertex));
    map.tf.reserve(CountChildren(element, Names::MapFace));
    ForEachChild(element, Names::MapVertex, [&](const auto& tv) { map.tv.push_back(PointOf(tv, "p")); });
    ForEachChild(element, Names::MapFace, [&](const auto& tf) {
        TVFace face;
        // All map vertices were read in the pass before, so their number is final here and is the
        // right limit for the indices.
        ReadCorners(tf, "t", map.getNumVerts(), face.t);
        map.tf.push_back(face);
    });
    // Map faces parallel the mesh faces: the exporter reads one per mesh face.
    if (map.getNumFaces() != mesh.getNumFaces())
        Fail(element, "map channel " + std::to_string(channel) + " has " + std::to_string(map.getNumFaces()) +
                          " faces for the mesh's " + std::to_string(mesh.getNumFaces()));
}

// Normals and faces are first gathered in local vectors, because the specification has to be given
// its size before its entries can be set by index.
void ReadNormals(const TiXmlElement& element, Mesh& mesh) {
    MeshNormalSpec& normalSpec = mesh.SpecifyNormals();
    std::vector<std::pair<Point3, bool>> normals;
    normals.reserve(CountChildren(element, Names::Normal));
    ForEachChild(element, Names::Normal, [&](const auto& n) { normals.emplace_back(PointOf(n, "p"), Flag(n, "explicit", true)); });
    // Sizing comes before the loop because Normal(i) hands back a reference to an entry that must
    // already exist.
    normalSpec.SetNumNormals(static_cast<int>(normals.size()));
    for (std::size_t i = 0; i < normals.size(); ++i) {
        normalSpec.Normal(int(i)) = normals[i].first;
        normalSpec.SetNormalExplicit(int(i), normals[i].second);
    }
    std::vector<TVFace> faces;
    faces.reserve(CountChildren(element, Names::NormalFace));
    ForEachChild(element, Names::NormalFace, [&](const auto& f) {
        TVFace face;
        // The limit is the number of normals, not of mesh vertices: a cube with 8 vertices may
        // have 24 normals, and then index 23 is valid.
        ReadCorners(f, "n", normalSpec.GetNumNormals(), face.t);
        faces.push_back(face);
    });
    // Normal faces parallel the mesh faces one to one, so 11 of them for a mesh of 12 faces is
    // refused before the specification's faces are sized.
    if (static_cast<int>(faces.size()) != mesh.getNumFaces())
        Fail(element, "the specified normals have " + std::to_string(faces.size()) + " faces for the mesh's " +
                          std::to_string(mesh.getNumFaces()));
    normalSpec.SetNumFaces(static_cast<int>(faces.size()));
    for (std::size_t f = 0; f < faces.size(); ++f)
        for (int c = 0; c < 3; ++c) normalSpec.SetNormalIndex(int(f), c, int(faces[f].t[c]));
}

void ReadMesh(const TiXmlElement& element, Mesh& mesh) {
    // The reserves count what the mesh already holds plus what the element adds, because the
    // points and faces are appended, not replaced.
    mesh.verts.reserve(mesh.verts.size() + CountChildren(element, Names::Vertex));
    mesh.faces.reserve(mesh.faces.size() + CountChildren(element, Names::Face));
    ForEachChild(element, Names::Vertex, [&](const auto& v) { mesh.verts.push_back(PointOf(v, "p")); });
    ForEachChild(element, Names::Face, [&](const auto& f) {
        Face face;
        // The limit is the mesh's vertex count after the whole vertex pass, so a face may use a
        // vertex whose element stands later in the file.
        ReadCorners(f, "v", mesh.getNumVerts(), face.v);
        face.setSmGroup(Word(f, "smoothing", 0));
        // A face without "edges" gets all three edges visible. In the 3ds Max SDK the material ID
        // lives in the upper word of flags, so flags is assigned before setMatID; the reverse
        // order would erase the ID there.
        face.flags = DWORD(WholeNumber(f, "edges", EDGE_ALL, 0, EDGE_ALL));
        face.setMatID(WORD(WholeNumber(f, "material", 0, 0, 0xFFFF)));
        mesh.faces.push_back(face);
    });
    mesh.curVCChan = WholeNumber(element, "vertexColorChannel", 0, MAP_ALPHA, kLastMapChannel);
    ForEachChild(element, Names::Map, [&](const TiXmlElement& map) { ReadMap(map, mesh); });
    // Each map element is read, but only the first normals element. Both come after the face pass
    // because they compare their face count with the mesh's.
    if (const TiXmlElement* normals = element.FirstChildElement(Names::Normals)) ReadNormals(*normals, mesh);
}

// Turns side flags into the numbers that Format joins: {true, false, true} gives 1, 0, 1.
std::vector<double> Flags(const std::vector<bool>& flags) { return std::vector<double>(flags.begin(), flags.end()); }

void WritePoly(TiXmlElement& element, const MNMesh& mesh) {
    // Edges follow from the faces; the file says only whether the mesh had its edge list.
    element.SetAttribute("edges", FlagText(mesh.nume > 0));
    // Vertices are written whatever their flags, since leaving one out would shift the indices
    // that the polygons use.
    for (const MNVert& v : mesh.v) {
        TiXmlElement vertex(Names::Vertex);
        vertex.SetAttribute("p", Text(v.p));
        // Flags are written only when nonzero; ReadPoly and ReadPolygon take 0 for an absent
        // attribute, so nothing is lost.
        if (v.flags) vertex.SetAttribute("flags", std::to_string(v.flags));
        element.InsertEndChild(vertex);
    }
    for (const MNFace& f : mesh.f) {
        TiXmlElement polygon(Names::Polygon);
        // One index per corner, as many as the polygon has, so "0 1 2 3" is a quad. The "visible"
        // list beside it has one entry per side, in the same order.
        polygon.SetAttribute("v", Format(std::vector<double>(f.vtx.begin(), f.vtx.end())));
        polygon.SetAttribute("visible", Format(Flags(f.visible)));
        polygon.SetAttribute("smoothing", std::to_string(f.smGroup));
        polygon.SetAttribute("material", f.material);
        if (f.flags) polygon.SetAttribute("flags", std::to_string(f.flags));
        element.InsertEndChild(polygon);
    }
}

void ReadPolygon(const TiXmlElement& element, MNMesh& mesh) {
    std::vector<double> corners = NumberList(element, "v", 1);
    if (corners.size() < 3) Fail(element, "a polygon needs three vertices or more");
    // Without the attribute every side counts as visible, and the list is made as long as the
    // corners so that the check below also holds for it.
    std::vector<double> visible = element.Attribute("visible") ? NumberList(element, "visible", 1)
                                                               : std::vector<double>(corners.size(), 1.0);
    if (visible.size() != corners.size()) Fail(element, "a polygon's \"visible\" needs one flag per side");
    std::vector<int> vertices;
    // NewFace is given a plain array of bool. A std::vector<bool> packs its flags into bits and
    // has no such array to point to.
    std::unique_ptr<bool[]> sides(new bool[corners.size()]);
    for (std::size_t c = 0; c < corners.size(); ++c) {
        // The highest index allowed is the last vertex read so far. With no vertices the range
        // runs from 0 to -1, so no corner can pass.
        RequireWhole(element, "a polygon's vertex", corners[c], 0, mesh.numv - 1);
        RequireWhole(element, "a polygon's side flag", visible[c], 0, 1);
        vertices.push_back(int(corners[c]));
        sides[c] = visible[c] != 0;
    }
    // The reference is taken after NewFace has added the face, so growth of the face array cannot
    // leave it pointing at old storage.
    MNFace& face = mesh.f[mesh.NewFace(int(vertices.size()), vertices.data(), sides.get())];
    face.smGroup = Word(element, "smoothing", 0);
    face.material = WORD(WholeNumber(element, "material", 0, 0, 0xFFFF));
    face.flags = Word(element, "flags", 0);
}

void ReadPoly(const TiXmlElement& element, MNMesh& mesh) {
    ForEachChild(element, Names::Vertex, [&](const auto& v) {
        mesh.v[mesh.NewVert(PointOf(v, "p"))].flags = Word(v, "flags", 0);
    });
    ForEachChild(element, Names::Polygon, [&](const TiXmlElement& polygon) { ReadPolygon(polygon, mesh); });
    // The edge list is built from the faces, so this runs after the last polygon. A mesh written
    // without edges, or a file without the attribute, is left without them.
    if (Flag(element, "edges", false)) mesh.FillInMesh();
}

// A keyed shape's keys, each holding its lines, follow its own lines.
const char* const ShapeKey = "shapeKey";

// Serves both the shape's own lines and those of each key, so the two have the same form in the
// file and ReadLines can read either.
void WriteLines(TiXmlElement& element, const PolyShape& shape) {
    for (const PolyLine& line : shape.lines) {
        TiXmlElement written(Names::Line);
        written.SetAttribute("closed", FlagText(line.IsClosed()));
        for (const PolyPt& point : line.pts) {
            TiXmlElement p(Names::Point);
            p.SetAttribute("p", Text(point.p));
            p.SetAttribute("material", point.matID);
            written.InsertEndChild(p);
        }
        element.InsertEndChild(written);
    }
}

void WriteShape(TiXmlElement& element, PolyLineShape& shape) {
    WriteLines(element, shape.shape);
    // Only a keyed shape has keys to add. One whose key list is empty writes no key element and
    // therefore comes back as a plain shape.
    if (auto* keyed = dynamic_cast<KeyedPolyLineShape*>(&shape)) {
        for (const KeyedPolyLineShape::Key& key : keyed->Keys()) {
            TiXmlElement written(ShapeKey);
            written.SetAttribute("time", key.first);
            WriteLines(written, key.second);
            element.InsertEndChild(written);
        }
    }
}

void ReadLines(const TiXmlElement& element, PolyShape& shape) {
    ForEachChild(element, Names::Line, [&](const TiXmlElement& line) {
        // Each line is filled completely before the next NewLine call, so the reference is not
        // used once the shape has taken another line.
        PolyLine& read = shape.NewLine();
        if (Flag(line, "closed", false)) read.Close();
        ForEachChild(line, Names::Point, [&](const TiXmlElement& p) {
            read.Append(PolyPt(PointOf(p, "p"), WholeNumber(p, "material", 0, 0, 0xFFFF)));
        });
    });
}

// A shape with keys comes back as a keyed shape, any other as the plain one.
PolyLineShape* ReadShape(const TiXmlElement& element, ReadContext& context) {
    // The class has to be settled before anything is read, so the presence of a key element
    // decides it. The object goes to context.held at once and is therefore already held if a later
    // Fail cuts the reading short.
    PolyLineShape* shape = element.FirstChildElement(ShapeKey) ? context.held.Hold(new KeyedPolyLineShape())
                                                               : context.held.Hold(new PolyLineShape());
    ReadLines(element, shape->shape);
    ForEachKey(element, ShapeKey, [&](TimeValue t, const TiXmlElement& key) {
        PolyShape keyed;
        ReadLines(key, keyed);
        // The cast holds because this callback runs only for a key element, and the presence of
        // one made the shape a keyed one above.
        static_cast<KeyedPolyLineShape*>(shape)->SetKey(t, keyed);
    });
    return shape;
}

// The primitives, how many parameters of their block the file keeps, and the bounds of the counts
// among them: the host's own limits, so no file can make a mesh of any size it names.
struct CountBound {
    // The place of the count in the "params" list, starting at 0. Both low and high are themselves
    // allowed.
    int param;
    const char* name;
    int low, high;
};
// One row links a class to its name in the file: PrimitiveOfClass searches it for writing,
// PrimitiveOfKind for reading. params is the number of values ReadPrimitive asks for.
struct PrimitiveKind {
    Class_ID classId;
    const char* kind;
    int params;
    std::vector<CountBound> counts;
};
// In a sphere's "5 32" the value at place 1 is the segment count, and 32 passes while 201 fails.
// The plane's bounds use block parameter IDs as places in the list, so those IDs have to match the
// order PrimitiveValues writes: length, width, length segments, width segments.
const PrimitiveKind kPrimitives[] = {
    {boxObjectClassID, Kind::Box, 3, {}},
    {sphereObjectClassID, Kind::Sphere, 2, {{1, "the sphere's segments", 4, 200}}},
    {cylinderObjectClassID, Kind::Cylinder, 3, {{2, "the cylinder's sides", 3, 200}}},
    {capsuleObjectClassID, Kind::Capsule, 3, {{2, "the capsule's sides", 3, 200}}},
    {planeObjectClassID, Kind::Plane, 4,
     {{plane_lengthsegs, "the plane's length segments", 1, 1000}, {plane_widthsegs, "the plane's width segments", 1, 1000}}}};

// Null means the class is not in the table, and WriteObject then goes on to its other tests.
const PrimitiveKind* PrimitiveOfClass(const Class_ID& id) {
    for (const PrimitiveKind& entry : kPrimitives)
        if (entry.classId == id) return &entry;
    return nullptr;
}

// Having a std::string on one side makes this compare text; two character pointers would compare
// addresses.
const PrimitiveKind* PrimitiveOfKind(const std::string& kind) {
    for (const PrimitiveKind& entry : kPrimitives)
        if (kind == entry.kind) return &entry;
    return nullptr;
}

// The primitive's parameter values in block order; a plane's come from its descriptor-built block.
std::vector<double> PrimitiveValues(Object& object, const PrimitiveKind& primitive) {
    std::vector<double> values;
    if (auto* plane = dynamic_cast<PlaneObject*>(&object)) {
        IParamBlock2* block = plane->GetParamBlock(0);
        values = {block->GetFloat(plane_length), block->GetFloat(plane_width), double(block->GetInt(plane_lengthsegs)),
                  double(block->GetInt(plane_widthsegs))};
        return values;
    }
    Interval valid = FOREVER;
    // Values are taken at time 0. WritePrimitive adds the animation separately through
    // WriteParamKeys.
    for (int i = 0; i < primitive.params; ++i) {
        float v = 0;
        object.GetParamBlock()->GetValue(i, 0, v, valid);
        values.push_back(v);
    }
    return values;
}

void WritePrimitive(TiXmlElement& element, const PrimitiveKind& primitive, Object& object) {
    element.SetAttribute("kind", primitive.kind);
    element.SetAttribute("params", Format(PrimitiveValues(object, primitive)));
    // An object without this kind of block gets no keys written; ReadObjectOfKind makes the same
    // test before reading any.
    if (IParamBlock* keyed = object.GetParamBlock()) WriteParamKeys(element, *keyed);
}

Object* ReadPrimitive(const TiXmlElement& element, const PrimitiveKind& primitive) {
    std::vector<double> p = Numbers(element, "params", std::size_t(primitive.params));
    // Counts are checked before an object is built, so an excessive one fails before it can size a
    // mesh, and the int conversions below lose nothing.
    for (const CountBound& count : primitive.counts) RequireWhole(element, count.name, p[count.param], count.low, count.high);
    if (primitive.classId == planeObjectClassID) {
        auto* plane = new PlaneObject();
        IParamBlock2* block = plane->GetParamBlock(0);
        block->SetValue(plane_length, 0, float(p[0]));
        block->SetValue(plane_width, 0, float(p[1]));
        block->SetValue(plane_lengthsegs, 0, int(p[2]));
        block->SetValue(plane_widthsegs, 0, int(p[3]));
        return plane;
    }
    // The branches cover the table's classes other than the plane. A row added to kPrimitives
    // needs a branch here too, or this returns null and the caller dereferences it.
    SimplePrimitive* object = nullptr;
    if (primitive.classId == boxObjectClassID) object = new BoxObject(float(p[0]), float(p[1]), float(p[2]));
    if (primitive.classId == sphereObjectClassID) object = new SphereObject(float(p[0]), int(p[1]));
    // Cylinder and capsule share one class and one parameter order; the last argument tells them
    // apart.
    if (primitive.classId == cylinderObjectClassID || primitive.classId == capsuleObjectClassID)
        object = new CylinderObject(float(p[0]), float(p[1]), int(p[2]), primitive.classId == capsuleObjectClassID);
    return object;
}

}  // namespace

void WriteObject(TiXmlElement& parent, Object* object, TargetNumbers& numbers) {
    if (!object) return;
    // InsertEndChild stores a copy and returns it, so the attributes and children below go to that
    // copy. It also gives numbers an address inside the document, not that of a temporary.
    TiXmlElement& element = *parent.InsertEndChild(TiXmlElement(Names::Object))->ToElement();
    numbers.Written(object, &element);
    Class_ID id = object->ClassID();
    element.SetAttribute("class", ClassText(id));
    element.SetAttribute("superClass", int(object->SuperClassID()));
    const PrimitiveKind* primitive = PrimitiveOfClass(id);
    // The first matching test decides. StandInObject stands last so that it takes only what no
    // earlier test claimed, and an object that none takes ends in FailToKeep instead of vanishing
    // from the file.
    if (auto* derived = dynamic_cast<IDerivedObject*>(object)) {
        element.SetAttribute("kind", Kind::Derived);
        // Index order is top of the stack first, and reading depends on it because it appends each
        // modifier below the previous ones.
        for (int i = 0; i < derived->NumModifiers(); ++i)
            WriteModifier(element, derived->GetModifier(i), derived->GetModContext(i), numbers);
        // The base goes through this same function, so a stack upon another stack simply nests one
        // object element deeper.
        WriteObject(element, derived->GetObjRef(), numbers);
    } else if (auto* tri = dynamic_cast<TriObject*>(object)) {
        element.SetAttribute("kind", Kind::Mesh);
        WriteMesh(element, tri->mesh);
    } else if (auto* poly = dynamic_cast<PolyObject*>(object)) {
        element.SetAttribute("kind", Kind::Poly);
        WritePoly(element, poly->mm);
    } else if (primitive) {
        WritePrimitive(element, *primitive, *object);
    } else if (auto* shape = dynamic_cast<PolyLineShape*>(object)) {
        element.SetAttribute("kind", Kind::Shape);
        WriteShape(element, *shape);
    } else if (auto* camera = dynamic_cast<StandInCamera*>(object)) {
        element.SetAttribute("kind", Kind::Camera);
        WriteState(element, camera->state, kCameraNumbers, kCameraFlags);
        WriteParamKeys(element, *camera->GetParamBlock());
    } else if (auto* light = dynamic_cast<StandInLight*>(object)) {
        element.SetAttribute("kind", Kind::Light);
        element.SetAttribute("type", light->state.type);
        element.SetAttribute("color", Text(light->state.color));
        WriteState(element, light->state, kLightNumbers, kLightFlags);
        WriteParamKeys(element, *light->GetParamBlock());
    } else if (OfferedByPlugin(*object)) {
        WritePlugin(element, *object, numbers);
    } else if (dynamic_cast<StandInObject*>(object)) {
        element.SetAttribute("kind", Kind::Stored);
    } else {
        FailToKeep("an object", id);
    }
}

namespace {

// Relies on Fail not returning: the last statement is a Fail with no return after it, and the
// missing-base check below is followed directly by a dereference.
Object* ReadObjectOfKind(const TiXmlElement& element, ReadContext& context) {
    std::string kind = TextOf(element, "kind");
    if (kind == Kind::Mesh) {
        TriObject* tri = context.held.Hold(CreateNewTriObject());
        ReadMesh(element, tri->mesh);
        return tri;
    }
    if (kind == Kind::Poly) {
        auto* poly = context.held.Hold(new PolyObject());
        ReadPoly(element, poly->mm);
        return poly;
    }
    if (const PrimitiveKind* primitive = PrimitiveOfKind(kind)) {
        Object* object = context.held.Hold(ReadPrimitive(element, *primitive));
        // The block already has its plain values from ReadPrimitive, and the keys are laid over
        // them.
        if (IParamBlock* keyed = object->GetParamBlock()) ReadParamKeys(element, *keyed);
        return object;
    }
    if (kind == Kind::Shape) return ReadShape(element, context);
    if (kind == Kind::Camera) {
        auto* camera = context.held.Hold(new StandInCamera());
        ReadState(element, camera->state, kCameraNumbers, kCameraFlags);
        ReadParamKeys(element, *camera->GetParamBlock());
        return camera;
    }
    if (kind == Kind::Light) {
        auto* light = context.held.Hold(new StandInLight());
        // A light without a type becomes an omni light; a number outside OMNI_LIGHT to TDIR_LIGHT
        // is refused.
        light->state.type = WholeNumber(element, "type", OMNI_LIGHT, OMNI_LIGHT, TDIR_LIGHT);
        // Without the attribute the color set by the light's constructor stays.
        if (element.Attribute("color")) light->state.color = Color(PointOf(element, "color"));
        ReadState(element, light->state, kLightNumbers, kLightFlags);
        ReadParamKeys(element, *light->GetParamBlock());
        return light;
    }
    if (kind == Kind::Derived) {
        // The base is looked up by name and read before the modifiers, since CreateDerivedObject
        // needs it, though WriteObject places it after them.
        const TiXmlElement* base = element.FirstChildElement(Names::Object);
        if (!base) Fail(element, "a modifier stack without the object it modifies");
        IDerivedObject* derived = context.held.Hold(CreateDerivedObject(ReadObject(*base, context)));
        // The file lists the stack top first; each modifier goes below the ones read before it.
        ForEachChild(element, Names::Modifier, [&](const TiXmlElement& modifier) {
            Modifier* read = ReadModifier(modifier, context);
            // The count before the addition is the index the new modifier gets: with two present,
            // the third goes in at 2 and its context is then found at 2. Its local data can be
            // read only after AddModifier, because the context belongs to the stack entry.
            int index = derived->NumModifiers();
            derived->AddModifier(read, nullptr, index);
            ReadLocalData(modifier, *read, *derived->GetModContext(index), context);
        });
        return derived;
    }
    if (kind == PluginKind) return CreatePlugin<Object>(element, context, "object");
    // Class and superclass are all that WriteObject keeps of such an object, so they suffice to
    // build it again.
    if (kind == Kind::Stored)
        return context.held.Hold(new StandInObject(ClassOf(element), Word(element, "superClass", 0)));
    Fail(element, "unknown object kind \"" + kind + "\"");
}

}  // namespace

Object* ReadObject(const TiXmlElement& element, ReadContext& context) {
    // A base object passes through here before the stack above it is finished, so its id is
    // registered first.
    Object* object = ReadObjectOfKind(element, context);
    // Objects carry an id only when a parameter block refers to them.
    if (element.Attribute("id")) context.NumberTarget(element, object, "an object whose id another target of the file has");
    return object;
}

}  // namespace SceneFile
}  // namespace MaxSdk
