#pragma once

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "mesh/GeometryVertex.h"

namespace Quorvel {

// Finds, among vertices appended to a list, the first one that GeometryVertex::IsSame accepts for a
// candidate: the answer of a linear search from the front, in time that grows with the vertices near
// the candidate instead of with the list.
//
// Vertices are filed by their position in cells sixteen tolerances wide. IsSame is a tolerance, not an
// equivalence, so a vertex near a cell border is filed in the cell beyond it too: every vertex a
// candidate can match is then filed in the candidate's own cell, and a search visits that one cell.
// A cell lists its vertices from the newest, so its last match is the smallest. Vertices with a
// NaN or infinite coordinate match nothing, not even themselves, and are never filed. Memory per
// vertex: about one and a half filings of eight bytes and three to six cell slots of eight (the
// table stays at most half full); nothing is allocated per vertex.
class VertexWeldIndex {
public:
    explicit VertexWeldIndex(float tolerance = VertexWeldTolerance);

    // The smallest index i with vertices[i].IsSame(candidate, tolerance) among the filed vertices, or -1.
    int Find(const std::vector<GeometryVertex>& vertices, const GeometryVertex& candidate) const;
    // Files vertices[index]; indices must be filed in increasing order.
    void Add(const std::vector<GeometryVertex>& vertices, int index);
    // Makes room for this many vertices, so that filing them never rehashes.
    void Reserve(std::size_t vertexCount);
    void Clear();
    // Where cell k begins on every axis (cell k spans [CellBorder(k), CellBorder(k + 1))).
    double CellBorder(std::int64_t cell) const { return (static_cast<double>(cell) - CellShift) * cellSize_; }

private:
    static constexpr double CellShift = 0.3819660112501051;

    // A cell in use: its hash, which places it in the table, and the newest of its filings. Eight
    // bytes, so that the table of a large mesh stays as small as an exact hash's.
    // Cells whose hashes agree share a slot; that costs time, never a wrong answer, as IsSame decides
    // every match.
    struct Slot {
        std::uint32_t hash = 0;
        int newest = -1;  // -1: free
    };
    // One vertex in one cell, and the filing of that cell made before it or -1.
    struct Filing {
        int vertex;
        int next;
    };

    std::int64_t CellOf(double coordinate) const;
    static std::uint32_t HashOf(std::int64_t x, std::int64_t y, std::int64_t z);
    // The slot of the cell with this hash, or null.
    const Slot* FindSlot(std::uint32_t hash) const;
    // Files the vertex in the cell with this hash, claiming a slot for a new cell.
    void File(std::uint32_t hash, int vertex);
    void Rehash(std::size_t slotCount);

    float tolerance_;
    double cellSize_;
    double cellsPerUnit_;
    // How far from a vertex a candidate it matches may lie.
    double reach_;
    std::vector<Slot> slots_;
    std::vector<Filing> filings_;
    std::size_t used_ = 0;
};

// Refuses a vertex more than a list indexed by int holds.
inline void CheckRoomForVertex(const std::vector<GeometryVertex>& vertices) {
    if (vertices.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("too many vertices in one submesh");
    }
}

// Appends the vertex unless alwaysAdd is false and the index finds a stored one that is the same:
// the vertex's index and whether it was appended.
inline std::pair<int, bool> FindOrAddVertex(std::vector<GeometryVertex>& vertices, VertexWeldIndex& index,
                                            const GeometryVertex& vertex, bool alwaysAdd) {
    if (!alwaysAdd) {
        const int found = index.Find(vertices, vertex);
        if (found >= 0) return {found, false};
    }
    CheckRoomForVertex(vertices);
    vertices.push_back(vertex);
    const int added = static_cast<int>(vertices.size() - 1);
    if (!alwaysAdd) index.Add(vertices, added);
    return {added, true};
}

// Makes room in the list and the index for the vertices that welding the corners is likely to keep: at
// most one per corner, and, as most meshes weld back to about the vertices they were made of, no more
// than the mesh has. A wrong guess costs growth or spare room, never a wrong answer.
void ReserveWeldedVertices(std::vector<GeometryVertex>& vertices, VertexWeldIndex& index, std::size_t cornerCount,
                           std::size_t meshVertexCount);

}  // namespace Quorvel
