/*
 * Fits geometry to the node it is written under: a mirroring world matrix is taken out of the node
 * and put into the vertices, then a skin gathered undeformed is rebased from its skin transform
 * onto the node. Each of the two steps ends by refitting the bone keys through RebindRootBones.
 */
#include <algorithm>
#include <utility>

#include "foundation/PointMaths.h"
#include "mesh/BoneKeyFitting.h"
#include "mesh/GeometryState.h"

namespace Quorvel {

void GeometryStateSubmesh::ReverseWinding() {
    if (kind != GEOMETRY_MESH) return;
    // Swapping two corners turns a face over: 0, 1, 2 becomes 0, 2, 1.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

void GeometryStateBase::FitToWrittenNode() {
    // The mirror goes first, because BindSkinToNode measures against the world matrix that
    // MirrorFrame changes.
    if (worldTransform.Parity()) MirrorFrame();
    BindSkinToNode();
}

void GeometryStateBase::MirrorFrame() {
    const Matrix3& mirror = NodeMirror();
    ApplyTransform(mirror);
    // Vertices and node both take the mirror; the two cancel out as long as it is its own inverse.
    worldTransform = mirror * worldTransform;
    objectTransform = mirror * objectTransform;
    decomp_affine(worldTransform, &worldParts);
    decomp_affine(objectTransform, &objectParts);
    RebindRootBones(mirror * skeleton.skinTransform);
}

void GeometryStateBase::BindSkinToNode() {
    // A skin gathered deforming stands where the host shows it already.
    if (skeleton.bones.empty() || !(createFlags & DisableSkinModifier)) return;
    const Matrix3 rebase = skeleton.skinTransform * Inverse(worldTransform);
    if (!rebase.Equals(Matrix3(1))) {
        TransformShape(rebase, NormalMatrix(rebase));
        // The bounds keep the sampled motion and take in the vertices where they now stand.
        for (const GeometryStateSubmeshPtr& submesh : submeshes) {
            for (const GeometryVertex& vertex : submesh->vertices) {
                ExtendBounds(boundsMin, boundsMax, &vertex.position, 1, false);
                boundingRadius = std::max(boundingRadius, Length(vertex.position));
            }
        }
    }
    RebindRootBones(worldTransform);
}

void GeometryStateBase::RebindRootBones(const Matrix3& reference) {
    skeleton.SetRootReference(reference);
    for (const auto& animation : skeletonAnimations) FitBoneKeyframes(*animation, skeleton);
}

}  // namespace Quorvel
