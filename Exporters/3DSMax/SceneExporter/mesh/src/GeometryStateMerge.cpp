/*
 * Joins a source geometry state into another one and leaves the source empty. Merge computes one
 * matrix from the source's frame to this one, and positions, vertices, normals, morph targets and
 * morph keyframes go through it. MergeSubmeshes records in a map where each source submesh ended
 * up, and the morph targets, pose animations and vertex animations are then pointed at the new
 * owners through that map. The normal and morph transforms defined here also serve
 * GeometryStateBase::Transform.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "foundation/LogScope.h"
#include "mesh/GeometryState.h"

namespace Quorvel {

namespace {

using SubmeshMap = std::map<const GeometryStateSubmesh*, GeometryStateSubmesh*>;

GeometryStateSubmesh* Mapped(const SubmeshMap& map, const GeometryStateSubmesh* submesh) {
    auto found = map.find(submesh);
    return found == map.end() ? nullptr : found->second;
}

void TransformVertex(GeometryVertex& vertex, const Matrix3& positionMatrix, const Matrix3& normalMatrix) {
    vertex.position = vertex.position * positionMatrix;
    vertex.normal = TransformNormal(vertex.normal, normalMatrix);
}

void TransformPointArray(float* p, const Matrix3& matrix) {
    const Point3 moved = Point3(p[0], p[1], p[2]) * matrix;
    p[0] = moved.x;
    p[1] = moved.y;
    p[2] = moved.z;
}

void TransformNormalArray(float* n, const Matrix3& matrix) {
    const Point3 turned = TransformNormal(Point3(n[0], n[1], n[2]), matrix);
    n[0] = turned.x;
    n[1] = turned.y;
    n[2] = turned.z;
}

// Moves the source's submeshes into the target's list, or joins them to matching target submeshes.
void MergeSubmeshes(GeometryStateBase& target, GeometryStateBase& source, bool mayJoin, std::int64_t offset,
                    const Matrix3& r, const Matrix3& n, SubmeshMap& map) {
    for (const GeometryStateSubmeshPtr& held : source.submeshes) {
        GeometryStateSubmesh& s = *held;
        // Faces that a mirroring matrix carries into this frame are turned over to face outward.
        if (r.Parity()) s.ReverseWinding();
        GeometryStateSubmesh* t = nullptr;
        if (mayJoin) {
            for (const GeometryStateSubmeshPtr& candidate : target.submeshes) {
                // The first compatible submesh wins, including one added earlier in this same
                // loop, so two source submeshes can end up joined to each other.
                if (candidate->material == s.material && candidate->exportOptions.IsMergeCompatible(s.exportOptions)) {
                    t = candidate.get();
                    break;
                }
            }
        }
        if (!t) {
            // Kept whole, the submesh shifts its source range by the points already present: with
            // 100 of them, a range ending at 50 becomes 100 to 150. The pointer is then held by
            // both states until the source is cleared.
            s.sourceVertexFirst = offset;
            s.sourceVertexEnd += offset;
            s.index = static_cast<int>(target.submeshes.size());
            for (GeometryVertex& vertex : s.vertices) TransformVertex(vertex, r, n);
            target.submeshes.push_back(held);
            map[&s] = &s;
            continue;
        }
        MeshExportOptions& options = t->exportOptions;
        // If just one side has bones, the joined submesh mixes skinned and unskinned vertices and
        // must say so.
        if (options.boneObjects.empty() != s.exportOptions.boneObjects.empty()) options.hasUnskinnedVertices = true;
        options.hasUnskinnedVertices |= s.exportOptions.hasUnskinnedVertices;
        options.animationKinds |= s.exportOptions.animationKinds;
        map[&s] = t;
        // Taken before vertices are appended, as it is the number the first new vertex gets: with
        // 100 held, source index 5 becomes 105, in faces, records and edges alike.
        const int base = t->VertexCount();
        for (GeometryVertex vertex : s.vertices) {
            TransformVertex(vertex, r, n);
            t->vertices.push_back(vertex);
        }
        for (int index : s.indices) t->indices.push_back(index + base);
        const GeometryStateSubmesh& readOnly = s;
        // Source points are numbered from 0 in their own state but follow the target's points in
        // the merged one, so record m lands at offset + m.
        for (std::int64_t m = 0; m < s.sourceVertexEnd; ++m) {
            SourceVertexRecord& record = t->GetSourceVertexRecord(offset + m);
            record = readOnly.GetSourceVertexRecord(m);
            for (int& index : record.vertexIndices) index += base;
        }
        t->faceCount += s.faceCount;
        for (const auto& edge : s.edges) t->edges.Insert(edge.first + base, edge.second + base);
    }
}

}  // namespace

Point3 TransformNormal(const Point3& normal, const Matrix3& normalMatrix) {
    const Point3 turned = VectorTransform(normal, normalMatrix);
    const float length = std::sqrt(turned.x * turned.x + turned.y * turned.y + turned.z * turned.z);
    // A normal of zero length is returned as it is, which avoids dividing by zero.
    return length > 0.0f ? turned * (1.0f / length) : turned;
}

// Builds the inverse transpose of the linear part, which keeps normals perpendicular to unevenly
// scaled surfaces. A scale of (2, 1, 1) gives (0.5, 1, 1), so the normal (1, 1, 0) turns to (0.5,
// 1, 0) before TransformNormal restores its length.
Matrix3 NormalMatrix(const Matrix3& matrix) {
    Matrix3 linear = matrix;
    linear.NoTrans();
    const Matrix3 inverse = Inverse(linear);
    Matrix3 normal(1);
    for (int row = 0; row < 3; ++row) {
        normal.SetRow(row, Point3(inverse.GetRow(0)[row], inverse.GetRow(1)[row], inverse.GetRow(2)[row]));
    }
    return normal;
}

void MeshMorphTargetBase::Transform(const Matrix3& positionMatrix, const Matrix3& normalMatrix) {
    for (Point3& position : positions) position = position * positionMatrix;
    for (const Ogre::SharedPtr<Subtarget>& subtarget : subtargets) {
        if (!subtarget) continue;
        for (MorphVertex& vertex : subtarget->vertices) {
            TransformPointArray(vertex.targetPosition, positionMatrix);
            TransformNormalArray(vertex.targetNormal, normalMatrix);
            TransformPointArray(vertex.basePosition, positionMatrix);
        }
    }
}

void MeshMorpherBase::Merge(MeshMorpherBase& source, const Matrix3& positionMatrix, const Matrix3& normalMatrix) {
    for (const MeshMorphTargetPtr& target : source.targets) {
        target->Transform(positionMatrix, normalMatrix);
        targets.push_back(target);
    }
    source.targets.clear();
}

void TransformMorphAnimations(std::vector<Ogre::SharedPtr<MeshMorphAnimation>>& animations,
                              const Matrix3& positionMatrix, const Matrix3& normalMatrix) {
    for (const auto& animation : animations) {
        for (const auto& subanimation : animation->subanimations) {
            if (!subanimation) continue;
            for (MorphKeyframe& keyframe : subanimation->keyframes) {
                for (MorphKeyframeVertex& vertex : keyframe.vertices) {
                    TransformPointArray(vertex.position, positionMatrix);
                    TransformNormalArray(vertex.normal, normalMatrix);
                }
            }
        }
    }
}

void GeometryStateBase::Merge(GeometryStateBase& source, bool alwaysCreateNewSubmeshes) {
    LogScope scope("GeometryStateBase::Merge(%s, %d)", source.object.GetName(true).utf8_str().data(),
                   alwaysCreateNewSubmeshes ? 1 : 0);
    // Source space goes to the world, then into this object's space. With translations only, a
    // source at x = 10 and an object at x = 4 take a vertex from x = 1 to 7.
    const Matrix3 r = source.worldTransform * Inverse(objectTransform);
    const Matrix3 n = NormalMatrix(r);

    const std::size_t d = positions.size();
    positions.resize(d + source.positions.size());
    for (std::size_t i = 0; i < source.positions.size(); ++i) positions[d + i] = source.positions[i] * r;
    const std::int64_t end = static_cast<std::int64_t>(positions.size());
    // The submeshes already here cover the longer point list too; this has to precede
    // MergeSubmeshes, which gives kept source submeshes a range of their own.
    for (const GeometryStateSubmeshPtr& submesh : submeshes) submesh->sourceVertexEnd = end;

    // Joined submeshes would need their subtargets and morph keyframes renumbered: a source with
    // poses or vertex animation keeps submeshes of its own.
    const bool morphs = !source.morpher.targets.empty() || !source.poseAnimations.empty() ||
                        !source.morphAnimations.empty();
    SubmeshMap map;
    MergeSubmeshes(*this, source, !alwaysCreateNewSubmeshes && !morphs, static_cast<std::int64_t>(d), r, n, map);

    // The source's box corners, moved into this frame, widen the box; the radius must reach the
    // farthest of them, which the box's half extents alone may not.
    Point3 corners[8];
    float farthest = 0.0f;
    for (int i = 0; i < 8; ++i) {
        corners[i] = Point3(i & 1 ? source.boundsMax.x : source.boundsMin.x, i & 2 ? source.boundsMax.y : source.boundsMin.y,
                            i & 4 ? source.boundsMax.z : source.boundsMin.z) * r;
        farthest = std::max(farthest, Length(corners[i]));
    }
    ExtendBounds(boundsMin, boundsMax, corners, 8, false);
    boundingRadius = std::max(boundingRadius, farthest);

    for (const auto& animation : source.skeletonAnimations) {
        skeletonAnimations.push_back(animation);
        for (const auto& track : animation->boneAnimations) {
            if (!track || !track->bone) continue;
            // Runs before skeleton.Merge, so the lookup sees just the bones this skeleton already
            // had: a track whose node has a bone here moves to that bone, others keep their
            // pointer.
            if (MeshBone* bone = skeleton.FindBone(track->bone->node)) track->bone = bone;
        }
    }
    skeleton.Merge(source.skeleton, worldTransform, source.worldTransform);

    morpher.Merge(source.morpher, r, n);
    for (const MeshMorphTargetPtr& target : morpher.targets) {
        for (const auto& subtarget : target->subtargets) {
            if (!subtarget) continue;
            // The loop also meets targets this state had before; their submeshes are not in the
            // map and stay as they are.
            if (GeometryStateSubmesh* mapped = Mapped(map, subtarget->submesh)) subtarget->submesh = mapped;
        }
    }
    for (const auto& animation : source.poseAnimations) {
        poseAnimations.push_back(animation);
        for (const auto& subanimation : animation->subanimations) {
            if (subanimation) subanimation->submesh = Mapped(map, subanimation->submesh);
        }
    }
    for (const auto& animation : source.morphAnimations) {
        morphAnimations.push_back(animation);
        for (const auto& subanimation : animation->subanimations) {
            if (subanimation) subanimation->submesh = Mapped(map, subanimation->submesh);
        }
    }
    // The animations are shared by both lists, so this moves the ones just appended. Passing the
    // source's list spares this state's own keyframes, which are in the right frame already, and
    // it must come before Clear.
    TransformMorphAnimations(source.morphAnimations, r, n);
    source.Clear();
}

}  // namespace Quorvel
