/*
 * Small geometry helpers for removing a mirror from a transform, growing a bounding box and
 * finding a triangle's plane.
 */
#include "foundation/PointMaths.h"

namespace Quorvel {

const Matrix3& NodeMirror() {
    static const Matrix3 mirror = ScaleMatrix(Point3(-1.0f, 1.0f, 1.0f));
    return mirror;
}

// Negating the local X axis flips the handedness back; unmirrored matrices pass through unchanged.
Matrix3 WithoutMirror(const Matrix3& world) { return world.Parity() ? NodeMirror() * world : world; }

void ExtendBounds(Point3& boundsMin, Point3& boundsMax, const Point3* points, int count, bool reset) {
    int start = 0;
    if (reset) {
        if (count < 1) {
            boundsMin = boundsMax = Point3(0, 0, 0);
            return;
        }
        boundsMin = boundsMax = points[0];
        start = 1;
    }
    for (int i = start; i < count; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            // The else branch relies on min not exceeding max on entry, so an inverted "empty" box
            // needs reset.
            if (points[i][axis] < boundsMin[axis]) {
                boundsMin[axis] = points[i][axis];
            } else if (points[i][axis] > boundsMax[axis]) {
                boundsMax[axis] = points[i][axis];
            }
        }
    }
}

Point4 CalculatePlane(const Point3& p0, const Point3& p1, const Point3& p2) {
    Point3 normal = CrossProd(p1 - p0, p2 - p1);
    const float length = Length(normal);
    // Collinear points keep a zero normal instead of dividing by zero.
    if (length > 0.0f) normal = normal * (1.0f / length);
    return Point4(normal, -DotProd(normal, p0));
}

}  // namespace Quorvel
