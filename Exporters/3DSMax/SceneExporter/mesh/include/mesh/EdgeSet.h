#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace Quorvel {

// The visible edges of a submesh: vertex index pairs (smaller, larger), each once, in ascending order.
// Insertions are collected and put in order on the next read, so gathering millions of faces costs
// one sort instead of a tree node per edge.
class EdgeSet {
public:
    using Edge = std::pair<int, int>;

    // The edge between the two vertices, whichever comes first.
    void Insert(int a, int b) {
        edges_.emplace_back(std::min(a, b), std::max(a, b));
        ordered_ = false;
    }
    // Makes room for this many more insertions.
    void Reserve(std::size_t count) { edges_.reserve(edges_.size() + count); }
    std::size_t size() const { return Ordered().size(); }
    bool empty() const { return edges_.empty(); }
    bool Contains(int a, int b) const;
    std::vector<Edge>::const_iterator begin() const { return Ordered().begin(); }
    std::vector<Edge>::const_iterator end() const { return Ordered().end(); }

private:
    const std::vector<Edge>& Ordered() const;

    mutable std::vector<Edge> edges_;
    mutable bool ordered_ = true;
};

}  // namespace Quorvel
