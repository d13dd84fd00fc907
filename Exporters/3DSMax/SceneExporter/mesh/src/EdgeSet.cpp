/*
 * Sorts the edges and drops duplicates only when they are next read, so that Contains can binary
 * search for a pair put smaller index first.
 */
#include "mesh/EdgeSet.h"

#include <algorithm>

namespace Quorvel {

const std::vector<EdgeSet::Edge>& EdgeSet::Ordered() const {
    if (!ordered_) {
        std::sort(edges_.begin(), edges_.end());
        edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
        ordered_ = true;
    }
    return edges_;
}

bool EdgeSet::Contains(int a, int b) const {
    const Edge edge = a < b ? Edge(a, b) : Edge(b, a);
    return std::binary_search(Ordered().begin(), Ordered().end(), edge);
}

}  // namespace Quorvel
