/*
 * Decides whether two geometry states are close enough to count as the same mesh, and moves a
 * state's geometry by a matrix. IsEqual goes from cheap checks to costly ones: submesh count,
 * radius and box, animation names, then the submeshes pair by pair. ApplyTransform and
 * ApplyNodeTransform derive a normal matrix and pass through Transform, which moves shape, box,
 * radius and morph keyframes together. ApplyNodeTransform then resets the node, because its matrix
 * now lives in the vertices.
 */
#include <algorithm>
#include <cmath>

#include "mesh/BoneKeyFitting.h"
#include "mesh/GeometryState.h"

namespace Quorvel {

namespace {

// Compares names only, whatever their order: lists A, B and B, A match. The keys play no part.
template <class Animation>
bool AnimationNamesMatch(const std::vector<Ogre::SharedPtr<Animation>>& x, const std::vector<Ogre::SharedPtr<Animation>>& y) {
    if (x.size() != y.size()) return false;
    for (const auto& wanted : y) {
        const bool found = std::any_of(x.begin(), x.end(), [&wanted](const auto& held) { return held->name == wanted->name; });
        if (!found) return false;
    }
    return true;
}

bool Within(float a, float b, float tolerance) { return tolerance >= std::fabs(a - b); }

bool SameSubmesh(const GeometryStateSubmesh& a, const GeometryStateSubmesh& b, float tolerance) {
    // Equal vertex counts are also what allows the loops below to index b's list with a's
    // positions.
    if (a.VertexCount() != b.VertexCount() || a.indices.size() != b.indices.size() || a.kind != b.kind) return false;
    if (!MeshExportOptions::IsEqual(a.exportOptions, b.exportOptions)) return false;
    // The cheap sample of every third vertex first; then what makes two meshes really the same:
    // the material, the faces and every vertex.
    for (std::size_t i = 0; i < a.vertices.size(); i += 3) {
        if (!a.vertices[i].IsSame(b.vertices[i], tolerance)) return false;
    }
    if (a.material != b.material || a.indices != b.indices) return false;
    // Vertices are compared position by position, so the same vertices in another order make the
    // submeshes differ.
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        if (!a.vertices[i].IsSame(b.vertices[i], tolerance)) return false;
    }
    return true;
}

}  // namespace

bool GeometryStateBase::IsEqual(const GeometryStateBase& a, const GeometryStateBase& b, float tolerance) {
    if (a.submeshes.size() != b.submeshes.size()) return false;
    if (!(std::fabs(a.boundingRadius - b.boundingRadius) < tolerance)) return false;
    for (int axis = 0; axis < 3; ++axis) {
        if (!Within(a.boundsMin[axis], b.boundsMin[axis], tolerance)) return false;
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (!Within(a.boundsMax[axis], b.boundsMax[axis], tolerance)) return false;
    }
    if (!AnimationNamesMatch(a.skeletonAnimations, b.skeletonAnimations) ||
        !AnimationNamesMatch(a.poseAnimations, b.poseAnimations) ||
        !AnimationNamesMatch(a.morphAnimations, b.morphAnimations)) {
        return false;
    }
    for (std::size_t i = 0; i < a.submeshes.size(); ++i) {
        if (!SameSubmesh(*a.submeshes[i], *b.submeshes[i], tolerance)) return false;
    }
    return true;
}

void GeometryStateBase::Transform(const Matrix3& positionMatrix, const Matrix3& normalMatrix) {
    // Identity changes nothing: the geometry stays as it is, which spares a pass over every vertex.
    if (positionMatrix == Matrix3(1) && normalMatrix == Matrix3(1)) return;
    TransformShape(positionMatrix, normalMatrix);
    Point3 corners[8];
    // Each bit of i picks one axis: i = 5, binary 101, takes the maximum of x and z and the
    // minimum of y. All eight corners are needed, since after a rotation any of them can be an
    // extreme.
    for (int i = 0; i < 8; ++i) {
        corners[i] = Point3(i & 1 ? boundsMax.x : boundsMin.x, i & 2 ? boundsMax.y : boundsMin.y,
                            i & 4 ? boundsMax.z : boundsMin.z) * positionMatrix;
    }
    ExtendBounds(boundsMin, boundsMax, corners, 8, true);
    const float r = boundingRadius;
    // The radius is measured again along the six axis directions, so it follows uneven scaling:
    // radius 3 under a scale of (2, 1, 1) reaches lengths 6, 3 and 3 and becomes 6.
    const Point3 reach[6] = {Point3(r, 0, 0), Point3(-r, 0, 0), Point3(0, r, 0),
                             Point3(0, -r, 0), Point3(0, 0, r), Point3(0, 0, -r)};
    float largest = 0.0f;
    for (const Point3& p : reach) {
        const float squared = LengthSquared(p * positionMatrix);
        if (squared > 0.0f) largest = std::max(largest, squared);
    }
    boundingRadius = std::sqrt(largest);
    TransformMorphAnimations(morphAnimations, positionMatrix, normalMatrix);
}

// Leaves the box, the radius and the morph keyframes alone, so a caller has to look after those
// itself, as Transform does.
void GeometryStateBase::TransformShape(const Matrix3& positionMatrix, const Matrix3& normalMatrix) {
    for (Point3& position : positions) position = position * positionMatrix;
    for (const GeometryStateSubmeshPtr& submesh : submeshes) {
        for (GeometryVertex& vertex : submesh->vertices) {
            vertex.position = vertex.position * positionMatrix;
            vertex.normal = TransformNormal(vertex.normal, normalMatrix);
        }
        if (positionMatrix.Parity()) submesh->ReverseWinding();
    }
    for (const MeshMorphTargetPtr& target : morpher.targets) target->Transform(positionMatrix, normalMatrix);
}

void GeometryStateBase::ApplyTransform(const Matrix3& matrix) { Transform(matrix, NormalMatrix(matrix)); }

void GeometryStateBase::ApplyNodeTransform() {
    Transform(worldTransform, NormalMatrix(worldTransform));
    skeleton.ApplyNodeTransform(worldTransform);
    // The mesh now stands in the world whatever its node does, so the bones' keys are fitted to poses
    // seen from the world.
    for (const auto& animation : skeletonAnimations) {
        animation->frames.assign(animation->frames.size(), Matrix3(1));
        FitBoneKeyframes(*animation, skeleton);
    }
    // Reset only after the matrix has been used above; left in place, it would be applied again to
    // vertices that already contain it.
    worldTransform.IdentityMatrix();
    objectTransform.IdentityMatrix();
    decomp_affine(worldTransform, &worldParts);
    decomp_affine(objectTransform, &objectParts);
}

}  // namespace Quorvel
