#include "mesh/VertexWeldIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Quorvel {

namespace {

bool IsFinite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

std::size_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return static_cast<std::size_t>(h);
}

}  // namespace

VertexWeldIndex::VertexWeldIndex(float tolerance)
    : tolerance_(tolerance),
      // Sixteen tolerances wide: a candidate's reach spans two cells on an axis only one time in eight.
      cellSize_(std::max(16.0 * static_cast<double>(tolerance), 1e-6)),
      cellsPerUnit_(1.0 / cellSize_),
      // IsSame compares float differences; the reach is a little wider than the tolerance so that no
      // rounding of that difference lets a match lie beyond the visited cells.
      reach_(static_cast<double>(tolerance) * 1.0001) {}

std::int64_t VertexWeldIndex::CellOf(double coordinate) const {
    // Coordinates beyond 2^60 cells share border cells: slower there, never wrong.
    // The cells are shifted by an odd fraction, so round coordinates such as whole units lie inside a
    // cell rather than on a border.
    // Clamped first, then rounded down by truncation: the same cell as floor, without a call.
    const double limit = 1152921504606846976.0;
    const double cell = std::clamp(coordinate * cellsPerUnit_ + CellShift, -limit, limit);
    const std::int64_t truncated = static_cast<std::int64_t>(cell);
    return static_cast<double>(truncated) > cell ? truncated - 1 : truncated;
}

VertexWeldIndex::CellKey VertexWeldIndex::KeyOf(const Point3& p, double offset) const {
    return CellKey{CellOf(static_cast<double>(p.x) + offset), CellOf(static_cast<double>(p.y) + offset),
                   CellOf(static_cast<double>(p.z) + offset)};
}

std::size_t VertexWeldIndex::SlotOf(const CellKey& key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = Mix(static_cast<std::uint64_t>(key.x) * 0x9E3779B97F4A7C15ULL ^
                         static_cast<std::uint64_t>(key.y) * 0xC2B2AE3D27D4EB4FULL ^
                         static_cast<std::uint64_t>(key.z) * 0x165667B19E3779F9ULL) & mask;
    while (slots_[at].first >= 0 && !(slots_[at].key == key)) at = (at + 1) & mask;
    return at;
}

void VertexWeldIndex::Rehash(std::size_t slotCount) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(slotCount, Slot());
    for (const Slot& slot : old) {
        if (slot.first >= 0) slots_[SlotOf(slot.key)] = slot;
    }
}

void VertexWeldIndex::Reserve(std::size_t vertexCount) {
    std::size_t slotCount = slots_.empty() ? 64 : slots_.size();
    while ((vertexCount + 1) * 2 > slotCount) slotCount *= 2;
    if (slotCount > slots_.size()) Rehash(slotCount);
    next_.reserve(vertexCount);
}

int VertexWeldIndex::Find(const std::vector<GeometryVertex>& vertices, const GeometryVertex& candidate) const {
    const Point3& p = candidate.position;
    if (slots_.empty() || !IsFinite(p) || !(tolerance_ >= 0.0f)) return -1;
    const CellKey low = KeyOf(p, -reach_);
    const CellKey high = KeyOf(p, reach_);
    int best = -1;
    // A cell lists its vertices in increasing order: its first match is its smallest.
    const auto search = [&](const CellKey& key) {
        const Slot& slot = slots_[SlotOf(key)];
        for (int i = slot.first; i >= 0 && (best < 0 || i < best); i = next_[i]) {
            if (vertices[i].IsSame(candidate, tolerance_)) {
                best = i;
                return;
            }
        }
    };
    // Most candidates lie well inside one cell.
    if (low == high) {
        search(low);
        return best;
    }
    for (std::int64_t x = low.x; x <= high.x; ++x) {
        for (std::int64_t y = low.y; y <= high.y; ++y) {
            for (std::int64_t z = low.z; z <= high.z; ++z) search(CellKey{x, y, z});
        }
    }
    return best;
}

void VertexWeldIndex::Add(const std::vector<GeometryVertex>& vertices, int index) {
    if (next_.size() <= static_cast<std::size_t>(index)) next_.resize(static_cast<std::size_t>(index) + 1, -1);
    const Point3& p = vertices[index].position;
    if (!IsFinite(p)) return;
    if ((used_ + 1) * 2 > slots_.size()) Rehash(slots_.empty() ? 64 : slots_.size() * 2);
    const CellKey key = KeyOf(p, 0.0);
    Slot& slot = slots_[SlotOf(key)];
    if (slot.first < 0) {
        slot.key = key;
        slot.first = index;
        ++used_;
    } else {
        next_[slot.last] = index;
    }
    slot.last = index;
}

void VertexWeldIndex::Clear() {
    slots_.clear();
    next_.clear();
    used_ = 0;
}

std::pair<int, bool> FindOrAddVertex(std::vector<GeometryVertex>& vertices, VertexWeldIndex& index,
                                     const GeometryVertex& vertex, bool alwaysAdd) {
    if (!alwaysAdd) {
        const int found = index.Find(vertices, vertex);
        if (found >= 0) return {found, false};
    }
    if (vertices.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("too many vertices in one submesh");
    }
    vertices.push_back(vertex);
    const int added = static_cast<int>(vertices.size() - 1);
    if (!alwaysAdd) index.Add(vertices, added);
    return {added, true};
}

void ReserveWeldedVertices(std::vector<GeometryVertex>& vertices, VertexWeldIndex& index, std::size_t cornerCount,
                           std::size_t meshVertexCount) {
    const std::size_t expected = vertices.size() + std::min(cornerCount, meshVertexCount);
    vertices.reserve(expected);
    index.Reserve(expected);
}

}  // namespace Quorvel
