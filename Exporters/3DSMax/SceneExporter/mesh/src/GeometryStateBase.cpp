/*
 * Keeps the data of a gathered object: which submesh vertices came from which host vertex, the
 * submeshes themselves, and the final pass over them. Uses of host vertices are noted cheaply
 * while gathering and sorted into records only when a record is first asked for. FinishCreate
 * drops empty submeshes, renumbers the rest, copies the bone weights, restores the modifiers, lets
 * the skeleton and morpher finish, and orders the bones last. Its steps depend on one another, so
 * their order matters.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "foundation/LogScope.h"
#include "mesh/GeometryState.h"

namespace Quorvel {

namespace {

// One record shared by all submeshes for requests outside their range, so that the writable lookup
// can always return a reference.
SourceVertexRecord& SharedEmptyRecord() {
    static SourceVertexRecord record;
    return record;
}

}  // namespace

GeometryStateSubmesh::GeometryStateSubmesh(const MaterialReference& reference, const MeshExportOptions& options)
    : material(reference), exportOptions(options) {}

SourceVertexRecord& GeometryStateSubmesh::GetSourceVertexRecord(std::int64_t sourceVertex) {
    if (sourceVertex < sourceVertexFirst || sourceVertex >= sourceVertexEnd) {
        SourceVertexRecord& empty = SharedEmptyRecord();
        // An earlier caller may have written into the shared record, so it is emptied on each
        // request. What is written here does not last past the next such request.
        empty.vertexIndices.clear();
        empty.boneWeights.clear();
        return empty;
    }
    FileSourceVertexUses();
    const std::size_t at = static_cast<std::size_t>(sourceVertex - sourceVertexFirst);
    // May move the records, so a reference from an earlier call should not be kept across this
    // one.
    if (at >= sourceVertices_.size()) sourceVertices_.resize(static_cast<std::size_t>(sourceVertexEnd - sourceVertexFirst));
    return sourceVertices_[at];
}

// Sorts the pending uses into records. They come from two sources: those noted corner by corner,
// and those implied by the origins from usesFromOrigin_ on. Calling it again with nothing pending
// returns at once.
void GeometryStateSubmesh::FileSourceVertexUses() const {
    const std::size_t fromOrigin = std::min(usesFromOrigin_, origins.size());
    if (sourceVertexUses_.empty() && fromOrigin == origins.size()) return;
    // A range only ever grows, so every noted place lies inside it.
    const auto places = static_cast<std::size_t>(sourceVertexEnd - sourceVertexFirst);
    if (places > sourceVertices_.size()) sourceVertices_.resize(places);
    for (const SourceVertexUse& use : sourceVertexUses_) FileUse(use.place, use.vertex);
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<SourceVertexUse>().swap(sourceVertexUses_);
    for (std::size_t k = fromOrigin; k < origins.size(); ++k) {
        // The position of an origin in its list is also the number of its vertex, hence k below.
        // Origins outside the range are passed over.
        const std::int64_t place = origins[k].sourceVertex - originUsesFirst_;
        if (place < 0 || static_cast<std::size_t>(place) >= places) continue;
        FileUse(static_cast<std::uint32_t>(place), static_cast<int>(k));
    }
    usesFromOrigin_ = NoUsesFromOrigins;
}

void GeometryStateSubmesh::FileUse(std::uint32_t place, int vertex) const {
    std::vector<int>& made = sourceVertices_[place].vertexIndices;
    // A vertex shared by several faces is noted once for each corner but listed once, in order of
    // first use.
    if (std::find(made.begin(), made.end(), vertex) == made.end()) made.push_back(vertex);
}

void GeometryStateSubmesh::ReserveCorners(std::size_t cornerCount, std::size_t meshVertexCount, bool alwaysAdd) {
    indices.reserve(indices.size() + cornerCount);
    if (alwaysAdd)
        vertices.reserve(vertices.size() + cornerCount);
    else
        ReserveWeldedVertices(vertices, weldIndex, cornerCount, meshVertexCount);
    // Matches the spare room of the vertices, since each new mesh vertex brings one origin.
    origins.reserve(origins.size() + (vertices.capacity() - vertices.size()));
    if (!alwaysAdd) sourceVertexUses_.reserve(sourceVertexUses_.size() + cornerCount);
    // At most one visible edge per corner; room only reserved costs no memory until it is used.
    if (KeepsEdges()) edges.Reserve(cornerCount);
}

// Unlike the writable form, this never makes room for a record: a vertex in range with nothing
// filed reads as empty.
const SourceVertexRecord& GeometryStateSubmesh::GetSourceVertexRecord(std::int64_t sourceVertex) const {
    static const SourceVertexRecord empty;
    if (sourceVertex < sourceVertexFirst || sourceVertex >= sourceVertexEnd) return empty;
    FileSourceVertexUses();
    const std::size_t at = static_cast<std::size_t>(sourceVertex - sourceVertexFirst);
    return at < sourceVertices_.size() ? sourceVertices_[at] : empty;
}

// Decomposes the initial matrices, so that the parts agree with them even before StartCreate runs.
GeometryStateBase::GeometryStateBase() : skeleton(this), morpher(this) {
    decomp_affine(worldTransform, &worldParts);
    decomp_affine(objectTransform, &objectParts);
}

GeometryStateBase::~GeometryStateBase() { Clear(); }

void GeometryStateBase::Clear() {
    submeshes.clear();
    positions.clear();
    skeleton.Clear();
    // The modifiers are forgotten here, not switched back. RestoreModifiers reads these fields, so
    // it has to run before they are cleared.
    skeleton.physiqueModifier = nullptr;
    skeleton.skinModifier = nullptr;
    skeleton.skinModifierEnabled = 0;
    skeletonAnimations.clear();
    morpher.targets.clear();
    morpher.modifier = nullptr;
    morpher.modifierEnabled = false;
    poseAnimations.clear();
    morphAnimations.clear();
    boundingRadius = 0.0f;
    boundsMin = boundsMax = Point3(0, 0, 0);
    kind = GEOMETRY_NONE;
}

// The lookup holds plain pointers while submeshes owns the objects, so it is valid only as long as
// the list keeps them. A new submesh takes the current kind and options; later changes to either
// do not reach it.
GeometryStateSubmesh* GeometryStateBase::GetOrCreateSubmesh(SubmeshLookup& lookup, const MaterialReference& reference) {
    auto found = lookup.find(reference);
    if (found != lookup.end()) return found->second;
    GeometryStateSubmeshPtr submesh(new GeometryStateSubmesh(reference, exportOptions));
    submesh->index = static_cast<int>(submeshes.size());
    submesh->kind = kind;
    submeshes.push_back(submesh);
    lookup[reference] = submesh.get();
    return submesh.get();
}

// Keeps the order of the remaining submeshes but not their numbering: each still carries the index
// it was created with, which FinishCreate needs. Returns whether any were dropped.
bool GeometryStateBase::RemoveEmptySubmeshes() {
    LogScope scope("GeometryStateBase::RemoveEmptySubmeshes()");
    const std::size_t before = submeshes.size();
    submeshes.erase(std::remove_if(submeshes.begin(), submeshes.end(),
                                   [](const GeometryStateSubmeshPtr& submesh) {
                                       return submesh->indices.empty() || submesh->vertices.empty();
                                   }),
                    submeshes.end());
    return submeshes.size() != before;
}

bool GeometryStateBase::FinishCreate(const std::vector<std::vector<std::uint16_t>>& textureCoordinateDimensions) {
    LogScope scope("GeometryStateBase::FinishCreate(%s)", object.GetName(true).utf8_str().data());
    // Until here the radius is held squared; the root must be taken before it is compared with the
    // morph targets' distance below.
    boundingRadius = std::sqrt(boundingRadius);
    RemoveEmptySubmeshes();
    const bool hasBones = !skeleton.bones.empty();
    int position = 0;
    for (const GeometryStateSubmeshPtr& submesh : submeshes) {
        // The lists follow the submeshes as they were created, before empty ones were dropped.
        const int created = submesh->index;
        // If the second of three submeshes was empty, the third moves from index 2 to 1 but still
        // takes its dimensions from entry 2.
        submesh->index = position;
        submesh->ReleaseWeldIndex();
        if (created >= 0 && static_cast<std::size_t>(created) < textureCoordinateDimensions.size()) {
            const std::vector<std::uint16_t>& dimensions = textureCoordinateDimensions[created];
            submesh->exportOptions.textureCoordinateDimensions = dimensions;
            submesh->exportOptions.has2DTextureCoordinates =
                std::find(dimensions.begin(), dimensions.end(), 2) != dimensions.end();
        }
        // The weights are copied now, before the skeleton finishes and may drop bones.
        if (hasBones) {
            for (std::int64_t j = 0; j < submesh->sourceVertexEnd; ++j) {
                // The weight list may be shorter than the vertex range; vertices past its end
                // count as unweighted.
                const bool weighted = static_cast<std::size_t>(j) < skeleton.vertexWeights.size() &&
                                      !skeleton.vertexWeights[j].empty();
                if (weighted) {
                    submesh->GetSourceVertexRecord(j).boneWeights = skeleton.vertexWeights[j];
                } else if (!submesh->GetSourceVertexRecord(j).vertexIndices.empty()) {
                    // A used vertex that no bone weighs needs the dummy bone.
                    submesh->exportOptions.hasUnskinnedVertices = true;
                }
            }
        }
        ++position;
    }
    // The host object has been read by now, so the scene gets its modifiers back before the
    // skeleton and morpher finish.
    RestoreModifiers();
    skeleton.FinishCreate(createFlags);
    morpher.FinishCreate();
    if (!morpher.targets.empty()) {
        float farthest = 0.0f;
        for (const MeshMorphTargetPtr& target : morpher.targets) {
            for (const Point3& p : target->positions) {
                // Every morph target position widens the box and the radius, so a fully applied
                // target still fits the bounds.
                ExtendBounds(boundsMin, boundsMax, &p, 1, false);
                farthest = std::max(farthest, p.LengthSquared());
            }
        }
        boundingRadius = std::max(boundingRadius, std::sqrt(farthest));
    }
    OrderBones();
    return !submeshes.empty();
}

// Reorders the bones depth first, so that each parent stands before its children and siblings
// follow by name. With roots C and B, and A below B, the order is B, A, C.
void GeometryStateBase::OrderBones() {
    if (skeleton.bones.empty()) return;
    // Children of each bone (null: the roots) in order of first appearance.
    std::map<const MeshBone*, std::vector<MeshBonePtr>> children;
    std::map<const MeshBone*, bool> placed;
    std::map<const MeshBone*, MeshBonePtr> listed;
    for (const MeshBonePtr& bone : skeleton.bones) listed[bone.get()] = bone;
    // A parent missing from the list makes its child a root.
    auto parentOf = [&listed](const MeshBone* bone) -> const MeshBone* {
        return bone->parent && listed.count(bone->parent) ? bone->parent : nullptr;
    };
    std::function<void(const MeshBonePtr&)> place = [&](const MeshBonePtr& bone) {
        if (placed[bone.get()]) return;
        // Marked before the parent is visited, so the recursion ends even if the parent links form
        // a loop.
        placed[bone.get()] = true;
        const MeshBone* parent = parentOf(bone.get());
        // Placing the parent first fixes the order of first appearance, which the stable sort
        // keeps for siblings with equal names.
        if (parent) place(listed[parent]);
        children[parent].push_back(bone);
    };
    for (const MeshBonePtr& bone : skeleton.bones) place(bone);
    // Names are fetched once for each bone, so the sorting compares stored strings instead of
    // asking the nodes again.
    std::map<const MeshBone*, std::string> names;
    for (const MeshBonePtr& bone : skeleton.bones) {
        names[bone.get()] = std::string(bone->node.GetName(true).utf8_str().data());
    }
    std::vector<MeshBonePtr> ordered;
    ordered.reserve(skeleton.bones.size());
    std::function<void(const MeshBone*)> append = [&](const MeshBone* parent) {
        // The recursion below may add entries to children while this reference is in use; std::map
        // keeps references valid through insertions.
        std::vector<MeshBonePtr>& list = children[parent];
        // Byte order of the UTF-8 names: std::string compares its characters as unsigned.
        std::stable_sort(list.begin(), list.end(), [&names](const MeshBonePtr& a, const MeshBonePtr& b) {
            return names[a.get()] < names[b.get()];
        });
        for (const MeshBonePtr& child : list) {
            ordered.push_back(child);
            append(child.get());
        }
    };
    append(nullptr);
    skeleton.bones = std::move(ordered);
}

}  // namespace Quorvel
