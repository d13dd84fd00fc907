#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MaxSdk/Point3.h"

namespace Quorvel {

// A helper's wireframe icon in its own unit space. Indexed when edges is not empty (edge k joins
// points[first] and points[second]); flat otherwise, the points pairing up in order.
struct HelperIcon {
    std::vector<std::pair<int, int>> edges;
    std::vector<Point3> points;

    // Twice the edges when indexed, else the points; the icon can be saved when this is even and not 0.
    std::size_t VertexCount() const;
    bool ValidForSaving() const;

    // Scales the points so the farthest from the origin lies at distance 1; points all at the origin stay.
    void Normalize();

    // Writes the icon to the file, replacing it only once all is written: the XML form, or the C-array
    // form with the element type when the base name is empty or starts with "_". False when the icon
    // cannot be saved or the file cannot be written (an existing file is then untouched).
    bool Save(const std::string& path, const std::string& elementType) const;
    // One form to the stream, numbers in the C locale; false for an icon that cannot be saved.
    bool Write(std::ostream& out, bool xml, const std::string& elementType) const;

    // Reads an XML icon file into points as a flat icon; true for a non-zero even number of points,
    // otherwise points are empty.
    static bool Load(const std::string& path, std::vector<Point3>& points);
};

}  // namespace Quorvel
