/*
 * Cuts each morph target into one piece per submesh, pairing base and target positions and normals
 * for every exported vertex. It runs after the targets have been read and the geometry state has
 * its submeshes, because it follows each source position through the submesh's records to the
 * vertices made from it. Targets that do not match the base mesh are logged and passed over, and
 * the rest still go through.
 */
#include "mesh/MeshMorpher.h"

#include "foundation/LogScope.h"
#include "foundation/Logging.h"
#include "mesh/GeometryState.h"
#include "mesh/MeshNormals.h"

namespace Quorvel {

namespace {

void CopyPoint(float* to, const Point3& p)
{
    to[0] = p.x;
    to[1] = p.y;
    to[2] = p.z;
}

// A target can be cut only when it covers every position and its normals come from the same faces.
bool Fits(const MeshMorphTargetBase& target, const GeometryStateBase& state)
{
    // Extra positions are accepted; only the first state.positions.size() of them are read.
    if (target.positions.size() < state.positions.size())
        return false;
    // A target without normals passes, and its vertices then get no target normal.
    return !target.normals || target.normals->faceNormals.size() == state.normals.faceNormals.size();
}

}  // namespace

void MeshMorpherBase::FinishCreate()
{
    LogScope scope("MeshMorpherBase::FinishCreate()");
    if (targets.empty() || geometryState == nullptr || geometryState->positions.empty())
        return;
    const GeometryStateBase& state = *geometryState;
    for (const MeshMorphTargetPtr& target : targets) {
        if (!Fits(*target, state)) {
            LogMessage(2, "The morph target '%s' has other vertices or faces than '%s' and is not exported.",
                       target->name.ToStdString(wxConvUTF8).c_str(),
                       state.object.GetFullName().ToStdString(wxConvUTF8).c_str());
            continue;
        }
        // One slot per submesh; a slot that no submesh fills below has no subtarget.
        target->subtargets.resize(state.submeshes.size());
        for (const GeometryStateSubmeshPtr& submesh : state.submeshes) {
            Ogre::SharedPtr<MeshMorphTargetBase::Subtarget> subtarget(new MeshMorphTargetBase::Subtarget);
            subtarget->submesh = submesh.get();
            subtarget->vertices.reserve(submesh->indices.size());
            const GeometryStateSubmesh& records = *submesh;
            for (size_t i = 0; i < state.positions.size(); ++i) {
                // One source position can lead to several submesh vertices, and each gets its own
                // entry with the same positions but its own normals.
                for (int v : records.GetSourceVertexRecord(static_cast<std::int64_t>(i)).vertexIndices) {
                    if (v < 0 || static_cast<size_t>(v) >= records.origins.size())
                        continue;
                    const VertexOrigin& origin = records.origins[v];
                    MorphVertex vertex;
                    vertex.vertexIndex = v;
                    CopyPoint(vertex.targetPosition, target->positions[i]);
                    // Base and target normals are looked up with the same corner, face and
                    // smoothing groups, which is why Fits demands equal face counts.
                    if (target->normals)
                        CopyPoint(vertex.targetNormal, target->normals->GetNormal(origin.corner, origin.sourceVertex,
                                                                                  origin.face, origin.smoothingGroups));
                    CopyPoint(vertex.basePosition, state.positions[i]);
                    CopyPoint(vertex.baseNormal, state.normals.GetNormal(origin.corner, origin.sourceVertex,
                                                                         origin.face, origin.smoothingGroups));
                    subtarget->vertices.push_back(vertex);
                }
            }
            // The slot follows the submesh's own index, not its place in the loop. An index
            // outside the range drops the subtarget.
            if (submesh->index >= 0 && static_cast<size_t>(submesh->index) < target->subtargets.size())
                target->subtargets[submesh->index] = subtarget;
        }
    }
}

}  // namespace Quorvel
