/*
 * Deforms a mesh by weighted bones. Vertices go from object space to their bind position, through
 * each bone's motion since the bind, and back to object space. bones_ and boneInitTMs_ run in
 * parallel by bone index, and influences_ is indexed by vertex.
 */
#include "MaxSdk/BoneDeformer.h"

#include <algorithm>

int BoneDeformer::BoneIndex(INode* bone) const {
    auto found = std::find(bones_.begin(), bones_.end(), bone);
    // Slots may hold null, so the null test keeps a null bone from matching an empty slot.
    return bone && found != bones_.end() ? static_cast<int>(found - bones_.begin()) : -1;
}

int BoneDeformer::AddBone(INode* bone, const Matrix3& initTM) {
    // The slot must exist first, because SetReference ignores an index outside the list.
    bones_.push_back(nullptr);
    boneInitTMs_.push_back(initTM);
    ReplaceReference(BoneCount() - 1, bone);
    return BoneCount() - 1;
}

bool BoneDeformer::BoneInitTM(INode* bone, Matrix3& tm) const {
    int index = BoneIndex(bone);
    if (index < 0) return false;
    tm = boneInitTMs_[index];
    return true;
}

void BoneDeformer::SetInfluences(int vertex, const std::vector<Influence>& influences) {
    if (vertex < 0) return;
    if (vertex >= VertexCount()) influences_.resize(vertex + 1);
    influences_[vertex] = influences;
    NotifyDependents(FOREVER, PART_GEOM, REFMSG_CHANGE);
}

void BoneDeformer::SetReference(int i, RefTargetHandle target) {
    if (i >= 0 && i < BoneCount()) bones_[i] = static_cast<INode*>(target);
}

void BoneDeformer::ModifyObject(TimeValue t, ModContext&, ObjectState* os, INode* node) {
    if (!Deforms() || !os || !os->obj) return;
    Mesh& mesh = static_cast<TriObject*>(os->obj)->mesh;
    // Without a node the bind transform is undone instead, so unmoved bones give back the original
    // vertices.
    Matrix3 toObject = Inverse(node ? node->GetObjectTM(t) : meshInitTM_);
    // Each bone's motion since the bind, computed once per evaluation.
    std::vector<Matrix3> motion(bones_.size(), Matrix3(1));
    for (std::size_t b = 0; b < bones_.size(); ++b)
        if (bones_[b]) motion[b] = Inverse(boneInitTMs_[b]) * bones_[b]->GetNodeTM(t);
    // Vertices without an influence entry, and entries beyond the mesh, are left alone.
    int count = std::min(mesh.getNumVerts(), VertexCount());
    for (int v = 0; v < count; ++v) {
        float total = 0.0f;
        Point3 bound = mesh.verts[v] * meshInitTM_, moved;
        for (const Influence& influence : influences_[v]) {
            if (influence.bone < 0 || influence.bone >= BoneCount() || !bones_[influence.bone]) continue;
            moved += (bound * motion[influence.bone]) * influence.weight;
            total += influence.weight;
        }
        // Weights are normalised; a vertex without usable weights stays where it is.
        if (total > 0.0f) mesh.verts[v] = (moved / total) * toObject;
    }
}
