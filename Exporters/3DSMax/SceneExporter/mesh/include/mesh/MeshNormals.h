#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "MaxSdk/Point3.h"

class Mesh;

namespace Quorvel {

struct MaxUpAxisConversion;

// The normals of one vertex: the head of a chain of entries, one per set of faces whose smoothing
// groups met at the vertex. Move-only: the head owns its chain.
struct VertexNormal {
    Point3 normal;
    std::uint32_t smoothingGroups = 0;
    std::unique_ptr<VertexNormal> next;
    bool used = false;

    VertexNormal() = default;
    VertexNormal(const VertexNormal&) = delete;
    VertexNormal& operator=(const VertexNormal&) = delete;
    VertexNormal(VertexNormal&&) = default;
    VertexNormal& operator=(VertexNormal&&) = default;
    ~VertexNormal();
};

// The explicit normals of one face: a normal index per corner (-1 for none) and its normal.
struct SpecifiedFaceNormals {
    int normalIndices[3] = {-1, -1, -1};
    Point3 normals[3];
};

// A face of the face-list build: three vertex indices and a smoothing-group mask.
struct NormalFace {
    std::uint32_t vertices[3] = {0, 0, 0};
    std::uint32_t smoothingGroups = 0;
};

// The normal set of a triangle mesh: smooth normals where faces share a smoothing group (unweighted
// sums of unit face normals), flat face normals elsewhere, and explicit normals over both.
class MeshNormalsBase {
public:
    MeshNormalsBase() = default;
    MeshNormalsBase(MeshNormalsBase&&) = default;
    MeshNormalsBase& operator=(MeshNormalsBase&&) = default;
    virtual ~MeshNormalsBase() = default;

    // Rebuilds the vertex and face data from the faces; no explicit normals, no axis conversion.
    // Faces naming a vertex beyond the positions get a zero normal and add to no vertex.
    void CreateFromFaces(const NormalFace* faces, std::size_t faceCount, const Point3* positions,
                         std::size_t positionCount);
    // The normal of a face corner: an explicit normal when the corner has one; otherwise, for a face
    // in a smoothing group, the entry of the vertex that shares a group with the mask; else the face
    // normal. Indices beyond the data give the face normal or zero, never a read past an array.
    Point3 GetNormal(int corner, int vertexIndex, int faceIndex, std::uint32_t smoothingGroups) const {
        if (IsSmoothFace(faceIndex, smoothingGroups)) {
            return GetSmoothFaceNormal(corner, vertexIndex, faceIndex, smoothingGroups);
        }
        return FindNormal(corner, vertexIndex, faceIndex, smoothingGroups);
    }
    // Whether the face's corners take their normals from their vertices' entries: no explicit normals
    // and a face in a smoothing group. A mesh's gathering asks once per face rather than per corner.
    bool IsSmoothFace(int faceIndex, std::uint32_t smoothingGroups) const {
        const auto face = static_cast<std::size_t>(faceIndex);
        return specifiedNormals.empty() && smoothingGroups != 0 && faceIndex >= 0 && face < faceNormals.size() &&
               face < faceSmoothingGroups.size() && faceSmoothingGroups[face] != 0;
    }
    // GetNormal of a corner of a face for which IsSmoothFace holds. The usual corner, whose vertex's
    // first entry shares the face's group, is answered here.
    Point3 GetSmoothFaceNormal(int corner, int vertexIndex, int faceIndex, std::uint32_t smoothingGroups) const {
        const auto vertex = static_cast<std::size_t>(vertexIndex);
        if (vertexIndex >= 0 && vertex < vertexNormals.size() &&
            (vertexNormals[vertex].smoothingGroups & smoothingGroups) != 0) {
            return vertexNormals[vertex].normal;
        }
        return FindNormal(corner, vertexIndex, faceIndex, smoothingGroups);
    }
    void Clear();
    // Every stored vector (x, y, z) becomes (x, z, -y) for Y up; Z up keeps them.
    void ConvertUpAxis(const MaxUpAxisConversion& conversion);

    std::vector<VertexNormal> vertexNormals;
    std::vector<Point3> faceNormals;
    std::vector<std::uint32_t> faceSmoothingGroups;
    std::vector<SpecifiedFaceNormals> specifiedNormals;

protected:
    // GetNormal's every case.
    Point3 FindNormal(int corner, int vertexIndex, int faceIndex, std::uint32_t smoothingGroups) const;
    // Sizes the arrays, adds each face's normal to its corners' vertices and merges the chains.
    template <class FaceVertices>
    void Build(std::size_t faceCount, std::size_t vertexCount, const Point3* positions, FaceVertices faceVertices);
};

// The normal set built from a host triangle mesh in export axes.
class MeshNormals : public MeshNormalsBase {
public:
    void Create(Mesh& mesh, const MaxUpAxisConversion& conversion);
};

}  // namespace Quorvel
