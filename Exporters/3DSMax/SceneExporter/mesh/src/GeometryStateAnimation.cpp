/*
 * Samples a gathered object again at other times and prepares its submeshes for animation. Both
 * the bounds and the keyframe vertices go through CreateShape, which returns host vertices;
 * SampleVertices then spreads these over the submesh vertices by the origins recorded while
 * gathering. PrepareAnimatedData hands the animation kinds and names down to the submeshes, and
 * NeedsDummyBone later compares those kinds.
 */
#include <cmath>

#include "foundation/LogScope.h"
#include "mesh/GeometryState.h"

namespace Quorvel {

namespace {

// True only when the box has almost no extent on all three axes, so a plane does not count. The
// negated comparison makes a NaN extent answer false.
bool IsFlat(const Point3& boundsMin, const Point3& boundsMax) {
    for (int axis = 0; axis < 3; ++axis) {
        if (!(std::fabs(boundsMax[axis] - boundsMin[axis]) <= 0.0001f)) return false;
    }
    return true;
}

Point3 RootTranslation(ObjectAccessor root, TimeValue time, const MaxUpAxisConversion& conversion, float scale) {
    return ObjectAccessor::ConvertTransform(root.GetWorldTransform(time), conversion, scale).matrix.GetTrans();
}

}  // namespace

// Compares squared lengths and takes one root at the end: (3, 4, 0) gives 5. Only a length above
// zero wins, so an empty list, or points all at the origin, give -1 and a distance of 0. Of
// equally far points the first is returned.
int FindFarthestPoint(const Point3* points, int count, float* distance) {
    int farthest = -1;
    float largest = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float squared = LengthSquared(points[i]);
        if (squared > largest) {
            largest = squared;
            farthest = i;
        }
    }
    if (distance) *distance = farthest >= 0 ? std::sqrt(largest) : 0.0f;
    return farthest;
}

void GeometryStateBase::AnimateBoundingVolumes(const std::vector<TimeValue>& times, const MaxUpAxisConversion& conversion,
                                               float scale, ObjectAccessor animatedRoot) {
    LogScope scope("GeometryStateBase::AnimateBoundingVolumes()");
    // A box without extent holds nothing worth keeping, so the first sample replaces it; otherwise
    // the samples widen what is there.
    const bool reset = IsFlat(boundsMin, boundsMax);
    const bool hasRoot = animatedRoot.node != nullptr;
    const Point3 rootStart = hasRoot && !times.empty() ? RootTranslation(animatedRoot, times[0], conversion, scale) : Point3();
    std::vector<Point3> sampled;
    for (std::size_t i = 0; i < times.size(); ++i) {
        sampled.clear();
        // Flags of 0 leave both deformation modifiers on, whatever the gathering used. The first
        // time that cannot be read ends the sampling, and the bounds reached so far stay.
        if (!CreateShape(sampled, conversion, scale, times[i], 0, nullptr)) break;
        if (hasRoot && i > 0) {
            // Takes out how far the root has moved since the first time: if it goes from x = 10 to
            // x = 25, a point sampled at 27 counts as 12. The first sample has no motion to
            // remove.
            const Point3 motion = RootTranslation(animatedRoot, times[i], conversion, scale) - rootStart;
            for (Point3& p : sampled) p = p - motion;
        }
        ExtendBounds(boundsMin, boundsMax, sampled.data(), static_cast<int>(sampled.size()), i == 0 && reset);
        // Every sample widens the radius, as it widens the box: a mesh that grows later is not culled.
        float distance = 0.0f;
        FindFarthestPoint(sampled.data(), static_cast<int>(sampled.size()), &distance);
        if (boundingRadius == 0.0f || distance > boundingRadius) boundingRadius = distance;
    }
}

void GeometryStateBase::PrepareAnimatedData(bool exportSkeleton, bool alwaysExportPoses) {
    std::uint32_t kinds = 0;
    if (!skeleton.bones.empty() && (exportSkeleton || !skeletonAnimations.empty())) {
        skeleton.CollectBoneNodes(exportOptions.boneObjects);
        kinds = MESH_ANIMATION_SKELETON;
    }
    if (!morpher.targets.empty() && (alwaysExportPoses || !poseAnimations.empty())) {
        for (const MeshMorphTargetPtr& target : morpher.targets) exportOptions.morphTargetNames.insert(target->name);
        kinds = kinds == MESH_ANIMATION_SKELETON ? MESH_ANIMATION_SKELETON | MESH_ANIMATION_POSE : MESH_ANIMATION_POSE;
    }
    if (!morphAnimations.empty()) kinds |= MESH_ANIMATION_MORPH;
    for (const GeometryStateSubmeshPtr& submesh : submeshes) {
        // Added to the kinds already set, while the names below replace the submesh's own. They
        // must be handed down here because each submesh has held its own copy of the options since
        // it was created.
        submesh->exportOptions.animationKinds |= kinds;
        submesh->exportOptions.boneObjects = exportOptions.boneObjects;
        submesh->exportOptions.morphTargetNames = exportOptions.morphTargetNames;
    }
}

// Fails if a submesh is not a mesh, as only the mesh path records origins. The result is indexed
// by submesh and then by vertex, in the order of origins.
bool GeometryStateBase::SampleVertices(std::vector<std::vector<MorphKeyframeVertex>>& out,
                                       const MaxUpAxisConversion& conversion, float scale, TimeValue time,
                                       std::uint32_t flags) {
    for (const GeometryStateSubmeshPtr& submesh : submeshes) {
        if (submesh->kind != GEOMETRY_MESH) return false;
    }
    std::vector<Point3> sampled;
    MeshNormals sampledNormals;
    if (!CreateShape(sampled, conversion, scale, time, flags, &sampledNormals)) return false;
    out.resize(submeshes.size());
    for (const GeometryStateSubmeshPtr& submesh : submeshes) {
        if (submesh->index < 0 || static_cast<std::size_t>(submesh->index) >= out.size()) continue;
        std::vector<MorphKeyframeVertex>& vertices = out[submesh->index];
        vertices.assign(submesh->origins.size(), MorphKeyframeVertex());
        for (std::size_t k = 0; k < submesh->origins.size(); ++k) {
            const VertexOrigin& origin = submesh->origins[k];
            // A mesh whose vertex count changed since the gathering keeps zeros where vertices went.
            if (origin.sourceVertex >= 0 && static_cast<std::size_t>(origin.sourceVertex) < sampled.size()) {
                const Point3& p = sampled[origin.sourceVertex];
                vertices[k].position[0] = p.x;
                vertices[k].position[1] = p.y;
                vertices[k].position[2] = p.z;
            }
            // Looked up by the corner, face and smoothing groups of the gathering, so vertices
            // that share a host vertex can still get different normals.
            const Point3 n = sampledNormals.GetNormal(origin.corner, origin.sourceVertex, origin.face,
                                                      static_cast<std::uint32_t>(origin.smoothingGroups));
            vertices[k].normal[0] = n.x;
            vertices[k].normal[1] = n.y;
            vertices[k].normal[2] = n.z;
        }
    }
    return true;
}

bool GeometryStateBase::NeedsDummyBone() const {
    if (submeshes.empty()) return false;
    const std::uint32_t first = submeshes.front()->exportOptions.animationKinds;
    for (const GeometryStateSubmeshPtr& submesh : submeshes) {
        const MeshExportOptions& options = submesh->exportOptions;
        // The exclusive or leaves the bits that differ from the first submesh, and the mask keeps
        // the skeleton one. Skeleton against skeleton with pose gives false; skeleton against pose
        // alone gives true.
        if (options.hasUnskinnedVertices || ((options.animationKinds ^ first) & MESH_ANIMATION_SKELETON)) return true;
    }
    return false;
}

}  // namespace Quorvel
