#include "MaxSdk/Skin.h"

void* SkinModifier::GetInterface(ULONG id) {
    return id == I_SKIN && !WithholdsInterface() ? static_cast<ISkin*>(this) : nullptr;
}

int SkinModifier::GetBoneInitTM(INode* bone, Matrix3& tm, bool objOffset) {
    if (!BoneInitTM(bone, tm)) return 0;
    if (objOffset) tm = bone->GetObjectOffsetTM() * tm;
    return 1;
}

int SkinModifier::GetSkinInitTM(INode* node, Matrix3& tm, bool objOffset) {
    if (!node) return 0;
    // The mesh's init transform places the object's vertices, the object offset included; the node's
    // own transform at the bind is that without the offset.
    tm = objOffset ? MeshInitTM() : Inverse(node->GetObjectOffsetTM()) * MeshInitTM();
    return 1;
}

ISkinContextData* SkinModifier::GetContextInterface(INode* node) {
    return node ? static_cast<ISkinContextData*>(this) : nullptr;
}

int SkinModifier::GetNumAssignedBones(int vertex) {
    return vertex >= 0 && vertex < VertexCount() ? static_cast<int>(Influences(vertex).size()) : 0;
}

int SkinModifier::GetAssignedBone(int vertex, int j) {
    if (j < 0 || j >= GetNumAssignedBones(vertex)) return -1;
    return Influences(vertex)[j].bone;
}

float SkinModifier::GetBoneWeight(int vertex, int j) {
    if (j < 0 || j >= GetNumAssignedBones(vertex)) return 0.0f;
    return Influences(vertex)[j].weight;
}
