/*
 * Finds an already filed geometry equal to a given one by grouping geometries under their submesh
 * counts, so that the tolerance comparison runs just within one group.
 */
#include "export/GeometryReuseIndex.h"

#include "mesh/GeometryState.h"

namespace Quorvel {

GeometryReuseIndex::Key GeometryReuseIndex::MakeKey(const GeometryStateBase& geometry) {
    // IsEqual requires exactly these to match, so geometries of different keys are never equal.
    Key key{geometry.submeshes.size()};
    // One submesh of 8 vertices, 36 indices and kind 0 gives the key 1, 8, 36, 0.
    for (const GeometryStateSubmeshPtr& submesh : geometry.submeshes) {
        key.push_back(submesh->vertices.size());
        key.push_back(submesh->indices.size());
        key.push_back(static_cast<std::size_t>(submesh->kind));
    }
    return key;
}

void GeometryReuseIndex::Add(GeometryStateBase* geometry) {
    // Null and already filed pointers are dropped, so no bucket holds a pointer twice.
    if (!geometry || !filed_.insert(geometry).second) return;
    byCounts_[MakeKey(*geometry)].push_back(geometry);
}

GeometryStateBase* GeometryReuseIndex::FindEqual(const GeometryStateBase& geometry, float tolerance) const {
    const auto bucket = byCounts_.find(MakeKey(geometry));
    if (bucket == byCounts_.end()) return nullptr;
    for (GeometryStateBase* candidate : bucket->second) {
        // Skipping the geometry itself keeps a filed one from being its own match.
        if (candidate != &geometry && GeometryStateBase::IsEqual(*candidate, geometry, tolerance)) return candidate;
    }
    return nullptr;
}

void GeometryReuseIndex::Clear() {
    byCounts_.clear();
    filed_.clear();
    filedRecords = 0;
}

}  // namespace Quorvel
