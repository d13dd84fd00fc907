#pragma once

#include <OgreSharedPtr.h>
#include <wx/string.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "MaxSdk/AffineParts.h"
#include "MaxSdk/Matrix3.h"
#include "MaxSdk/TimeValue.h"
#include "foundation/MaxUpAxisConversion.h"
#include "foundation/PointMaths.h"
#include "mesh/EdgeSet.h"
#include "mesh/GeometryVertex.h"
#include "mesh/MeshExportOptions.h"
#include "mesh/MeshMorpher.h"
#include "mesh/MeshNormals.h"
#include "mesh/MeshSkeleton.h"
#include "mesh/VertexWeldIndex.h"
#include "settings/MaterialReference.h"
#include "settings/ObjectAccessor.h"
#include "settings/SubmeshSettings.h"

namespace Quorvel {

// What a geometry state was gathered from: 0 nothing yet, 1 a triangle mesh, 2 a shape's segments.
enum GeometryKind { GEOMETRY_NONE = 0, GEOMETRY_MESH = 1, GEOMETRY_SHAPE = 2 };

// The choices of one gathering, given to GeometryState::Create.
enum GeometryCreateFlags : std::uint32_t {
    WhiteVertexColors = 0x1,       // vertices carry colours even without a colour channel
    NoVertexSharing = 0x2,         // every corner or segment end is a vertex of its own
    SkipMorpher = 0x4,             // morph targets are not read
    SkipSkeleton = 0x8,            // skin or physique data is not read
    DisableMorpherModifier = 0x10, // the Morpher is off while the geometry is read, else on
    DisableSkinModifier = 0x20,    // the skin or physique modifier is off while it is read, else on
    RemoveUnusedBones = 0x40,      // bones that weigh no vertex are dropped when the skeleton finishes
};

// The face corner that created a vertex, so the vertex can be read again at other times.
struct VertexOrigin {
    int corner = 0;
    int sourceVertex = 0;
    int face = 0;
    int smoothingGroups = 0;
};

// What one host vertex became in a submesh: the submesh vertices made from it (each once, in order)
// and its bone weights.
struct SourceVertexRecord {
    std::vector<int> vertexIndices;
    BoneWeightList boneWeights;
};

// The triangles or segments of one material, with welded vertices.
class GeometryStateSubmesh {
public:
    GeometryStateSubmesh(const MaterialReference& reference, const MeshExportOptions& options);

    // The vertex's index, appending it unless alwaysAdd is false and a stored vertex is the same
    // (the first one, as a search from the front finds it); and whether it was appended.
    std::pair<int, bool> FindOrAddVertex(const GeometryVertex& vertex, bool alwaysAdd) {
        return Quorvel::FindOrAddVertex(vertices, weldIndex, vertex, alwaysAdd);
    }
    // A new default vertex at the end, to be filled in place; never welded.
    GeometryVertex& AppendVertex() {
        CheckRoomForVertex(vertices);
        return vertices.emplace_back();
    }
    // Makes room for gathering this many more corners of a mesh with this many vertices: their
    // indices and edges, and the vertices with their origins, one per corner when every corner is a
    // vertex of its own (alwaysAdd), else as many as welding is likely to keep, with a source vertex
    // note per corner.
    void ReserveCorners(std::size_t cornerCount, std::size_t meshVertexCount, bool alwaysAdd);
    // The record of a host vertex, created on demand inside [sourceVertexFirst, sourceVertexEnd).
    // Outside it a shared empty record, cleared first, that belongs to no submesh.
    SourceVertexRecord& GetSourceVertexRecord(std::int64_t sourceVertex);
    // Read-only: outside the range or past the records made so far, a shared empty record.
    const SourceVertexRecord& GetSourceVertexRecord(std::int64_t sourceVertex) const;
    // Notes that the host vertex, inside the range, made the submesh vertex. The records are put
    // together from the notes when one is first read: most exports read none, and a record per host
    // vertex made while gathering costs a list on the heap for each.
    void AddSourceVertexUse(std::int64_t sourceVertex, int vertexIndex) {
        if (sourceVertex < sourceVertexFirst || sourceVertex >= sourceVertexEnd) return;
        sourceVertexUses_.emplace_back(static_cast<std::uint32_t>(sourceVertex - sourceVertexFirst), vertexIndex);
    }
    // From here until the records are first read, every vertex is appended with its origin and is used
    // by the origin's host vertex alone, so its use need not be noted: every corner a vertex of its
    // own would otherwise note a use per corner that repeats its origin.
    void TakeUsesFromOrigins() {
        usesFromOrigin_ = origins.size();
        originUsesFirst_ = sourceVertexFirst;
    }
    // Swaps the last two corners of every triangle, so that faces a mirror carried into the submesh
    // face outward again; segments stay as they are.
    void ReverseWinding();
    // Whether gathering keeps the visible edges: only a line list writes them.
    bool KeepsEdges() const { return exportOptions.primitiveType == MeshExportOptions::PRIMITIVE_LINE_LIST; }
    // The gathering is over: the welding index is no longer needed.
    void ReleaseWeldIndex() { weldIndex.Clear(); }
    int VertexCount() const { return static_cast<int>(vertices.size()); }

    MaterialReference material;
    int kind = GEOMETRY_NONE;
    std::vector<GeometryVertex> vertices;
    std::vector<int> indices;
    std::vector<VertexOrigin> origins;
    std::int64_t sourceVertexFirst = 0;
    std::int64_t sourceVertexEnd = 0;
    int faceCount = 0;
    int index = -1;
    wxString name;
    EdgeSet edges;
    MeshExportOptions exportOptions;

private:
    // A noted use: the host vertex's place in the range and the submesh vertex it made.
    struct SourceVertexUse {
        // Made in place: a copy of one built apart stalls on reading back its two halves as one.
        SourceVertexUse(std::uint32_t usePlace, int useVertex) : place(usePlace), vertex(useVertex) {}
        std::uint32_t place;
        int vertex;
    };
    // Files the noted uses, then those taken from origins, into the records, each vertex once per
    // record in the order noted.
    void FileSourceVertexUses() const;
    void FileUse(std::uint32_t place, int vertex) const;

    VertexWeldIndex weldIndex;
    // By place in the range; filled from the noted uses on the first read.
    mutable std::vector<SourceVertexRecord> sourceVertices_;
    mutable std::vector<SourceVertexUse> sourceVertexUses_;
    // The first origin whose vertex's use is taken from it (vertex and origin at one index), or none.
    static constexpr std::size_t NoUsesFromOrigins = static_cast<std::size_t>(-1);
    mutable std::size_t usesFromOrigin_ = NoUsesFromOrigins;
    // The range's first host vertex when the uses began to be taken from origins: a merge moves the
    // range, and the places of uses stay counted from where it began, as noted ones are.
    std::int64_t originUsesFirst_ = 0;
};

using GeometryStateSubmeshPtr = Ogre::SharedPtr<GeometryStateSubmesh>;
// The lookup of one gathering run from material (both pointers) to its submesh.
using SubmeshLookup = std::map<MaterialReference, GeometryStateSubmesh*>;

// Everything gathered from one host node at one time to build a mesh from: transforms in export
// axes, submeshes by material, the host vertex positions and normals, the skeleton and morph targets,
// their sampled animations and the bounds. Host-neutral: the derived GeometryState reads host objects.
class GeometryStateBase {
public:
    GeometryStateBase();
    virtual ~GeometryStateBase();
    GeometryStateBase(const GeometryStateBase&) = delete;
    GeometryStateBase& operator=(const GeometryStateBase&) = delete;

    // Gathers the node's geometry at the time; true when a submesh results.
    virtual bool Create(ObjectAccessor object, const MaxUpAxisConversion& conversion, float scale, TimeValue time,
                        std::uint32_t flags, std::vector<SubmeshSettings>* storedSettings) = 0;
    // The node's vertex positions (and normals, when asked) at another time, in export axes and units.
    virtual bool CreateShape(std::vector<Point3>& positions, const MaxUpAxisConversion& conversion, float scale,
                             TimeValue time, std::uint32_t flags, MeshNormals* normals) = 0;

    // Back to the empty gathered state; the node, flags, transforms, normals, settings and options stay.
    void Clear();
    // Closes a gathering: the radius, the submeshes' numbering, dimensions and bone weights, the
    // skeleton and morph targets and the bone order. True when a submesh remains.
    bool FinishCreate(const std::vector<std::vector<std::uint16_t>>& textureCoordinateDimensions);
    // Drops submeshes without indices or vertices; true when one was dropped.
    bool RemoveEmptySubmeshes();
    // With first the bounds start at the position; with grow they widen to it. Inline: it runs per corner.
    void UpdateBounds(bool first, bool grow, const Point3& p) {
        if (first) {
            boundingRadius = p.LengthSquared();
            boundsMin = boundsMax = p;
            return;
        }
        if (!grow) return;
        boundingRadius = std::max(boundingRadius, p.LengthSquared());
        for (int axis = 0; axis < 3; ++axis) {
            if (p[axis] < boundsMin[axis]) {
                boundsMin[axis] = p[axis];
            } else if (p[axis] > boundsMax[axis]) {
                boundsMax[axis] = p[axis];
            }
        }
    }
    GeometryStateSubmesh* GetOrCreateSubmesh(SubmeshLookup& lookup, const MaterialReference& reference);

    // Folds the source into this state in this state's frame; the source is cleared.
    void Merge(GeometryStateBase& source, bool alwaysCreateNewSubmeshes);
    // Whether the two states export the same mesh within the tolerance.
    static bool IsEqual(const GeometryStateBase& a, const GeometryStateBase& b, float tolerance);
    // Bakes the position matrix (and the normal matrix for normals) into positions, vertices, bounds,
    // morph targets and morph animations; a mirroring position matrix also turns the faces over.
    void Transform(const Matrix3& positionMatrix, const Matrix3& normalMatrix);
    // The same for the positions, vertices and morph targets alone.
    void TransformShape(const Matrix3& positionMatrix, const Matrix3& normalMatrix);
    void ApplyTransform(const Matrix3& matrix);
    // Bakes the node's world transform; both transforms become identity, and the skeleton's keys follow
    // the mesh into the world.
    void ApplyNodeTransform();
    // Fits the geometry to its node as OGRE holds it, free of mirrors: the geometry takes over the
    // node's mirror (MirrorFrame), and a skin's binding pose is put where the bones place it, measured
    // from the node (BindSkinToNode). The mesh, its skeleton and its morph animations then show, under
    // the node, what the host shows.
    void FitToWrittenNode();
    // Takes over the node mirror (NodeMirror) for a node that is written without it: the geometry is
    // mirrored across its frame's X axis with its faces turned over, both transforms take the mirror
    // first, and so does the skin transform, so that the bones still place every vertex as before.
    void MirrorFrame();
    // The skin places its vertices by the bones whatever the node's transform: the vertices, gathered
    // in the bind pose, move to where the skin's bind puts them, seen from the node (an unmoved node
    // changes nothing), and the node becomes the root bones' reference, so the binding pose under the
    // node is the host's.
    // Morph animations keep their vertices: they are the host's deformation seen from the node.
    void BindSkinToNode();
    // The skin transform becomes the root bones' reference (MeshSkeletonBase::SetRootReference), and the
    // keys are fitted to the binds again, so each still moves the vertices as the host's bone does.
    void RebindRootBones(const Matrix3& reference);

    // Decides the animation kinds of the submeshes and hands them the bone nodes and target names.
    void PrepareAnimatedData(bool exportSkeleton, bool alwaysExportPoses);
    // Widens the bounds to the mesh at every sample time, the animated root's own motion taken out.
    void AnimateBoundingVolumes(const std::vector<TimeValue>& times, const MaxUpAxisConversion& conversion,
                                float scale, ObjectAccessor animatedRoot);
    // Per submesh index, the position and normal of every vertex at the time; false for shapes or
    // when the mesh cannot be read.
    bool SampleVertices(std::vector<std::vector<MorphKeyframeVertex>>& out, const MaxUpAxisConversion& conversion,
                        float scale, TimeValue time, std::uint32_t flags);
    // Whether skeleton creation must add a bone for vertices no bone weighs.
    bool NeedsDummyBone() const;

    ObjectAccessor object{nullptr};
    std::uint32_t createFlags = 0;
    Matrix3 worldTransform{1};
    AffineParts worldParts;
    Matrix3 objectTransform{1};
    AffineParts objectParts;
    std::vector<GeometryStateSubmeshPtr> submeshes;
    std::vector<Point3> positions;
    MeshNormals normals;
    std::vector<SubmeshSettings> submeshSettings;
    MeshExportOptions exportOptions;
    MeshSkeleton skeleton;
    std::vector<Ogre::SharedPtr<MeshSkeletonBase::Animation>> skeletonAnimations;
    MeshMorpher morpher;
    std::vector<Ogre::SharedPtr<MeshMorpherBase::Animation>> poseAnimations;
    std::vector<Ogre::SharedPtr<MeshMorphAnimation>> morphAnimations;
    int kind = GEOMETRY_NONE;
    float boundingRadius = 0.0f;
    Point3 boundsMin;
    Point3 boundsMax;

protected:
    // Copies the node and flags and works out both transforms in export axes, translation scaled.
    void StartCreate(ObjectAccessor objectNode, const MaxUpAxisConversion& conversion, float scale, TimeValue time,
                     std::uint32_t flags);

    // Switches the node's Morpher modifier on or off and tells its dependents.
    void SwitchMorpher(bool enabled);
    // Puts the skin, physique and Morpher modifiers back as the reading found them.
    void RestoreModifiers();

private:
    void OrderBones();
};

// The geometry state that reads host meshes and shapes.
class GeometryState : public GeometryStateBase {
public:
    bool Create(ObjectAccessor object, const MaxUpAxisConversion& conversion, float scale, TimeValue time,
                std::uint32_t flags, std::vector<SubmeshSettings>* storedSettings) override;
    bool CreateShape(std::vector<Point3>& positions, const MaxUpAxisConversion& conversion, float scale,
                     TimeValue time, std::uint32_t flags, MeshNormals* normals) override;
    // Whether the node's object is a shape or converts to a triangle mesh.
    static bool CanCreate(ObjectAccessor object);

private:
    bool ReadShape(std::vector<Point3>& positions, const MaxUpAxisConversion& conversion, float scale, TimeValue time,
                   MeshNormals* normals) const;
};

// The index of the point farthest from the origin (the first of equal ones; points at the origin never
// count), -1 when none; its distance, or 0, into distance when given.
int FindFarthestPoint(const Point3* points, int count, float* distance);
// The transpose of the inverse of the matrix's 3-by-3 part.
Matrix3 NormalMatrix(const Matrix3& matrix);
// The normal by the normal matrix, divided by its length when that is above 0.
Point3 TransformNormal(const Point3& normal, const Matrix3& normalMatrix);
// Every keyframe vertex of every animation: positions by the first matrix, normals by the second.
void TransformMorphAnimations(std::vector<Ogre::SharedPtr<MeshMorphAnimation>>& animations,
                              const Matrix3& positionMatrix, const Matrix3& normalMatrix);

}  // namespace Quorvel
