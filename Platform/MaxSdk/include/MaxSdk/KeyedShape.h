#pragma once

#include <utility>
#include <vector>

#include "MaxSdk/Object.h"

// A polyline shape whose points move over time, as an animated line's vertices do in the host: shapes
// keyed at times, each point interpolated linearly between the keys around t and held before the first
// and after the last. Keys should have the same lines and points; a point missing from the later key
// holds its earlier position. Without keys it is the plain shape.
class KeyedPolyLineShape : public PolyLineShape {
public:
    using Key = std::pair<TimeValue, PolyShape>;

    // Replaces a key at the same time; keys stay in time order.
    void SetKey(TimeValue t, const PolyShape& keyed);
    const std::vector<Key>& Keys() const { return keys_; }

    void MakePolyShape(TimeValue t, PolyShape& out, int steps = -1, BOOL optimize = FALSE) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;
    ReferenceTarget* Clone(RemapDir& remap) override;

private:
    std::vector<Key> keys_;
};
