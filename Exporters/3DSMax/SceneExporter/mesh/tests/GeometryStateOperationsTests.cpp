/*
 * Builds small geometry states in code and checks what finishing, merging, comparing, transforming
 * and animating do to them. FixedState stands in for a state read from a scene: AddTriangles fills
 * submeshes, positions and bounds, and shapes holds the positions that later samplings read back.
 * A state is filled first and then passed to Finish; the operation under test usually follows.
 * Several tests change fields directly in between, so that the operation meets exactly those
 * values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/Mtl.h"
#include "MaxSdk/SceneFixture.h"
#include "mesh/GeometryState.h"

namespace Quorvel {
namespace {

using MaxSdk::SceneFixture;

// A state built in code: its "host" answers every reading with the positions of that time.
class FixedState : public GeometryStateBase {
public:
    bool Create(ObjectAccessor, const MaxUpAxisConversion&, float, TimeValue, std::uint32_t,
                std::vector<SubmeshSettings>*) override {
        return false;
    }
    // Looks for exactly this time and does not interpolate. A time without an entry returns false
    // and leaves the output as it was, which is how the animation tests bring about a failed
    // reading.
    bool CreateShape(std::vector<Point3>& out, const MaxUpAxisConversion&, float, TimeValue time, std::uint32_t,
                     MeshNormals*) override {
        auto found = shapes.find(time);
        if (found == shapes.end()) return false;
        out = found->second;
        return true;
    }

    // A submesh of triangles through the points (three per triangle), welded, with every edge visible.
    GeometryStateSubmesh& AddTriangles(const MaterialReference& material, const std::vector<Point3>& corners) {
        kind = GEOMETRY_MESH;
        GeometryStateSubmesh& submesh = *GetOrCreateSubmesh(lookup, material);
        // The end is exclusive and counts positions of the whole state, so a first triangle gives
        // 0 + 3 = 3. It must be computed before the loop adds positions.
        submesh.sourceVertexEnd = static_cast<std::int64_t>(positions.size() + corners.size());
        for (std::size_t i = 0; i < corners.size(); ++i) {
            GeometryVertex vertex;
            vertex.position = corners[i];
            vertex.normal = Point3(0, 0, 1);
            const int source = static_cast<int>(positions.size());
            positions.push_back(corners[i]);
            const auto found = submesh.FindOrAddVertex(vertex, false);
            submesh.indices.push_back(found.first);
            // A welded corner adds no origin, which keeps origins in step with the submesh's
            // vertices. For i = 4 in a new state the origin holds corner 1, source 4 and face 1;
            // face numbers restart at 0 with each call.
            if (found.second) submesh.origins.push_back(VertexOrigin{int(i % 3), source, int(i / 3), 1});
            submesh.GetSourceVertexRecord(source).vertexIndices.push_back(found.first);
            // The first argument is true for the first position of the whole state, not of each
            // call, so a second call continues the bounds of the first.
            UpdateBounds(positions.size() == 1, found.second, vertex.position);
            if (i % 3 == 2) {
                ++submesh.faceCount;
                const int* last = &submesh.indices[submesh.indices.size() - 3];
                for (int e = 0; e < 3; ++e) {
                    submesh.edges.Insert(last[e], last[(e + 1) % 3]);
                }
            }
        }
        return submesh;
    }

    std::map<TimeValue, std::vector<Point3>> shapes;
    // Kept between calls, so a second AddTriangles with the same material goes on filling the same
    // submesh.
    SubmeshLookup lookup;
};

const std::vector<Point3> Triangle = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0)};

// ASSERT macros return from the function they stand in, so this helper must be void, and a failed
// finish leaves the helper but not the calling test.
void Finish(GeometryStateBase& state) { ASSERT_TRUE(state.FinishCreate({})); }

TEST(GeometryStateTest, ANewOrClearedStateHoldsNothing) {
    SceneFixture scene;
    FixedState state;
    EXPECT_EQ(GEOMETRY_NONE, state.kind);
    state.object = ObjectAccessor(scene.AddNode("Kept"));
    state.AddTriangles(MaterialReference(), Triangle);
    Finish(state);
    state.Clear();
    EXPECT_EQ(GEOMETRY_NONE, state.kind);
    EXPECT_TRUE(state.submeshes.empty());
    EXPECT_EQ(Point3(0, 0, 0), state.boundsMax);
    EXPECT_EQ(0.0f, state.boundingRadius);
    EXPECT_EQ("Kept", state.object.GetName(true).ToStdString());
    FixedState empty;
    EXPECT_FALSE(empty.FinishCreate({}));
}

// The lookup compares the pair of pointers, so one material under two holders gives two submeshes,
// while an equal pair in a newly built reference finds the existing one.
TEST(GeometryStateTest, BothMaterialPointersKeyTheSubmeshes) {
    StandInMtl material("Shared");
    std::unique_ptr<MultiMtl> holderA(NewDefaultMultiMtl()), holderB(NewDefaultMultiMtl());
    FixedState state;
    SubmeshLookup lookup;
    GeometryStateSubmesh* a = state.GetOrCreateSubmesh(lookup, MaterialReference(holderA.get(), &material));
    GeometryStateSubmesh* b = state.GetOrCreateSubmesh(lookup, MaterialReference(holderB.get(), &material));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, state.GetOrCreateSubmesh(lookup, MaterialReference(holderA.get(), &material)));
    EXPECT_EQ(1, b->index);
}

// FinishCreate puts parents before their children and siblings in the byte order of their names.
// It also hands the skeleton's weights over to the submesh's source vertex records.
TEST(GeometryStateTest, FinishingOrdersBonesParentsFirstByNameBytes) {
    SceneFixture scene;
    FixedState state;
    state.AddTriangles(MaterialReference(), Triangle);
    std::map<std::string, MeshBonePtr> bones;
    // A parent must be made before its children, since bones.at throws for an unknown name. Bones
    // hold their parent by plain pointer; the map keeps it alive.
    auto bone = [&](const char* name, const char* parent) {
        MeshBonePtr created(new MeshBone(ObjectAccessor(scene.AddNode(name))));
        if (parent) created->parent = bones.at(parent).get();
        bones[name] = created;
        return created;
    };
    // Listed children first; "Orphan"'s parent is in no list.
    MeshBonePtr root = bone("root", nullptr);
    MeshBonePtr b = bone("b", "root"), a = bone("a", "root"), upperA = bone("A", "root");
    MeshBonePtr child = bone("child", "b");
    // Never added to the skeleton, so the bone below it has no listed parent and is sorted as a
    // root instead of being dropped.
    MeshBone stranger{ObjectAccessor(scene.AddNode("stranger"))};
    MeshBonePtr orphan = bone("Orphan", nullptr);
    orphan->parent = &stranger;
    for (const MeshBonePtr& listed : {child, b, orphan, a, upperA, root}) state.skeleton.AddBone(listed);
    // Vertex 0 and 1 are weighted; vertex 2, used by the triangle, is not.
    state.skeleton.vertexWeights.resize(2);
    AddBoneWeight(state.skeleton.vertexWeights[0], root->node, 1.0f);
    AddBoneWeight(state.skeleton.vertexWeights[1], a->node, 1.0f);
    Finish(state);
    std::vector<std::string> order;
    for (const MeshBonePtr& listed : state.skeleton.bones) order.push_back(listed->node.GetName(true).ToStdString());
    // 'O' (79) sorts before 'r' (114), so Orphan is the first root. Below root, 'A' (65) precedes
    // 'a' (97) and 'b' (98), and child has to wait for b.
    EXPECT_EQ((std::vector<std::string>{"Orphan", "root", "A", "a", "b", "child"}), order);
    const GeometryStateSubmesh& submesh = *state.submeshes[0];
    // Source vertex 1 takes over the one weight given to bone a. The weight list ends after two
    // entries, so vertex 2 counts as unskinned and later calls for the dummy bone.
    EXPECT_EQ(1u, submesh.GetSourceVertexRecord(1).boneWeights.size());
    EXPECT_TRUE(submesh.exportOptions.hasUnskinnedVertices);
    state.PrepareAnimatedData(true, false);
    EXPECT_TRUE(state.NeedsDummyBone());
}

// The target's points pull the minimum down to y = -4 and the maximum out to x = 3, while y = 1
// remains from the base triangle. The radius is the distance to the farthest point, (0, -4, 0),
// and not to the box corner (3, -4, 0), which would give 5.
TEST(GeometryStateTest, FinishingWidensTheBoundsToMorphTargets) {
    FixedState state;
    state.AddTriangles(MaterialReference(), Triangle);
    MeshMorphTargetPtr target(new MeshMorphTarget());
    target->positions = {Point3(0, 0, 0), Point3(3, 0, 0), Point3(0, -4, 0)};
    state.morpher.targets.push_back(target);
    Finish(state);
    EXPECT_EQ(Point3(0, -4, 0), state.boundsMin);
    EXPECT_EQ(Point3(3, 1, 0), state.boundsMax);
    EXPECT_FLOAT_EQ(4.0f, state.boundingRadius);
}

Matrix3 Translation(const Point3& t) {
    Matrix3 m(1);
    m.SetTrans(t);
    return m;
}

// Joining appends the source's data behind the target's: indices and edges shift by the vertices
// already there, source vertices by the positions. Three triangles that each began as 0, 1, 2 end
// as 0 to 8.
TEST(GeometryStateMergeTest, JoinedSubmeshesOffsetIndicesEdgesAndSourceVertices) {
    StandInMtl material("Stone");
    FixedState target, first, second;
    target.AddTriangles(MaterialReference(nullptr, &material), Triangle);
    first.AddTriangles(MaterialReference(nullptr, &material), Triangle);
    second.AddTriangles(MaterialReference(nullptr, &material), Triangle);
    first.worldTransform = Translation(Point3(10, 0, 0));
    for (FixedState* state : {&target, &first, &second}) Finish(*state);
    target.Merge(first, false);
    // This triangle lies exactly on the target's own, yet its corners stay separate as 6, 7 and 8:
    // joining does not weld.
    target.Merge(second, false);
    ASSERT_EQ(1u, target.submeshes.size());
    const GeometryStateSubmesh& joined = *target.submeshes[0];
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}), joined.indices);
    EXPECT_EQ(9u, joined.edges.size());
    EXPECT_TRUE(joined.edges.Contains(8, 6));
    EXPECT_EQ(3, joined.faceCount);
    EXPECT_EQ(Point3(11, 0, 0), joined.vertices[4].position);
    EXPECT_EQ(9u, target.positions.size());
    EXPECT_EQ(std::vector<int>{7}, joined.GetSourceVertexRecord(7).vertexIndices);
    EXPECT_TRUE(first.submeshes.empty());

    FixedState apart, other;
    apart.AddTriangles(MaterialReference(nullptr, &material), Triangle);
    other.AddTriangles(MaterialReference(nullptr, &material), Triangle);
    Finish(apart);
    Finish(other);
    // With true the submeshes stay apart despite the equal material. The source range, end
    // exclusive, moves past the target's three positions, from 0-3 to 3-6.
    apart.Merge(other, true);
    ASSERT_EQ(2u, apart.submeshes.size());
    EXPECT_EQ(1, apart.submeshes[1]->index);
    EXPECT_EQ(3, apart.submeshes[1]->sourceVertexFirst);
    EXPECT_EQ(6, apart.submeshes[1]->sourceVertexEnd);
}

TEST(GeometryStateMergeTest, TheMergedRadiusReachesTheFarthestCorner) {
    FixedState target, source;
    target.AddTriangles(MaterialReference(), {Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 1, 1)});
    source.AddTriangles(MaterialReference(), {Point3(-1, -1, -1), Point3(1, -1, -1), Point3(1, 1, 1)});
    Finish(target);
    Finish(source);
    source.worldTransform = Translation(Point3(10, 0, 0));
    target.Merge(source, false);
    EXPECT_EQ(Point3(0, -1, -1), target.boundsMin);
    EXPECT_EQ(Point3(11, 1, 1), target.boundsMax);
    // Half the largest extent would be 5.5, well inside the corner (11, 1, 1).
    EXPECT_FLOAT_EQ(std::sqrt(123.0f), target.boundingRadius);
}

// Poses refer to vertices of one particular submesh by index, so such a source keeps its submesh
// even though the material matches and the call allows joining.
TEST(GeometryStateMergeTest, SourcesWithPosesOrVertexAnimationAreMovedNeverJoined) {
    FixedState target, source;
    target.AddTriangles(MaterialReference(), Triangle);
    GeometryStateSubmesh& sourceSubmesh = source.AddTriangles(MaterialReference(), Triangle);
    Finish(target);
    Finish(source);
    MeshMorphTargetPtr pose(new MeshMorphTarget());
    Ogre::SharedPtr<MeshMorphTargetBase::Subtarget> subtarget(new MeshMorphTargetBase::Subtarget());
    subtarget->submesh = &sourceSubmesh;
    subtarget->vertices.resize(1);
    subtarget->vertices[0].vertexIndex = 2;
    pose->subtargets.push_back(subtarget);
    source.morpher.targets.push_back(pose);
    target.Merge(source, false);
    ASSERT_EQ(2u, target.submeshes.size());
    // The submesh object itself changes hands, so the pointer stays good. Joined behind three
    // vertices, index 2 would have had to become 5.
    EXPECT_EQ(&sourceSubmesh, subtarget->submesh);
    EXPECT_EQ(2, subtarget->vertices[0].vertexIndex);
    EXPECT_EQ(1u, target.morpher.targets.size());
}

// Morph in the source alone does not prevent joining, while pose or skeleton in the target does
// when the source has no such kind.
TEST(GeometryStateMergeTest, OptionsDecideWhichSubmeshesMayJoin) {
    MeshExportOptions target, source;
    EXPECT_TRUE(target.IsMergeCompatible(source));
    source.animationKinds = MESH_ANIMATION_MORPH;
    EXPECT_TRUE(target.IsMergeCompatible(source));
    target.animationKinds = MESH_ANIMATION_POSE;
    EXPECT_FALSE(target.IsMergeCompatible(MeshExportOptions()));
    target.animationKinds = MESH_ANIMATION_SKELETON;
    EXPECT_FALSE(target.IsMergeCompatible(source));
    source.animationKinds = 0;
    source.textureCoordinateDimensions = {2};
    EXPECT_FALSE(target.IsMergeCompatible(source));
}

// Two equal one-triangle states of five vertices (two triangles sharing an edge, plus one apart).
void BuildPair(FixedState& a, FixedState& b) {
    // The second triangle repeats two points of the first, so welding leaves four vertices with
    // the indices 0, 1, 2, 1, 3, 2, while all six source positions remain.
    const std::vector<Point3> corners = {Point3(0, 0, 0), Point3(1, 0, 0), Point3(0, 1, 0),
                                         Point3(1, 0, 0), Point3(1, 1, 0), Point3(0, 1, 0)};
    a.AddTriangles(MaterialReference(), corners);
    b.AddTriangles(MaterialReference(), corners);
    Finish(a);
    Finish(b);
}

TEST(GeometryStateCompareTest, EqualityWithinTheTolerance) {
    const float tolerance = 0.001f;
    struct Case {
        const char* what;
        void (*change)(FixedState&);
        bool equal;
    };
    const Case cases[] = {
        {"unchanged", [](FixedState&) {}, true},
        {"radius off by exactly the tolerance", [](FixedState& s) { s.boundingRadius += 0.001f; }, false},
        {"box off by half the tolerance", [](FixedState& s) { s.boundsMax.x += 0.0005f; }, true},
        {"box off by twice the tolerance", [](FixedState& s) { s.boundsMax.x += 0.002f; }, false},
        // Every third vertex is the quick test; the others and the faces must match as well.
        {"vertex 1 moved", [](FixedState& s) { s.submeshes[0]->vertices[1].position.x += 0.5f; }, false},
        {"faces turned", [](FixedState& s) { std::swap(s.submeshes[0]->indices[0], s.submeshes[0]->indices[1]); }, false},
        {"another material",
         [](FixedState& s) {
             static MultiMtl* other = NewDefaultMultiMtl();
             s.submeshes[0]->material.material = other;
         },
         false},
        {"another LOD distance", [](FixedState& s) { s.submeshes[0]->exportOptions.lodDistances = {5}; }, false},
    };
    // A newly built pair per case keeps one change from reaching the next comparison.
    for (const Case& c : cases) {
        FixedState a, b;
        BuildPair(a, b);
        c.change(b);
        EXPECT_EQ(c.equal, GeometryStateBase::IsEqual(a, b, tolerance)) << c.what;
    }
    // The box accepts a difference equal to the tolerance, whereas the radius in the table does
    // not. The lower y bound is 0, so adding the tolerance gives exactly that difference without
    // rounding.
    FixedState boxA, boxB;
    BuildPair(boxA, boxB);
    boxB.boundsMin.y = boxA.boundsMin.y + tolerance;
    EXPECT_TRUE(GeometryStateBase::IsEqual(boxA, boxB, tolerance)) << "box off by exactly the tolerance";
}

TEST(GeometryStateCompareTest, TransformsBakeIntoGeometryAndBounds) {
    FixedState scaled, moved, mirrored, same;
    for (FixedState* state : {&scaled, &moved, &mirrored, &same}) {
        state->AddTriangles(MaterialReference(), {Point3(1, 0, 0), Point3(0, 1, 0), Point3(0, 0, 1)});
        Finish(*state);
        // AddTriangles gives the normal (0, 0, 1), which a mirror in x would leave unchanged, so
        // one along x is put in.
        state->submeshes[0]->vertices[0].normal = Point3(1, 0, 0);
    }
    scaled.ApplyTransform(ScaleMatrix(Point3(2, 2, 2)));
    EXPECT_FLOAT_EQ(2.0f, scaled.boundingRadius);
    EXPECT_EQ(Point3(1, 0, 0), scaled.submeshes[0]->vertices[0].normal);
    moved.ApplyTransform(Translation(Point3(5, 0, 0)));
    // The farthest vertex is now (6, 0, 0); measured to the box corner (6, 1, 1), the radius would
    // be about 6.16.
    EXPECT_FLOAT_EQ(6.0f, moved.boundingRadius);
    EXPECT_EQ(Point3(5, 0, 0), moved.boundsMin);
    mirrored.ApplyTransform(ScaleMatrix(Point3(-1, 1, 1)));
    EXPECT_EQ(Point3(-1, 0, 0), mirrored.submeshes[0]->vertices[0].normal);
    // A mirror turns the faces over, so that they still face outward.
    EXPECT_EQ((std::vector<int>{0, 2, 1}), mirrored.submeshes[0]->indices);
    same.worldTransform = Translation(Point3(0, 0, 3));
    // Bakes the node transform into the vertices, z = 1 + 3 = 4, and resets it to the identity, so
    // the second call below changes nothing.
    same.ApplyNodeTransform();
    EXPECT_EQ(Point3(0, 0, 4), same.submeshes[0]->vertices[2].position);
    EXPECT_TRUE(same.worldTransform.IsIdentity());
    same.ApplyNodeTransform();
    EXPECT_EQ(Point3(0, 0, 4), same.submeshes[0]->vertices[2].position);
    const Point4 plane = CalculatePlane(Point3(0, 0, 0), Point3(1, 0, 0), Point3(1, 1, 0));
    EXPECT_EQ(Point4(0, 0, 1, 0), plane);
    EXPECT_EQ(Point4(0, 0, 0, 0), CalculatePlane(Point3(1, 1, 1), Point3(1, 1, 1), Point3(2, 2, 2)));
}

TEST(GeometryStateAnimationTest, BoundsWidenOverTheSampleTimes) {
    FixedState state;
    state.AddTriangles(MaterialReference(), {Point3(0, 0, 0), Point3(0, 0, 0), Point3(0, 0, 0)});
    Finish(state);
    state.shapes[0] = {Point3(0, 0, 0), Point3(1, 2, 3)};
    state.shapes[100] = {Point3(0, 0, 0), Point3(8, 0, 0)};
    // A flat box is replaced by the first sample, not joined to it.
    state.AnimateBoundingVolumes({0}, MaxUpAxisConversion(), 1.0f, ObjectAccessor(nullptr));
    EXPECT_EQ(Point3(0, 0, 0), state.boundsMin);
    EXPECT_EQ(Point3(1, 2, 3), state.boundsMax);
    EXPECT_FLOAT_EQ(std::sqrt(14.0f), state.boundingRadius);
    // Later samples widen the radius too, and a failed reading ends the walk.
    state.AnimateBoundingVolumes({0, 100, 999, 200}, MaxUpAxisConversion(), 1.0f, ObjectAccessor(nullptr));
    // Time 100 pushes x to 8 while y and z keep their values from time 0; 999 has no shape, so 200
    // is never reached. The radius is the distance to (8, 0, 0), although the box corner lies
    // farther out.
    EXPECT_EQ(Point3(8, 2, 3), state.boundsMax);
    EXPECT_FLOAT_EQ(8.0f, state.boundingRadius);
    state.AnimateBoundingVolumes({}, MaxUpAxisConversion(), 1.0f, ObjectAccessor(nullptr));
    EXPECT_EQ(Point3(8, 2, 3), state.boundsMax);

    // Starts at 5 to show that it is overwritten. A point at distance 0 does not count as
    // farthest, so -1 comes back.
    float distance = 5;
    const Point3 origin;
    EXPECT_EQ(-1, FindFarthestPoint(&origin, 1, &distance));
    EXPECT_EQ(0.0f, distance);
}

// Root and shape travel the same 10 units in 4800 ticks, one second in 3ds Max. With the root's
// motion removed, the second sample falls back onto the first; otherwise the box would reach x =
// 11.
TEST(GeometryStateAnimationTest, TheAnimatedRootsOwnMotionIsTakenOut) {
    SceneFixture scene;
    INode* root = scene.AddNode("Root");
    scene.AddPositionKeys(root, {{0, Point3(0, 0, 0)}, {4800, Point3(10, 0, 0)}});
    FixedState state;
    state.AddTriangles(MaterialReference(), Triangle);
    Finish(state);
    state.shapes[0] = Triangle;
    state.shapes[4800] = {Point3(10, 0, 0), Point3(11, 0, 0), Point3(10, 1, 0)};
    state.AnimateBoundingVolumes({0, 4800}, MaxUpAxisConversion::GetIdentity(), 1.0f, ObjectAccessor(root));
    EXPECT_EQ(Point3(0, 0, 0), state.boundsMin);
    EXPECT_EQ(Point3(1, 1, 0), state.boundsMax);
}

TEST(GeometryStateAnimationTest, AnimationKindsAndTheDummyBone) {
    SceneFixture scene;
    struct Case {
        bool bones, targets, exportSkeleton, alwaysPoses;
        std::uint32_t kinds;
    };
    // Bit 1 needs bones together with exportSkeleton, bit 2 targets together with alwaysPoses. The
    // first and last rows show that bones or targets alone give 0.
    const Case cases[] = {
        {true, false, false, false, 0}, {true, false, true, false, 1}, {false, true, false, true, 2},
        {true, true, true, true, 3},    {false, true, false, false, 0},
    };
    for (const Case& c : cases) {
        FixedState state;
        state.AddTriangles(MaterialReference(), Triangle);
        if (c.bones) state.skeleton.AddBone(MeshBonePtr(new MeshBone(ObjectAccessor(scene.AddNode("Bone")))));
        if (c.targets) {
            MeshMorphTargetPtr target(new MeshMorphTarget());
            target->name = "Smile";
            state.morpher.targets.push_back(target);
        }
        Finish(state);
        state.PrepareAnimatedData(c.exportSkeleton, c.alwaysPoses);
        const MeshExportOptions& options = state.submeshes[0]->exportOptions;
        EXPECT_EQ(c.kinds, options.animationKinds);
        EXPECT_EQ(c.kinds & 1 ? 1u : 0u, options.boneObjects.size());
        EXPECT_EQ(c.kinds & 2 ? 1u : 0u, options.morphTargetNames.size());
    }
    FixedState twoKinds;
    twoKinds.AddTriangles(MaterialReference(), Triangle);
    StandInMtl other("Other");
    twoKinds.AddTriangles(MaterialReference(nullptr, &other), Triangle);
    Finish(twoKinds);
    EXPECT_FALSE(twoKinds.NeedsDummyBone());
    // Makes the two submeshes disagree: one now follows a skeleton and the other does not, which
    // calls for a dummy bone.
    twoKinds.submeshes[0]->exportOptions.animationKinds = MESH_ANIMATION_SKELETON;
    EXPECT_TRUE(twoKinds.NeedsDummyBone());
}

TEST(GeometryStateAnimationTest, SampledVerticesFollowTheirOrigins) {
    FixedState state;
    state.AddTriangles(MaterialReference(), Triangle);
    Finish(state);
    state.shapes[10] = {Point3(0, 0, 2), Point3(1, 0, 2), Point3(0, 1, 2)};
    std::vector<std::vector<MorphKeyframeVertex>> sampled;
    ASSERT_TRUE(state.SampleVertices(sampled, MaxUpAxisConversion(), 1.0f, 10, 0));
    ASSERT_EQ(1u, sampled.size());
    ASSERT_EQ(3u, sampled[0].size());
    // Vertex 1 comes from source position 1, which is (1, 0, 2) at time 10.
    EXPECT_EQ(1.0f, sampled[0][1].position[0]);
    EXPECT_EQ(2.0f, sampled[0][1].position[2]);
    EXPECT_FALSE(state.SampleVertices(sampled, MaxUpAxisConversion(), 1.0f, 11, 0));
}

}  // namespace
}  // namespace Quorvel
