/*
 * Builds planes, cubes and spheres and checks them by reading their vertex and index buffers back.
 * Small readers turn a mesh into plain values: floats of one vertex element, 16-bit indices, or a
 * line of text that describes the vertex layout. The tests compare these with figures worked out
 * by hand or with geometric rules such as winding and distance from the centre. The readers expect
 * the geometry in the mesh's shared vertex data and the indices in submesh 0. Names are fixed or
 * reused, so a test that builds the same shape repeatedly has to clear the mesh manager in
 * between.
 */
#include "OgreMeshCreator/OgreMeshCreator.h"
#include "TestSupport/HeadlessOgre.h"

#include <OgreHardwareBufferManager.h>
#include <OgreMeshManager.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cstring>

using Quorvel::OgreMeshCreator;
using Quorvel::PrimitiveVertexOptions;
using Quorvel::UpAxisConversion;

namespace {

class PrimitiveMeshTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The viewer's cube is created in a group of its own, which has to exist before a test
        // builds it. The Ogre member is constructed before SetUp runs, so the group manager is
        // there.
        Ogre::ResourceGroupManager::getSingleton().createResourceGroup(OgreMeshCreator::MaterialViewerGroup);
    }

    QuorvelTest::HeadlessOgre ogre;
};

// One vertex's values of an element, read back from the shared buffer.
std::vector<float> Floats(const Ogre::MeshPtr& mesh, size_t vertex, Ogre::VertexElementSemantic semantic,
                          unsigned short index = 0)
{
    const Ogre::VertexData* data = mesh->sharedVertexData;
    const Ogre::VertexElement* element = data->vertexDeclaration->findElementBySemantic(semantic, index);
    // An empty result means that the mesh lacks the element, which lets a test assert its absence.
    if (element == nullptr)
        return {};
    Ogre::HardwareVertexBufferSharedPtr buffer = data->vertexBufferBinding->getBuffer(element->getSource());
    // One float for each component, so this fits float elements only; a packed colour has to be
    // read as an integer.
    std::vector<float> values(Ogre::VertexElement::getTypeCount(element->getType()));
    // The element's place is the vertex's start plus the element's offset. With position, normal
    // and one texture set a vertex takes 12 + 12 + 8 = 32 bytes, so the normal of vertex 2 starts
    // at 2 * 32 + 12 = 76.
    buffer->readData(vertex * buffer->getVertexSize() + element->getOffset(), values.size() * sizeof(float),
                     values.data());
    return values;
}

// Needs at least three values, so it must not be given the empty result for a missing element. The
// fourth value of a tangent with parity is dropped.
Ogre::Vector3 Vector(const std::vector<float>& values) { return Ogre::Vector3(values[0], values[1], values[2]); }

// Reads from the start of the buffer as 16-bit values, so it does not suit a mesh with 32-bit
// indices.
std::vector<Ogre::uint16> Indices(const Ogre::MeshPtr& mesh)
{
    const Ogre::IndexData* data = mesh->getSubMesh(0)->indexData;
    std::vector<Ogre::uint16> indices(data->indexCount);
    data->indexBuffer->readData(0, indices.size() * sizeof(Ogre::uint16), indices.data());
    return indices;
}

// The declaration as "semantic index type" words, in order.
std::string Layout(const Ogre::MeshPtr& mesh)
{
    std::string text;
    for (const Ogre::VertexElement& element : mesh->sharedVertexData->vertexDeclaration->getElements())
    {
        // Indexed by Ogre's semantic numbers, which start at 1 for the position; hence the unused
        // first entry.
        static const char* const Semantics[] = {"",        "position", "weights",  "indices", "normal", "diffuse",
                                                "specular", "uv",       "binormal", "tangent"};
        // A type that is not listed makes at() throw, so an unexpected element type fails the test
        // instead of printing a wrong layout.
        static const std::map<Ogre::VertexElementType, const char*> Types = {
            {Ogre::VET_FLOAT2, "2"}, {Ogre::VET_FLOAT3, "3"}, {Ogre::VET_FLOAT4, "4"},
            {Ogre::VET_COLOUR_ABGR, "abgr"}, {Ogre::VET_COLOUR_ARGB, "argb"}};
        text += std::string(text.empty() ? "" : " ") + Semantics[element.getSemantic()] +
                (element.getSemantic() == Ogre::VES_TEXTURE_COORDINATES ? std::to_string(element.getIndex()) : "") +
                ":" + Types.at(element.getType());
    }
    return text;
}

// A plane of 2 by 2 units in a single segment, facing +z with +y up. The mesh name is the same on
// each call, so an earlier plane must be removed before the next one is made.
Ogre::MeshPtr UnitPlane(const PrimitiveVertexOptions& options, int sets = 1)
{
    return OgreMeshCreator::CreatePlane(options, "plane", "General", Ogre::Plane(Ogre::Vector3::UNIT_Z, 0), 2, 2, 1,
                                        1, true, sets, 1, 1, Ogre::Vector3::UNIT_Y,
                                        Ogre::HardwareBuffer::HBU_STATIC, Ogre::HardwareBuffer::HBU_STATIC, true, true);
}

}  // namespace

TEST_F(PrimitiveMeshTest, UnitPlaneFollowsOgresConstruction)
{
    PrimitiveVertexOptions options;
    options.whiteColours = true;
    options.generateTangents = true;
    options.generateBinormals = true;
    Ogre::MeshPtr plane = UnitPlane(options);
    EXPECT_EQ(Layout(plane), "position:3 normal:3 uv0:2 diffuse:abgr tangent:3 binormal:3");
    // Vertices run from left to right and from the bottom row up, while v runs downwards: the
    // bottom left corner is vertex 0 with the texture coordinates (0, 1).
    const Ogre::Vector3 positions[] = {{-1, -1, 0}, {1, -1, 0}, {-1, 1, 0}, {1, 1, 0}};
    const Ogre::Vector2 uvs[] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (size_t vertex = 0; vertex < 4; ++vertex)
    {
        EXPECT_EQ(Vector(Floats(plane, vertex, Ogre::VES_POSITION)), positions[vertex]);
        EXPECT_EQ(Vector(Floats(plane, vertex, Ogre::VES_NORMAL)), Ogre::Vector3::UNIT_Z);
        EXPECT_EQ(Floats(plane, vertex, Ogre::VES_TEXTURE_COORDINATES), std::vector<float>({uvs[vertex].x, uvs[vertex].y}));
        // The tangent follows growing u. The binormal points up, against growing v.
        EXPECT_EQ(Vector(Floats(plane, vertex, Ogre::VES_TANGENT)), Ogre::Vector3::UNIT_X);
        EXPECT_EQ(Vector(Floats(plane, vertex, Ogre::VES_BINORMAL)), Ogre::Vector3::UNIT_Y);
    }
    // Both triangles run counter-clockwise as seen from +z and share the diagonal from vertex 0 to
    // vertex 3.
    EXPECT_EQ(Indices(plane), std::vector<Ogre::uint16>({2, 0, 3, 3, 0, 1}));
    EXPECT_TRUE(plane->getSubMesh(0)->useSharedVertices);
    // The corners lie at (±1, ±1), so their distance from the centre is the square root of 2.
    EXPECT_FLOAT_EQ(plane->getBoundingSphereRadius(), std::sqrt(2.0f));
}

TEST_F(PrimitiveMeshTest, PlaneLiesAtItsDistanceAndRefusesAParallelUpVector)
{
    // OGRE's plane constructor negates its constant; the distance d itself is 5 here.
    Ogre::Plane raised;
    raised.normal = Ogre::Vector3::UNIT_Y;
    raised.d = 5;
    Ogre::MeshPtr plane = OgreMeshCreator::CreatePlane(
        PrimitiveVertexOptions(), "raised", "General", raised, 2, 2, 2, 2, false, 1, 1,
        1, Ogre::Vector3::UNIT_Z, Ogre::HardwareBuffer::HBU_STATIC, Ogre::HardwareBuffer::HBU_STATIC, true, true);
    // Ogre's planes satisfy normal · p + d = 0, so a d of 5 with the normal +y puts the plane at y
    // = -5. Two segments each way give 3 by 3 vertices, and vertex 4 is the middle one.
    EXPECT_FLOAT_EQ(Floats(plane, 4, Ogre::VES_POSITION)[1], -5);
    EXPECT_EQ(Floats(plane, 4, Ogre::VES_NORMAL), std::vector<float>());

    // Caught by hand instead of with EXPECT_THROW because the message and the source are checked
    // too. An up vector parallel to the normal gives a zero cross product, which leaves no
    // direction for the plane's other axis.
    try
    {
        OgreMeshCreator::CreatePlane(PrimitiveVertexOptions(), "parallel", "General",
                                     Ogre::Plane(Ogre::Vector3::UNIT_Y, 0), 2, 2, 1, 1, true, 1, 1, 1,
                                     Ogre::Vector3::UNIT_Y, Ogre::HardwareBuffer::HBU_STATIC,
                                     Ogre::HardwareBuffer::HBU_STATIC, true, true);
        FAIL() << "no exception";
    }
    catch (const Ogre::InvalidParametersException& error)
    {
        EXPECT_EQ(error.getDescription(), "The upVector you supplied is parallel to the plane normal, so is not valid.");
        EXPECT_EQ(error.getSource(), "MeshManager::createPlane");
    }
}

// One row per option set: which builder and the declaration it gets.
TEST_F(PrimitiveMeshTest, VertexLayoutFollowsTheOptions)
{
    struct Case {
        const char* name;
        int tangentSemantics;
        bool openGL, tangents, binormals, parity;
        const char* plane;
        const char* cube;
    };
    // The rows show where the options meet. OpenGL turns the packed colour from argb to abgr, and
    // parity widens the tangent to four floats. Binormals requested without tangents are dropped
    // by the plane, while the cube adds both. In tex0tex1 mode there are no tangent or binormal
    // elements; the first two texture sets grow to three floats instead.
    const Case cases[] = {
        {"plain Direct3D", 0, false, false, false, false, "position:3 normal:3 uv0:2 uv1:2 uv2:2 uv3:2 uv4:2 uv5:2 diffuse:argb",
         "position:3 normal:3 uv0:2 uv1:2 uv2:2 uv3:2 uv4:2 uv5:2 diffuse:argb"},
        {"tangents with parity", 0, true, true, false, true,
         "position:3 normal:3 uv0:2 uv1:2 uv2:2 uv3:2 uv4:2 uv5:2 diffuse:abgr tangent:4",
         "position:3 normal:3 uv0:2 uv1:2 uv2:2 uv3:2 uv4:2 uv5:2 diffuse:abgr tangent:4"},
        {"binormals without tangents", 0, true, false, true, false,
         "position:3 normal:3 uv0:2 uv1:2 uv2:2 uv3:2 uv4:2 uv5:2 diffuse:abgr",
         "position:3 normal:3 uv0:2 uv1:2 uv2:2 uv3:2 uv4:2 uv5:2 diffuse:abgr tangent:3 binormal:3"},
        {"tex0tex1", 1, true, true, true, false, "position:3 normal:3 uv0:3 uv1:3 uv2:2 uv3:2 uv4:2 uv5:2 diffuse:abgr",
         "position:3 normal:3 uv0:3 uv1:3 uv2:2 uv3:2 uv4:2 uv5:2 diffuse:abgr"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PrimitiveVertexOptions options;
        options.tangentSemantics = c.tangentSemantics;
        options.isOpenGLRenderSystem = c.openGL;
        options.generateTangents = c.tangents;
        options.generateBinormals = c.binormals;
        options.tangentParityInW = c.parity;
        // Six texture sets give the plane as many as the cube has, which makes the two layouts
        // comparable.
        EXPECT_EQ(Layout(UnitPlane(options, 6)), c.plane);
        EXPECT_EQ(Layout(OgreMeshCreator::CreateCube(options, UpAxisConversion(), 70)), c.cube);
        // Each row builds a plane and a cube under the same names, and a name still registered
        // would raise an error.
        Ogre::MeshManager::getSingleton().removeAll();
    }
}

TEST_F(PrimitiveMeshTest, CubeIsTenSquaresASideWithItsSidesNormalsAndTangents)
{
    PrimitiveVertexOptions options;
    options.generateTangents = true;
    options.generateBinormals = true;
    UpAxisConversion zUp;
    zUp.SetUpAxis(1);
    Ogre::MeshPtr cube = OgreMeshCreator::CreateCube(options, zUp, 70);
    EXPECT_EQ(cube->getName(), "__QuorvelMaterialViewerCube");
    EXPECT_EQ(cube->getGroup(), "QuorvelMaterialViewerState");
    // Six sides of 10 by 10 squares, with two triangles of three corners each: 6 * 100 * 6 = 3600.
    // Triangles share no vertices, so the index count is the same.
    ASSERT_EQ(cube->sharedVertexData->vertexCount, 3600u);
    EXPECT_EQ(cube->getSubMesh(0)->indexData->indexCount, 3600u);
    EXPECT_EQ(cube->getBounds(), Ogre::AxisAlignedBox(-35, -35, -35, 35, 35, 35));
    // The radius expected is the cube's full space diagonal, 70 * 1.7321 = 121.24.
    EXPECT_NEAR(cube->getBoundingSphereRadius(), 121.24f, 0.01f);

    // Every triangle is wound outwards, its corners share its side's normal and lie on that side.
    for (size_t first = 0; first < 3600; first += 3)
    {
        const Ogre::Vector3 a = Vector(Floats(cube, first, Ogre::VES_POSITION));
        const Ogre::Vector3 b = Vector(Floats(cube, first + 1, Ogre::VES_POSITION));
        const Ogre::Vector3 c = Vector(Floats(cube, first + 2, Ogre::VES_POSITION));
        const Ogre::Vector3 normal = Vector(Floats(cube, first, Ogre::VES_NORMAL));
        // The cross product of two edges points to the side from which the corners run
        // counter-clockwise, so a positive product with the normal means that the triangle faces
        // outwards.
        ASSERT_GT((b - a).crossProduct(c - a).dotProduct(normal), 0) << first;
        // The cube is centred on the origin, so a point on a side lies half an edge, 35, along
        // that side's normal.
        ASSERT_NEAR(a.dotProduct(normal), 35, 1e-3) << first;
        const Ogre::Vector3 tangent = Vector(Floats(cube, first, Ogre::VES_TANGENT));
        ASSERT_NEAR(tangent.dotProduct(normal), 0, 1e-4) << first;
        ASSERT_NEAR(tangent.length(), 1, 1e-4) << first;
        // The cube's binormal is tangent × normal. A tangent of +x with a normal of +z gives -y,
        // the opposite sign to the plane's binormal in UnitPlaneFollowsOgresConstruction.
        ASSERT_TRUE(Vector(Floats(cube, first, Ogre::VES_BINORMAL)).positionEquals(tangent.crossProduct(normal), 1e-4))
            << first;
    }

    // The texture runs unmirrored on every side, its top edge along +z on the vertical sides.
    for (size_t first = 0; first < 3600; first += 3)
    {
        const Ogre::Vector3 a = Vector(Floats(cube, first, Ogre::VES_POSITION));
        const Ogre::Vector3 b = Vector(Floats(cube, first + 1, Ogre::VES_POSITION));
        const Ogre::Vector3 c = Vector(Floats(cube, first + 2, Ogre::VES_POSITION));
        const std::vector<float> ta = Floats(cube, first, Ogre::VES_TEXTURE_COORDINATES, 3);
        const std::vector<float> tb = Floats(cube, first + 1, Ogre::VES_TEXTURE_COORDINATES, 3);
        const std::vector<float> tc = Floats(cube, first + 2, Ogre::VES_TEXTURE_COORDINATES, 3);
        // Counter-clockwise in space and in (u, 1 - v) alike means no mirroring.
        const float area = (tb[0] - ta[0]) * (ta[1] - tc[1]) - (ta[1] - tb[1]) * (tc[0] - ta[0]);
        // The value is twice the triangle's signed area in texture space. Corners at (0, 1), (1,
        // 1) and (1, 0) give 1 * 1 - 0 * 1 = 1, and a mirrored triangle would come out negative.
        // The loop above has already settled the winding in space.
        ASSERT_GT(area, 0) << first;
        const Ogre::Vector3 normal = Vector(Floats(cube, first, Ogre::VES_NORMAL));
        // Top and bottom are skipped, as their texture has no height to follow. Rows of squares
        // are 7 units apart, so a limit of 1 tells corners in different rows from corners in the
        // same row. The higher corner must have the smaller v.
        if (std::abs(normal.z) < 0.5f && std::abs(a.z - c.z) > 1)
            ASSERT_EQ(a.z > c.z, ta[1] < tc[1]) << first;
    }
}

TEST_F(PrimitiveMeshTest, CubeAndSphereTurnToAYUpExport)
{
    UpAxisConversion yUp;
    // Axis 0 turns the construction frame's z into y, where the cube test above passes 1 and keeps
    // z up.
    yUp.SetUpAxis(0);
    Ogre::MeshPtr cube = OgreMeshCreator::CreateCube(PrimitiveVertexOptions(), yUp, 70);
    // The first triangles lie on the construction frame's bottom side, z = -35, now y = -35.
    EXPECT_FLOAT_EQ(Floats(cube, 0, Ogre::VES_POSITION)[1], -35);
    EXPECT_TRUE(Vector(Floats(cube, 0, Ogre::VES_NORMAL)).positionEquals(Ogre::Vector3::NEGATIVE_UNIT_Y, 1e-6f));

    Ogre::MeshPtr sphere = OgreMeshCreator::CreateSphere(PrimitiveVertexOptions(), yUp, 50);
    EXPECT_EQ(sphere->getName(), "__QuorvelMaterialViewerSphere");
    // 20 rings and 20 segments give 21 * 21 vertices, because both poles are full rows and each
    // row repeats its first point to close the texture seam.
    ASSERT_EQ(sphere->sharedVertexData->vertexCount, 441u);
    // Vertex 0 is the pole, at (0, 0, 50) before the turn to y up.
    EXPECT_TRUE(Vector(Floats(sphere, 0, Ogre::VES_POSITION)).positionEquals(Ogre::Vector3(0, 50, 0), 1e-4));
    EXPECT_EQ(Floats(sphere, 0, Ogre::VES_TEXTURE_COORDINATES, 5), std::vector<float>({0, 0}));
    const std::vector<Ogre::uint16> indices = Indices(sphere);
    // Each of the 20 rings emits six indices for all 21 vertices of its row, the repeated one
    // included: 20 * 21 * 6 = 2520.
    ASSERT_EQ(indices.size(), 2520u);
    EXPECT_EQ(std::vector<Ogre::uint16>(indices.begin(), indices.begin() + 6),
              std::vector<Ogre::uint16>({21, 0, 20, 21, 1, 0}));
    // The last group belongs to vertex 19 * 21 + 20 = 419 and ends with that vertex itself.
    EXPECT_EQ(indices.back(), 419);
    EXPECT_EQ(sphere->getBounds(), Ogre::AxisAlignedBox(-50, -50, -50, 50, 50, 50));
    EXPECT_FLOAT_EQ(sphere->getBoundingSphereRadius(), 50);
    for (size_t vertex = 0; vertex < 441; ++vertex)
    {
        const Ogre::Vector3 position = Vector(Floats(sphere, vertex, Ogre::VES_POSITION));
        ASSERT_NEAR(position.length(), 50, 1e-3);
        // On a sphere around the origin the unit normal is the position divided by the radius.
        ASSERT_TRUE(Vector(Floats(sphere, vertex, Ogre::VES_NORMAL)).positionEquals(position / 50, 1e-4));
    }
}

TEST_F(PrimitiveMeshTest, RandomColoursAreOpaque)
{
    Ogre::MeshPtr sphere = OgreMeshCreator::CreateSphere(PrimitiveVertexOptions(), UpAxisConversion(), 1);
    const Ogre::VertexElement* diffuse =
        sphere->sharedVertexData->vertexDeclaration->findElementBySemantic(Ogre::VES_DIFFUSE);
    // The colour is read from binding 0, which requires the builder to keep its vertex elements in
    // that one buffer.
    Ogre::HardwareVertexBufferSharedPtr buffer = sphere->sharedVertexData->vertexBufferBinding->getBuffer(0);
    for (size_t vertex = 0; vertex < 441; ++vertex)
    {
        Ogre::uint32 packed;
        buffer->readData(vertex * buffer->getVertexSize() + diffuse->getOffset(), sizeof(packed), &packed);
        // Alpha is the top byte in both the ARGB and the ABGR packing, so the check holds
        // whichever order the options choose.
        ASSERT_EQ(packed >> 24, 0xFFu) << vertex;
    }
}
