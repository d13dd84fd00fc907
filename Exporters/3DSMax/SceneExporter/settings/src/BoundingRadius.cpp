#include "settings/BoundingRadius.h"

#include "MaxSdk/INode.h"

namespace Quorvel {

float GetAverageBoundingRadius(ObjectAccessor object, float defaultRadius) {
    Object* target = object.node ? object.node->GetObjectRef() : nullptr;
    float radius = defaultRadius;
    if (target) {
        Box3 box;
        target->GetDeformBBox(0, box);
        if (!box.IsEmpty()) {
            const Point3 size = box.Width();
            radius = (size.x / 2 + size.y / 2 + size.z / 2) / 3;
        }
    }
    return radius > 0.0f ? radius : 100000.0f;
}

}  // namespace Quorvel
