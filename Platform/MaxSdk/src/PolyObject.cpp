/*
 * Stores a polygon mesh and converts between polygons and triangles. Vertices and faces are added
 * first; FillInMesh then derives the edge list from the live faces, and has to run again after
 * faces are added, since adding them leaves the edges alone. The counts numv, nume and numf mirror
 * the vector sizes, so code that resizes a vector must call Counted before they are read.
 */
#include "MaxSdk/PolyObject.h"

#include <algorithm>
#include <map>

void MNMesh::Counted() {
    numv = static_cast<int>(v.size());
    nume = static_cast<int>(e.size());
    numf = static_cast<int>(f.size());
}

void MNMesh::Clear() {
    v.clear();
    e.clear();
    f.clear();
    Counted();
}

int MNMesh::NewVert(const Point3& p) {
    MNVert vertex;
    vertex.p = p;
    v.push_back(vertex);
    Counted();
    return numv - 1;
}

int MNMesh::NewFace(int degree, const int* vertices, const bool* visible) {
    MNFace face;
    for (int c = 0; c < degree; ++c) {
        face.vtx.push_back(vertices[c]);
        // Without a visibility array every side is visible.
        face.visible.push_back(visible ? visible[c] : true);
    }
    f.push_back(face);
    Counted();
    return numf - 1;
}

void MNMesh::AddTri(const Mesh& mesh) {
    // Taken before the new vertices go in, as the shift for triangle indices: appended to a mesh
    // of 8 vertices, triangle vertex 2 becomes 10.
    int first = numv;
    for (const Point3& p : mesh.verts) {
        MNVert vertex;
        vertex.p = p;
        v.push_back(vertex);
    }
    for (const Face& triangle : mesh.faces) {
        MNFace face;
        for (int c = 0; c < 3; ++c) {
            face.vtx.push_back(first + int(triangle.v[c]));
            face.visible.push_back((triangle.flags & (EDGE_A << c)) != 0);
        }
        face.smGroup = triangle.smGroup;
        face.material = triangle.getMatID();
        f.push_back(face);
    }
    Counted();
}

void MNMesh::FillInMesh() {
    e.clear();
    std::map<std::pair<int, int>, int> found;
    for (int fi = 0; fi < numf; ++fi) {
        MNFace& face = f[fi];
        if (face.GetFlag(MN_DEAD)) continue;
        for (int c = 0; c < face.deg(); ++c) {
            int a = face.vtx[c], b = face.vtx[(c + 1) % face.deg()];
            // Both directions of a side share one key, so 3 to 7 in one face and 7 to 3 in its
            // neighbour make one edge. f1 is the face that met it first and f2 the last to meet it
            // again.
            auto key = std::make_pair(std::min(a, b), std::max(a, b));
            auto at = found.find(key);
            if (at == found.end()) {
                MNEdge edge;
                edge.v1 = a;
                edge.v2 = b;
                edge.f1 = fi;
                // Hidden until a face shows this side; one visible side is enough to clear the
                // flag.
                edge.flags = MN_EDGE_INVIS;
                at = found.emplace(key, static_cast<int>(e.size())).first;
                e.push_back(edge);
            } else {
                e[at->second].f2 = fi;
            }
            if (face.visible[c]) e[at->second].flags &= ~DWORD(MN_EDGE_INVIS);
        }
    }
    Counted();
}

void MNMesh::FlipElementNormals(DWORD flag) {
    for (MNFace& face : f) {
        if (!face.GetFlag(flag)) continue;
        // Reversed winding: side i then runs from the old vertex i + 1 to vertex i.
        std::reverse(face.vtx.begin(), face.vtx.end());
        // The closing side keeps its place: when vertices 0 1 2 3 become 3 2 1 0, side flags A B C
        // D become C B A D.
        std::reverse(face.visible.begin(), face.visible.end() - 1);
    }
    FillInMesh();
}

void MNMesh::OutToTri(Mesh& mesh) const {
    mesh = Mesh();
    // Vertices used by dead faces are copied too, so face indices carry over unchanged.
    for (const MNVert& vertex : v) mesh.verts.push_back(vertex.p);
    for (const MNFace& face : f) {
        if (face.GetFlag(MN_DEAD)) continue;
        // A pentagon gives corners (0, 1, 2), (0, 2, 3) and (0, 3, 4); a face with fewer than
        // three corners gives nothing.
        for (int c = 1; c + 1 < face.deg(); ++c) {
            Face triangle;
            triangle.setVerts(face.vtx[0], face.vtx[c], face.vtx[c + 1]);
            triangle.setSmGroup(face.smGroup);
            triangle.setMatID(face.material);
            // Fan diagonals are hidden; the polygon's own sides keep their visibility.
            triangle.setEdgeVisFlags(c == 1 && face.visible[0], face.visible[c], c + 2 == face.deg() && face.visible.back());
            mesh.faces.push_back(triangle);
        }
    }
}

Object* PolyObject::ConvertToType(TimeValue, Class_ID id) {
    // This is the object itself, not a copy, so a caller may delete the result only when it
    // differs from the source.
    if (id == polyObjectClassID) return this;
    if (id != triObjectClassID) return nullptr;
    TriObject* tri = CreateNewTriObject();
    mm.OutToTri(tri->mesh);
    return tri;
}

void PolyObject::GetDeformBBox(TimeValue, Box3& box, Matrix3* tm, BOOL) {
    box.Init();
    for (const MNVert& vertex : mm.v) box += tm ? vertex.p * *tm : vertex.p;
}

ReferenceTarget* PolyObject::Clone(RemapDir& remap) {
    auto* clone = new PolyObject();
    clone->mm = mm;
    BaseClone(this, clone, remap);
    return clone;
}
