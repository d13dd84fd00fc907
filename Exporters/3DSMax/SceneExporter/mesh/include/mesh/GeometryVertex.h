#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "MaxSdk/Point3.h"

namespace Quorvel {

// The tolerance vertices are welded with while geometry is gathered; colours always use it.
constexpr float VertexWeldTolerance = 0.0001f;

// A vertex's texture coordinates: (u, v, w) by the texture coordinate set's position in its submesh's
// settings, ordered by that position. Two sets are held in place, so the usual vertex costs no heap;
// every corner of a large mesh is a vertex, so the holder is kept to 48 bytes.
class TextureCoordinates {
public:
    struct Entry {
        int set = 0;
        Point3 uvw;
    };

    TextureCoordinates() = default;
    TextureCoordinates(const TextureCoordinates& other) { *this = other; }
    TextureCoordinates& operator=(const TextureCoordinates& other) {
        std::copy(other.held_, other.held_ + InlineCapacity, held_);
        spilled_.reset(other.spilled_ ? new std::vector<Entry>(*other.spilled_) : nullptr);
        count_ = other.count_;
        return *this;
    }
    TextureCoordinates(TextureCoordinates&& other) noexcept { *this = std::move(other); }
    TextureCoordinates& operator=(TextureCoordinates&& other) noexcept {
        std::copy(other.held_, other.held_ + InlineCapacity, held_);
        spilled_ = std::move(other.spilled_);
        count_ = std::exchange(other.count_, 0);
        return *this;
    }

    // Stores the value under the set, replacing what it held.
    void Set(int set, const Point3& uvw);
    // The value of the set, or null.
    const Point3* Find(int set) const;
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const Entry* begin() const { return count_ <= InlineCapacity ? held_ : spilled_->data(); }
    const Entry* end() const { return begin() + count_; }
    bool operator==(const TextureCoordinates& other) const;

private:
    static constexpr std::size_t InlineCapacity = 2;
    Entry* data() { return count_ <= InlineCapacity ? held_ : spilled_->data(); }
    Entry held_[InlineCapacity];
    std::unique_ptr<std::vector<Entry>> spilled_;  // all entries once there are more than fit in place
    std::uint32_t count_ = 0;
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
