#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "MaxSdk/Point3.h"

namespace Quorvel {

// The tolerance vertices are welded with while geometry is gathered; colours always use it.
constexpr float VertexWeldTolerance = 0.0001f;

// A vertex's texture coordinates: (u, v, w) by the texture coordinate set's position in its submesh's
// settings (0 or more), ordered by that position. Two sets are held in place, so the usual vertex costs
// no heap; every corner of a large mesh is a vertex, so the holder is kept to 32 bytes: with more sets,
// every entry moves to a heap list whose address takes the place of the first entry.
class TextureCoordinates {
public:
    struct Entry {
        int set = 0;
        Point3 uvw;
    };

    TextureCoordinates() { held_[0].set = held_[1].set = Unused; }
    // Every corner of a large mesh is copied once into its list: the places are copied one by one, as a
    // copy of the array goes through a library call.
    TextureCoordinates(const TextureCoordinates& other) {
        held_[0] = other.held_[0];
        held_[1] = other.held_[1];
        if (const std::vector<Entry>* list = other.List()) SetList(new std::vector<Entry>(*list));
    }
    TextureCoordinates& operator=(const TextureCoordinates& other);
    TextureCoordinates(TextureCoordinates&& other) noexcept : TextureCoordinates() { *this = std::move(other); }
    TextureCoordinates& operator=(TextureCoordinates&& other) noexcept;
    ~TextureCoordinates() { delete List(); }

    // Stores the value under the set, replacing what it held; a negative set is refused.
    void Set(int set, const Point3& uvw) {
        // Gathering gives each vertex its sets in increasing order: those go in place here.
        if (set >= 0 && held_[1].set == Unused) {
            if (held_[0].set == Unused) {
                held_[0] = Entry{set, uvw};
                return;
            }
            if (held_[0].set < set) {
                held_[1] = Entry{set, uvw};
                return;
            }
        }
        SetOutOfOrder(set, uvw);
    }
    // The value of the set, or null.
    const Point3* Find(int set) const;
    std::size_t size() const {
        if (const std::vector<Entry>* list = List()) return list->size();
        return held_[0].set == Unused ? 0 : held_[1].set == Unused ? 1 : 2;
    }
    bool empty() const { return size() == 0; }
    const Entry* begin() const {
        const std::vector<Entry>* list = List();
        return list ? list->data() : held_;
    }
    const Entry* end() const { return begin() + size(); }
    bool operator==(const TextureCoordinates& other) const;

private:
    static constexpr std::size_t InlineCapacity = 2;
    // Set numbers that mark a place: a free one, and the second place of a holder whose entries spilled.
    static constexpr int Unused = -1;
    static constexpr int Spilled = -2;

    // The heap list once the entries spilled, else null.
    std::vector<Entry>* List() const {
        if (held_[1].set != Spilled) return nullptr;
        std::vector<Entry>* list = nullptr;
        std::memcpy(&list, &held_[0], sizeof list);
        return list;
    }
    void SetList(std::vector<Entry>* list);
    // The rest of Set: a negative set, a replaced or inserted one, and the heap list.
    void SetOutOfOrder(int set, const Point3& uvw);

    Entry held_[InlineCapacity];
};

// One exported vertex: position in export axes and units, normal, colour and texture coordinates.
struct GeometryVertex {
    Point3 position;
    Point3 normal;
    Point4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    TextureCoordinates textureCoordinates;

    // Whether the candidate stands for this stored vertex: positions and normals within the tolerance
    // per component, colours within VertexWeldTolerance whatever the tolerance, and the texture
    // coordinate sets that both have exactly equal. A NaN never compares within a tolerance.
    bool IsSame(const GeometryVertex& candidate, float tolerance) const;
};

// The vertex at the index, or a default one (origin, zero normal, opaque white, no texture
// coordinates) past the end of the list.
const GeometryVertex& GetVertexOrDefault(const std::vector<GeometryVertex>& vertices, std::size_t index);

}  // namespace Quorvel
