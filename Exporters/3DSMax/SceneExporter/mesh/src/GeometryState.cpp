/*
 * Gathers one node of a 3ds Max scene into submeshes, one for each material in use, holding
 * export-space vertices, indices and bounds. Create first sets the deformation modifiers, then
 * evaluates the node, so that the object it reads is the one those modifiers leave. Each face or
 * spline segment is given its submesh, the settings pick the map channels, and then the corners
 * are turned into vertices, welded or one apiece. FinishCreate closes the gathering and puts the
 * modifiers back. CreateShape later reads positions alone at other times, leaving the submeshes
 * untouched, under the same rule of switching, reading and restoring.
 */
#include <algorithm>

#include "MaxSdk/INode.h"
#include "MaxSdk/Modifier.h"
#include "MaxSdk/Object.h"
#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "foundation/MaxSceneQueries.h"
#include "settings/ObjectAccessor.h"
#include "mesh/GeometryState.h"
#include "mesh/SubmeshSettingsOperations.h"

namespace Quorvel {

namespace {

// An upAxis of 0 turns the axes as well as scaling: (1, 2, 3) at scale 2 becomes (2, 6, -4). With
// other values the axes stay and only the scale applies.
Point3 ToExport(const Point3& p, const MaxUpAxisConversion& conversion, float scale) {
    return (conversion.upAxis == 0 ? Point3(p.x, p.z, -p.y) : p) * scale;
}

// An accessor without a node gives null, which AsShape and TriangleForm both accept, so callers
// need no test of their own.
Object* EvaluatedObject(ObjectAccessor object, TimeValue time) {
    return object.node ? object.node->EvalWorldState(time, TRUE).obj : nullptr;
}

// The evaluated object's triangle form, deleted with this holder when it is a new object.
class TriangleForm {
public:
    TriangleForm(Object* evaluated, TimeValue time) : evaluated_(evaluated) {
        // ConvertToType hands back the same object when it already is a TriObject and a new one
        // otherwise; the destructor tells the two apart by comparing pointers.
        if (evaluated && evaluated->CanConvertToType(triObjectClassID)) {
            tri_ = static_cast<TriObject*>(evaluated->ConvertToType(time, triObjectClassID));
        }
    }
    ~TriangleForm() {
        // Deleting evaluated_ itself would destroy the object that the node's pipeline still
        // holds.
        if (tri_ && tri_ != evaluated_) tri_->DeleteThis();
    }
    // A copy would delete the same converted object a second time.
    TriangleForm(const TriangleForm&) = delete;
    TriangleForm& operator=(const TriangleForm&) = delete;
    // Null when there is no triangle form. The mesh lives inside the held object, so the pointer
    // must not be used after this holder is gone.
    Mesh* GetMesh() const { return tri_ ? &tri_->GetMesh() : nullptr; }

private:
    Object* evaluated_;
    TriObject* tri_ = nullptr;
};

ShapeObject* AsShape(Object* object) {
    return object && object->SuperClassID() == SHAPE_CLASS_ID ? static_cast<ShapeObject*>(object) : nullptr;
}

// Turns a component mask into a count: U alone gives 1, U with V gives 2, all three give 3. An
// empty mask counts as two, and a mask such as V alone gives 0.
std::uint16_t DimensionsOf(int components) {
    switch (components) {
        case 0:
        case SubmeshSettings::U | SubmeshSettings::V: return 2;
        case SubmeshSettings::U: return 1;
        case SubmeshSettings::U | SubmeshSettings::V | SubmeshSettings::W: return 3;
        default: return 0;
    }
}

// The map channels a gathering reads: the colour and alpha maps and the texture channels in order.
struct MapChannels {
    MeshMap* colour = nullptr;
    MeshMap* alpha = nullptr;
    std::vector<std::pair<int, MeshMap*>> used;

    // Null for a channel the mesh does not use; MapView takes that null and reads it as a map
    // without faces.
    MeshMap* Find(int channel) const {
        for (const auto& entry : used) {
            if (entry.first == channel) return entry.second;
        }
        return nullptr;
    }
};

MapChannels ReadMapChannels(Mesh& mesh) {
    MapChannels channels;
    if (mesh.mapSupport(mesh.curVCChan)) channels.colour = mesh.MapPointer(mesh.curVCChan);
    // Starting at -2 takes in the hidden channels below zero, where MAP_ALPHA lies, before the
    // numbered ones.
    for (int channel = -2; channel < mesh.getNumMaps(); ++channel) {
        MeshMap* map = mesh.MapPointer(channel);
        // The map already taken for colours is left out, so the same channel does not also turn up
        // as a texture coordinate set.
        if (!map || !map->IsUsed() || map == channels.colour) continue;
        if (channel == MAP_ALPHA) {
            channels.alpha = map;
        } else if (channel >= 0 && map->getNumVerts() > 0 && map->getNumFaces() > 0) {
            channels.used.emplace_back(channel, map);
        }
    }
    return channels;
}

// A map channel's faces and vertices with their counts read once: every corner of a mesh reads them.
// No map reads as one without faces.
class MapView {
public:
    // Only pointers into the map are kept, so the map must outlive the view and must not be
    // resized while it is read.
    explicit MapView(const MeshMap* map = nullptr) {
        if (!map) return;
        faces_ = map->tf.data();
        faceCount_ = map->tf.size();
        vertices_ = map->tv.data();
        vertexCount_ = map->tv.size();
    }
    // The map vertex of a face corner, or null where the map lacks the face or the vertex.
    const Point3* Vertex(int face, int corner) const {
        // The cast makes a negative face a huge number, so one comparison rejects both ends of the
        // range.
        if (static_cast<std::size_t>(face) >= faceCount_) return nullptr;
        const DWORD vertex = faces_[face].t[corner];
        return vertex < vertexCount_ ? &vertices_[vertex] : nullptr;
    }

private:
    const TVFace* faces_ = nullptr;
    std::size_t faceCount_ = 0;
    const Point3* vertices_ = nullptr;
    std::size_t vertexCount_ = 0;
};

// The first entry with the same material wins. Null means that the submesh gets no name and no
// texture coordinate sets.
const SubmeshSettings* SettingsFor(const std::vector<SubmeshSettings>& list, const MaterialReference& material) {
    for (const SubmeshSettings& settings : list) {
        if (settings.material.material == material.material) return &settings;
    }
    return nullptr;
}

}  // namespace

void GeometryStateBase::StartCreate(ObjectAccessor objectNode, const MaxUpAxisConversion& conversion, float scale,
                                    TimeValue time, std::uint32_t flags) {
    // Max counts 4800 ticks to the second, so a time of 9600 is logged as 2.0.
    LogScope scope("GeometryStateBase::StartCreate(%s, %f, %f, %x)", objectNode.GetName(true).utf8_str().data(),
                   static_cast<double>(scale), static_cast<double>(time / 4800.0f), flags);
    object = objectNode;
    createFlags = flags;
    const DecomposedTransform world = ObjectAccessor::ConvertTransform(object.GetWorldTransform(time), conversion, scale);
    worldTransform = world.matrix;
    worldParts = world.parts;
    const DecomposedTransform offset = ObjectAccessor::ConvertTransform(object.GetLocalTransform(time), conversion, scale);
    // The object transform is the world matrix times the converted local transform. The product
    // has to be decomposed afresh, since its parts are neither those of the world matrix nor those
    // of the offset.
    objectTransform = worldTransform;
    objectTransform *= offset.matrix;
    decomp_affine(objectTransform, &objectParts);
    if (!(flags & SkipSkeleton)) skeleton.Create(object.node, conversion, scale);
    skeleton.EnableDeformation(!(flags & DisableSkinModifier));
    if (!(flags & SkipMorpher)) morpher.Create(object.node, conversion, scale);
    // Comes after the morpher is gathered, since SwitchMorpher does nothing while morpher.modifier
    // is null. Callers must evaluate the object after this function to see the effect of either
    // switch.
    SwitchMorpher(!(flags & DisableMorpherModifier));
}

void GeometryStateBase::SwitchMorpher(bool enabled) {
    if (!morpher.modifier) return;
    if (enabled) {
        morpher.modifier->EnableMod();
    } else {
        morpher.modifier->DisableMod();
    }
    // Tells the dependents that everything has changed for all time; without it a later evaluation
    // could return the cached shape from before the switch.
    morpher.modifier->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

// Undoes the switching done by StartCreate or CreateShape. It only reads the remembered states, so
// it can run after every sample.
void GeometryStateBase::RestoreModifiers() {
    // A Physique modifier leaves its initial pose; a Skin modifier returns to its remembered state.
    skeleton.EnableDeformation(skeleton.physiqueModifier != nullptr || skeleton.skinModifierEnabled != 0);
    SwitchMorpher(morpher.modifierEnabled);
}

// Asks about the object at time 0, whatever time is gathered later. Shapes qualify as they are;
// other objects must be convertible to triangles.
bool GeometryState::CanCreate(ObjectAccessor object) {
    Object* evaluated = EvaluatedObject(object, 0);
    return evaluated && (AsShape(evaluated) || evaluated->CanConvertToType(triObjectClassID));
}

// Returns false before anything is changed when the node has no usable object, and otherwise
// whatever FinishCreate finds. With NoVertexSharing each corner becomes a vertex of its own;
// without it, equal corners of a submesh share one.
bool GeometryState::Create(ObjectAccessor objectNode, const MaxUpAxisConversion& conversion, float scale,
                           TimeValue time, std::uint32_t flags, std::vector<SubmeshSettings>* storedSettings) {
    LogScope scope("GeometryState::Create(%s)", objectNode.GetFullName().utf8_str().data());
    if (!CanCreate(objectNode)) return false;
    const bool alwaysAdd = (flags & NoVertexSharing) != 0;
    if (!CheckDeformationModifiers(objectNode.node)) flags |= SkipMorpher | SkipSkeleton;
    StartCreate(objectNode, conversion, scale, time, flags);

    // Evaluated only now, after StartCreate has switched the modifiers: an object fetched earlier
    // would show the old deformation.
    Object* evaluated = EvaluatedObject(objectNode, time);
    PolyShape shape;
    ShapeObject* shapeObject = AsShape(evaluated);
    // Shapes are read at the gathering time, as their evaluation was.
    if (shapeObject) shapeObject->MakePolyShape(time, shape, -1, FALSE);
    // A shape is passed as null because many shapes can be converted to triangles too. From here
    // on, a null mesh is what selects the line path. The holder must outlive channels, whose
    // pointers lead into its mesh.
    TriangleForm triangles(shapeObject ? nullptr : evaluated, time);
    Mesh* mesh = triangles.GetMesh();

    MapChannels channels;
    if (mesh) {
        // The kind and the options are settled before the first submesh is made, because
        // GetOrCreateSubmesh copies both into each new one.
        kind = GEOMETRY_MESH;
        channels = ReadMapChannels(*mesh);
        exportOptions.hasVertexColors = channels.colour || (flags & WhiteVertexColors);
    } else {
        kind = GEOMETRY_SHAPE;
        exportOptions.generateNormals = false;
        // Makes NeedsDummyBone answer true for the submeshes of a shape, as they inherit this
        // option.
        exportOptions.hasUnskinnedVertices = true;
    }

    std::vector<MaterialReference> materials;
    MaterialReference(nullptr, objectNode.node->GetMtl()).GetMaterials(materials);
    // A node without a material still gets one reference, which also keeps the remainders below
    // from dividing by zero.
    if (materials.empty()) materials.emplace_back();
    const std::size_t materialCount = materials.size();

    // Submeshes in order of first use, and the submesh of each face or segment.
    SubmeshLookup lookup;
    std::vector<GeometryStateSubmesh*> faceSubmeshes;
    if (mesh) {
        faceSubmeshes.reserve(mesh->faces.size());
        // Neighbouring faces mostly share their material: the lookup runs only when it changes.
        std::size_t lastMaterial = materialCount;
        GeometryStateSubmesh* submesh = nullptr;
        for (const Face& face : mesh->faces) {
            // IDs past the end wrap round: with 3 materials, ID 4 takes index 1. No remainder can
            // equal materialCount, the starting value of lastMaterial, so the first face is always
            // looked up.
            const std::size_t material = face.getMatID() % materialCount;
            if (material != lastMaterial) {
                submesh = GetOrCreateSubmesh(lookup, materials[material]);
                // Gives the submesh the whole vertex range of the mesh, once.
                // GetSourceVertexRecord and FinishCreate treat host vertices outside this range as
                // absent.
                if (submesh->sourceVertexEnd == 0) submesh->sourceVertexEnd = mesh->getNumVerts();
                lastMaterial = material;
            }
            // Faces that are skipped later get an entry too, so that the list can be indexed by
            // face number.
            faceSubmeshes.push_back(submesh);
        }
    } else if (shapeObject) {
        for (const PolyLine& line : shape.lines) {
            for (int segment = 0; segment < line.Segments(); ++segment) {
                const int id = line.GetMatID(segment) % static_cast<int>(materialCount);
                // In C++ the remainder of a negative ID is negative: -1 with 3 materials stays -1
                // and is lifted to 2 here.
                faceSubmeshes.push_back(GetOrCreateSubmesh(lookup, materials[id < 0 ? id + materialCount : id]));
            }
        }
    }

    std::vector<SubmeshSettings::TextureCoordinateSet> defaultSets;
    for (const auto& channel : channels.used) {
        SubmeshSettings::TextureCoordinateSet set;
        set.sourceChannel = channel.first;
        // Destinations are packed without gaps: used channels 1 and 3 become sets 0 and 1.
        set.destinationIndex = static_cast<int>(defaultSets.size());
        set.components = SubmeshSettings::U | SubmeshSettings::V;
        defaultSets.push_back(set);
    }
    InitializeSubmeshSettings(submeshSettings, materials, defaultSets);
    if (storedSettings) MergeSubmeshSettings(*storedSettings, submeshSettings, true);
    // When there is a stored list, it is the one consulted from here on, after the merge with the
    // fresh defaults.
    const std::vector<SubmeshSettings>& settingsList = storedSettings ? *storedSettings : submeshSettings;

    std::vector<std::vector<std::uint16_t>> dimensions;
    // By submesh index: the map of each texture coordinate set, empty where the mesh lacks its channel.
    std::vector<std::vector<MapView>> setMapsOf;
    for (const GeometryStateSubmeshPtr& submesh : submeshes) {
        const SubmeshSettings* settings = SettingsFor(settingsList, submesh->material);
        std::vector<std::uint16_t> submeshDimensions;
        std::vector<MapView> setMaps;
        if (settings) {
            submesh->name = settings->name;
            for (const auto& set : settings->textureCoordinateSets) {
                submeshDimensions.push_back(DimensionsOf(set.components));
                setMaps.emplace_back(channels.Find(set.sourceChannel));
            }
        }
        // Pushed even when no settings were found, so that both lists stay aligned with the
        // submesh indices; FinishCreate looks up dimensions by that index.
        dimensions.push_back(submeshDimensions);
        setMapsOf.push_back(setMaps);
    }

    bool boundsStarted = false;
    // The first position of the whole object, across all submeshes, starts the bounds; the later
    // ones are passed as additions.
    auto addToBounds = [this, &boundsStarted](bool appended, const Point3& position) {
        UpdateBounds(!boundsStarted, appended, position);
        boundsStarted = true;
    };
    if (mesh) {
        const int vertexCount = mesh->getNumVerts();
        positions.resize(static_cast<std::size_t>(vertexCount));
        // Converted once for each host vertex; the corners below and the bounds loop after them
        // both read from here.
        for (int v = 0; v < vertexCount; ++v) positions[v] = ToExport(mesh->verts[v], conversion, scale);
        normals.Create(*mesh, conversion);
        std::vector<std::size_t> cornerCounts(submeshes.size());
        // Counts three corners for each face, including faces that may be skipped, so the
        // reservation is an upper bound.
        for (const GeometryStateSubmesh* submesh : faceSubmeshes) cornerCounts[std::size_t(submesh->index)] += 3;
        for (const GeometryStateSubmeshPtr& submesh : submeshes) {
            submesh->ReserveCorners(cornerCounts[std::size_t(submesh->index)], std::size_t(vertexCount), alwaysAdd);
            // With a vertex for every corner, the origins already say which host vertex each one
            // came from. The uses are drawn from them when first asked for, instead of being noted
            // corner by corner.
            if (alwaysAdd) submesh->TakeUsesFromOrigins();
        }
        int skippedFaces = 0;
        const MapView colourMap(channels.colour), alphaMap(channels.alpha);
        // Used again for each welded corner and reset first; otherwise a corner missing from a
        // colour map would keep the colour of the corner before it.
        GeometryVertex candidate;
        // Every corner a vertex, at its host vertex's position: the bounds are those of the host vertices
        // the faces use, each taken once after the faces rather than once per corner. A byte a mark, as a
        // bit's costs a read and a masked write at every corner.
        std::vector<unsigned char> boundedHostVertices(alwaysAdd ? static_cast<std::size_t>(vertexCount) : 0);
        for (int f = 0; f < mesh->getNumFaces(); ++f) {
            const Face& face = mesh->faces[f];
            // Checked before anything is counted or appended, so a face is either taken whole or
            // leaves no trace in the submesh.
            if (face.v[0] >= DWORD(vertexCount) || face.v[1] >= DWORD(vertexCount) || face.v[2] >= DWORD(vertexCount)) {
                ++skippedFaces;
                continue;
            }
            GeometryStateSubmesh& s = *faceSubmeshes[f];
            const std::vector<MapView>& setMaps = setMapsOf[std::size_t(s.index)];
            // WhiteVertexColors turns the option on even without a colour map; the vertices then
            // keep the colour that a new GeometryVertex starts with.
            const bool coloured = s.exportOptions.hasVertexColors && channels.colour;
            ++s.faceCount;
            const bool smoothFace = normals.IsSmoothFace(f, face.smGroup);
            int corners[3];
            for (int c = 0; c < 3; ++c) {
                const int v = static_cast<int>(face.v[c]);
                // Every corner a vertex: it is built where it is kept rather than copied there.
                GeometryVertex& vertex = alwaysAdd ? s.AppendVertex() : (candidate = GeometryVertex());
                // With alwaysAdd this writes straight into the submesh's own storage, so the
                // reference must not be used once another vertex has been appended.
                vertex.position = positions[v];
                vertex.normal = smoothFace ? normals.GetSmoothFaceNormal(c, v, f, face.smGroup)
                                           : normals.GetNormal(c, v, f, face.smGroup);
                if (coloured) {
                    if (const Point3* rgb = colourMap.Vertex(f, c)) {
                        vertex.colour = Point4(*rgb, 1.0f);
                    }
                    // Replaces the opaque 1.0 set above; the alpha map carries its value in x.
                    if (const Point3* alpha = alphaMap.Vertex(f, c)) vertex.colour.w = alpha->x;
                }
                int set = 0;
                for (const MapView& map : setMaps) {
                    const Point3* uvw = map.Vertex(f, c);
                    // The vertical coordinate is flipped, so 0.25 becomes 0.75. A corner the map
                    // lacks gets zeros but still uses up its set number, which keeps later sets in
                    // place.
                    vertex.textureCoordinates.Set(set++,
                                                  uvw ? Point3(uvw->x, 1.0f - uvw->y, uvw->z) : Point3(0, 0, 0));
                }
                const auto found =
                    alwaysAdd ? std::make_pair(s.VertexCount() - 1, true) : s.FindOrAddVertex(vertex, false);
                corners[c] = found.first;
                s.indices.push_back(found.first);
                // Recorded for new vertices only, which keeps origins parallel to the vertices;
                // SampleVertices relies on that. A welded vertex keeps the origin of its first
                // corner.
                if (found.second) s.origins.push_back(VertexOrigin{c, v, f, static_cast<int>(face.smGroup)});
                if (!alwaysAdd) {
                    // Noted even when the corner was welded to an existing vertex, as that vertex
                    // may have come from another host vertex.
                    s.AddSourceVertexUse(v, found.first);
                    addToBounds(found.second, s.vertices[found.first].position);
                } else {
                    // The first corner starts the bounds, as with welding, so that a NaN there stays in them.
                    if (!boundsStarted) addToBounds(true, vertex.position);
                    boundedHostVertices[v] = true;
                }
            }
            if (s.KeepsEdges()) {
                for (int e = 0; e < 3; ++e) {
                    // Bit e marks the edge from corner e to the next one as visible; the remainder
                    // closes the triangle, so edge 2 runs from corner 2 to corner 0.
                    if (face.flags & (1u << e)) s.edges.Insert(corners[e], corners[(e + 1) % 3]);
                }
            }
        }
        // The marks are empty when welding, since that path has already added its positions corner
        // by corner.
        for (std::size_t v = 0; v < boundedHostVertices.size(); ++v) {
            if (boundedHostVertices[v]) UpdateBounds(false, true, positions[v]);
        }
        if (skippedFaces > 0) {
            LogMessage(LOG_NORMAL, "'%s' has %d faces naming vertices its mesh does not have; they are left out.",
                       objectNode.GetFullName().utf8_str().data(), skippedFaces);
        }
    } else {
        // Runs through lines and segments in the same order as the loop that filled faceSubmeshes;
        // the two must be changed together.
        std::size_t segmentIndex = 0;
        for (const PolyLine& line : shape.lines) {
            const int pointCount = static_cast<int>(line.pts.size());
            for (int g = 0; g < line.Segments(); ++g) {
                GeometryStateSubmesh& s = *faceSubmeshes[segmentIndex++];
                ++s.faceCount;
                for (int e = 0; e < 2; ++e) {
                    GeometryVertex vertex;
                    // The remainder closes a closed line: with 4 points, segment 3 runs from point
                    // 3 to (3 + 1) % 4 = 0.
                    vertex.position = ToExport(line.pts[(g + e) % pointCount].p, conversion, scale);
                    // Lines have no normal; giving them all the same zero means that normals
                    // cannot keep two ends at one position apart.
                    vertex.normal = Point3(0, 0, 0);
                    const auto found = s.FindOrAddVertex(vertex, alwaysAdd);
                    s.indices.push_back(found.first);
                    addToBounds(found.second, s.vertices[found.first].position);
                }
            }
        }
    }
    return FinishCreate(dimensions);
}

// The reading is split off into ReadShape so that the modifiers are restored whichever way it
// returns, failure included.
bool GeometryState::CreateShape(std::vector<Point3>& out, const MaxUpAxisConversion& conversion, float scale,
                                TimeValue time, std::uint32_t flags, MeshNormals* meshNormals) {
    skeleton.EnableDeformation(!(flags & DisableSkinModifier));
    SwitchMorpher(!(flags & DisableMorpherModifier));
    const bool read = ReadShape(out, conversion, scale, time, meshNormals);
    RestoreModifiers();
    return read;
}

// Points of a shape are appended to out, whereas a mesh resizes and overwrites it, so a caller
// that reuses the list must clear it first. Mesh positions come by host vertex, not by submesh
// vertex. For a shape, meshNormals is left as it was.
bool GeometryState::ReadShape(std::vector<Point3>& out, const MaxUpAxisConversion& conversion, float scale,
                              TimeValue time, MeshNormals* meshNormals) const {
    Object* evaluated = EvaluatedObject(object, time);
    if (ShapeObject* shapeObject = AsShape(evaluated)) {
        PolyShape shape;
        shapeObject->MakePolyShape(time, shape, -1, FALSE);
        for (const PolyLine& line : shape.lines) {
            for (const PolyPt& point : line.pts) out.push_back(ToExport(point.p, conversion, scale));
        }
        return true;
    }
    TriangleForm triangles(evaluated, time);
    Mesh* mesh = triangles.GetMesh();
    if (!mesh) return false;
    out.resize(static_cast<std::size_t>(mesh->getNumVerts()));
    for (int v = 0; v < mesh->getNumVerts(); ++v) out[v] = ToExport(mesh->verts[v], conversion, scale);
    if (meshNormals) meshNormals->Create(*mesh, conversion);
    return true;
}

}  // namespace Quorvel
