#include "mesh/VertexWeldIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Quorvel {

namespace {

bool IsFinite(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

VertexWeldIndex::VertexWeldIndex(float tolerance)
    : tolerance_(tolerance),
      // Sixteen tolerances wide: a vertex's reach spans two cells on an axis only one time in eight.
      cellSize_(std::max(16.0 * static_cast<double>(tolerance), 1e-6)),
      cellsPerUnit_(1.0 / cellSize_),
      // IsSame compares float differences; the reach is a little wider than the tolerance so that no
      // rounding of that difference lets a match lie beyond the cells a vertex is filed in.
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

std::uint32_t VertexWeldIndex::HashOf(std::int64_t x, std::int64_t y, std::int64_t z) {
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^
                      static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4FULL ^
                      static_cast<std::uint64_t>(z) * 0x165667B19E3779F9ULL;
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    return static_cast<std::uint32_t>(h >> 32);
}

const VertexWeldIndex::Slot* VertexWeldIndex::FindSlot(std::uint32_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot& slot = slots_[at];
        if (slot.newest < 0) return nullptr;
        if (slot.hash == hash) return &slot;
    }
}

void VertexWeldIndex::File(std::uint32_t hash, int vertex) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t at = hash & mask;
    while (slots_[at].newest >= 0 && slots_[at].hash != hash) at = (at + 1) & mask;
    Slot& slot = slots_[at];
    // Cells that share a slot list a vertex filed in both once.
    if (slot.newest >= 0 && filings_[static_cast<std::size_t>(slot.newest)].vertex == vertex) return;
    if (filings_.size() >= static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        throw std::length_error("too many vertices in one submesh");
    }
    const int filing = static_cast<int>(filings_.size());
    filings_.push_back(Filing{vertex, slot.newest});
    if (slot.newest < 0) {
        slot.hash = hash;
        ++used_;
    }
    slot.newest = filing;
}

void VertexWeldIndex::Rehash(std::size_t slotCount) {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(slotCount, Slot());
    const std::size_t mask = slotCount - 1;
    for (const Slot& slot : old) {
        if (slot.newest < 0) continue;
        std::size_t at = slot.hash & mask;
        while (slots_[at].newest >= 0) at = (at + 1) & mask;
        slots_[at] = slot;
    }
}

void VertexWeldIndex::Reserve(std::size_t vertexCount) {
    // A vertex is filed in one and a half cells on average; the table stays at most half full.
    const std::size_t filings = vertexCount + vertexCount / 2;
    std::size_t slotCount = slots_.empty() ? 64 : slots_.size();
    while ((filings + 8) * 2 > slotCount) slotCount *= 2;
    if (slotCount > slots_.size()) Rehash(slotCount);
    filings_.reserve(filings);
}

int VertexWeldIndex::Find(const std::vector<GeometryVertex>& vertices, const GeometryVertex& candidate) const {
    const Point3& p = candidate.position;
    if (slots_.empty() || !IsFinite(p) || !(tolerance_ >= 0.0f)) return -1;
    const Slot* slot = FindSlot(HashOf(CellOf(p.x), CellOf(p.y), CellOf(p.z)));
    if (!slot) return -1;
    // Newest first: the last match of the walk is the smallest.
    int found = -1;
    for (int filing = slot->newest; filing >= 0;) {
        const Filing& entry = filings_[static_cast<std::size_t>(filing)];
        if (vertices[static_cast<std::size_t>(entry.vertex)].IsSame(candidate, tolerance_)) found = entry.vertex;
        filing = entry.next;
    }
    return found;
}

void VertexWeldIndex::Add(const std::vector<GeometryVertex>& vertices, int index) {
    const Point3& p = vertices[static_cast<std::size_t>(index)].position;
    if (!IsFinite(p) || !(tolerance_ >= 0.0f)) return;
    // Room for the eight cells a vertex near a corner of cells is filed in.
    if ((used_ + 8) * 2 > slots_.size()) Rehash(slots_.empty() ? 64 : slots_.size() * 2);
    const std::int64_t lowX = CellOf(p.x - reach_), highX = CellOf(p.x + reach_);
    const std::int64_t lowY = CellOf(p.y - reach_), highY = CellOf(p.y + reach_);
    const std::int64_t lowZ = CellOf(p.z - reach_), highZ = CellOf(p.z + reach_);
    for (std::int64_t x = lowX; x <= highX; ++x) {
        for (std::int64_t y = lowY; y <= highY; ++y) {
            for (std::int64_t z = lowZ; z <= highZ; ++z) File(HashOf(x, y, z), index);
        }
    }
}

void VertexWeldIndex::Clear() {
    // Gives the memory back: a cleared index is one whose gathering is over.
    std::vector<Slot>().swap(slots_);
    std::vector<Filing>().swap(filings_);
    used_ = 0;
}

void ReserveWeldedVertices(std::vector<GeometryVertex>& vertices, VertexWeldIndex& index, std::size_t cornerCount,
                           std::size_t meshVertexCount) {
    const std::size_t expected = vertices.size() + std::min(cornerCount, meshVertexCount);
    vertices.reserve(expected);
    index.Reserve(expected);
}

}  // namespace Quorvel
