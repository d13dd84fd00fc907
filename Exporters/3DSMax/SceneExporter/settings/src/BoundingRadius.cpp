#include "settings/BoundingRadius.h"

#include <cmath>

#include "foundation/MaxUpAxisConversion.h"
#include "settings/SimpleMeshInfo.h"

namespace Quorvel {

float GetAverageBoundingRadius(ObjectAccessor object, float defaultRadius) {
    float radius = defaultRadius;
    SimpleMeshInfo info;
    // The host's own axes at scale 1: the box of the evaluated object's face corners, without the node's transform.
    if (object.node && info.Calculate(object, MaxUpAxisConversion::GetIdentity(), 1.0f, 0)) {
        const Point3 size = info.exported.maximum - info.exported.minimum;
        const float average = (size.x * 0.5f + size.y * 0.5f + size.z * 0.5f) / 3;
        // A mesh with coordinates out of range gives no usable far distance: fog and clipping would be lost.
        if (std::isfinite(average))
            radius = average;
    }
    return radius > 0.0f ? radius : 100000.0f;
}

}  // namespace Quorvel
