#pragma once

#include <vector>

#include "MaxSdk/Object.h"

// Flags of polygon-mesh components. MN_EDGE_INVIS and MN_USER are the host's values; MN_DEAD (a removed
// component) is the stand-in's own, and no stand-in operation kills components, so nothing is dead
// unless a caller marks it.
#define MN_DEAD 0x00000001
#define MN_EDGE_INVIS 0x00000100
#define MN_USER 0x00010000

class MNVert {
public:
    Point3 p;
    DWORD flags = 0;
};

class MNEdge {
public:
    int v1 = 0, v2 = 0;
    // The faces on either side; -1 for none.
    int f1 = -1, f2 = -1;
    DWORD flags = 0;
    bool GetFlag(DWORD mask) const { return (flags & mask) != 0; }
};

// A polygon: its vertices in winding order and whether each side (vertex i to i + 1) is visible.
class MNFace {
public:
    std::vector<int> vtx;
    std::vector<bool> visible;
    DWORD smGroup = 0;
    WORD material = 0;
    DWORD flags = 0;

    int deg() const { return static_cast<int>(vtx.size()); }
    bool GetFlag(DWORD mask) const { return (flags & mask) != 0; }
    void SetFlag(DWORD mask, bool on = true) { flags = on ? (flags | mask) : (flags & ~mask); }
    void ClearFlag(DWORD mask) { SetFlag(mask, false); }
};

// A polygon mesh. numv, nume and numf follow v, e and f through the methods.
class MNMesh {
public:
    int numv = 0, nume = 0, numf = 0;
    std::vector<MNVert> v;
    std::vector<MNEdge> e;
    std::vector<MNFace> f;

    // Both empty the mesh.
    void Init() { Clear(); }
    void Clear();
    // Appends a vertex; gives its index.
    int NewVert(const Point3& p);
    // Appends a face of the vertices (visible sides when visible is null); gives its index.
    int NewFace(int degree, const int* vertices, const bool* visible = nullptr);
    // Appends the triangle mesh's vertices and faces, keeping each face side's visibility.
    void AddTri(const Mesh& mesh);
    // Builds the edge list: one edge per vertex pair in order of first use, invisible (MN_EDGE_INVIS)
    // when every face side along it is invisible.
    void FillInMesh();
    // Reverses the winding of every face carrying the flag.
    void FlipElementNormals(DWORD flag);
    // The stand-in's polygon meshes carry no specified normals: there is nothing to clear.
    void ClearSpecifiedNormals() {}
    // Triangulates every live face as a fan from its first vertex.
    void OutToTri(Mesh& mesh) const;

private:
    void Counted();
};

// The polygon mesh object (polyObjectClassID, the stand-in's id). It converts to the triangle class.
class PolyObject : public GeomObject {
public:
    MNMesh mm;

    Class_ID ClassID() override { return polyObjectClassID; }
    void GetClassName(TSTR& name) override { name = "Editable Poly"; }
    void InitNodeName(TSTR& name) override { name = "Poly"; }
    MNMesh& GetMesh() { return mm; }
    int CanConvertToType(Class_ID id) override { return id == triObjectClassID || id == polyObjectClassID; }
    Object* ConvertToType(TimeValue t, Class_ID id) override;
    void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, BOOL useSel = FALSE) override;
    ReferenceTarget* Clone(RemapDir& remap) override;
};
