#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <vector>

namespace Quorvel {

class GeometryStateBase;

// The geometries collected so far, filed by their submesh, vertex and index counts, so that finding
// an equal one compares only geometries that can be equal. The search answers as a scan of every
// filed geometry in filing order would: the first equal one.
class GeometryReuseIndex {
public:
    // Files the geometry unless it is filed already (or null).
    void Add(GeometryStateBase* geometry);
    // The first filed geometry equal to this one within the tolerance (GeometryStateBase::IsEqual);
    // null when there is none.
    GeometryStateBase* FindEqual(const GeometryStateBase& geometry, float tolerance) const;
    void Clear();

    // The number of mesh records whose geometries have been filed, kept by the caller that files a
    // list of records as it grows.
    std::size_t filedRecords = 0;

private:
    using Key = std::vector<std::size_t>;
    static Key MakeKey(const GeometryStateBase& geometry);

    std::map<Key, std::vector<GeometryStateBase*>> byCounts_;
    std::set<const GeometryStateBase*> filed_;
};

}  // namespace Quorvel
