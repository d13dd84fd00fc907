/*
 * Records validity intervals per channel on an Object, and turns a Mesh face over while keeping
 * its edge flags, map faces and normal indices in step.
 */
#include "MaxSdk/Mesh.h"
#include "MaxSdk/Object.h"

void Object::UpdateValidity(int channel, Interval valid) {
    for (auto& entry : channelValidity_)
        if (entry.first == channel) {
            entry.second = valid;
            return;
        }
    channelValidity_.emplace_back(channel, valid);
}

Interval Object::ChannelValidity(TimeValue, int channel) const {
    for (const auto& entry : channelValidity_)
        if (entry.first == channel) return entry.second;
    // A channel without an entry counts as valid at all times.
    return FOREVER;
}

void Mesh::FlipNormal(int face) {
    if (face < 0 || face >= getNumFaces()) return;
    Face& f = faces[face];
    std::swap(f.v[1], f.v[2]);
    // Edges 0-1, 1-2, 2-0 become 0-2, 2-1, 1-0: the first and last visibility bits trade places.
    const DWORD first = f.flags & 1, last = (f.flags >> 2) & 1;
    // Flags 1 become 4 and 4 become 1; bit 1, the edge between the two swapped corners, and the
    // higher bits stay.
    f.flags = (f.flags & ~DWORD(5)) | (last) | (first << 2);
    // Negative channels are the hidden maps, which need the same swap.
    for (int channel = -NUM_HIDDENMAPS; channel < getNumMaps(); ++channel) {
        MeshMap* map = MapPointer(channel);
        if (map && face < map->getNumFaces()) std::swap(map->tf[face].t[1], map->tf[face].t[2]);
    }
    if (MeshNormalSpec* normals = GetSpecifiedNormals())
        if (face < normals->GetNumFaces()) {
            const int a = normals->GetNormalIndex(face, 1), b = normals->GetNormalIndex(face, 2);
            normals->SetNormalIndex(face, 1, b);
            normals->SetNormalIndex(face, 2, a);
        }
}
