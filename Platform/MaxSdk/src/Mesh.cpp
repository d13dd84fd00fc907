/*
 * Stores a triangle mesh: vertices, faces, numbered map channels and optional specified normals.
 * Channel access goes through MapPointer, which sends the two negative channels to a fixed array
 * and the others to the growable maps list. Copying is deep, so two meshes share no normals.
 */
#include "MaxSdk/Mesh.h"

#include "MaxSdk/Matrix3.h"

void Face::setVerts(int a, int b, int c) {
    v[0] = a;
    v[1] = b;
    v[2] = c;
}

void Face::setEdgeVisFlags(int a, int b, int c) {
    // Only the three edge bits are replaced: (1, 1, 0) sets A and B, clears C and keeps the other
    // flags.
    flags = (flags & ~DWORD(EDGE_ALL)) | (a ? EDGE_A : 0) | (b ? EDGE_B : 0) | (c ? EDGE_C : 0);
}

void TVFace::setTVerts(int a, int b, int c) {
    t[0] = a;
    t[1] = b;
    t[2] = c;
}

void MeshNormalSpec::SetNumNormals(int n) {
    normals_.resize(n < 0 ? 0 : n);
    // Added normals start as not explicit, and the two arrays stay the same length.
    explicit_.resize(normals_.size(), false);
}

Mesh::Mesh() = default;
Mesh::~Mesh() = default;

Mesh::Mesh(const Mesh& other) { *this = other; }

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    verts = other.verts;
    faces = other.faces;
    maps = other.maps;
    curVCChan = other.curVCChan;
    hiddenMaps_[0] = other.hiddenMaps_[0];
    hiddenMaps_[1] = other.hiddenMaps_[1];
    normalSpec_.reset(other.normalSpec_ ? new MeshNormalSpec(*other.normalSpec_) : nullptr);
    return *this;
}

bool Mesh::setNumVerts(int n) {
    if (n < 0) return false;
    verts.resize(n);
    return true;
}

bool Mesh::setNumFaces(int n) {
    if (n < 0) return false;
    faces.resize(n);
    return true;
}

void Mesh::setNumMaps(int n) { maps.resize(n < 0 ? 0 : n); }

MeshMap* Mesh::MapPointer(int channel) {
    // The hidden channels count down from -1: channel -1 is entry 0 and channel -2 is entry 1.
    if (channel == MAP_ALPHA || channel == MAP_SHADING) return &hiddenMaps_[-1 - channel];
    if (channel < 0 || channel >= getNumMaps()) return nullptr;
    return &maps[channel];
}

MeshMap& Mesh::Map(int channel) {
    // Growing may move the maps, so pointers taken earlier can go stale.
    if (!MapPointer(channel)) setNumMaps(channel + 1);
    return *MapPointer(channel);
}

bool Mesh::mapSupport(int channel) const {
    const MeshMap* map = const_cast<Mesh*>(this)->MapPointer(channel);
    return map && map->IsUsed();
}

void Mesh::setMapSupport(int channel, bool support) {
    if (channel < MAP_ALPHA) return;
    if (!support) {
        // Switching support off discards the channel's data but keeps its slot.
        if (MeshMap* map = MapPointer(channel)) *map = MeshMap();
        return;
    }
    MeshMap& map = Map(channel);
    // A channel already in use keeps its contents; a new one is sized to the mesh's faces.
    if (!map.IsUsed()) {
        map.flags |= MESHMAP_USED;
        map.setNumFaces(getNumFaces());
    }
}

MeshNormalSpec& Mesh::SpecifyNormals() {
    if (!normalSpec_) normalSpec_ = std::make_unique<MeshNormalSpec>();
    return *normalSpec_;
}

Box3 Mesh::getBoundingBox(const Matrix3* tm) const {
    Box3 box;
    // Each vertex is transformed before it is added, which gives a tighter box than transforming
    // the finished one.
    for (const Point3& v : verts) box += tm ? v * *tm : v;
    return box;
}
