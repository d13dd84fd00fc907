/*
 * The tests hold the vertex weld index to the answers of a plain linear search, which is the
 * definition of correct welding here: the first stored vertex that is the same wins, and otherwise
 * the candidate is added. A helper feeds the same vertices to both and compares each answer and
 * the final sizes. The cases gather around cell borders, where a match may lie in a neighbouring
 * cell, and around NaN, infinity and very large coordinates. The remaining tests pin down the
 * comparison itself, the ordered texture sets and the default vertex.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <vector>

#include "mesh/VertexWeldIndex.h"

namespace Quorvel {
namespace {

// Offsets in the cases are written as multiples of this, so they stay on the same side of the
// limit if the tolerance changes.
constexpr float T = VertexWeldTolerance;
const float NaN = std::numeric_limits<float>::quiet_NaN();
const float Infinity = std::numeric_limits<float>::infinity();

GeometryVertex At(float x, float y = 0, float z = 0) {
    GeometryVertex vertex;
    vertex.position = Point3(x, y, z);
    return vertex;
}

GeometryVertex WithSet(GeometryVertex vertex, int set, Point3 uvw) {
    vertex.textureCoordinates.Set(set, uvw);
    return vertex;
}

// What welding must answer: the first stored vertex that is the same, else a new one.
int LinearSearch(const std::vector<GeometryVertex>& vertices, const GeometryVertex& candidate) {
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (vertices[i].IsSame(candidate, T)) return static_cast<int>(i);
    }
    return -1;
}

// Welds the vertices in order with the index and with the linear search: both lists and all answers agree.
std::vector<int> WeldBothWays(const std::vector<GeometryVertex>& input) {
    std::vector<GeometryVertex> indexed, searched;
    VertexWeldIndex index;
    std::vector<int> answers;
    for (const GeometryVertex& vertex : input) {
        const int found = LinearSearch(searched, vertex);
        // Taken before the push, when the size is still the index that the new vertex will get.
        const int expected = found >= 0 ? found : static_cast<int>(searched.size());
        if (found < 0) searched.push_back(vertex);
        const auto result = FindOrAddVertex(indexed, index, vertex, false);
        EXPECT_EQ(expected, result.first) << "at " << vertex.position.x << ", " << vertex.position.y;
        EXPECT_EQ(found < 0, result.second);
        answers.push_back(result.first);
    }
    EXPECT_EQ(searched.size(), indexed.size());
    return answers;
}

// Each candidate differs from the stored vertex in one respect. Blue differs by 0.0002 and is
// refused even with a tolerance of 0.01, so it does not follow the argument. Texture coordinates
// are compared only for sets that both vertices have, and far more strictly than positions:
// 0.2500001 against 0.25 is already different.
TEST(VertexWeldingTest, IsSameComparesInItsOrderWithItsTolerances) {
    GeometryVertex stored = WithSet(At(1, 2, 3), 0, Point3(0.5f, 0.25f, 0));
    struct Case {
        const char* what;
        GeometryVertex candidate;
        float tolerance;
        bool same;
    };
    GeometryVertex blue = stored, normal = stored, alpha = stored;
    blue.colour.z -= 0.0002f;
    normal.normal.y = 0.00009f;
    alpha.colour.w = 0.99995f;
    const Case cases[] = {
        {"itself", stored, T, true},
        {"position within", WithSet(At(1.00009f, 2, 3), 0, Point3(0.5f, 0.25f, 0)), T, true},
        {"position beyond", WithSet(At(1.0002f, 2, 3), 0, Point3(0.5f, 0.25f, 0)), T, false},
        {"normal within", normal, T, true},
        {"blue beyond, whatever the tolerance", blue, 0.01f, false},
        {"alpha within", alpha, T, true},
        {"texture set the stored vertex lacks", WithSet(stored, 3, Point3(9, 9, 9)), T, true},
        {"no texture sets", At(1, 2, 3), T, true},
        {"shared set differs", WithSet(At(1, 2, 3), 0, Point3(0.5f, 0.2500001f, 0)), T, false},
        {"NaN position", At(NaN, 2, 3), T, false},
        {"NaN tolerance", stored, NaN, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.same, stored.IsSame(c.candidate, c.tolerance)) << c.what;
    EXPECT_FALSE(At(NaN).IsSame(At(NaN), T));
    // Infinity minus infinity is NaN, so a vertex at infinity does not even match itself.
    EXPECT_FALSE(At(Infinity).IsSame(At(Infinity), T));
}

TEST(VertexWeldingTest, TheIndexAnswersAsTheLinearSearch) {
    // Asked from the index, so the cases stay on a border if the cell size changes.
    const float border = static_cast<float>(VertexWeldIndex().CellBorder(1));
    struct Case {
        const char* what;
        std::vector<GeometryVertex> vertices;
        std::vector<int> answers;
    };
    // In the chain cases, the points at -0.9 T and +0.6 T from the border are 1.5 T apart and stay
    // separate. The candidate at -0.1 T is 0.8 T from one and 0.7 T from the other. The answer
    // must be 0 both times, so neither the nearer vertex nor the candidate's own cell may decide
    // before the neighbouring cells are searched.
    const Case cases[] = {
        {"border straddled", {At(border - T * 0.1f), At(border + T * 0.5f)}, {0, 0}},
        {"border straddled the other way", {At(border + T * 0.1f), At(border - T * 0.5f)}, {0, 0}},
        {"corner of eight cells", {At(border, border, -border), At(border - T * 0.4f, border + T * 0.4f, -border - T * 0.4f)}, {0, 0}},
        // 0 and 1 are apart; the candidate between them matches both and takes the first.
        {"chain, first in the nearer cell", {At(border - T * 0.9f), At(border + T * 0.6f), At(border - T * 0.1f)}, {0, 1, 0}},
        {"chain, first in the farther cell", {At(border + T * 0.6f), At(border - T * 0.9f), At(border - T * 0.1f)}, {0, 1, 0}},
        {"beyond the tolerance", {At(0), At(T * 1.5f)}, {0, 1}},
        {"NaN never welds", {At(NaN), At(NaN), At(0, NaN)}, {0, 1, 2}},
        {"infinity never welds", {At(Infinity), At(Infinity), At(-Infinity)}, {0, 1, 2}},
        {"one-sided sets", {WithSet(At(5), 0, Point3(1, 0, 0)), WithSet(At(5), 1, Point3(2, 0, 0)), WithSet(At(5), 0, Point3(3, 0, 0))}, {0, 0, 1}},
        {"huge coordinates", {At(3e38f), At(-3e38f), At(3e38f)}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.answers, WeldBothWays(c.vertices));
    }
}

// Five borders per axis give 125 lattice points, so 3000 vertices put about 24 around each. They
// lie up to 1.2 T off the border, on both sides of it and of the tolerance. The comparison happens
// inside the helper, so its result is not needed.
TEST(VertexWeldingTest, CrowdedBordersAgreeWithTheLinearSearch) {
    // Points on a lattice of cell borders, moved by fractions of the tolerance: many near-matches.
    std::mt19937 random(7);
    // Two normals are used, so vertices at nearly the same position must sometimes stay apart.
    std::uniform_int_distribution<int> cell(-2, 2), step(-12, 12), normalKind(0, 1);
    const VertexWeldIndex layout;
    std::vector<GeometryVertex> vertices;
    for (int i = 0; i < 3000; ++i) {
        GeometryVertex vertex;
        for (int axis = 0; axis < 3; ++axis) vertex.position[axis] = float(layout.CellBorder(cell(random))) + step(random) * T * 0.1f;
        vertex.normal = Point3(0, 0, normalKind(random) * 1.0f);
        vertices.push_back(vertex);
    }
    WeldBothWays(vertices);
}

// With the last argument true no match is looked for: two equal vertices get the indices 0 and 1.
TEST(VertexWeldingTest, AlwaysAddKeepsEveryVertex) {
    std::vector<GeometryVertex> vertices;
    VertexWeldIndex index;
    EXPECT_EQ(0, FindOrAddVertex(vertices, index, At(1), true).first);
    EXPECT_EQ(1, FindOrAddVertex(vertices, index, At(1), true).first);
    EXPECT_EQ(2u, vertices.size());
}

// Sets may be added in any order and are kept sorted by number; setting number 3 again replaces
// its value and adds no second entry.
TEST(VertexWeldingTest, TextureCoordinatesStayOrderedBySet) {
    TextureCoordinates sets;
    for (int set : {4, 1, 3, 0, 2}) sets.Set(set, Point3(float(set), 0, 0));
    sets.Set(3, Point3(30, 0, 0));
    std::vector<int> order;
    for (const auto& entry : sets) order.push_back(entry.set);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), order);
    ASSERT_NE(nullptr, sets.Find(3));
    EXPECT_EQ(30.0f, sets.Find(3)->x);
    EXPECT_EQ(nullptr, sets.Find(5));
    TextureCoordinates copy = sets;
    EXPECT_TRUE(copy == sets);
    const TextureCoordinates moved = std::move(copy);
    EXPECT_TRUE(moved == sets);
    // A moved-from object must be empty and still usable, which the next line relies on. A
    // negative set number is refused with an exception.
    EXPECT_TRUE(copy.empty());
    EXPECT_THROW(copy.Set(-1, Point3(1, 0, 0)), std::invalid_argument);
}

// Index 1 equals the size, so it is the first one past the end. The vertex given back is white and
// opaque, stands at the origin and has no texture sets.
TEST(VertexWeldingTest, PastTheEndComesTheDefaultVertex) {
    const std::vector<GeometryVertex> vertices{At(3)};
    EXPECT_EQ(3.0f, GetVertexOrDefault(vertices, 0).position.x);
    const GeometryVertex& fallback = GetVertexOrDefault(vertices, 1);
    EXPECT_EQ(Point4(1, 1, 1, 1), fallback.colour);
    EXPECT_EQ(Point3(0, 0, 0), fallback.position);
    EXPECT_TRUE(fallback.textureCoordinates.empty());
}

}  // namespace
}  // namespace Quorvel
