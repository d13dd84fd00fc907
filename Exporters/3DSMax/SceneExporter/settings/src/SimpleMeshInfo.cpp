/*
 * Measures a node's triangle mesh twice in one pass: in its own local space and in the space it is
 * exported to. Calculate evaluates the node, converts the result to a triangle object and feeds
 * each face corner to Widen, which grows the bounds and the squared radius. The planes come from
 * the first face.
 */
#include "settings/SimpleMeshInfo.h"

#include <algorithm>
#include <cmath>

#include "MaxSdk/INode.h"
#include "MaxSdk/Object.h"
#include "foundation/MaxUpAxisConversion.h"
#include "foundation/PointMaths.h"

namespace Quorvel {

namespace {

// The first point replaces the bounds rather than extending them, so a mesh far from the origin
// does not get the origin included. The radius is measured from the origin, not from the centre of
// the bounds.
void Widen(SimpleMeshInfoBase::Measures& measures, float& squaredRadius, const Point3& p, bool first) {
    if (first) {
        squaredRadius = LengthSquared(p);
        measures.minimum = measures.maximum = p;
        return;
    }
    squaredRadius = std::max(squaredRadius, LengthSquared(p));
    ExtendBounds(measures.minimum, measures.maximum, &p, 1, false);
}

}  // namespace

bool SimpleMeshInfo::Calculate(ObjectAccessor object, const MaxUpAxisConversion& conversion, float scale, TimeValue time,
                               const Matrix3* transform) {
    Object* evaluated = object.node ? object.node->EvalWorldState(time, TRUE).obj : nullptr;
    if (!evaluated || !evaluated->CanConvertToType(triObjectClassID)) return false;
    auto* tri = static_cast<TriObject*>(evaluated->ConvertToType(time, triObjectClassID));
    if (!tri) return false;
    local = Measures();
    exported = Measures();
    const Mesh& mesh = tri->GetMesh();
    float localSquared = 0, exportedSquared = 0;
    Point3 localFirst[3], exportedFirst[3];
    bool first = true;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        for (int c = 0; c < 3; ++c) {
            const DWORD v = mesh.faces[f].v[c];
            if (v >= DWORD(mesh.getNumVerts())) continue;  // a corner naming no vertex measures nothing
            const Point3& l = mesh.verts[v];
            // With upAxis 0, (1, 2, 3) becomes (1, 3, -2), and a scale of 2 then makes it (2, 6,
            // -4). The optional transform comes last, so it acts in converted, scaled space.
            Point3 e = (conversion.upAxis == 0 ? Point3(l.x, l.z, -l.y) : l) * scale;
            if (transform) e = e * *transform;
            Widen(local, localSquared, l, first);
            Widen(exported, exportedSquared, e, first);
            first = false;
            if (f == 0) {
                localFirst[c] = l;
                exportedFirst[c] = e;
            }
        }
    }
    local.radius = std::sqrt(localSquared);
    exported.radius = std::sqrt(exportedSquared);
    if (mesh.getNumFaces() > 0) {
        local.plane = CalculatePlane(localFirst[0], localFirst[1], localFirst[2]);
        exported.plane = CalculatePlane(exportedFirst[0], exportedFirst[1], exportedFirst[2]);
    }
    // Conversion may hand back the evaluated object itself, which belongs to the node's pipeline;
    // only a separate, newly made object is deleted here.
    if (tri != evaluated) tri->DeleteThis();
    for (int axis = 0; axis < 3; ++axis) {
        // An extent along one axis is enough, so a flat plane counts as measurable while a mesh
        // collapsed to a point returns false.
        if (std::fabs(local.maximum[axis] - local.minimum[axis]) > 0.0001f) return true;
    }
    return false;
}

}  // namespace Quorvel
