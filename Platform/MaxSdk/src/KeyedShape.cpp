/*
 * Gives a polyline shape animation by keeping whole shapes at key times and blending point
 * positions between them. SetKey keeps the keys sorted with one per time, which the binary search
 * in MakePolyShape depends on. Bounds come from the base class, run on the shape at the asked
 * time.
 */
#include "MaxSdk/KeyedShape.h"

#include <algorithm>
#include <utility>

void KeyedPolyLineShape::SetKey(TimeValue t, const PolyShape& keyed) {
    const auto at = std::lower_bound(keys_.begin(), keys_.end(), t,
                                     [](const Key& key, TimeValue time) { return key.first < time; });
    if (at != keys_.end() && at->first == t)
        at->second = keyed;
    else
        keys_.insert(at, Key(t, keyed));
}

void KeyedPolyLineShape::MakePolyShape(TimeValue t, PolyShape& out, int, BOOL) {
    if (keys_.empty()) {
        out = shape;
        return;
    }
    const auto after = std::upper_bound(keys_.begin(), keys_.end(), t,
                                        [](TimeValue time, const Key& key) { return time < key.first; });
    // Times outside the keys hold the nearest end shape. Past this test there is a key on both
    // sides of t, with different times.
    if (after == keys_.begin() || after == keys_.end()) {
        out = after == keys_.begin() ? keys_.front().second : keys_.back().second;
        return;
    }
    const Key& from = *(after - 1);
    const Key& to = *after;
    // With keys at 0 and 100, t = 25 gives f = 0.25.
    const float f = float(t - from.first) / float(to.first - from.first);
    out = from.second;
    // Lines and points without a partner in the later key stay as in the earlier one.
    for (std::size_t l = 0; l < out.lines.size() && l < to.second.lines.size(); ++l) {
        std::vector<PolyPt>& points = out.lines[l].pts;
        const std::vector<PolyPt>& later = to.second.lines[l].pts;
        for (std::size_t p = 0; p < points.size() && p < later.size(); ++p)
            points[p].p = points[p].p + (later[p].p - points[p].p) * f;
    }
}

void KeyedPolyLineShape::GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm, BOOL useSel) {
    // The plain shape's bounds of the shape at t.
    PolyShape at;
    MakePolyShape(t, at);
    // The base class reads the member shape, so the blended one takes its place for the call and
    // is swapped out again afterwards.
    std::swap(shape, at);
    PolyLineShape::GetDeformBBox(t, box, tm, useSel);
    std::swap(shape, at);
}

ReferenceTarget* KeyedPolyLineShape::Clone(RemapDir& remap) {
    auto* clone = new KeyedPolyLineShape();
    clone->shape = shape;
    clone->keys_ = keys_;
    BaseClone(this, clone, remap);
    return clone;
}
