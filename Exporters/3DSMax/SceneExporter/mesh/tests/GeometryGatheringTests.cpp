/*
 * Gathers small host meshes and shapes into a GeometryState at time 0 and checks what comes out:
 * submeshes, welded vertices, axes, colours, texture sets, bounds and the log lines for bad faces.
 * The gathering tests place a node in a SceneFixture and call Gather, which passes the flags, axis
 * conversion, scale and stored submesh settings on to Create. Some go on from there, merging two
 * gathered states or extending the bounds over sampled times. The last tests work on lists of
 * SubmeshSettings directly and check how they are sorted, merged and filled from a node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/KeyedShape.h"
#include "MaxSdk/Mtl.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "RecordedLog.h"
#include "TestSupport/TemporaryFolder.h"
#include "foundation/Logging.h"
#include "mesh/GeometryState.h"
#include "mesh/SubmeshSettingsOperations.h"

namespace Quorvel {
namespace {

using MaxSdk::SceneFixture;

// Leaves the host's axes as they are, so the expected positions can be written in host
// coordinates. A default-constructed MaxUpAxisConversion, by contrast, turns the result Y up.
const MaxUpAxisConversion& ZUp() { return MaxUpAxisConversion::GetIdentity(); }

// Gathers the node at time 0 with the flags.
bool Gather(GeometryState& state, INode* node, std::uint32_t flags = 0, const MaxUpAxisConversion& conversion = ZUp(),
            float scale = 1.0f, std::vector<SubmeshSettings>* stored = nullptr) {
    // The result is false when the node yields no geometry. The list in stored is passed as a
    // pointer because Create may change it, for example by removing entries whose material the
    // node does not use.
    return state.Create(ObjectAccessor(node), conversion, scale, 0, flags, stored);
}

TEST(GeometryGatheringTest, AGridBecomesOneWeldedSubmeshInExportAxes) {
    SceneFixture scene;
    INode* node = scene.AddMeshNode("Grid", SceneFixture::TexturedGridMesh(2));
    scene.SetPosition(node, Point3(0, 0, 7));
    struct Case {
        std::uint32_t flags;
        int vertices;
    };
    // A grid of 2 by 2 quads has 3 * 3 = 9 points and 8 triangles. Welded, that makes 9 vertices;
    // without sharing, each of the 8 * 3 = 24 corners becomes a vertex. The index count is 24 in
    // both cases.
    for (const Case& c : {Case{0, 9}, Case{NoVertexSharing, 24}}) {
        SCOPED_TRACE(c.flags);
        GeometryState state;
        ASSERT_TRUE(Gather(state, node, c.flags, MaxUpAxisConversion(), 2.0f));
        EXPECT_EQ(GEOMETRY_MESH, state.kind);
        ASSERT_EQ(1u, state.submeshes.size());
        const GeometryStateSubmesh& submesh = *state.submeshes[0];
        EXPECT_EQ(MaterialReference(), submesh.material);
        EXPECT_EQ(0, submesh.index);
        EXPECT_EQ(c.vertices, submesh.VertexCount());
        EXPECT_EQ(24u, submesh.indices.size());
        EXPECT_EQ(8, submesh.faceCount);
        EXPECT_EQ(std::size_t(c.vertices), submesh.origins.size());
        EXPECT_EQ(9, submesh.sourceVertexEnd);
        // Y up: host (x, y, 0) becomes (x, 0, -y), times the scale; the grid's normal +Z becomes +Y.
        EXPECT_EQ(Point3(4, 0, -4), state.positions[8]);
        EXPECT_EQ(Point3(0, 1, 0), submesh.vertices[0].normal);
        EXPECT_EQ(Point3(0, 0, -4), state.boundsMin);
        EXPECT_EQ(Point3(4, 0, 0), state.boundsMax);
        // The radius is measured from the node's origin, not from the centre of the box: the
        // farthest corner (4, 0, -4) lies at sqrt(16 + 16). From the centre it would be half of
        // that.
        EXPECT_FLOAT_EQ(std::sqrt(32.0f), state.boundingRadius);
        // The node's position goes through the same conversion and scale as the vertices: 7 up
        // along host z becomes 7 * 2 = 14 along y.
        EXPECT_EQ(Point3(0, 14, 0), state.worldTransform.GetTrans());
        // The host's v runs up, OGRE's down.
        const int corner = submesh.GetSourceVertexRecord(8).vertexIndices.at(0);  // grid point (2, 2)
        const Point3* uv = submesh.vertices[corner].textureCoordinates.Find(0);
        ASSERT_NE(nullptr, uv);
        EXPECT_EQ(Point3(1, 0, 0), *uv);
        EXPECT_EQ((std::vector<std::uint16_t>{2}), submesh.exportOptions.textureCoordinateDimensions);
        EXPECT_TRUE(submesh.exportOptions.has2DTextureCoordinates);
        const SourceVertexRecord& centre = submesh.GetSourceVertexRecord(4);
        // The centre point is a corner of six of the eight triangles, so it makes six vertices
        // when nothing is shared and one when all of them weld.
        EXPECT_EQ(c.flags ? 6u : 1u, centre.vertexIndices.size());
        EXPECT_TRUE(submesh.edges.empty()) << "only a line list writes edges";
    }
    GeometryState shared;
    // The primitive type is set on the state before gathering, because edges are collected during
    // Create. The 16 edges are 6 along x, 6 along y and 4 diagonals, each counted once although
    // inner ones belong to two faces.
    shared.exportOptions.primitiveType = MeshExportOptions::PRIMITIVE_LINE_LIST;
    ASSERT_TRUE(Gather(shared, node));
    // Every face edge is visible in the grid: 16 distinct edges between 9 vertices.
    EXPECT_EQ(16u, shared.submeshes[0]->edges.size());
}

// Every corner a vertex of its own: the vertices each host vertex made are read after a merge, which
// moves the gathered submeshes or joins them, as they were made.
TEST(GeometryGatheringTest, EveryCornerAVertexKeepsTheVerticesOfEachHostVertexThroughAMerge) {
    SceneFixture scene;
    INode* node = scene.AddMeshNode("Grid", SceneFixture::TexturedGridMesh(2));
    for (const bool apart : {true, false}) {
        SCOPED_TRACE(apart ? "moved" : "joined");
        GeometryState target, source;
        ASSERT_TRUE(Gather(target, node, NoVertexSharing));
        ASSERT_TRUE(Gather(source, node, NoVertexSharing));
        target.Merge(source, apart);
        // Both states come from the same node and so have the same material. Kept apart, the
        // source's submesh moves over as a second one; otherwise its vertices are appended to the
        // first.
        ASSERT_EQ(apart ? 2u : 1u, target.submeshes.size());
        const GeometryStateSubmesh& first = *target.submeshes.front();
        const GeometryStateSubmesh& merged = *target.submeshes.back();
        // The grid's centre is host vertex 4 of each node, the source's after the target's 9; its six
        // corners follow the target's 24 when the submeshes are joined.
        struct Centre {
            const GeometryStateSubmesh& submesh;
            // The index of the host vertex after the merge. The source's host vertices are shifted
            // by the target's 9 even when its submesh stays separate, so its centre is found at 9
            // + 4 = 13 in both forms.
            std::int64_t hostVertex;
            // The first of the 24 vertices that came from the same state: 0 in a submesh of its
            // own, 24 when the source's vertices follow the target's in a joined one.
            int firstVertex;
        };
        for (const Centre& centre : {Centre{first, 4, 0}, Centre{merged, 9 + 4, apart ? 0 : 24}}) {
            const std::vector<int>& made = centre.submesh.GetSourceVertexRecord(centre.hostVertex).vertexIndices;
            ASSERT_EQ(6u, made.size()) << "host vertex " << centre.hostVertex;
            for (const int vertex : made) {
                EXPECT_GE(vertex, centre.firstVertex);
                EXPECT_LT(vertex, centre.firstVertex + 24);
                // The range check alone would accept a wrong vertex of the right node, so the
                // position is compared too: the centre of the grid is (1, 1, 0).
                EXPECT_EQ(Point3(1, 1, 0), centre.submesh.vertices.at(std::size_t(vertex)).position);
            }
        }
    }
}

TEST(GeometryGatheringTest, MaterialIdsPickSlotsModuloTheirCount) {
    SceneFixture scene;
    auto* multi = NewDefaultMultiMtl();
    multi->SetNumSubMtls(3);
    multi->SetSubMtl(0, new StandInMtl("Wood"));
    multi->SetSubMtl(1, new StandInMtl("Metal"));
    multi->SetSubMtl(2, new StandInMtl("Glass"));
    Mesh mesh = SceneFixture::GridMesh(1);
    // There are three slots, so ID 4 picks slot 4 % 3 = 1, "Metal", and ID 0 on the other face
    // picks "Wood". No face uses slot 2.
    mesh.faces[0].setMatID(4);
    mesh.faces[1].setMatID(0);
    INode* node = scene.AddMeshNode("Crate", mesh);
    node->SetMtl(multi);
    GeometryState state;
    ASSERT_TRUE(Gather(state, node));
    ASSERT_EQ(2u, state.submeshes.size());
    EXPECT_EQ(MaterialReference(multi, multi->GetSubMtl(1)), state.submeshes[0]->material);
    EXPECT_EQ(MaterialReference(multi, multi->GetSubMtl(0)), state.submeshes[1]->material);
    std::vector<std::string> names;
    // The settings list covers all slots of the material, also "Glass", which has no submesh, and
    // is sorted by name. Positions in it therefore differ from positions in state.submeshes, where
    // "Metal" is 0 and not 1.
    for (const SubmeshSettings& settings : state.submeshSettings) names.push_back(settings.material.GetName().ToStdString());
    EXPECT_EQ((std::vector<std::string>{"Glass", "Metal", "Wood"}), names);
}

TEST(GeometryGatheringTest, ColoursAndMapsReadWhatTheMeshHasAndNothingBeyond) {
    SceneFixture scene;
    Mesh mesh = SceneFixture::TexturedGridMesh(1);
    mesh.setMapSupport(0, true);
    MeshMap& colours = mesh.Map(0);
    colours.tv = {Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1), Point3(0.5f, 0.5f, 0.5f)};
    colours.tf = {TVFace(0, 1, 2), TVFace(2, 3, 7)};  // the second face's last corner names no map vertex
    mesh.setMapSupport(MAP_ALPHA, true);
    // The alpha map has a single value and a single face, so the second face has no alpha of its
    // own and falls back to 1.
    mesh.Map(MAP_ALPHA).tv = {Point3(0.25f, 0, 0)};
    mesh.Map(MAP_ALPHA).tf = {TVFace(0, 0, 0)};
    mesh.Map(1).tf.resize(1);  // the texture map lacks the second face
    INode* node = scene.AddMeshNode("Painted", mesh);
    GeometryState state;
    ASSERT_TRUE(Gather(state, node));
    EXPECT_TRUE(state.exportOptions.hasVertexColors);
    const GeometryStateSubmesh& submesh = *state.submeshes[0];
    // Export of colours is off, yet they are kept and take part in welding.
    EXPECT_FALSE(submesh.exportOptions.exportVertexColors);
    const GeometryVertex& first = submesh.vertices[submesh.indices[0]];
    // The colour's first three parts come from map channel 0 and the fourth from the alpha map:
    // red with an alpha of 0.25.
    EXPECT_EQ(Point4(1, 0, 0, 0.25f), first.colour);
    // Index 5 is the last corner of the second face. It names map vertex 7 of 4, so its colour
    // falls back to white.
    const GeometryVertex& beyondColour = submesh.vertices[submesh.indices[5]];
    EXPECT_EQ(Point4(1, 1, 1, 1), beyondColour.colour);
    // Index 4 is a corner of the second face, for which the texture map has no entry. It still
    // gets set 0, filled with zeros, so the vertices of the submesh keep the same sets.
    const GeometryVertex& beyondMap = submesh.vertices[submesh.indices[4]];
    EXPECT_EQ(Point3(0, 0, 0), *beyondMap.textureCoordinates.Find(0));
    // Points 0 and 3 are in both faces, with other colours or alphas there: 6 vertices.
    EXPECT_EQ(6, submesh.VertexCount());

    GeometryState white;
    // With WhiteVertexColors a mesh that has no colour map still reports colours, all of them
    // opaque white.
    ASSERT_TRUE(Gather(white, scene.AddMeshNode("Plain", SceneFixture::TexturedGridMesh(1)), WhiteVertexColors));
    EXPECT_TRUE(white.exportOptions.hasVertexColors);
    EXPECT_EQ(Point4(1, 1, 1, 1), white.submeshes[0]->vertices[0].colour);
}

TEST(GeometryGatheringTest, ShapesGiveSegmentsBoundedFromTheirFirstPoint) {
    SceneFixture scene;
    auto* shape = new PolyLineShape();
    shape->shape.NewLine();  // no segments at all
    PolyLine& line = shape->shape.NewLine();
    line.Append(PolyPt(Point3(5, 5, 5)));
    line.Append(PolyPt(Point3(6, 5, 5), 1));
    line.Append(PolyPt(Point3(6, 7, 5)));
    INode* node = scene.AddNode("Path", shape);
    GeometryState state;
    ASSERT_TRUE(Gather(state, node));
    EXPECT_EQ(GEOMETRY_SHAPE, state.kind);
    ASSERT_EQ(1u, state.submeshes.size());
    const GeometryStateSubmesh& submesh = *state.submeshes[0];
    EXPECT_EQ(GEOMETRY_SHAPE, submesh.kind);
    EXPECT_EQ(3, submesh.VertexCount());
    // Each pair of indices is one segment: the three points of the open line give 0-1 and 1-2,
    // with no segment back to the start. The empty line before it adds nothing.
    EXPECT_EQ((std::vector<int>{0, 1, 1, 2}), submesh.indices);
    EXPECT_FALSE(submesh.exportOptions.generateNormals);
    EXPECT_TRUE(submesh.exportOptions.hasUnskinnedVertices);
    EXPECT_TRUE(submesh.origins.empty());
    // The line lies away from the origin on purpose. Bounds that began at (0, 0, 0) instead of at
    // the first point would show a minimum of 0 here.
    EXPECT_EQ(Point3(5, 5, 5), state.boundsMin);
    EXPECT_EQ(Point3(6, 7, 5), state.boundsMax);
}

// A line whose points move: at 0 along x, at 4800 bent up to z = 4, between them halfway.
PolyShape Bent(float height) {
    PolyShape shape;
    PolyLine& line = shape.NewLine();
    line.Append(PolyPt(Point3(0, 0, 0)));
    line.Append(PolyPt(Point3(2, 0, height)));
    return shape;
}

TEST(GeometryGatheringTest, ShapesWithMovingPointsBoundTheirWholeMotionAlsoFromASavedScene) {
    SceneFixture scene;
    auto* shape = new KeyedPolyLineShape();
    // At 2400, halfway between the two keys, the end point stands at z = 2; that is the value
    // sampled below.
    shape->SetKey(0, Bent(0));
    shape->SetKey(4800, Bent(4));
    scene.AddNode("Path", shape);
    QuorvelTest::TemporaryFolder folder;
    std::string error;
    ASSERT_TRUE(MaxSdk::SaveScene(folder.File("path.scene"), error)) << error;
    ASSERT_TRUE(MaxSdk::OpenScene(folder.File("path.scene"), error)) << error;
    INode* reopened = scene.Host().GetINodeByName("Path");
    ASSERT_NE(nullptr, reopened);
    GeometryState state;
    ASSERT_TRUE(Gather(state, reopened));
    // Gathering reads the shape at time 0, where it is still flat. The height is missing from
    // these bounds until AnimateBoundingVolumes has run over the later times.
    EXPECT_EQ(Point3(2, 0, 0), state.boundsMax);
    std::vector<Point3> half;
    // Samples the points for another time into the caller's list. It needs a state that Create has
    // already filled from the same shape.
    ASSERT_TRUE(state.CreateShape(half, ZUp(), 1.0f, 2400, 0, nullptr));
    ASSERT_EQ(2u, half.size());
    EXPECT_EQ(Point3(2, 0, 2), half[1]);
    // Widens the bounds over all the times given. At 4800 the end point is (2, 0, 4), so the
    // radius grows to sqrt(4 + 16) = sqrt(20).
    state.AnimateBoundingVolumes({0, 2400, 4800}, ZUp(), 1.0f, ObjectAccessor(nullptr));
    EXPECT_EQ(Point3(0, 0, 0), state.boundsMin);
    EXPECT_EQ(Point3(2, 0, 4), state.boundsMax);
    EXPECT_FLOAT_EQ(std::sqrt(20.0f), state.boundingRadius);
}

TEST(GeometryGatheringTest, BadGeometryIsReadSafely) {
    SceneFixture scene;
    RecordedLog log;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Mesh mesh = SceneFixture::GridMesh(1);
    mesh.verts[3] = Point3(nan, 0, 0);
    Face missing;
    missing.setVerts(0, 1, 99);
    // Put in front of the good faces, so the gathered faces no longer have the same positions as
    // the mesh's faces. An index carried over unadjusted would show here.
    mesh.faces.insert(mesh.faces.begin(), missing);
    INode* node = scene.AddMeshNode("Broken", mesh);
    GeometryState state;
    ASSERT_TRUE(Gather(state, node));
    const GeometryStateSubmesh& submesh = *state.submeshes[0];
    EXPECT_EQ(2, submesh.faceCount);
    // The NaN corner, in both remaining faces, makes their normals NaN too: nothing welds.
    EXPECT_EQ(6, submesh.VertexCount());
    // The NaN vertex must not spread into the bounds: a comparison with NaN is false, and a
    // minimum taken carelessly could end up NaN itself.
    EXPECT_EQ(Point3(0, 0, 0), state.boundsMin);
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_EQ("'Broken' has 1 faces naming vertices its mesh does not have; they are left out.", log.lines[0]);

    // A material used only by a skipped face leaves no submesh, and the next one keeps its own sets.
    auto* multi = NewDefaultMultiMtl();
    multi->SetNumSubMtls(2);
    multi->SetSubMtl(0, new StandInMtl("B"));
    multi->SetSubMtl(1, new StandInMtl("A"));
    Mesh mapped = SceneFixture::TexturedGridMesh(1);
    mapped.faces[0].setVerts(0, 1, 42);
    mapped.faces[1].setMatID(1);
    INode* partly = scene.AddMeshNode("Partly", mapped);
    partly->SetMtl(multi);
    std::vector<SubmeshSettings> stored(2);
    stored[0].material = MaterialReference(multi, multi->GetSubMtl(0));
    stored[1].material = MaterialReference(multi, multi->GetSubMtl(1));
    stored[1].textureCoordinateSets.resize(1);
    stored[1].textureCoordinateSets[0].sourceChannel = 1;
    // Three components are asked for where the default is two. A dimension of 3 below shows that
    // the submesh took the entry of its own material "A", not the one of "B", which lists no sets.
    stored[1].textureCoordinateSets[0].components = SubmeshSettings::U | SubmeshSettings::V | SubmeshSettings::W;
    GeometryState dropped;
    ASSERT_TRUE(Gather(dropped, partly, 0, ZUp(), 1.0f, &stored));
    ASSERT_EQ(1u, dropped.submeshes.size());
    // The index is counted among the submeshes that remain, so it is 0 although the material sits
    // in slot 1.
    EXPECT_EQ(0, dropped.submeshes[0]->index);
    EXPECT_EQ((std::vector<std::uint16_t>{3}), dropped.submeshes[0]->exportOptions.textureCoordinateDimensions);

    GeometryState empty;
    // Two ways to have no geometry: a mesh without faces and a node without an object. Both make
    // Create return false, and neither leaves anything behind that could be exported.
    EXPECT_FALSE(Gather(empty, scene.AddMeshNode("Empty", Mesh())));
    EXPECT_TRUE(empty.submeshes.empty());
    GeometryState nothing;
    EXPECT_FALSE(Gather(nothing, scene.AddNode("Helper")));
    EXPECT_EQ(GEOMETRY_NONE, nothing.kind);
}

TEST(GeometryGatheringTest, BoundsSpanTheVerticesOfTheGatheredFacesOnly) {
    SceneFixture scene;
    const Mesh grid = SceneFixture::GridMesh(2);
    // A far vertex that no face gathered uses: one skipped face names it.
    Mesh stray = grid;
    stray.verts.push_back(Point3(50, 50, 50));
    Face skipped;
    // The new vertex has index 9, the size of the old list. The face also names vertex 99, which
    // does not exist, so the whole face is skipped and vertex 9 is left without a gathered face.
    skipped.setVerts(static_cast<DWORD>(grid.verts.size()), 0, 99);
    stray.faces.push_back(skipped);
    INode* plain = scene.AddMeshNode("Plain", grid);
    INode* withStray = scene.AddMeshNode("Stray", stray);
    for (const std::uint32_t flags : {0u, std::uint32_t(NoVertexSharing)}) {
        SCOPED_TRACE(flags);
        GeometryState expected, state;
        ASSERT_TRUE(Gather(expected, plain, flags));
        ASSERT_TRUE(Gather(state, withStray, flags));
        EXPECT_EQ(expected.boundsMin, state.boundsMin);
        EXPECT_EQ(expected.boundsMax, state.boundsMax);
        EXPECT_EQ(expected.boundingRadius, state.boundingRadius);
        // Without this line the comparisons above would also hold for two states whose bounds were
        // both empty.
        EXPECT_LT(0.0f, state.boundingRadius);
    }
}

TEST(GeometryGatheringTest, StoredSettingsNameSubmeshesAndChooseTheirSets) {
    SceneFixture scene;
    auto* stone = new StandInMtl("Stone");
    INode* node = scene.AddMeshNode("Wall", SceneFixture::TexturedGridMesh(1));
    node->SetMtl(stone);
    std::vector<SubmeshSettings> stored(2);
    stored[0].name = "gone";
    StandInMtl unused("Unused");
    stored[0].material = MaterialReference(nullptr, &unused);
    stored[1].name = "face";
    stored[1].material = MaterialReference(nullptr, stone);
    stored[1].textureCoordinateSets.resize(2);
    stored[1].textureCoordinateSets[0].sourceChannel = 1;
    // Both sets read channel 1 but keep a different number of components: U alone gives dimension
    // 1, U, V and W give 3. Since neither is 2, has2DTextureCoordinates ends up false.
    stored[1].textureCoordinateSets[0].components = SubmeshSettings::U;
    stored[1].textureCoordinateSets[1].sourceChannel = 1;
    stored[1].textureCoordinateSets[1].components = SubmeshSettings::U | SubmeshSettings::V | SubmeshSettings::W;
    GeometryState state;
    ASSERT_TRUE(Gather(state, node, 0, ZUp(), 1.0f, &stored));
    ASSERT_EQ(1u, stored.size());  // the unused material's entry went
    const GeometryStateSubmesh& submesh = *state.submeshes[0];
    EXPECT_EQ("face", submesh.name.ToStdString());
    EXPECT_EQ((std::vector<std::uint16_t>{1, 3}), submesh.exportOptions.textureCoordinateDimensions);
    EXPECT_FALSE(submesh.exportOptions.has2DTextureCoordinates);
    EXPECT_EQ(2u, submesh.vertices[0].textureCoordinates.size());
}

TEST(SubmeshSettingsTest, ListsFollowTheMaterialsByName) {
    StandInMtl woodMaterial("Wood"), metalMaterial("Metal"), glassMaterial("Glass");
    StandInMtl* wood = &woodMaterial;
    StandInMtl* metal = &metalMaterial;
    StandInMtl* glass = &glassMaterial;
    std::vector<SubmeshSettings::TextureCoordinateSet> sets(1);
    std::vector<SubmeshSettings> list;
    // The materials go in as Wood, Metal and come out sorted by name, so "Metal" is entry 0. Each
    // new entry receives the given texture coordinate sets.
    InitializeSubmeshSettings(list, {MaterialReference(nullptr, wood), MaterialReference(nullptr, metal)}, sets);
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(metal, list[0].material.material);
    EXPECT_EQ(1u, list[0].textureCoordinateSets.size());

    std::vector<SubmeshSettings> stored = list;
    stored[1].name = "kept";
    std::vector<SubmeshSettings> current;
    InitializeSubmeshSettings(current, {MaterialReference(nullptr, wood), MaterialReference(nullptr, glass)}, sets);
    // Makes the stored list follow the current one, matched by material: "Metal" is gone, "Glass"
    // is new, and "Wood" keeps the name and sets stored for it.
    MergeSubmeshSettings(stored, current, false);
    ASSERT_EQ(2u, stored.size());
    EXPECT_EQ(glass, stored[0].material.material);
    // With false as the last argument the new entry arrives without sets, although the entry for
    // "Glass" in the current list has one.
    EXPECT_TRUE(stored[0].textureCoordinateSets.empty());
    EXPECT_EQ("kept", stored[1].name.ToStdString());
    EXPECT_EQ(1u, stored[1].textureCoordinateSets.size());

    // Bytes of UTF-8, not letters: "Z" before "a" before "É".
    std::vector<SubmeshSettings> byBytes;
    StandInMtl accented(wxString::FromUTF8("\xC3\x89").ToStdString(wxConvUTF8).c_str()), small("a"), capital("Z");
    InitializeSubmeshSettings(byBytes, {MaterialReference(nullptr, &accented), MaterialReference(nullptr, &small),
                                        MaterialReference(nullptr, &capital)}, sets);
    // The first byte decides: "Z" is 0x5A, "a" is 0x61 and the accented letter starts with 0xC3. A
    // sort that followed the alphabet or ignored case would put "a" first.
    EXPECT_EQ("Z", byBytes[0].material.GetName().ToStdString());
    EXPECT_EQ("a", byBytes[1].material.GetName().ToStdString());
}

TEST(SubmeshSettingsTest, TheMeshPageListKeepsTheColourChannel) {
    SceneFixture scene;
    Mesh mesh = SceneFixture::TexturedGridMesh(1);
    mesh.setMapSupport(0, true);
    mesh.Map(0).tv = {Point3(1, 1, 1)};
    mesh.Map(0).tf = {TVFace(0, 0, 0), TVFace(0, 0, 0)};
    std::vector<SubmeshSettings> list;
    GetSubmeshSettings(ObjectAccessor(scene.AddMeshNode("Wall", mesh)), list);
    ASSERT_EQ(1u, list.size());
    ASSERT_EQ(2u, list[0].textureCoordinateSets.size());
    // The colour channel takes the first place in this list, so the texture channel 1 is sent to
    // destination 1 and not to 0.
    EXPECT_EQ(0, list[0].textureCoordinateSets[0].sourceChannel);
    EXPECT_EQ(1, list[0].textureCoordinateSets[1].sourceChannel);
    EXPECT_EQ(1, list[0].textureCoordinateSets[1].destinationIndex);
    // The same list is passed again: a node without geometry must clear what the previous call
    // left in it.
    GetSubmeshSettings(ObjectAccessor(scene.AddNode("Helper")), list);
    EXPECT_TRUE(list.empty());
}

}  // namespace
}  // namespace Quorvel
