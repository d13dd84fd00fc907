/*
 * Builds small meshes in memory, exports them through XMLMeshSerializer into a temporary folder
 * and checks the raw text or the parsed tree. The fixture keeps the folder and the latest parsed
 * document, so element pointers from WriteAndParse stay valid only until it is called again.
 * Operation types, vertex layouts and colour types are covered by tables whose expected values are
 * plain strings. Each row removes its mesh at the end, since the next row creates one of the same
 * name.
 */
#include "MeshFixtures.h"
#include "OgreMeshCreator/XMLMeshSerializer.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

#include <OgreAnimation.h>
#include <OgreKeyFrame.h>
#include <OgrePose.h>
#include <OgreSubMesh.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstring>

using namespace QuorvelTest;

namespace {

// The members depend on their order: OGRE is declared first, so it starts before the others and is
// destroyed after them. Meshes local to a test body are released earlier still.
class XmlMeshWriterTest : public ::testing::Test
{
protected:
    // The written file, parsed.
    std::string Write(const Ogre::MeshPtr& mesh)
    {
        Ogre::XMLMeshSerializer().exportMesh(mesh.get(), folder.File("mesh.mesh.xml"));
        return folder.Read("mesh.mesh.xml");
    }
    // Replaces the parsed document, so a root or element from an earlier call dangles afterwards.
    // A test that writes twice has to fetch its root again.
    const TiXmlElement* WriteAndParse(const Ogre::MeshPtr& mesh)
    {
        Write(mesh);
        parsed.reset(new ParsedXml(folder.File("mesh.mesh.xml")));
        return parsed->Root();
    }

    HeadlessOgre ogre;
    TemporaryFolder folder;
    std::unique_ptr<ParsedXml> parsed;
};

// Vertex n lies at (n, 0, 0), so a written x tells which vertex it came from.
Ogre::VertexData* PositionsOnly(size_t count)
{
    VertexBytes bytes;
    for (size_t vertex = 0; vertex < count; ++vertex)
        bytes.Floats({static_cast<float>(vertex), 0, 0});
    return MakeVertexData({{Ogre::VES_POSITION, Ogre::VET_FLOAT3}}, bytes, count);
}

// The faces of a submesh, each as its corner values joined by blanks, faces by "|".
std::string FaceTexts(const TiXmlElement* faces)
{
    std::string text;
    // A null faces element gives the same empty text as one without faces. A face contributes as
    // many corners as it has attributes, so the strip 0 1 2 3 4 reads "0 1 2|3|4": one full
    // triangle, then one new corner for each further face.
    for (const TiXmlElement* face = faces ? faces->FirstChildElement("face") : nullptr; face;
         face = face->NextSiblingElement("face"))
    {
        std::string corners;
        for (const TiXmlAttribute* attribute = face->FirstAttribute(); attribute; attribute = attribute->Next())
            corners += (corners.empty() ? "" : " ") + std::string(attribute->Value());
        text += (text.empty() ? "" : "|") + corners;
    }
    return text;
}

}  // namespace

TEST_F(XmlMeshWriterTest, DocumentHasNoDeclarationAndKeepsItsElementOrder)
{
    Ogre::MeshPtr mesh = CreateMesh("plain");
    const std::string text = Write(mesh);
    // The empty mesh pins the whole text: the first line is already the root, the indent is four
    // blanks, and submeshes is written even when it is empty.
    EXPECT_EQ(text, "<mesh>\n    <submeshes />\n</mesh>\n");

    // The same mesh now gets one of each optional part, so that a single document shows the order
    // of all of the root's children.
    AddSubMesh(mesh.get(), "A & B", PositionsOnly(3), {0, 1, 2});
    mesh->setSkeletonName("rig.skeleton");
    // Pose target 0 means the shared geometry, so target 1 is the submesh at index 0.
    mesh->createPose(1, "smile")->addVertex(2, Ogre::Vector3(0, 1, 0));
    mesh->createAnimation("still", 1);
    mesh->getSubMesh(0)->extremityPoints.push_back(Ogre::Vector3(1, 2, 3));
    mesh->nameSubMesh("body", 0);
    const TiXmlElement* root = WriteAndParse(mesh);
    EXPECT_EQ(ChildNames(root), "submeshes skeletonlink submeshnames poses animations extremes");
    EXPECT_EQ(Attribute(Find(root, "submeshes/submesh"), "material"), "A & B");
    // The parser turns the entity back into "&", so only the raw text can show that the name was
    // escaped.
    EXPECT_NE(folder.Read("mesh.mesh.xml").find("material=\"A &amp; B\""), std::string::npos);
    // With a skeleton every submesh lists its assignments, here none.
    EXPECT_NE(Find(root, "submeshes/submesh/boneassignments"), nullptr);
    EXPECT_EQ(Attribute(Find(root, "skeletonlink"), "name"), "rig.skeleton");
}

// One row per operation type: the index count, the "count" written and the faces.
TEST_F(XmlMeshWriterTest, FacesTakeTheFormOfTheirOperationType)
{
    using Op = Ogre::RenderOperation;
    // The count and the faces are kept as text because they are compared with attribute values as
    // written.
    struct Case {
        Op::OperationType type;
        std::vector<Ogre::uint32> indices;
        const char* operationType;
        const char* count;
        const char* faces;
    };
    // Strips, fans and line strips spend three indices on the first face and one on each further
    // face, so n indices make n - 2 faces: five give 3, four give 2. A triangle list divides by
    // three instead, six indices giving 2, and a line list by two.
    const Case cases[] = {
        {Op::OT_TRIANGLE_LIST, {0, 1, 2, 2, 1, 3}, "triangle_list", "2", "0 1 2|2 1 3"},
        {Op::OT_TRIANGLE_STRIP, {0, 1, 2, 3, 4}, "triangle_strip", "3", "0 1 2|3|4"},
        {Op::OT_TRIANGLE_FAN, {0, 1, 2, 3}, "triangle_fan", "2", "0 1 2|3"},
        {Op::OT_LINE_STRIP, {0, 1, 2}, "line_strip", "1", "0 1 2"},
        // Line lists are whole segments, as OGRE reads them; fewer than three indices give no faces
        // to the other forms, whose count would otherwise wrap.
        {Op::OT_LINE_LIST, {0, 1, 2, 3}, "line_list", "2", "0 1|2 3"},
        {Op::OT_LINE_LIST, {0, 1}, "line_list", "1", "0 1"},
        {Op::OT_TRIANGLE_STRIP, {0, 1}, "triangle_strip", "0", ""},
        {Op::OT_LINE_STRIP, {3}, "line_strip", "0", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.operationType) + " of " + std::to_string(c.indices.size()));
        Ogre::MeshPtr mesh = CreateMesh("faces");
        // Five vertices cover the highest index in the table, which is 4.
        AddSubMesh(mesh.get(), "m", PositionsOnly(5), c.indices, c.type);
        const TiXmlElement* subMesh = Find(WriteAndParse(mesh), "submeshes/submesh");
        EXPECT_EQ(Attribute(subMesh, "operationtype"), c.operationType);
        EXPECT_EQ(Attribute(Find(subMesh, "faces"), "count"), c.count);
        EXPECT_EQ(FaceTexts(Find(subMesh, "faces")), c.faces);
        // The manager refuses a second mesh of the same name in a group, so the name must be free
        // before the next row.
        Ogre::MeshManager::getSingleton().remove(mesh);
    }
}

TEST_F(XmlMeshWriterTest, IndicesAndVerticesStartAtTheirDataStart)
{
    Ogre::MeshPtr mesh = CreateMesh("offsets");
    VertexBytes bytes;
    for (int vertex = 0; vertex < 6; ++vertex)
        bytes.Floats({static_cast<float>(vertex), 0, 0});
    // Six vertices are stored, but only three count, starting at the fourth. The first x written
    // must therefore be 3, while a writer that ignored the start would give 0.
    Ogre::VertexData* data = MakeVertexData({{Ogre::VES_POSITION, Ogre::VET_FLOAT3}}, bytes, 3, 3);
    // The three nines come before the index start and must not appear. 70000 is above 65535 and
    // needs 32-bit indices: cut to 16 bits it would read 4464. It names no existing vertex, so the
    // test also relies on the writer copying indices without looking them up.
    AddSubMesh(mesh.get(), "m", data, {9, 9, 9, 70000, 1, 2}, Ogre::RenderOperation::OT_TRIANGLE_LIST, true, 3);
    const TiXmlElement* subMesh = Find(WriteAndParse(mesh), "submeshes/submesh");
    EXPECT_EQ(Attribute(subMesh, "use32bitindexes"), "true");
    EXPECT_EQ(FaceTexts(Find(subMesh, "faces")), "70000 1 2");
    EXPECT_EQ(Attribute(Find(subMesh, "geometry"), "vertexcount"), "3");
    EXPECT_EQ(Attribute(Find(subMesh, "geometry/vertexbuffer/vertex/position"), "x"), "3");
}

TEST_F(XmlMeshWriterTest, PointListWithoutIndicesHasNoFaces)
{
    Ogre::MeshPtr mesh = CreateMesh("points");
    AddSubMesh(mesh.get(), "m", PositionsOnly(4), {}, Ogre::RenderOperation::OT_POINT_LIST);
    const TiXmlElement* subMesh = Find(WriteAndParse(mesh), "submeshes/submesh");
    EXPECT_EQ(AttributeNames(subMesh), "material usesharedvertices use32bitindexes operationtype");
    EXPECT_EQ(Attribute(subMesh, "use32bitindexes"), "false");
    // There is no faces element at all here, unlike a strip of two indices, which keeps one with a
    // count of 0.
    EXPECT_EQ(ChildNames(subMesh), "geometry");
}

// One row per vertex layout: the buffer's attributes and one vertex's children with their attributes.
TEST_F(XmlMeshWriterTest, VertexBuffersDeclareTheirElementsInDeclarationOrder)
{
    // The bytes hold one vertex and must follow the elements in order and size, because the buffer
    // is read back through that declaration.
    struct Case {
        const char* name;
        std::vector<ElementSpec> elements;
        VertexBytes bytes;
        const char* bufferAttributes;
        const char* vertexChildren;
        const char* lastChildAttributes;
    };
    // In the first row eight floats fill position, normal and a two-float set, and the packed word
    // is the colour: 36 bytes in all. A tangent declares its dimensions only when it has four
    // floats. The number of texture coordinate sets comes last, after the attributes of all
    // elements, even where a colour follows the set.
    const Case cases[] = {
        {"position normal uv colour",
         {{Ogre::VES_POSITION, Ogre::VET_FLOAT3}, {Ogre::VES_NORMAL, Ogre::VET_FLOAT3},
          {Ogre::VES_TEXTURE_COORDINATES, Ogre::VET_FLOAT2}, {Ogre::VES_DIFFUSE, Ogre::VET_COLOUR_ARGB}},
         VertexBytes().Floats({1, 2, 3, 0, 0, 1, 0.5f, 0.25f}).Packed(0xFFFFFFFFu),
         "positions normals texture_coord_dimensions_0 colours_diffuse texture_coords",
         "position normal texcoord colour_diffuse", "value"},
        {"four-float tangent",
         {{Ogre::VES_POSITION, Ogre::VET_FLOAT3}, {Ogre::VES_TANGENT, Ogre::VET_FLOAT4}},
         VertexBytes().Floats({1, 2, 3, 1, 0, 0, -1}), "positions tangents tangent_dimensions", "position tangent",
         "x y z w"},
        {"three-float tangent and binormal",
         {{Ogre::VES_POSITION, Ogre::VET_FLOAT3}, {Ogre::VES_TANGENT, Ogre::VET_FLOAT3},
          {Ogre::VES_BINORMAL, Ogre::VET_FLOAT3}},
         VertexBytes().Floats({1, 2, 3, 1, 0, 0, 0, 1, 0}), "positions tangents binormals",
         "position tangent binormal", "x y z"},
        {"specular and one- to four-float sets",
         {{Ogre::VES_POSITION, Ogre::VET_FLOAT3}, {Ogre::VES_SPECULAR, Ogre::VET_COLOUR_ABGR},
          {Ogre::VES_TEXTURE_COORDINATES, Ogre::VET_FLOAT1, 0}, {Ogre::VES_TEXTURE_COORDINATES, Ogre::VET_FLOAT3, 1},
          {Ogre::VES_TEXTURE_COORDINATES, Ogre::VET_FLOAT4, 2}},
         VertexBytes().Floats({1, 2, 3}).Packed(0xFF0000FFu).Floats({0.5f, 1, 2, 3, 4, 5, 6, 7}),
         "positions colours_specular texture_coord_dimensions_0 texture_coord_dimensions_1 "
         "texture_coord_dimensions_2 texture_coords",
         "position colour_specular texcoord texcoord texcoord", "u v w x"},
        {"blend data is left to the assignments",
         {{Ogre::VES_POSITION, Ogre::VET_FLOAT3}, {Ogre::VES_BLEND_WEIGHTS, Ogre::VET_FLOAT1}},
         VertexBytes().Floats({1, 2, 3, 1}), "positions", "position", "x y z"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ogre::MeshPtr mesh = CreateMesh("layout");
        // No indices are given, since only the vertex buffer is looked at.
        AddSubMesh(mesh.get(), "m", MakeVertexData(c.elements, c.bytes, 1), {});
        const TiXmlElement* buffer = Find(WriteAndParse(mesh), "submeshes/submesh/geometry/vertexbuffer");
        EXPECT_EQ(AttributeNames(buffer), c.bufferAttributes);
        const TiXmlElement* vertex = Find(buffer, "vertex");
        EXPECT_EQ(ChildNames(vertex), c.vertexChildren);
        // The last child is where the row's final element ends up, such as the four-float set that
        // must carry u, v, w and x.
        const TiXmlElement* last = vertex->LastChild()->ToElement();
        EXPECT_EQ(AttributeNames(last), c.lastChildAttributes);
        Ogre::MeshManager::getSingleton().remove(mesh);
    }
}

TEST_F(XmlMeshWriterTest, FourFloatTextureCoordinatesAndDimensionsAreWrittenInFull)
{
    Ogre::MeshPtr mesh = CreateMesh("uvwx");
    // All four coordinates are exact binary fractions, so they print without rounding and can be
    // compared as text.
    AddSubMesh(mesh.get(), "m",
               MakeVertexData({{Ogre::VES_POSITION, Ogre::VET_FLOAT3}, {Ogre::VES_TEXTURE_COORDINATES, Ogre::VET_FLOAT4}},
                              VertexBytes().Floats({0, 0, 0, 0.5f, 0.25f, 1, -1}), 1),
               {});
    const TiXmlElement* buffer = Find(WriteAndParse(mesh), "submeshes/submesh/geometry/vertexbuffer");
    EXPECT_EQ(Attribute(buffer, "texture_coord_dimensions_0"), "4");
    const TiXmlElement* texcoord = Find(buffer, "vertex/texcoord");
    EXPECT_EQ(Attribute(texcoord, "u") + " " + Attribute(texcoord, "v") + " " + Attribute(texcoord, "w") + " " +
                  Attribute(texcoord, "x"),
              "0.5 0.25 1 -1");
}

// Each packed colour is decoded by the byte order its element type names.
TEST_F(XmlMeshWriterTest, ColoursAreDecodedByTheirElementType)
{
    struct Case {
        Ogre::VertexElementType type;
        VertexBytes bytes;
        const char* value;
    };
    // In ARGB the top byte is alpha and the next one red, so 0x80FF0000 is full red with alpha 128
    // / 255 = 0.501961. In ABGR red is the lowest byte, so 0x800000FF means the same colour. Green
    // keeps its place in both orders. Four floats are taken as they stand, in the order red,
    // green, blue, alpha.
    const Case cases[] = {
        {Ogre::VET_COLOUR_ARGB, VertexBytes().Packed(0x80FF0000u), "1 0 0 0.501961"},
        {Ogre::VET_COLOUR_ABGR, VertexBytes().Packed(0x800000FFu), "1 0 0 0.501961"},
        {Ogre::VET_COLOUR_ABGR, VertexBytes().Packed(0xFF00FF00u), "0 1 0 1"},
        {Ogre::VET_FLOAT4, VertexBytes().Floats({0.25f, 0.5f, 0.75f, 1}), "0.25 0.5 0.75 1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        Ogre::MeshPtr mesh = CreateMesh("colour");
        // Three floats of position go before the colour, to match the declaration below. The
        // colour takes 4 bytes when packed and 16 as four floats.
        VertexBytes packed = VertexBytes().Floats({0, 0, 0}).Append(c.bytes);
        AddSubMesh(mesh.get(), "m",
                   MakeVertexData({{Ogre::VES_POSITION, Ogre::VET_FLOAT3}, {Ogre::VES_DIFFUSE, c.type}}, packed, 1), {});
        EXPECT_EQ(Attribute(Find(WriteAndParse(mesh), "submeshes/submesh/geometry/vertexbuffer/vertex/colour_diffuse"),
                            "value"),
                  c.value);
        Ogre::MeshManager::getSingleton().remove(mesh);
    }
}

TEST_F(XmlMeshWriterTest, FloatsAreWrittenInTheCLocaleWithSixDigits)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the string it returned before, so the name is copied
    // before the locale is changed.
    const std::string saved = previous ? previous : "C";
    // Where the locale is not installed, setlocale returns null and changes nothing. The digits
    // are still checked then, and the failure message tells which case ran.
    const bool commaLocale = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    Ogre::MeshPtr mesh = CreateMesh("floats");
    AddSubMesh(mesh.get(), "m",
               MakeVertexData({{Ogre::VES_POSITION, Ogre::VET_FLOAT3}},
                              VertexBytes().Floats({1.0f / 3, 100000, 0.00001f}), 1),
               {});
    const TiXmlElement* position = Find(WriteAndParse(mesh), "submeshes/submesh/geometry/vertexbuffer/vertex/position");
    // The locale belongs to the whole process, so it is put back as soon as the file is written
    // and parsed, before the values are compared.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(Attribute(position, "x") + " " + Attribute(position, "y") + " " + Attribute(position, "z"),
              "0.333333 100000 1e-05")
        << (commaLocale ? "with a comma locale" : "without a comma locale on this machine");
}

TEST_F(XmlMeshWriterTest, BoneAssignmentsAreWrittenOnlyWithASkeleton)
{
    Ogre::MeshPtr mesh = CreateMesh("skinned");
    Ogre::SubMesh* subMesh = AddSubMesh(mesh.get(), "m", PositionsOnly(3), {0, 1, 2});
    // The fields are vertex, bone and weight, added out of order on purpose. OGRE keeps
    // assignments sorted by vertex, and equal vertices in the order they were added, so vertex 0
    // comes first and vertex 1 lists bone 2 before bone 0.
    subMesh->addBoneAssignment({1, 2, 0.25f});
    subMesh->addBoneAssignment({0, 1, 0.75f});
    subMesh->addBoneAssignment({1, 0, 0.75f});
    EXPECT_EQ(Find(WriteAndParse(mesh), "submeshes/submesh/boneassignments"), nullptr);

    // The test creates no skeleton of this name: naming one is enough for the assignments to be
    // written.
    mesh->setSkeletonName("rig.skeleton");
    const TiXmlElement* root = WriteAndParse(mesh);
    std::string assignments;
    for (const TiXmlElement* entry = Find(root, "submeshes/submesh/boneassignments/vertexboneassignment"); entry;
         entry = entry->NextSiblingElement())
        assignments += Attribute(entry, "vertexindex") + ":" + Attribute(entry, "boneindex") + ":" +
                       Attribute(entry, "weight") + " ";
    EXPECT_EQ(assignments, "0:1:0.75 1:2:0.25 1:0:0.75 ");
    // Assignments directly under the root would belong to shared geometry, which this mesh does
    // not have.
    EXPECT_EQ(Find(root, "boneassignments"), nullptr);
}

TEST_F(XmlMeshWriterTest, PosesAnimationsAndExtremesFollowTheirTargets)
{
    Ogre::MeshPtr mesh = CreateMesh("animated");
    // Three submeshes, so that a target, an index and a submesh left out can be told apart.
    for (int index = 0; index < 3; ++index)
        AddSubMesh(mesh.get(), "m", PositionsOnly(8), {0, 1, 2});
    // Target 3 is the third submesh, as 0 is the shared geometry. The file splits this into a
    // target and an index counted from zero, here 3 - 1 = 2.
    Ogre::Pose* pose = mesh->createPose(3, "wide");
    // The offsets are added unsorted and must come out by vertex index, since OGRE keeps them in a
    // map: 2, 5, 7, read below as "257".
    for (size_t vertex : {7, 2, 5})
        pose->addVertex(vertex, Ogre::Vector3(0, 0.5f, 0));
    mesh->getSubMesh(0)->extremityPoints.push_back(Ogre::Vector3(1, 0, 0));
    mesh->getSubMesh(2)->extremityPoints.push_back(Ogre::Vector3(2, 0, 0));

    Ogre::Animation* animation = mesh->createAnimation("move", 2);
    // This track is created first but has the higher handle. OGRE orders tracks by handle, so the
    // morph track with handle 1 is the first one in the file.
    Ogre::VertexAnimationTrack* poseTrack = animation->createVertexTrack(3, Ogre::VAT_POSE);
    poseTrack->createVertexPoseKeyFrame(0.5f)->addPoseReference(0, 0.25f);
    Ogre::VertexAnimationTrack* morphTrack =
        animation->createVertexTrack(1, mesh->getSubMesh(0)->vertexData, Ogre::VAT_MORPH);
    Ogre::VertexMorphKeyFrame* morphKey = morphTrack->createVertexMorphKeyFrame(1.0f / 3);
    // The key frame uses the submesh's own position buffer, so it must list eight positions, one
    // for each vertex.
    morphKey->setVertexBuffer(mesh->getSubMesh(0)->vertexData->vertexBufferBinding->getBuffer(0));
    // An animation without tracks must still be written, with an empty tracks element.
    mesh->createAnimation("empty", 1);

    const TiXmlElement* root = WriteAndParse(mesh);
    const TiXmlElement* poseNode = Find(root, "poses/pose");
    EXPECT_EQ(AttributeNames(poseNode), "target index name");
    EXPECT_EQ(Attribute(poseNode, "index"), "2");
    std::string offsets;
    for (const TiXmlElement* offset = Find(poseNode, "poseoffset"); offset; offset = offset->NextSiblingElement())
        offsets += Attribute(offset, "index");
    EXPECT_EQ(offsets, "257");

    const TiXmlElement* animations = Find(root, "animations");
    EXPECT_EQ(ChildNames(animations), "animation animation");
    const TiXmlElement* move = nullptr;
    // The animation is looked up by name, so the test does not depend on the order in which the
    // two are written.
    for (const TiXmlElement* entry = animations->FirstChildElement(); entry; entry = entry->NextSiblingElement())
    {
        if (Attribute(entry, "name") == "move")
            move = entry;
        else
            EXPECT_EQ(ChildNames(Find(entry, "tracks")), "");
    }
    ASSERT_NE(move, nullptr);
    const TiXmlElement* firstTrack = Find(move, "tracks/track");
    EXPECT_EQ(Attribute(firstTrack, "type"), "morph");
    EXPECT_EQ(Attribute(firstTrack, "index"), "0");
    EXPECT_EQ(Attribute(Find(firstTrack, "keyframes/keyframe"), "time"), "0.333333");
    EXPECT_EQ(ChildNames(Find(firstTrack, "keyframes/keyframe")),
              "position position position position position position position position");
    const TiXmlElement* secondTrack = firstTrack->NextSiblingElement();
    EXPECT_EQ(Attribute(secondTrack, "type"), "pose");
    EXPECT_EQ(Attribute(Find(secondTrack, "keyframes/keyframe/poseref"), "influence"), "0.25");

    std::string extremes;
    for (const TiXmlElement* entry = Find(root, "extremes/submesh_extremes"); entry; entry = entry->NextSiblingElement())
        extremes += Attribute(entry, "index");
    // The middle submesh has no extremity points and gets no entry, so the others must keep their
    // own indices instead of being numbered anew.
    EXPECT_EQ(extremes, "02");
}

TEST_F(XmlMeshWriterTest, UnwritableFileIsLoggedAndLeavesNothing)
{
    RecordingLogListener log(0);
    Ogre::MeshPtr mesh = CreateMesh("nowhere");
    // The folder "missing" is never created, so opening the file fails with ENOENT, whose text the
    // log line must carry.
    const std::string path = folder.File("missing/mesh.mesh.xml");
    Ogre::XMLMeshSerializer().exportMesh(mesh.get(), path);
    EXPECT_EQ(ReadFile(path), "");
    // Asserted, because the next line reads the first entry.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "0:Could not write the file '" + path + "': " + std::strerror(ENOENT) + ".");
}
