/*
 * Checks how a node's geometry is measured: bounds, radius and face plane in the object's own axes
 * and in export axes, and the averaged radius with its fallback. The tests each build a scene in a
 * fixture, add nodes and hand them over wrapped in an ObjectAccessor. Expected numbers follow from
 * a small rectangle or from box sizes, so a change to the rectangle shifts expectations in more
 * than one test.
 */
#include <gtest/gtest.h>

#include "MaxSdk/Modifier.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "foundation/MaxUpAxisConversion.h"
#include "settings/BoundingRadius.h"
#include "settings/SimpleMeshInfo.h"

#include <limits>

namespace Quorvel {
namespace {

// A 10 by 20 rectangle lying 5 units above the host's ground.
Mesh Rectangle() {
    Mesh mesh;
    mesh.verts = {Point3(0, 0, 5), Point3(10, 0, 5), Point3(10, 20, 5), Point3(0, 20, 5)};
    // Both triangles run counter-clockwise seen from above, which gives the face normal +Z that
    // the plane checks expect.
    mesh.faces.resize(2);
    mesh.faces[0].setVerts(0, 1, 2);
    mesh.faces[1].setVerts(2, 3, 0);
    return mesh;
}

void ExpectNear(const Point4& expected, const Point4& actual) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(expected[i], actual[i], 1e-5f) << "component " << i;
}

TEST(SimpleMeshInfoTest, MeasuresLocallyAndInExportAxes) {
    MaxSdk::SceneFixture scene;
    INode* node = scene.AddMeshNode("Plane", Rectangle());
    MaxUpAxisConversion yUp;
    SimpleMeshInfo info;
    ASSERT_TRUE(info.Calculate(ObjectAccessor(node), yUp, 1.0f, 0));
    EXPECT_EQ(Point3(10, 20, 0), info.local.maximum - info.local.minimum);
    // The plane is stored as normal and offset with normal · p + w = 0, so a face at height 5 has
    // w = -5.
    ExpectNear(Point4(0, 0, 1, -5), info.local.plane);
    ExpectNear(Point4(0, 1, 0, -5), info.exported.plane);
    // Z up to Y up takes (x, y, z) to (x, z, -y): the y range 0 to 20 becomes z from -20 to 0, and
    // height 5 becomes y = 5.
    EXPECT_EQ(Point3(0, 5, -20), info.exported.minimum);

    ASSERT_TRUE(info.Calculate(ObjectAccessor(node), MaxUpAxisConversion::GetIdentity(), 1.0f, 0));
    ExpectNear(Point4(0, 0, 1, -5), info.exported.plane);
    EXPECT_EQ(info.local.maximum, info.exported.maximum);

    // Scale reaches only the exported values: the offset becomes -5 * 0.01 = -0.05 while the local
    // maximum stays (10, 20, 5).
    ASSERT_TRUE(info.Calculate(ObjectAccessor(node), yUp, 0.01f, 0));
    EXPECT_NEAR(info.local.radius * 0.01f, info.exported.radius, 1e-6f);
    EXPECT_NEAR(-0.05f, info.exported.plane.w, 1e-6f);
    EXPECT_EQ(Point3(10, 20, 5), info.local.maximum);

    // The extra matrix acts in export axes: moving by 1 along y lifts the exported minimum from 5
    // to 6. Applied before the conversion it would have shifted z instead.
    Matrix3 lifted(1);
    lifted.SetTrans(Point3(0, 1, 0));
    ASSERT_TRUE(info.Calculate(ObjectAccessor(node), yUp, 1.0f, 0, &lifted));
    EXPECT_EQ(6.0f, info.exported.minimum.y);
}

TEST(SimpleMeshInfoTest, PointsAndShapesAreNotMeasurable) {
    MaxSdk::SceneFixture scene;
    Mesh point = Rectangle();
    for (Point3& p : point.verts) p = Point3(1, 1, 1);
    SimpleMeshInfo info;
    EXPECT_FALSE(info.Calculate(ObjectAccessor(scene.AddMeshNode("Point", point)), MaxUpAxisConversion(), 1.0f, 0));
    // A refused mesh still has its local bounds filled in. The shape below is refused too, and the
    // values from this call must survive it.
    EXPECT_EQ(Point3(1, 1, 1), info.local.maximum);
    EXPECT_FALSE(info.Calculate(ObjectAccessor(scene.AddNode("Line", new PolyLineShape())), MaxUpAxisConversion(), 1.0f, 0));
    EXPECT_EQ(Point3(1, 1, 1), info.local.maximum);
}


// Doubles every vertex: what the node shows differs from its base object.
class DoublingModifier : public Modifier {
public:
    Class_ID ClassID() override { return Class_ID(0x5B6E7002, 0x1F3A7002); }
    void ModifyObject(TimeValue, ModContext&, ObjectState* os, INode*) override {
        // The cast is unchecked, so this modifier may only be put on a node whose object arrives
        // as a TriObject.
        for (Point3& v : static_cast<TriObject*>(os->obj)->mesh.verts) v = v * 2.0f;
    }
};

TEST(SimpleMeshInfoTest, AverageBoundingRadiusIsTheMeanHalfExtentOfTheEvaluatedFaces) {
    MaxSdk::SceneFixture scene;
    Mesh withStray = Rectangle();
    // If this vertex counted, the half extents would be 500, 500 and 497.5 instead of 5, 10 and 0.
    withStray.verts.push_back(Point3(1000, 1000, 1000));  // used by no face
    Mesh faceless = Rectangle();
    faceless.faces.clear();
    Mesh point = Rectangle();
    for (Point3& p : point.verts) p = Point3(1, 1, 1);
    Mesh infinite = Rectangle();
    infinite.verts[1].x = std::numeric_limits<float>::infinity();
    // The node's own transform moves, turns and scales the box; the radius is the object's.
    INode* placed = scene.AddNode("Placed", new BoxObject(2, 4, 6));
    // A quarter turn about Z with scale 3. If it counted, the 2 x 4 x 6 box would give 6 instead
    // of (1 + 2 + 3) / 3 = 2.
    Matrix3 placement(Point3(0, 3, 0), Point3(-3, 0, 0), Point3(0, 0, 3), Point3(100, -50, 25));
    placed->SetNodeTM(0, placement);
    INode* doubled = scene.AddMeshNode("Doubled", Rectangle());
    scene.AddModifier(doubled, new DoublingModifier());
    struct Case {
        const char* name;
        INode* node;
        float defaultRadius;
        float expected;
    };
    const Case cases[] = {
        {"box", scene.AddNode("Box", new BoxObject(30, 60, 90)), 7.0f, 30.0f},
        {"2 x 4 x 6 box", scene.AddNode("Small box", new BoxObject(2, 4, 6)), 7.0f, 2.0f},
        {"the node's transform does not count", placed, 7.0f, 2.0f},
        {"a light", scene.AddNode("Light", new StandInLight()), 250.0f, 250.0f},
        {"infinite coordinates", scene.AddMeshNode("Infinite", infinite), 7.0f, 7.0f},
        {"default not a number", nullptr, std::numeric_limits<float>::quiet_NaN(), 100000.0f},
        {"flat mesh", scene.AddMeshNode("Rectangle", Rectangle()), 7.0f, 5.0f},
        {"unused vertex", scene.AddMeshNode("Stray", withStray), 7.0f, 5.0f},
        {"after the modifiers", doubled, 7.0f, 10.0f},
        {"no faces", scene.AddMeshNode("Faceless", faceless), 7.0f, 7.0f},
        {"one point", scene.AddMeshNode("Point", point), 7.0f, 7.0f},
        {"a shape", scene.AddNode("Line", new PolyLineShape()), 7.0f, 7.0f},
        {"no object", scene.AddNode("Empty"), 7.0f, 7.0f},
        {"no node", nullptr, 7.0f, 7.0f},
        {"default not above 0", nullptr, -1.0f, 100000.0f},
        {"zero default", scene.AddMeshNode("Point0", point), 0.0f, 100000.0f},
    };
    // Where nothing can be measured the default is returned, and a default that is not above 0
    // gives way to 100000.
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.expected, GetAverageBoundingRadius(ObjectAccessor(c.node), c.defaultRadius)) << c.name;
    }
}

}  // namespace
}  // namespace Quorvel
