#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "mesh/GeometryVertex.h"

namespace Quorvel {

// Finds, among vertices appended to a list, the first one that GeometryVertex::IsSame accepts for a
// candidate: the answer of a linear search from the front, in time that grows with the vertices near
// the candidate instead of with the list.
//
// Vertices are filed by their position in cells sixteen tolerances wide. IsSame is a tolerance, not an
// equivalence, so a candidate near a cell border is also looked for in the cell beyond it, and the
// smallest matching index of all visited cells wins. Vertices with a NaN or infinite coordinate match
// nothing, not even themselves, and are never filed. Memory: one cell slot per vertex (at most two)
// and one link per vertex; nothing is allocated per vertex.
class VertexWeldIndex {
public:
    explicit VertexWeldIndex(float tolerance = VertexWeldTolerance);

    // The smallest index i with vertices[i].IsSame(candidate, tolerance) among the filed vertices, or -1.
    int Find(const std::vector<GeometryVertex>& vertices, const GeometryVertex& candidate) const;
    // Files vertices[index]; indices must be filed in increasing order.
    void Add(const std::vector<GeometryVertex>& vertices, int index);
    // Makes room for this many vertices, each in a cell of its own, so that filing them never rehashes.
    void Reserve(std::size_t vertexCount);
    void Clear();
    // Where cell k begins on every axis (cell k spans [CellBorder(k), CellBorder(k + 1))).
    double CellBorder(std::int64_t cell) const { return (static_cast<double>(cell) - CellShift) * cellSize_; }

private:
    static constexpr double CellShift = 0.3819660112501051;

    struct CellKey {
        std::int64_t x = 0, y = 0, z = 0;
        bool operator==(const CellKey& other) const { return x == other.x && y == other.y && z == other.z; }
    };
    struct Slot {
        CellKey key;
        int first = -1;  // -1: free
        int last = -1;
    };

    std::int64_t CellOf(double coordinate) const;
    CellKey KeyOf(const Point3& p, double offset) const;
    std::size_t SlotOf(const CellKey& key) const;
    void Rehash(std::size_t slotCount);

    float tolerance_;
    double cellSize_;
    double cellsPerUnit_;
    // How far from a candidate a match may lie.
    double reach_;
    std::vector<Slot> slots_;
    std::vector<int> next_;  // per filed vertex: the next vertex of its cell, or -1
    std::size_t used_ = 0;
};

// Appends the vertex unless alwaysAdd is false and the index finds a stored one that is the same:
// the vertex's index and whether it was appended.
std::pair<int, bool> FindOrAddVertex(std::vector<GeometryVertex>& vertices, VertexWeldIndex& index,
                                     const GeometryVertex& vertex, bool alwaysAdd);
// Makes room in the list and the index for the vertices that welding the corners is likely to keep: at
// most one per corner, and, as most meshes weld back to about the vertices they were made of, no more
// than the mesh has. A wrong guess costs growth or spare room, never a wrong answer.
void ReserveWeldedVertices(std::vector<GeometryVertex>& vertices, VertexWeldIndex& index, std::size_t cornerCount,
                           std::size_t meshVertexCount);

}  // namespace Quorvel
