/*
 * Checks how vertex normals are computed from faces and smoothing groups, and how explicit normals
 * of the host mesh take precedence. Most tests feed plain face and position arrays to
 * MeshNormalsBase::CreateFromFaces and then ask GetNormal for single face corners. Normals that do
 * not merge at a vertex are kept as a chain of entries, whose length the tests count. The
 * explicit-normal test goes through MeshNormals::Create with a host mesh and an up-axis
 * conversion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MaxSdk/Mesh.h"
#include "foundation/MaxUpAxisConversion.h"
#include "mesh/MeshNormals.h"

namespace Quorvel {
namespace {

void ExpectNear(const Point3& expected, const Point3& actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-5f);
    EXPECT_NEAR(expected.y, actual.y, 1e-5f);
    EXPECT_NEAR(expected.z, actual.z, 1e-5f);
}

// The head is part of the count, so the result is at least 1 even for a vertex that no face uses.
int ChainLength(const VertexNormal& head) {
    int length = 0;
    for (const VertexNormal* entry = &head; entry; entry = entry->next.get()) ++length;
    return length;
}

// Vertex 0 at the origin is shared by three faces: one in the XY plane (normal +Z), one in the XZ
// plane (normal +Y) and one in the YZ plane (normal +X), large and small alike.
const std::vector<Point3> Corner = {Point3(0, 0, 0), Point3(5, 0, 0), Point3(0, 5, 0), Point3(0, 0, 1)};
// The groups are a bit mask: 3 puts the face in the first two groups, and 0 in none.
NormalFace Face(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t groups) {
    NormalFace face;
    face.vertices[0] = a;
    face.vertices[1] = b;
    face.vertices[2] = c;
    face.smoothingGroups = groups;
    return face;
}

// Needs three group masks, one per face. The corner order fixes the direction: for face 0, 1, 2
// the edges (5, 0, 0) and (0, 5, 0) give +Z.
MeshNormalsBase Build(std::vector<std::uint32_t> groups) {
    const std::vector<NormalFace> faces = {Face(0, 1, 2, groups[0]), Face(0, 3, 1, groups[1]), Face(0, 2, 3, groups[2])};
    MeshNormalsBase normals;
    normals.CreateFromFaces(faces.data(), faces.size(), Corner.data(), Corner.size());
    return normals;
}

TEST(MeshNormalsTest, SmoothingGroupsDecideWhichFacesAverage) {
    const Point3 px(1, 0, 0), py(0, 1, 0), pz(0, 0, 1);
    // The XY face has five times the area of the other two, so area weighting would pull this sum
    // towards +Z.
    const Point3 all = Point3(1, 1, 1) * (1.0f / std::sqrt(3.0f));
    struct Case {
        const char* what;
        std::vector<std::uint32_t> groups;
        int entries;
        Point3 corner[3];  // the normal of each face's corner at vertex 0
    };
    // In the fourth row the first two faces share no group and start apart; the third, with mask
    // 3, overlaps both and joins all three into one entry. In the last row the face without a
    // group keeps its own entry.
    const Case cases[] = {
        {"one group: unweighted sum", {1, 1, 1}, 1, {all, all, all}},
        {"a group each: the face's own", {1, 2, 4}, 3, {pz, py, px}},
        {"no groups: the face normal", {0, 0, 0}, 3, {pz, py, px}},
        {"{1}, {2}, then {1, 2} meet", {1, 2, 3}, 1, {all, all, all}},
        {"group 0 beside smoothed faces", {1, 1, 0}, 2, {Normalize(pz + py), Normalize(pz + py), px}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MeshNormalsBase normals = Build(c.groups);
        EXPECT_EQ(c.entries, ChainLength(normals.vertexNormals[0]));
        // Every face lists vertex 0 first, hence corner 0 and vertex 0 for all three.
        for (int face = 0; face < 3; ++face) ExpectNear(c.corner[face], normals.GetNormal(0, 0, face, c.groups[face]));
    }
}

// The second face repeats a vertex and the third names vertex 9 of four. Both share group 1 with
// the good face, so they would disturb its normal if they counted.
TEST(MeshNormalsTest, BadFacesNeitherCrashNorCount) {
    const std::vector<NormalFace> faces = {Face(0, 1, 2, 1), Face(0, 0, 1, 1), Face(0, 9, 1, 1)};
    MeshNormalsBase normals;
    normals.CreateFromFaces(faces.data(), faces.size(), Corner.data(), Corner.size());
    ExpectNear(Point3(0, 0, 0), normals.faceNormals[1]);  // degenerate
    ExpectNear(Point3(0, 0, 0), normals.faceNormals[2]);  // names a missing vertex
    ExpectNear(Point3(0, 0, 1), normals.GetNormal(0, 0, 0, 1));
    ExpectNear(Point3(0, 0, 0), normals.GetNormal(0, 3, 0, 1));  // a vertex no face reached
    // For a vertex out of range the answer is the face's own normal.
    ExpectNear(Point3(0, 0, 1), normals.GetNormal(0, 99, 0, 1));
    // With the face out of range the answer is zero, although vertex 0 does have a normal for
    // group 1.
    ExpectNear(Point3(0, 0, 0), normals.GetNormal(7, 0, 99, 1));
    normals.Clear();
    ExpectNear(Point3(0, 0, 0), normals.GetNormal(0, 0, 0, 1));
}

// Only corner 0 has a usable explicit normal: corner 1 points to one not marked explicit and
// corner 2 to an index that does not exist. Those two fall back to the face normal, as the face
// has no smoothing group.
TEST(MeshNormalsTest, ExplicitNormalsWinAndEverythingTurnsToTheUpAxis) {
    Mesh mesh;
    mesh.verts = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)};
    mesh.faces.resize(1);
    mesh.faces[0].setVerts(0, 1, 2);
    mesh.faces[0].setSmGroup(0);
    MeshNormalSpec& hostNormals = mesh.SpecifyNormals();
    hostNormals.SetNumNormals(2);
    hostNormals.SetNumFaces(1);
    hostNormals.Normal(0) = Point3(1, 0, 0);
    hostNormals.Normal(1) = Point3(0, 1, 0);
    hostNormals.SetNormalExplicit(0, true);
    hostNormals.SetNormalExplicit(1, false);
    hostNormals.SetNormalIndex(0, 0, 0);
    hostNormals.SetNormalIndex(0, 1, 1);
    hostNormals.SetNormalIndex(0, 2, 5);  // beyond the normals: no explicit normal

    MeshNormals zUp;
    zUp.Create(mesh, MaxUpAxisConversion::GetIdentity());
    ExpectNear(Point3(1, 0, 0), zUp.GetNormal(0, 0, 0, 0));
    ExpectNear(Point3(0, 0, 1), zUp.GetNormal(1, 1, 0, 0));
    ExpectNear(Point3(0, 0, 1), zUp.GetNormal(2, 2, 0, 0));

    // The default conversion turns +Z into +Y and leaves +X alone, for computed and explicit
    // normals alike.
    MeshNormals yUp;
    yUp.Create(mesh, MaxUpAxisConversion());
    ExpectNear(Point3(0, 1, 0), yUp.faceNormals[0]);
    ExpectNear(Point3(0, 1, 0), yUp.GetNormal(1, 1, 0, 0));
    ExpectNear(Point3(1, 0, 0), yUp.GetNormal(0, 0, 0, 0));
    // With a smoothing group the vertices get entries of their own, and these must be turned as
    // well.
    mesh.faces[0].setSmGroup(1);
    yUp.Create(mesh, MaxUpAxisConversion());
    ExpectNear(Point3(0, 1, 0), yUp.vertexNormals[2].normal);
}

TEST(MeshNormalsTest, ACubeWithAGroupPerSideKeepsItsEdgesSharp) {
    // Two triangles per side, each side its own group: every corner answers its side's normal.
    std::vector<Point3> positions;
    // The three low bits of i are x, y and z, so corner 5 is (1, 0, 1).
    for (int i = 0; i < 8; ++i) positions.emplace_back(float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1));
    const std::uint32_t sides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<NormalFace> faces;
    for (int s = 0; s < 6; ++s) {
        // Each four-cornered side is split along the diagonal between its first and third corners,
        // and both triangles get the same group bit.
        faces.push_back(Face(sides[s][0], sides[s][1], sides[s][2], 1u << s));
        faces.push_back(Face(sides[s][2], sides[s][3], sides[s][0], 1u << s));
    }
    MeshNormalsBase normals;
    normals.CreateFromFaces(faces.data(), faces.size(), positions.data(), positions.size());
    // Three sides meet at each corner. Where both triangles of a side touch it, they share one
    // entry, so the chain has three and not more.
    for (const VertexNormal& head : normals.vertexNormals) EXPECT_EQ(3, ChainLength(head));
    for (std::size_t f = 0; f < faces.size(); ++f) {
        for (int c = 0; c < 3; ++c) {
            ExpectNear(normals.faceNormals[f], normals.GetNormal(c, int(faces[f].vertices[c]), int(f), faces[f].smoothingGroups));
        }
    }
}

}  // namespace
}  // namespace Quorvel
