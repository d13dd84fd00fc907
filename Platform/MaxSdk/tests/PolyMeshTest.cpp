/*
 * Checks that turning a triangle Mesh into an MNMesh keeps its vertices, faces and edge
 * visibility, that flipping touches flagged faces alone, and that a PolyObject converts back to
 * triangles. Each test gets its polygon mesh from PolyMeshOf, and VisibleEdges boils the edge
 * flags down to one number to compare.
 */
#include <gtest/gtest.h>

#include "MaxSdk/Max.h"
#include "MaxSdk/SceneFixture.h"

namespace {

using MaxSdk::SceneFixture;

MNMesh PolyMeshOf(const Mesh& mesh) {
    MNMesh poly;
    poly.Init();
    poly.Clear();
    poly.AddTri(mesh);
    // AddTri brings in the faces; FillInMesh then builds the edge list that nume and VisibleEdges
    // depend on.
    poly.FillInMesh();
    return poly;
}

int VisibleEdges(const MNMesh& poly) {
    int visible = 0;
    for (int i = 0; i < poly.nume; ++i) visible += poly.e[i].GetFlag(MN_EDGE_INVIS) ? 0 : 1;
    return visible;
}

TEST(PolyMeshTest, EdgesCarryTheTriangleMeshVisibility) {
    struct Case {
        const char* what;
        Mesh mesh;
        int vertices, edges, visible;
    };
    Mesh box;
    BoxObject(2, 2, 2).BuildMesh(0, box);
    Mesh hidden = SceneFixture::GridMesh(1);
    for (Face& face : hidden.faces) face.setEdgeVisFlags(0, 0, 0);
    // An edge counts once however many faces share it: the box's 12 triangles have 36 sides, hence
    // 18 edges, and one hidden diagonal on each of its 6 sides leaves 12 visible.
    const Case cases[] = {
        {"box: the hidden diagonals of its sides", box, 8, 18, 12},
        {"grid quad with every edge shown", SceneFixture::GridMesh(1), 4, 5, 5},
        {"every edge hidden", hidden, 4, 5, 0},
        {"one triangle", SceneFixture::TriangleMesh(), 3, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MNMesh poly = PolyMeshOf(c.mesh);
        EXPECT_EQ(c.vertices, poly.numv);
        EXPECT_EQ(c.edges, poly.nume);
        EXPECT_EQ(c.visible, VisibleEdges(poly));
        EXPECT_EQ(c.mesh.getNumFaces(), poly.numf);
    }
}

TEST(PolyMeshTest, FlippingReversesFlaggedFacesOnly) {
    MNMesh poly = PolyMeshOf(SceneFixture::GridMesh(1));
    // Face 1 stays unflagged as the control, so its corner order must survive the flip.
    poly.f[0].SetFlag(MN_USER);
    poly.FlipElementNormals(MN_USER);
    EXPECT_EQ((std::vector<int>{3, 1, 0}), poly.f[0].vtx);  // was 0 1 3
    EXPECT_EQ((std::vector<int>{3, 2, 0}), poly.f[1].vtx);
    EXPECT_EQ(5, VisibleEdges(poly));
}

TEST(PolyMeshTest, PolyObjectsConvertToTriangles) {
    auto* poly = new PolyObject();
    Mesh grid = SceneFixture::GridMesh(1);
    grid.faces[1].setMatID(3);
    poly->GetMesh() = PolyMeshOf(grid);
    EXPECT_TRUE(poly->CanConvertToType(triObjectClassID));
    EXPECT_EQ(GEOMOBJECT_CLASS_ID, poly->SuperClassID());
    auto* tri = static_cast<TriObject*>(poly->ConvertToType(0, triObjectClassID));
    ASSERT_NE(nullptr, tri);
    ASSERT_NE(static_cast<Object*>(poly), static_cast<Object*>(tri));  // a new object, deleted by the caller
    EXPECT_EQ(4, tri->mesh.getNumVerts());
    ASSERT_EQ(2, tri->mesh.getNumFaces());
    EXPECT_EQ(3, tri->mesh.faces[1].getMatID());
    EXPECT_EQ(grid.faces[1].flags, tri->mesh.faces[1].flags);
    tri->DeleteThis();
    poly->DeleteThis();
}

}  // namespace
