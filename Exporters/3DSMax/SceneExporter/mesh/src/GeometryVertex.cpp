#include "mesh/GeometryVertex.h"

#include <algorithm>
#include <cmath>

namespace Quorvel {

static_assert(sizeof(TextureCoordinates) <= 48, "a vertex per corner of a large mesh: keep the holder small");

namespace {

bool Within(float a, float b, float tolerance) { return tolerance >= std::fabs(a - b); }

bool Within(const Point3& a, const Point3& b, float tolerance) {
    return Within(a.x, b.x, tolerance) && Within(a.y, b.y, tolerance) && Within(a.z, b.z, tolerance);
}

}  // namespace

void TextureCoordinates::Set(int set, const Point3& uvw) {
    Entry* first = data();
    Entry* last = first + count_;
    Entry* at = std::lower_bound(first, last, set, [](const Entry& entry, int key) { return entry.set < key; });
    if (at != last && at->set == set) {
        at->uvw = uvw;
        return;
    }
    const std::size_t position = static_cast<std::size_t>(at - first);
    if (count_ < InlineCapacity) {
        std::copy_backward(held_ + position, held_ + count_, held_ + count_ + 1);
        held_[position] = Entry{set, uvw};
    } else {
        if (count_ == InlineCapacity) spilled_.reset(new std::vector<Entry>(held_, held_ + InlineCapacity));
        spilled_->insert(spilled_->begin() + static_cast<std::ptrdiff_t>(position), Entry{set, uvw});
    }
    ++count_;
}

const Point3* TextureCoordinates::Find(int set) const {
    const Entry* at = std::lower_bound(begin(), end(), set, [](const Entry& entry, int key) { return entry.set < key; });
    return at != end() && at->set == set ? &at->uvw : nullptr;
}

bool TextureCoordinates::operator==(const TextureCoordinates& other) const {
    return std::equal(begin(), end(), other.begin(), other.end(), [](const Entry& a, const Entry& b) {
        return a.set == b.set && a.uvw == b.uvw;
    });
}

bool GeometryVertex::IsSame(const GeometryVertex& candidate, float tolerance) const {
    if (!Within(position, candidate.position, tolerance) || !Within(normal, candidate.normal, tolerance)) return false;
    for (int i = 0; i < 4; ++i) {
        if (!Within(colour[i], candidate.colour[i], VertexWeldTolerance)) return false;
    }
    // Both lists are ordered by set: walk them together and compare the sets they share.
    const auto* mine = textureCoordinates.begin();
    for (const auto& theirs : candidate.textureCoordinates) {
        while (mine != textureCoordinates.end() && mine->set < theirs.set) ++mine;
        if (mine == textureCoordinates.end()) break;
        if (mine->set == theirs.set && !(mine->uvw == theirs.uvw)) return false;
    }
    return true;
}

const GeometryVertex& GetVertexOrDefault(const std::vector<GeometryVertex>& vertices, std::size_t index) {
    static const GeometryVertex defaultVertex;
    return index < vertices.size() ? vertices[index] : defaultVertex;
}

}  // namespace Quorvel
