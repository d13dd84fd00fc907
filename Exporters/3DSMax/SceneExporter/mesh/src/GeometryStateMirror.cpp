#include <map>
#include <utility>

#include "foundation/PointMaths.h"
#include "mesh/GeometryState.h"

namespace Quorvel {

namespace {

// A key relative to the bind pose follows its bone's mirrors across X: the parent's frame changes the
// sign of the translation's x, the bone's own frame those of the rotation's y and z; the scale stays.
void MirrorKey(BoneKeyframe& key, const MeshSkeletonBase::BoneMirror& mirror) {
    if (mirror.parentFrame) key.translation[0] = -key.translation[0];
    if (mirror.ownFrame) {
        key.rotation[1] = -key.rotation[1];
        key.rotation[2] = -key.rotation[2];
    }
}

}  // namespace

void GeometryStateSubmesh::ReverseWinding() {
    if (kind != GEOMETRY_MESH) return;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
}

void GeometryStateBase::MirrorFrame() {
    const Matrix3& mirror = NodeMirror();
    ApplyTransform(mirror);
    worldTransform = mirror * worldTransform;
    objectTransform = mirror * objectTransform;
    decomp_affine(worldTransform, &worldParts);
    decomp_affine(objectTransform, &objectParts);
    const std::map<const MeshBone*, MeshSkeletonBase::BoneMirror> bones = skeleton.MirrorFrame(mirror);
    for (const auto& animation : skeletonAnimations) {
        for (const auto& track : animation->boneAnimations) {
            const auto found = track ? bones.find(track->bone) : bones.end();
            if (found == bones.end()) continue;
            for (BoneKeyframe& key : track->keyframes) MirrorKey(key, found->second);
        }
    }
}

}  // namespace Quorvel
