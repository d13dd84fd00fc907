/*
 * Stores a vertex's texture coordinates compactly and compares vertices. TextureCoordinates keeps
 * its entries ordered by set, inline while they fit; after that the first slot holds a pointer to
 * a heap vector and the second slot's set is marked Spilled. Insertion keeps the order, which
 * Find's binary search and the paired walk in GeometryVertex::IsSame both depend on.
 */
#include "mesh/GeometryVertex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace Quorvel {

static_assert(sizeof(TextureCoordinates) == 32, "a vertex per corner of a large mesh: keep the holder small");

namespace {

bool Within(float a, float b, float tolerance) { return tolerance >= std::fabs(a - b); }

bool Within(const Point3& a, const Point3& b, float tolerance) {
    return Within(a.x, b.x, tolerance) && Within(a.y, b.y, tolerance) && Within(a.z, b.z, tolerance);
}

}  // namespace

void TextureCoordinates::SetList(std::vector<Entry>* list) {
    // The entries are trivially copyable; only their default values make the type non-trivial.
    std::memcpy(static_cast<void*>(&held_[0]), &list, sizeof list);
    held_[1].set = Spilled;
}

TextureCoordinates& TextureCoordinates::operator=(const TextureCoordinates& other) {
    // The copy is made first and then moved in, so if copying throws, this object keeps its old
    // entries.
    if (this != &other) *this = TextureCoordinates(other);
    return *this;
}

TextureCoordinates& TextureCoordinates::operator=(TextureCoordinates&& other) noexcept {
    if (this == &other) return *this;
    delete List();
    held_[0] = other.held_[0];
    held_[1] = other.held_[1];
    // Ownership of a spilled list has passed over with the raw entries; marking the source unused
    // keeps two objects from deleting one list.
    other.held_[0].set = other.held_[1].set = Unused;
    return *this;
}

void TextureCoordinates::SetOutOfOrder(int set, const Point3& uvw) {
    if (set < 0) throw std::invalid_argument("a texture coordinate set is a position, never negative");
    const auto bySet = [](const Entry& entry, int key) { return entry.set < key; };
    if (std::vector<Entry>* list = List()) {
        auto at = std::lower_bound(list->begin(), list->end(), set, bySet);
        if (at != list->end() && at->set == set)
            at->uvw = uvw;
        else
            list->insert(at, Entry{set, uvw});
        return;
    }
    const std::size_t count = size();
    Entry* at = std::lower_bound(held_, held_ + count, set, bySet);
    if (at != held_ + count && at->set == set) {
        at->uvw = uvw;
        return;
    }
    const std::size_t position = static_cast<std::size_t>(at - held_);
    if (count < InlineCapacity) {
        // Shifted from the back so that no entry is overwritten before it is copied.
        std::copy_backward(held_ + position, held_ + count, held_ + count + 1);
        held_[position] = Entry{set, uvw};
        return;
    }
    // The list copies the inline entries before SetList overwrites the first with the pointer.
    // With sets 0 and 2 held and no room left, adding 1 gives position 1 and a list of 0, 1, 2.
    auto* list = new std::vector<Entry>(held_, held_ + InlineCapacity);
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(position), Entry{set, uvw});
    SetList(list);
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
        // Colours have their own fixed tolerance, whatever the caller passes for position and
        // normal.
        if (!Within(colour[i], candidate.colour[i], VertexWeldTolerance)) return false;
    }
    // Both lists are ordered by set: walk them together and compare the sets they share.
    const auto* mine = textureCoordinates.begin();
    for (const auto& theirs : candidate.textureCoordinates) {
        while (mine != textureCoordinates.end() && mine->set < theirs.set) ++mine;
        if (mine == textureCoordinates.end()) break;
        // A set held by one vertex alone does not tell them apart; a shared one must match without
        // tolerance.
        if (mine->set == theirs.set && !(mine->uvw == theirs.uvw)) return false;
    }
    return true;
}

const GeometryVertex& GetVertexOrDefault(const std::vector<GeometryVertex>& vertices, std::size_t index) {
    // One static instance lets an index out of range still return a valid reference.
    static const GeometryVertex defaultVertex;
    return index < vertices.size() ? vertices[index] : defaultVertex;
}

}  // namespace Quorvel
