/*
 * Computes vertex normals from faces and their smoothing groups and answers which normal a face
 * corner should use. Each vertex owns a chain of entries, one for each set of faces that are
 * smoothed together, with the first entry stored in the vertex array itself. Faces are added to
 * the chains first, and only then are entries merged and normalised. Normals set explicitly in the
 * host mesh are laid over the result and take precedence on lookup. The turn to the export axes
 * comes last, so that it covers all three kinds of normal.
 */
#include "mesh/MeshNormals.h"

#include <cmath>

#include "MaxSdk/Mesh.h"
#include "foundation/MaxUpAxisConversion.h"

namespace Quorvel {

namespace {

// Inline: it runs for every face and vertex of a mesh.
inline Point3 Normalised(const Point3& p) {
    // A zero vector is returned unchanged instead of being divided by 0, so a face without area
    // adds nothing to a sum.
    const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
    return length > 0.0f ? Point3(p.x / length, p.y / length, p.z / length) : p;
}

inline Point3 FaceNormal(const Point3& p0, const Point3& p1, const Point3& p2) {
    // For (0,0,0), (1,0,0), (0,1,0) this gives (0,0,1). The unit length makes each face count
    // equally at a vertex, whatever its area.
    return Normalised(CrossProd(p1 - p0, p2 - p1));
}

// Adds the face's normal to the entry when the entry shares a group with the face or is unused.
inline bool AddsFaceNormal(VertexNormal& entry, const Point3& normal, std::uint32_t groups) {
    // An unused entry takes any face, even one with no groups. A used entry never takes a face
    // with groups 0, so each further face of that kind gets an entry of its own.
    if ((entry.smoothingGroups & groups) == 0 && entry.used) return false;
    entry.normal += normal;
    // The entry's groups widen: after faces with groups 1 and 3 it holds 3, and a later face with
    // group 2 joins it.
    entry.smoothingGroups |= groups;
    entry.used = true;
    return true;
}

// A later entry of the chain that takes the face, else a new one at its end.
void AddFaceNormalPastHead(VertexNormal& head, const Point3& normal, std::uint32_t groups) {
    VertexNormal* entry = &head;
    while (entry->next) {
        entry = entry->next.get();
        if (AddsFaceNormal(*entry, normal, groups)) return;
    }
    // The loop has stopped at the last entry, so the new one extends the chain without losing any.
    entry->next = std::make_unique<VertexNormal>();
    entry = entry->next.get();
    entry->normal = normal;
    entry->smoothingGroups = groups;
    entry->used = true;
}

// Inline: it runs for every face corner, and at most vertices the head takes the face.
inline void AddFaceNormal(VertexNormal& head, const Point3& normal, std::uint32_t groups) {
    if (!AddsFaceNormal(head, normal, groups)) AddFaceNormalPastHead(head, normal, groups);
}

// Entries kept apart while faces were added meet again where a later face joined their groups.
void MergeAndNormalise(VertexNormal& head) {
    // Faces with groups 1, 2 and 3, in that order, first make two entries: the third face joins
    // the head, which then holds 3. The second entry, with group 2, now overlaps the head and is
    // folded into it here.
    for (VertexNormal* entry = &head; entry; entry = entry->next.get()) {
        VertexNormal* previous = entry;
        while (VertexNormal* later = previous->next.get()) {
            if ((later->smoothingGroups & entry->smoothingGroups) != 0) {
                entry->normal += later->normal;
                // The rest of the chain is moved out before the absorbed entry is destroyed, so
                // nothing behind it is lost. previous stays where it is, because its new follower
                // has to be tested too.
                previous->next = std::move(later->next);
            } else {
                previous = later;
            }
        }
        // Normalised only after merging, so that every face in the sum has the same weight.
        entry->normal = Normalised(entry->normal);
    }
}

Point3 YUp(const Point3& p) { return Point3(p.x, p.z, -p.y); }

}  // namespace

VertexNormal::~VertexNormal() {
    // Unlinks the chain one entry at a time, so a long chain cannot exhaust the stack.
    while (next) next = std::move(next->next);
}

// The faceVertices callback fills in the three vertex indices and the smoothing groups of face j.
template <class FaceVertices>
void MeshNormalsBase::Build(std::size_t faceCount, std::size_t vertexCount, const Point3* positions,
                            FaceVertices faceVertices) {
    // This drops the specified normals as well, so they can only be filled in after Build.
    Clear();
    faceNormals.assign(faceCount, Point3());
    faceSmoothingGroups.assign(faceCount, 0);
    vertexNormals.resize(vertexCount);
    for (std::size_t j = 0; j < faceCount; ++j) {
        std::uint32_t v[3];
        std::uint32_t groups = 0;
        faceVertices(j, v, groups);
        faceSmoothingGroups[j] = groups;
        // A face with an index out of range keeps a zero normal and its place in the arrays, so
        // face indices stay aligned.
        if (v[0] >= vertexCount || v[1] >= vertexCount || v[2] >= vertexCount) continue;
        faceNormals[j] = FaceNormal(positions[v[0]], positions[v[1]], positions[v[2]]);
        for (std::uint32_t corner : v) AddFaceNormal(vertexNormals[corner], faceNormals[j], groups);
    }
    for (VertexNormal& head : vertexNormals) MergeAndNormalise(head);
}

void MeshNormalsBase::CreateFromFaces(const NormalFace* faces, std::size_t faceCount, const Point3* positions,
                                      std::size_t positionCount) {
    // No axis conversion takes place here: the normals follow the axes of the given positions.
    Build(faceCount, positionCount, positions, [faces](std::size_t j, std::uint32_t* v, std::uint32_t& groups) {
        for (int k = 0; k < 3; ++k) v[k] = faces[j].vertices[k];
        groups = faces[j].smoothingGroups;
    });
}

Point3 MeshNormalsBase::FindNormal(int corner, int vertexIndex, int faceIndex, std::uint32_t smoothingGroups) const {
    const bool faceKnown = faceIndex >= 0 && static_cast<std::size_t>(faceIndex) < faceNormals.size();
    const Point3 faceNormal = faceKnown ? faceNormals[faceIndex] : Point3();
    // A specified normal wins over everything else, even for a corner whose smoothing groups are
    // 0.
    if (!specifiedNormals.empty() && corner >= 0 && corner < 3 && faceIndex >= 0 &&
        static_cast<std::size_t>(faceIndex) < specifiedNormals.size() &&
        specifiedNormals[faceIndex].normalIndices[corner] >= 0) {
        return specifiedNormals[faceIndex].normals[corner];
    }
    // Without smoothing groups the corner is flat and uses its face's normal, or a zero vector if
    // the face is unknown.
    if (smoothingGroups == 0 && !faceNormals.empty()) return faceNormal;
    if (vertexNormals.empty()) return Point3();
    if (!faceKnown || faceSmoothingGroups[faceIndex] == 0) return faceNormal;
    if (vertexIndex < 0 || static_cast<std::size_t>(vertexIndex) >= vertexNormals.size()) return faceNormal;
    const VertexNormal* entry = &vertexNormals[vertexIndex];
    // The first entry that shares a group is used. If none does, the walk ends at the last entry
    // and returns that one's normal.
    if ((entry->smoothingGroups & smoothingGroups) == 0 && entry->next) {
        entry = entry->next.get();
        while ((entry->smoothingGroups & smoothingGroups) == 0 && entry->next) entry = entry->next.get();
    }
    return entry->normal;
}

void MeshNormalsBase::Clear() {
    vertexNormals.clear();
    faceNormals.clear();
    faceSmoothingGroups.clear();
    specifiedNormals.clear();
}

void MeshNormalsBase::ConvertUpAxis(const MaxUpAxisConversion& conversion) {
    // Each call turns the stored normals again, so it must run once per build. The up vector
    // (0,0,1) becomes (0,1,0).
    if (conversion.upAxis != 0) return;
    for (VertexNormal& head : vertexNormals) {
        for (VertexNormal* entry = &head; entry; entry = entry->next.get()) entry->normal = YUp(entry->normal);
    }
    for (Point3& normal : faceNormals) normal = YUp(normal);
    for (SpecifiedFaceNormals& face : specifiedNormals) {
        for (Point3& normal : face.normals) normal = YUp(normal);
    }
}

void MeshNormals::Create(Mesh& mesh, const MaxUpAxisConversion& conversion) {
    const std::size_t vertexCount = static_cast<std::size_t>(mesh.getNumVerts());
    Build(static_cast<std::size_t>(mesh.getNumFaces()), vertexCount, mesh.verts.data(),
          [&mesh](std::size_t j, std::uint32_t* v, std::uint32_t& groups) {
              const Face& face = mesh.faces[j];
              for (int k = 0; k < 3; ++k) v[k] = face.v[k];
              groups = face.smGroup;
          });
    if (const MeshNormalSpec* hostNormals = mesh.GetSpecifiedNormals()) {
        specifiedNormals.assign(static_cast<std::size_t>(hostNormals->GetNumFaces()), SpecifiedFaceNormals());
        for (int j = 0; j < hostNormals->GetNumFaces(); ++j) {
            for (int k = 0; k < 3; ++k) {
                const int normal = hostNormals->GetNormalIndex(j, k);
                // A normal index beyond the host's normals is treated as a corner without one.
                if (normal < 0 || normal >= hostNormals->GetNumNormals() || !hostNormals->GetNormalExplicit(normal))
                    continue;
                // The index also marks the corner as having its own normal: FindNormal uses it
                // only when it is 0 or more.
                specifiedNormals[j].normalIndices[k] = normal;
                specifiedNormals[j].normals[k] = hostNormals->Normal(normal);
            }
        }
    }
    ConvertUpAxis(conversion);
}

}  // namespace Quorvel
