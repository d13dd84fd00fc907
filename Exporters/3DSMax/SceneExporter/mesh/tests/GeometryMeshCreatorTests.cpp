/*
 * Turns hand-filled geometry states into OGRE meshes and skeletons and reads the results back from
 * OGRE's own objects. HandMadeState stands in for a finished gathering: AddStrip and AddBone fill
 * its submeshes and bones, and the tests then adjust fields before they call the fixture's Create
 * or CreateSkeleton. Those two forward the shared state and export settings to GeometryMeshCreator
 * and create resources in one OGRE group, where a mesh name that is already taken makes creation
 * fail. SkeletonBoneLimit is also tested by itself, because it decides which bone handles the
 * mesh's assignments and the skeleton both use.
 */
#include "mesh/GeometryMeshCreator.h"

#include <OgreAnimation.h>
#include <OgreBone.h>
#include <OgreDefaultHardwareBufferManager.h>
#include <OgreHardwareBufferManager.h>
#include <OgreKeyFrame.h>
#include <OgreLodStrategy.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgrePose.h>
#include <OgreResourceGroupManager.h>
#include <OgreSkeletonManager.h>
#include <OgreSubMesh.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "MaxSdk/SceneFixture.h"
#include "RecordedLog.h"
#include "TestSupport/HeadlessOgre.h"
#include "export/SceneExportSettings.h"
#include "mesh/GeometryState.h"
#include "mesh/SkeletonBoneLimit.h"

namespace {

using namespace Quorvel;
using MaxSdk::SceneFixture;

const char* const Group = "Created";

// A state filled by the test itself, as a finished gathering leaves it.
class HandMadeState : public GeometryStateBase {
public:
    // Overridden to make the class concrete. It gathers nothing and reports failure, so a test has
    // to fill the state through the helpers below.
    bool Create(ObjectAccessor, const MaxUpAxisConversion&, float, TimeValue, std::uint32_t,
                std::vector<SubmeshSettings>*) override {
        return false;
    }
    bool CreateShape(std::vector<Point3>&, const MaxUpAxisConversion&, float, TimeValue, std::uint32_t,
                     MeshNormals*) override {
        return false;
    }

    // A strip of triangles over n vertices, one host vertex each, with a (u, v) set of dimension 2.
    GeometryStateSubmesh& AddStrip(int n, const MeshExportOptions& options = TriangleOptions(), const char* name = "",
                                   Mtl* material = nullptr) {
        // Submeshes are held by pointer, so the reference returned here stays valid when later
        // calls add more strips and the vector grows.
        submeshes.emplace_back(new GeometryStateSubmesh(MaterialReference(nullptr, material), options));
        GeometryStateSubmesh& s = *submeshes.back();
        s.kind = GEOMETRY_MESH;
        s.index = static_cast<int>(submeshes.size()) - 1;
        s.name = name;
        s.sourceVertexEnd = n;
        for (int i = 0; i < n; ++i) {
            GeometryVertex v;
            // The points zigzag: x is the index and y alternates between 0 and 1. Vertex 3, for
            // example, lies at (3, 1, 0) and has u = 0.3 and v = 0.5 in each of its sets.
            v.position = Point3(static_cast<float>(i), static_cast<float>(i % 2), 0.0f);
            v.normal = Point3(0, 0, 1);
            v.colour = Point4(1, 0, 0, 1);
            for (std::size_t set = 0; set < s.exportOptions.textureCoordinateDimensions.size(); ++set)
                v.textureCoordinates.Set(static_cast<int>(set), Point3(0.1f * i, 0.5f * (i % 2), 0.25f));
            s.vertices.push_back(v);
            // The record of host vertex i lists the vertices made from it, here just vertex i.
            // Bone weights are attached to this record and reach the mesh's vertices through the
            // list.
            s.GetSourceVertexRecord(i).vertexIndices.push_back(i);
        }
        for (int i = 0; i + 2 < n; ++i) {
            // Every second triangle swaps its last two corners. In a strip the winding would
            // otherwise alternate; with the swap 0, 1, 2 and 1, 3, 2 turn the same way. A strip of
            // n vertices has n - 2 triangles, so one of 2 or fewer has none.
            const bool even = i % 2 == 0;
            s.indices.insert(s.indices.end(), {i, even ? i + 1 : i + 2, even ? i + 2 : i + 1});
            ++s.faceCount;
        }
        // Written by hand from the vertex count and not measured from the points. Tests compare
        // the mesh's bounds with this value: 6 for a strip of six vertices, although the last one
        // lies at x = 5.
        boundsMax = Point3(static_cast<float>(n), 1, 0);
        boundingRadius = static_cast<float>(n);
        return s;
    }

    static MeshExportOptions TriangleOptions() {
        MeshExportOptions o;
        o.primitiveType = MeshExportOptions::PRIMITIVE_TRIANGLE_LIST;
        o.generateNormals = true;
        o.textureCoordinateDimensions = {2};
        o.has2DTextureCoordinates = true;
        return o;
    }

    MeshBone& AddBone(INode* node, MeshBone* parent = nullptr) {
        // A bone's position in this vector becomes its handle in the skeleton. The vector holds
        // pointers, so references to earlier bones, also those used as parents, survive further
        // calls.
        skeleton.bones.emplace_back(new MeshBone(ObjectAccessor(node)));
        MeshBone& bone = *skeleton.bones.back();
        bone.parent = parent;
        return bone;
    }
};

class GeometryMeshCreatorTest : public ::testing::Test {
protected:
    // The body runs after all members are constructed, so the member ogre has already set up the
    // resource group manager that is used here.
    GeometryMeshCreatorTest() { Ogre::ResourceGroupManager::getSingleton().createResourceGroup(Group, false); }

    Ogre::MeshPtr Create(const MeshCreationOptions& options, const ExportableMeshSettings& info = {},
                         const std::vector<wxString>& manualNames = {}, const char* name = "conversionMesh") {
        // State and export settings are the fixture's members and can be changed between calls.
        // The mesh name cannot be used twice in the group, so tests that make several meshes pass
        // other names or call Reset first.
        return GeometryMeshCreator::CreateOgreMesh(options, state, QuorvelSceneSettingsAccessor(), exportSettings,
                                                   QuorvelObjectSettingsAccessor(), info, manualNames, name, Group,
                                                   "conversionSkeleton.skeleton");
    }

    Ogre::SkeletonPtr CreateSkeleton(const MeshCreationOptions& options, std::vector<Ogre::SkeletonPtr>* separate,
                                     const std::string& name = "Hero") {
        // A null list in separate keeps all animations in the one skeleton. An empty name falls
        // back to "conversionSkeleton".
        return GeometryMeshCreator::CreateSkeleton(options, state, QuorvelSceneSettingsAccessor(),
                                                   "conversionSkeleton", Group, separate, name);
    }

    // Another case of a table: the state and the mesh of the last one are gone.
    void Reset() {
        // The check is needed for the first case of a table and for a case without a mesh, when
        // there is nothing to remove. Bones are not cleared here; tests that vary them do so
        // themselves.
        if (Ogre::MeshManager::getSingleton().resourceExists("conversionMesh", Group))
            Ogre::MeshManager::getSingleton().remove("conversionMesh", Group);
        state.submeshes.clear();
    }

    static MeshCreationOptions Skinned() {
        MeshCreationOptions options;
        options.exportBoneAssignments = true;
        return options;
    }

    // Declared first and therefore destroyed last: the scene and the state go away while OGRE is
    // still running.
    QuorvelTest::HeadlessOgre ogre;
    SceneFixture scene;
    SceneExportSettings exportSettings;
    HandMadeState state;
};

// Writes each vertex element as semantic.index:type@offset. For example, "7.0:1@24 " is texture
// coordinate set 0, stored as two floats, starting at byte 24 after a position and a normal of 12
// bytes each.
std::string Declaration(const Ogre::SubMesh* subMesh) {
    std::string text;
    for (const Ogre::VertexElement& e : subMesh->vertexData->vertexDeclaration->getElements())
        text += std::to_string(e.getSemantic()) + "." + std::to_string(e.getIndex()) + ":" +
                std::to_string(e.getType()) + "@" + std::to_string(e.getOffset()) + " ";
    return text;
}

// One row of the table below: the options to set and the declaration text that must result. The
// dimensions are the component counts of the source texture coordinate sets, in order.
struct DeclarationCase {
    const char* what;
    bool tangents, binormals, parity, asTextureCoordinates, colours, openGL;
    std::vector<std::uint16_t> dimensions;
    const char* expected;
};

// Semantics: 1 position, 4 normal, 5 diffuse, 7 texture coordinates, 8 binormal, 9 tangent.
// Types: 0 float1, 1 float2, 2 float3, 3 float4, 10 colour ARGB, 11 colour ABGR.
TEST_F(GeometryMeshCreatorTest, VertexDeclarationsFollowTheOptions) {
    // Offsets are running sums of the element sizes. In "tangents last" the sets of 8 and 12 bytes
    // start at 24 and 32, the tangent with its parity takes 16 bytes from 44, and the binormal
    // follows at 60. Written as texture coordinates, tangent and binormal take sets 0 and 1 and
    // push the source sets up by two, so of five source sets four fit below the limit of six
    // written sets.
    const DeclarationCase cases[] = {
        {"plain", false, false, false, false, false, false, {2}, "1.0:2@0 4.0:2@12 7.0:1@24 "},
        {"colour for Direct3D", false, false, false, false, true, false, {2}, "1.0:2@0 4.0:2@12 7.0:1@24 5.0:10@32 "},
        {"colour for OpenGL", false, false, false, false, true, true, {2}, "1.0:2@0 4.0:2@12 7.0:1@24 5.0:11@32 "},
        {"tangents last", true, true, true, false, false, false, {2, 3},
         "1.0:2@0 4.0:2@12 7.0:1@24 7.1:2@32 9.0:3@44 8.0:2@60 "},
        {"tangents as sets 0 and 1", true, true, false, true, false, false, {2},
         "1.0:2@0 4.0:2@12 7.0:2@24 7.1:2@36 7.2:1@48 "},
        {"seven sets keep six", false, false, false, false, false, false, {2, 2, 2, 2, 2, 2, 1},
         "1.0:2@0 4.0:2@12 7.0:1@24 7.1:1@32 7.2:1@40 7.3:1@48 7.4:1@56 7.5:1@64 "},
        {"tex0tex1 keeps four sets", true, true, false, true, false, false, {2, 2, 2, 2, 2},
         "1.0:2@0 4.0:2@12 7.0:2@24 7.1:2@36 7.2:1@48 7.3:1@56 7.4:1@64 7.5:1@72 "},
        // OGRE derives the tangent from the first written set, and refuses one that is not two-dimensional.
        {"3-D source set makes no tangent", true, false, false, false, false, false, {3, 2},
         "1.0:2@0 4.0:2@12 7.0:2@24 7.1:1@36 "},
    };
    for (const DeclarationCase& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        MeshExportOptions o = HandMadeState::TriangleOptions();
        o.generateTangents = c.tangents;
        o.generateBinormals = c.binormals;
        o.storeTangentParityInW = c.parity;
        o.exportVertexColors = o.hasVertexColors = c.colours;
        o.textureCoordinateDimensions = c.dimensions;
        // These two settings belong to the fixture and keep their value from one case to the next,
        // so each case sets both, also to false.
        exportSettings.tangentsAsTextureCoordinates = c.asTextureCoordinates;
        exportSettings.isOpenGL = c.openGL;
        state.AddStrip(6, o);
        Ogre::MeshPtr mesh = Create(MeshCreationOptions());
        ASSERT_TRUE(mesh);
        EXPECT_EQ(c.expected, Declaration(mesh->getSubMesh(0)));
        // Bounds come after the tangents: a failed tangent generation would leave none.
        EXPECT_FLOAT_EQ(6.0f, mesh->getBounds().getMaximum().x);
    }
}

TEST_F(GeometryMeshCreatorTest, TangentsBinormalsAndPackedColours) {
    MeshExportOptions o = HandMadeState::TriangleOptions();
    o.generateTangents = o.generateBinormals = true;
    o.exportVertexColors = o.hasVertexColors = true;
    state.AddStrip(4, o);
    Ogre::MeshPtr mesh = Create(MeshCreationOptions());
    const Ogre::VertexData* data = mesh->getSubMesh(0)->vertexData;
    // A static mesh has all its elements interleaved in buffer 0, so the first vertex can be read
    // at fixed offsets. The lock is released when the guard leaves the scope.
    Ogre::HardwareBufferLockGuard lock(data->vertexBufferBinding->getBuffer(0), Ogre::HardwareBuffer::HBL_READ_ONLY);
    const auto* bytes = static_cast<const unsigned char*>(lock.pData);
    Ogre::uint32 colour;
    // Position and normal take 24 bytes and the texture coordinates 8, so the colour starts at 32.
    // Its 4 bytes put the tangent at 36, and the tangent's three floats put the binormal at 48.
    // Copying the bytes avoids reading them through a pointer of another type.
    std::memcpy(&colour, bytes + 32, 4);
    EXPECT_EQ(0xFFFF0000u, colour);  // alpha, red, green, blue for Direct3D
    float tangent[3], binormal[3];
    std::memcpy(tangent, bytes + 36, sizeof(tangent));
    std::memcpy(binormal, bytes + 48, sizeof(binormal));
    // u grows along x: the tangent is +x, and tangent x normal is -y.
    EXPECT_NEAR(1.0f, tangent[0], 1e-5f);
    EXPECT_NEAR(-1.0f, binormal[1], 1e-5f);
}

TEST_F(GeometryMeshCreatorTest, IndexFormsFollowPrimitivesAndVertexCounts) {
    // The two strips sit on either side of the switch between index sizes: 65535 vertices use
    // 16-bit indices and 65536 use 32-bit ones, although the highest index, 65535, would still fit
    // in 16 bits.
    state.AddStrip(65535);
    state.AddStrip(65536);
    MeshExportOptions points = HandMadeState::TriangleOptions();
    points.primitiveType = MeshExportOptions::PRIMITIVE_POINT_LIST;
    state.AddStrip(5, points);
    MeshExportOptions lines = points;
    lines.primitiveType = MeshExportOptions::PRIMITIVE_LINE_LIST;
    GeometryStateSubmesh& meshLines = state.AddStrip(4, lines);
    // The edges go in unordered, and the first with its larger end in front. They come out as 0,
    // 1, 1, 3: smaller end first within an edge, and edges sorted.
    meshLines.edges.Insert(3, 1);
    meshLines.edges.Insert(0, 1);
    GeometryStateSubmesh& shapeLines = state.AddStrip(3, lines);
    shapeLines.kind = GEOMETRY_SHAPE;
    // A shape brings its segments as indices already, and these are written in their own order.
    // Its edge list stays empty, so a creator that read edges here would write nothing.
    shapeLines.indices = {2, 1, 1, 0};
    shapeLines.faceCount = 2;
    Ogre::MeshPtr mesh = Create(MeshCreationOptions());
    ASSERT_EQ(5u, mesh->getNumSubMeshes());
    EXPECT_EQ(Ogre::HardwareIndexBuffer::IT_16BIT, mesh->getSubMesh(0)->indexData->indexBuffer->getType());
    EXPECT_EQ(Ogre::HardwareIndexBuffer::IT_32BIT, mesh->getSubMesh(1)->indexData->indexBuffer->getType());
    // 65536 vertices make 65534 triangles of three indices each.
    EXPECT_EQ(3u * 65534, mesh->getSubMesh(1)->indexData->indexCount);
    EXPECT_EQ(Ogre::RenderOperation::OT_POINT_LIST, mesh->getSubMesh(2)->operationType);
    // A point list draws the vertices in order, so no index buffer is made for it.
    EXPECT_FALSE(mesh->getSubMesh(2)->indexData->indexBuffer);
    // Reads the buffer as 16-bit indices, which is right for the small line submeshes it is called
    // with but not for submesh 1.
    const auto indices = [&](int i) {
        const Ogre::IndexData* data = mesh->getSubMesh(i)->indexData;
        Ogre::HardwareBufferLockGuard lock(data->indexBuffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
        const auto* p = static_cast<const Ogre::uint16*>(lock.pData);
        return std::vector<int>(p, p + data->indexCount);
    };
    EXPECT_EQ(Ogre::RenderOperation::OT_LINE_LIST, mesh->getSubMesh(3)->operationType);
    EXPECT_EQ((std::vector<int>{0, 1, 1, 3}), indices(3));
    EXPECT_EQ((std::vector<int>{2, 1, 1, 0}), indices(4));
}

// One row per way of naming. The expected names are listed by submesh index, and a row adds as
// many submeshes as it has own names, so these may be empty strings but must be there.
struct NamingCase {
    const char* what;
    std::uint32_t naming;
    std::vector<const char*> ownNames;
    std::vector<const char*> materialNames;
    std::vector<const char*> expected;
};

TEST_F(GeometryMeshCreatorTest, SubmeshNamesAreUniqueInTheMesh) {
    // A taken name gets the submesh's index appended, so three submeshes of "Brick" become Brick,
    // Brick1 and Brick2. In "taken candidates" submesh 2 finds both "Brick" and "Brick2" in use
    // and goes on to "Brick2_0". A repeated own name is not altered but replaced by the name the
    // naming mode would give, here "submesh1".
    const NamingCase cases[] = {
        {"generic", 0, {"", ""}, {}, {"submesh0", "submesh1"}},
        {"material", 1, {"", "", ""}, {"Brick", "Brick", "Brick"}, {"Brick", "Brick1", "Brick2"}},
        {"own names first", 0, {"Door", "Door"}, {}, {"Door", "submesh1"}},
        {"taken candidates", 1, {"Brick", "Brick2", ""}, {"Stone", "Stone", "Brick"}, {"Brick", "Brick2", "Brick2_0"}},
        {"custom", 2, {"", ""}, {}, {"Part0", "Part1"}},
    };
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        MeshCreationOptions options;
        options.submeshNaming = c.naming;
        options.submeshCustomName = "Part";
        for (const char* own : c.ownNames) state.AddStrip(3, HandMadeState::TriangleOptions(), own);
        for (const char* material : c.materialNames) options.materialNames.push_back(material);
        Ogre::MeshPtr mesh = Create(options);
        std::vector<std::string> names;
        // OGRE's map leads from name to index and is not ordered by index. The vector is first
        // made large enough for the highest index and then filled, which turns the map round.
        for (const auto& entry : mesh->getSubMeshNameMap()) names.resize(std::max<std::size_t>(names.size(), entry.second + 1u));
        for (const auto& entry : mesh->getSubMeshNameMap()) names[entry.second] = entry.first;
        EXPECT_EQ(std::vector<std::string>(c.expected.begin(), c.expected.end()), names);
    }
}

TEST_F(GeometryMeshCreatorTest, MaterialNamesGetPlaceholdersSoOgreKeepsThem) {
    state.AddStrip(3);
    exportSettings.noMaterialName = "No Material";
    // The view leaves a submesh without material to OGRE's default.
    Create(MeshCreationOptions(), {}, {}, "viewed");
    // Shows that creating the viewed mesh made no placeholder, and that the placeholder checked
    // below does not come from elsewhere.
    EXPECT_FALSE(Ogre::MaterialManager::getSingleton().getByName("NoMaterial", Ogre::RGN_AUTODETECT));
    MeshCreationOptions exported;
    // With this option a submesh without a material gets the name from noMaterialName, and a
    // material of that name is created if OGRE knows none.
    exported.alwaysSetMaterialName = true;
    Ogre::MeshPtr mesh = Create(exported);
    // Blanks are removed, and the name survives although no such material existed.
    EXPECT_EQ("NoMaterial", mesh->getSubMesh(0)->getMaterialName());
}

TEST_F(GeometryMeshCreatorTest, ExportMeshesKeepTheirBuffersInSystemMemory) {
    state.AddStrip(3);
    MeshCreationOptions options;
    options.systemMemoryBuffers = true;
    Ogre::MeshPtr mesh = Create(options);
    // The mesh must have a buffer manager of its own and not use the global one. The default
    // implementation it is cast to keeps buffer contents in ordinary memory.
    EXPECT_NE(Ogre::HardwareBufferManager::getSingletonPtr(), mesh->getHardwareBufferManager());
    EXPECT_NE(nullptr, dynamic_cast<Ogre::DefaultHardwareBufferManagerBase*>(mesh->getHardwareBufferManager()));
}

TEST_F(GeometryMeshCreatorTest, OgreFailuresAreLoggedWithTheNodeAndKeepThePartialMesh) {
    state.object = ObjectAccessor(scene.AddNode("Statue"));
    state.AddStrip(3);
    MeshExportOptions broken = HandMadeState::TriangleOptions();
    // A texture coordinate set with no components has no vertex element type, so the building of
    // the second submesh fails inside OGRE while the first is already complete.
    broken.textureCoordinateDimensions = {0};
    state.AddStrip(3, broken);
    RecordedLog log;
    Ogre::MeshPtr mesh = Create(MeshCreationOptions());
    ASSERT_TRUE(mesh);
    // The failure is caught and logged, and the mesh comes back as far as it was built: the second
    // submesh exists already but is unfinished.
    EXPECT_EQ(2u, mesh->getNumSubMeshes());
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_NE(std::string::npos, log.lines[0].find("'Statue'")) << log.lines[0];
    // The name is taken now: no mesh at all, and the failure is logged too.
    EXPECT_FALSE(Create(MeshCreationOptions()));
    EXPECT_EQ(2u, log.lines.size());
}

TEST_F(GeometryMeshCreatorTest, BoneAssignmentsWithTheDummyBoneForVerticesNoBoneTakes) {
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    INode* stranger = scene.AddNode("Stranger");
    state.AddBone(a);
    state.AddBone(b);
    state.AddBone(scene.AddNode("C"));
    GeometryStateSubmesh& s = state.AddStrip(4);
    SourceVertexRecord& shared = s.GetSourceVertexRecord(0);
    // Host vertex 0 now stands for mesh vertices 0 and 3, and host vertex 3 for none. Both mesh
    // vertices must receive the weights of the one record, 0.7 on bone 0 and 0.3 on bone 1.
    shared.vertexIndices = {0, 3};
    AddBoneWeight(shared.boneWeights, ObjectAccessor(a), 0.7f);
    AddBoneWeight(shared.boneWeights, ObjectAccessor(b), 0.3f);
    s.GetSourceVertexRecord(3).vertexIndices.clear();
    // Vertex 2's only bone is not in the skeleton: it must follow the dummy bone, not nothing.
    AddBoneWeight(s.GetSourceVertexRecord(2).boneWeights, ObjectAccessor(stranger), 1.0f);
    Ogre::MeshPtr mesh = Create(Skinned());
    std::vector<std::string> assignments;
    // Each entry is written as vertex:bone:weight, with the weight cut to three characters. Vertex
    // 1 has no weights and is bound fully to handle 3, the dummy bone, which follows the three
    // real bones.
    for (const auto& entry : mesh->getSubMesh(0)->getBoneAssignments())
        assignments.push_back(std::to_string(entry.second.vertexIndex) + ":" + std::to_string(entry.second.boneIndex) +
                              ":" + std::to_string(entry.second.weight).substr(0, 3));
    EXPECT_EQ((std::vector<std::string>{"0:0:0.7", "0:1:0.3", "1:3:1.0", "2:3:1.0", "3:0:0.7", "3:1:0.3"}),
              assignments);
    EXPECT_EQ("conversionSkeleton.skeleton", mesh->getSkeletonName());
    EXPECT_TRUE(state.NeedsDummyBone());
    Ogre::SkeletonPtr skeleton = CreateSkeleton(Skinned(), nullptr);
    ASSERT_TRUE(skeleton);
    // The skeleton is built from the same state as the mesh, so it must contain the bone that the
    // assignments above refer to: three bones and the dummy at handle 3.
    EXPECT_EQ(4u, skeleton->getNumBones());
    EXPECT_EQ(DummyBoneName, skeleton->getBone(3)->getName());
}

// A full skeleton drops its last bone to make room for the dummy bone, which does not move; a dropped
// bone's vertices follow its nearest kept ancestor, or the dummy bone when it has none.
TEST_F(GeometryMeshCreatorTest, TheBoneLimitMakesRoomForTheDummyBone) {
    // Input and expected outcome: the number of bones, whether a vertex is left without weights,
    // how many bones survive, and whether a dummy bone is added.
    struct Case {
        int bones;
        bool unweightedVertex;
        int kept;
        bool dummy;
    };
    // At most 256 bones fit, the dummy included. 256 bones fit as long as no dummy is needed; one
    // unweighted vertex costs the last of them. With 300 bones the dummy is needed even though all
    // vertices are weighted, because most of the dropped bones have no kept ancestor to hand their
    // vertices to.
    for (const Case& c : {Case{3, true, 3, true}, Case{255, true, 255, true}, Case{256, false, 256, false},
                          Case{256, true, 255, true}, Case{300, false, 255, true}}) {
        SCOPED_TRACE(c.bones);
        state.skeleton.bones.clear();
        state.submeshes.clear();
        // Vertex i is bone i's; the last bone hangs from bone 1.
        GeometryStateSubmesh& strip = state.AddStrip(c.bones + 1);
        for (int i = 0; i < c.bones; ++i) {
            MeshBone& bone = state.AddBone(scene.AddNode(("Limit" + std::to_string(i)).c_str()),
                                           i + 1 == c.bones ? state.skeleton.bones[1].get() : nullptr);
            AddBoneWeight(strip.GetSourceVertexRecord(i).boneWeights, bone.node, 1.0f);
        }
        // The strip has one vertex more than there are bones. In the cases that should have no
        // unweighted vertex, bone 0 takes this spare one.
        if (!c.unweightedVertex) AddBoneWeight(strip.GetSourceVertexRecord(c.bones).boneWeights, state.skeleton.bones[0]->node, 1.0f);
        strip.exportOptions.hasUnskinnedVertices = c.unweightedVertex;
        const SkeletonBoneLimit limit(state);
        EXPECT_EQ(c.kept, limit.KeptCount());
        EXPECT_EQ(c.dummy, limit.HasDummy());
        // The dummy comes right after the kept bones, so its handle equals their count.
        EXPECT_EQ(c.kept, limit.DummyHandle());
        // The last bone hangs from bone 1. When it is dropped, its vertices go to that parent's
        // handle; otherwise it keeps its own position as handle.
        EXPECT_EQ(c.bones > c.kept ? 1 : c.bones - 1, limit.HandleOf(state.skeleton.bones.back()->node));
        std::map<int, std::size_t> dropped;
        // Dropped bones are grouped by the handle that takes over their vertices. For 300 bones 45
        // are dropped: the last one goes to bone 1, and the other 300 - 255 - 1 = 44 go to the
        // dummy at handle 255.
        for (const auto& [handle, bones] : limit.DroppedBones()) dropped[handle] = bones.size();
        std::map<int, std::size_t> expected;
        if (c.bones > c.kept) expected[1] = 1;
        if (c.bones > c.kept + 1) expected[c.kept] = std::size_t(c.bones - c.kept - 1);
        EXPECT_EQ(expected, dropped);
    }
}

// A dropped bone without a kept ancestor hands its share of a vertex to the dummy bone, so a vertex that
// a kept bone weighs too keeps its blend of still and moving. Lines say so, with the bone and its count of
// vertices, and what became of the vertices that no bone weighs and of those of more than 4 weights.
TEST_F(GeometryMeshCreatorTest, TheDummyBoneTakesTheSharesOfDroppedBonesAndTheChangesAreSaid) {
    state.object = ObjectAccessor(scene.AddNode("Crowd"));
    // None of these bones has a parent, so each bone beyond the 255 kept ones falls to the dummy
    // bone.
    for (int i = 0; i < 300; ++i) state.AddBone(scene.AddNode(("Crowd" + std::to_string(i)).c_str()));
    GeometryStateSubmesh& strip = state.AddStrip(4);
    const auto weigh = [&](int vertex, int bone, float weight) {
        AddBoneWeight(strip.GetSourceVertexRecord(vertex).boneWeights, state.skeleton.bones[std::size_t(bone)]->node, weight);
    };
    // Vertex 0 is shared half and half by a kept and a dropped bone, while vertex 1 hangs on the
    // dropped bone alone. The two are reported differently further down.
    weigh(0, 0, 0.5f);
    weigh(0, 299, 0.5f);
    weigh(1, 299, 1.0f);
    // Vertex 2 has no weight; vertex 3 has five, the lightest on bone 0.
    for (int b = 0; b < 5; ++b) weigh(3, b, 0.1f + 0.05f * float(b));
    const SkeletonBoneLimit limit(state);
    EXPECT_EQ(255, limit.KeptCount());
    EXPECT_EQ(limit.DummyHandle(), limit.HandleOf(state.skeleton.bones[299]->node));
    EXPECT_EQ(limit.DummyHandle(), limit.HandleOf(state.skeleton.bones[255]->node));
    // A node that is not in the skeleton at all gives -1, which keeps it apart from a dropped
    // bone, whose handle is that of its substitute.
    EXPECT_EQ(-1, limit.HandleOf(ObjectAccessor(scene.AddNode("Stranger"))));
    // Lists the dropped bones whose share of a vertex goes to the dummy while a kept bone holds
    // the rest. Just vertex 0 qualifies for bone 299: vertex 1 is held still as a whole and is not
    // counted.
    const std::vector<std::pair<const MeshBone*, int>> held = limit.SharesHeldStill();
    ASSERT_EQ(1u, held.size());
    EXPECT_EQ(state.skeleton.bones[299].get(), held[0].first);
    EXPECT_EQ(1, held[0].second);

    RecordedLog log;
    Ogre::MeshPtr mesh = Create(Skinned());
    ASSERT_TRUE(mesh);
    std::map<unsigned int, std::vector<std::string>> assignments;
    for (const auto& entry : mesh->getSubMesh(0)->getBoneAssignments())
        assignments[entry.second.vertexIndex].push_back(std::to_string(entry.second.boneIndex) + ":" +
                                                        std::to_string(entry.second.weight).substr(0, 3));
    EXPECT_EQ((std::vector<std::string>{"0:0.5", "255:0.5"}), assignments[0]);
    EXPECT_EQ((std::vector<std::string>{"255:1.0"}), assignments[1]);
    EXPECT_EQ((std::vector<std::string>{"255:1.0"}), assignments[2]);
    // The weights of vertex 3 are 0.1, 0.15, 0.2, 0.25 and 0.3; the lightest goes and four
    // assignments remain.
    EXPECT_EQ(4u, assignments[3].size());
    EXPECT_EQ((std::vector<std::string>{
                  "The vertex of 'Crowd' that no bone weighs is held by the dummy bone, which does not move.",
                  "The vertex of 'Crowd' weighted to more than 4 bones keeps the 4 heaviest weights, rescaled to sum "
                  "1: OGRE plays no more."}),
              log.lines);

    // Emptied because the remaining message comes from building the skeleton, not the mesh. It is
    // searched for in the whole list, so its place among the other lines does not matter.
    log.lines.clear();
    ASSERT_TRUE(CreateSkeleton(Skinned(), nullptr, "Crowd"));
    EXPECT_NE(log.lines.end(),
              std::find(log.lines.begin(), log.lines.end(),
                        "The bone 'Crowd299' shares 1 vertex with kept bones: the dummy bone, which does not move, "
                        "takes its share of it."));
}

TEST_F(GeometryMeshCreatorTest, SkeletonBonesHierarchyBindingPoseAndNames) {
    MeshBone& a = state.AddBone(scene.AddNode("A"));
    a.bindPosition = Point3(1, 2, 3);
    // The host's quaternion has w last, while OGRE's constructor takes w first. The same rotation
    // therefore appears below as (0.7071068, 0, 0.7071068, 0).
    a.bindOrientation = Quat(0, 0.7071068f, 0, 0.7071068f);
    // The two scales lie on either side of a tolerance: 1.00005 counts as 1 and is not written to
    // bone A, while 1.0002 on bone B is kept.
    a.bindScale = Point3(1.00005f, 1, 1);
    MeshBone& b = state.AddBone(scene.AddNode("B"), &a);
    b.bindScale = Point3(1.0002f, 1, 1);
    state.AddBone(scene.AddNode("A"));  // a second node of the same name
    // A vertex without weights calls for the dummy bone, which makes the fourth bone of the
    // skeleton.
    state.AddStrip(3).exportOptions.hasUnskinnedVertices = true;
    RecordedLog log;
    Ogre::SkeletonPtr skeleton = CreateSkeleton(Skinned(), nullptr);
    ASSERT_TRUE(skeleton);
    ASSERT_EQ(4u, skeleton->getNumBones());
    EXPECT_EQ("A", skeleton->getBone(0)->getName());
    EXPECT_EQ("B", skeleton->getBone(1)->getName());
    EXPECT_EQ("A_1", skeleton->getBone(2)->getName());
    // Renaming the second "A" to "A_1" is the one thing logged here. The new name is needed
    // because OGRE refuses two bones of the same name in a skeleton.
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_EQ(skeleton->getBone(0), skeleton->getBone(1)->getParent());
    EXPECT_EQ(nullptr, skeleton->getBone(2)->getParent());
    const Ogre::Bone* dummy = skeleton->getBone(3);
    EXPECT_EQ(DummyBoneName, dummy->getName());
    EXPECT_EQ(nullptr, dummy->getParent());
    // The dummy bone is a root of its own but takes over the binding pose of the first bone.
    EXPECT_EQ(Ogre::Vector3(1, 2, 3), dummy->getPosition());
    EXPECT_TRUE(dummy->getOrientation().equals(Ogre::Quaternion(0.7071068f, 0, 0.7071068f, 0), Ogre::Radian(1e-5f)));
    EXPECT_FLOAT_EQ(1.00005f, dummy->getScale().x);  // the dummy's scale is always set
    EXPECT_FLOAT_EQ(1.0f, skeleton->getBone(0)->getScale().x);
    EXPECT_FLOAT_EQ(1.0002f, skeleton->getBone(1)->getScale().x);
}

TEST_F(GeometryMeshCreatorTest, BoneLimitMessages) {
    // Since the strip needs a dummy bone, 255 bones fill the 256 places exactly and log nothing.
    // 256 bones fit only without the dummy, and 257 exceed the limit by themselves, which gives a
    // different message.
    for (int count : {255, 256, 257}) {
        SCOPED_TRACE(count);
        state.skeleton.bones.clear();
        state.submeshes.clear();
        state.AddStrip(3).exportOptions.hasUnskinnedVertices = true;
        for (int i = 0; i < count; ++i) state.AddBone(scene.AddNode(("Bone" + std::to_string(count) + "_" + std::to_string(i)).c_str()));
        RecordedLog log;
        // Each count gets a skeleton name of its own, as the skeletons of the earlier rounds may
        // still be in the group.
        Ogre::SkeletonPtr skeleton = CreateSkeleton(Skinned(), nullptr, "Limit" + std::to_string(count));
        ASSERT_TRUE(skeleton);
        EXPECT_EQ(256u, skeleton->getNumBones());
        if (count == 255) {
            EXPECT_TRUE(log.lines.empty());
            EXPECT_EQ(DummyBoneName, skeleton->getBone(255)->getName());
        } else {
            ASSERT_FALSE(log.lines.empty());
            EXPECT_NE(std::string::npos,
                      log.lines[0].find(count == 256 ? "has 256 bones plus 1 dummy bone, which exceeds the current maximum of 256"
                                                     : "has 257 bones, which exceeds the current maximum of 256"))
                << log.lines[0];
        }
    }
}

// Builds an animation from pairs of a bone and its key times in ticks, 4800 to the second. The
// bones are stored as plain pointers, so they must outlive the animation.
Ogre::SharedPtr<MeshSkeletonBase::Animation> SkeletonAnimation(const char* name, std::vector<std::pair<MeshBone*, std::vector<int>>> tracks,
                                                                bool separate = false, bool link = false) {
    Ogre::SharedPtr<MeshSkeletonBase::Animation> animation(new MeshSkeletonBase::Animation);
    animation->name = name;
    animation->exportToSeparateFile = separate;
    animation->linkToMainObject = link;
    for (const auto& track : tracks) {
        animation->boneAnimations.emplace_back(new MeshSkeletonBase::BoneAnimation);
        animation->boneAnimations.back()->bone = track.first;
        for (int time : track.second) {
            BoneKeyframe key;
            key.time = time;
            key.translation[0] = time / 4800.0f + 1.0f;  // not the bind pose, so no optimisation drops it
            // The quaternion's w comes last, so this is no rotation.
            key.rotation[3] = 1.0f;
            animation->boneAnimations.back()->keyframes.push_back(key);
        }
    }
    return animation;
}

TEST_F(GeometryMeshCreatorTest, SkeletonAnimationsTracksLengthsAndSeparateFiles) {
    MeshBone& a = state.AddBone(scene.AddNode("A"));
    MeshBone& b = state.AddBone(scene.AddNode("B"));
    state.AddStrip(3);
    // The second "Walk" is left out because its name is taken, even though it was meant for a
    // separate file. "walk" differs in case and counts as another name. "Run" and "Jump/Up" go to
    // skeletons of their own, so two animations stay in the main skeleton.
    state.skeletonAnimations = {
        SkeletonAnimation("Walk", {{&b, {0, 4800}}, {&a, {1200, 2400}}}),
        SkeletonAnimation("Walk", {{&a, {0, 9600}}}, true),
        SkeletonAnimation("walk", {{&a, {4800, 9600}}}),
        SkeletonAnimation("Run", {{&a, {0, 2400}}}, true, true),
        SkeletonAnimation("Jump/Up", {{&a, {0}}}, true),
    };
    std::vector<Ogre::SkeletonPtr> separate;
    Ogre::SkeletonPtr skeleton = CreateSkeleton(Skinned(), &separate);
    ASSERT_TRUE(skeleton);
    EXPECT_EQ("Hero", skeleton->getName());
    ASSERT_EQ(2u, skeleton->getNumAnimations());
    const Ogre::Animation* walk = skeleton->getAnimation("Walk");
    // Ticks become seconds by dividing by 4800: the last key of the longest track, at 4800, gives
    // a length of 1, and the first key of bone A, at 1200, a time of 0.25.
    EXPECT_FLOAT_EQ(1.0f, walk->getLength());
    // Tracks go by bone handle: OGRE plays a track on the bone of its handle.
    EXPECT_EQ("B", walk->getNodeTrack(1)->getAssociatedNode()->getName());
    EXPECT_EQ("A", walk->getNodeTrack(0)->getAssociatedNode()->getName());
    EXPECT_FLOAT_EQ(0.25f, walk->getNodeTrack(0)->getKeyFrame(0)->getTime());
    // Keys kept at 1 s and 2 s: the animation must reach the last one.
    const Ogre::Animation* late = skeleton->getAnimation("walk");
    EXPECT_FLOAT_EQ(2.0f, late->getLength());
    EXPECT_FLOAT_EQ(1.0f, late->getNodeTrack(0)->getKeyFrame(0)->getTime());
    ASSERT_EQ(2u, separate.size());
    EXPECT_EQ("Hero_Run", separate[0]->getName());
    // The animation's name becomes part of a file name, so its slash is replaced by an underscore.
    EXPECT_EQ("Hero_Jump_Up", separate[1]->getName());
    // A separate skeleton repeats all bones, not just the animated one, so that its handles agree
    // with those of the main skeleton.
    EXPECT_EQ(2u, separate[0]->getNumBones());
    EXPECT_TRUE(separate[0]->hasAnimation("Run"));
    EXPECT_EQ(1u, separate[0]->getNumAnimations());
    // Only "Run" was created with the link flag. "Jump/Up" is written separately too, but the main
    // skeleton does not refer to it.
    ASSERT_EQ(1u, skeleton->getLinkedSkeletonAnimationSources().size());
    EXPECT_EQ("Hero_Run.skeleton", skeleton->getLinkedSkeletonAnimationSources()[0].skeletonName);
    EXPECT_FLOAT_EQ(1.0f, skeleton->getLinkedSkeletonAnimationSources()[0].scale);

    // Without a list every animation stays in the one skeleton.
    Ogre::SkeletonPtr viewed = CreateSkeleton(Skinned(), nullptr, "");
    EXPECT_EQ("conversionSkeleton", viewed->getName());
    // All names but the repeated "Walk" are here: Walk, walk, Run and Jump/Up.
    EXPECT_EQ(4u, viewed->getNumAnimations());
    EXPECT_TRUE(viewed->getLinkedSkeletonAnimationSources().empty());
}

TEST_F(GeometryMeshCreatorTest, NoSkeletonWithoutBonesOrAssignments) {
    state.AddStrip(3);
    // Two conditions must both hold, and each is tried alone: first assignments are wanted but
    // there is no bone, then there is a bone but assignments are not wanted. Neither attempt may
    // leave a skeleton in the group.
    EXPECT_FALSE(CreateSkeleton(Skinned(), nullptr));
    state.AddBone(scene.AddNode("A"));
    EXPECT_FALSE(CreateSkeleton(MeshCreationOptions(), nullptr));
    EXPECT_FALSE(Ogre::SkeletonManager::getSingleton().resourceExists("Hero", Group));
}

TEST_F(GeometryMeshCreatorTest, AnUnloadedSkeletonLeftByAMissingLinkIsReplaced) {
    state.AddBone(scene.AddNode("A"));
    state.AddStrip(3);
    // What a mesh linking a skeleton that is not there leaves in the group.
    Ogre::SkeletonManager::getSingleton().create("Hero", Group);
    Ogre::SkeletonPtr skeleton = CreateSkeleton(Skinned(), nullptr);
    ASSERT_TRUE(skeleton);
    // The entry created above has no bones, so a count of 1 shows that a newly built skeleton was
    // returned.
    EXPECT_EQ(1u, skeleton->getNumBones());
}

TEST_F(GeometryMeshCreatorTest, SkeletonFailuresAreLoggedWithTheNodeAndKeepThePartialSkeleton) {
    state.object = ObjectAccessor(scene.AddNode("Statue"));
    MeshBone& a = state.AddBone(scene.AddNode("A"));
    state.AddStrip(3);
    // A track of a bone the skeleton does not hold stops the building.
    MeshBone outsider(ObjectAccessor(scene.AddNode("Outsider")));
    // The order matters: "Wave" is finished before the failure and must survive, and "Late" comes
    // after it and must be absent. Failure ends the whole building, not just the one animation.
    state.skeletonAnimations = {SkeletonAnimation("Wave", {{&a, {0, 4800}}}),
                                SkeletonAnimation("Broken", {{&outsider, {0, 4800}}}),
                                SkeletonAnimation("Late", {{&a, {0, 4800}}})};
    RecordedLog log;
    Ogre::SkeletonPtr skeleton = CreateSkeleton(Skinned(), nullptr);
    ASSERT_TRUE(skeleton);
    EXPECT_TRUE(skeleton->hasAnimation("Wave"));
    EXPECT_FALSE(skeleton->hasAnimation("Late"));
    ASSERT_EQ(1u, log.lines.size());
    EXPECT_NE(std::string::npos, log.lines[0].find("'Statue'")) << log.lines[0];
}

TEST_F(GeometryMeshCreatorTest, FileNamePartsCarryNoPathOrControlCharacters) {
    // Separators and control characters are replaced one for one, so the length stays the same. A
    // dot inside a name is kept, but "." and "..", which name folders, and the empty name become a
    // single underscore.
    const std::pair<const char*, const char*> cases[] = {
        {"Run", "Run"}, {"a/b\\c:d", "a_b_c_d"}, {"tab\there", "tab_here"}, {"..", "_"}, {".", "_"}, {"", "_"},
        {"v1.2", "v1.2"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.second, FileNamePart(wxString::FromUTF8(c.first))) << c.first;
}

// A morph target per submesh cut, and the vertex animations sampled into the state.
struct MorphedState {
    MeshMorphTargetPtr AddTarget(HandMadeState& state, const char* name, float lift) {
        MeshMorphTargetPtr target(new MeshMorphTarget);
        target->name = name;
        for (const GeometryStateSubmeshPtr& submesh : state.submeshes) {
            // One subtarget is added for each submesh in the state at this moment, in the same
            // order, so the strips must be added first. The target is shared with the state, and
            // the caller can read from it what the creator writes back.
            target->subtargets.emplace_back(new MeshMorphTargetBase::Subtarget);
            target->subtargets.back()->submesh = submesh.get();
            for (int v = 0; v < submesh->VertexCount(); ++v) {
                MorphVertex vertex;
                vertex.vertexIndex = v;
                // The lifts straddle the smallest offset that a pose keeps: 5e-9 on vertex 0
                // counts as not moved, 2e-8 on vertex 1 lies just above, and the other vertices
                // take the full lift.
                vertex.targetPosition[2] = v == 0 ? 5e-9f : v == 1 ? 2e-8f : lift;
                target->subtargets.back()->vertices.push_back(vertex);
            }
        }
        state.morpher.targets.push_back(target);
        return target;
    }
};

TEST_F(GeometryMeshCreatorTest, PosesAndVertexAnimations) {
    state.AddStrip(4);
    state.AddStrip(3);
    MorphedState morphs;
    MeshMorphTargetPtr smile = morphs.AddTarget(state, "Smile", 1.0f);
    MeshMorphTargetPtr frown = morphs.AddTarget(state, "Frown", -1.0f);
    // The same name twice: the first animation is kept and the second left out. The pose animation
    // "Walk" further down meets the taken name as well, so "Walk" and "Talk" are the two that
    // remain.
    for (const char* name : {"Walk", "Walk"}) {
        Ogre::SharedPtr<MeshMorphAnimation> morph(new MeshMorphAnimation);
        morph->name = name;
        for (const GeometryStateSubmeshPtr& submesh : state.submeshes) {
            morph->subanimations.emplace_back(new MeshMorphAnimation::Subanimation);
            morph->subanimations.back()->submesh = submesh.get();
            for (int time : {4800, 9600}) {
                MorphKeyframe key;
                key.time = time;
                key.vertices.resize(submesh->VertexCount());
                // The x of vertex 0 equals the key's time in seconds, 1 at 4800 and 2 at 9600, so
                // a key read back shows which sample it holds.
                key.vertices[0].position[0] = time / 4800.0f;
                morph->subanimations.back()->keyframes.push_back(key);
            }
        }
        state.morphAnimations.push_back(morph);
    }
    for (const char* name : {"Walk", "Talk"}) {
        Ogre::SharedPtr<MeshMorpherBase::Animation> poses(new MeshMorpherBase::Animation);
        poses->name = name;
        poses->subanimations.emplace_back(new MeshMorpherBase::Subanimation);
        poses->subanimations.back()->submesh = state.submeshes[1].get();
        PoseKeyframe key;
        key.time = 2400;
        // Refers to the pose by its subtarget, as its index is not known yet. The creator writes
        // poseIndex while it builds the poses, which must therefore happen before the pose
        // animations.
        key.references = {{frown->subtargets[1].get(), 0.5f}};
        poses->subanimations.back()->keyframes.push_back(key);
        state.poseAnimations.push_back(poses);
    }
    MeshCreationOptions options;
    options.exportVertexAnimations = options.exportPoses = true;
    Ogre::MeshPtr mesh = Create(options);

    ASSERT_EQ(4u, mesh->getPoseList().size());
    // Poses are listed target by target and, within a target, submesh by submesh: Smile takes 0
    // and 1, Frown 2 and 3. Frown on submesh 1 is therefore pose 3.
    EXPECT_EQ(3u, frown->subtargets[1]->poseIndex);
    for (unsigned short i = 0; i < 4; ++i) {
        const Ogre::Pose* pose = mesh->getPoseList()[i];
        EXPECT_EQ(i < 2 ? "Smile" : "Frown", pose->getName());
        // In OGRE a target of 0 means the shared geometry and submesh n is n + 1. The same holds
        // for the vertex track handles below, where 2 means submesh 1.
        EXPECT_EQ(i % 2 + 1, pose->getTarget());
        // The vertex moved by 5e-9 is left out, the moved ones kept.
        EXPECT_EQ(0u, pose->getVertexOffsets().count(0));
        EXPECT_EQ(1u, pose->getVertexOffsets().count(2));
    }
    ASSERT_EQ(2u, mesh->getNumAnimations());
    const Ogre::Animation* walk = mesh->getAnimation("Walk");
    EXPECT_FLOAT_EQ(2.0f, walk->getLength());
    ASSERT_TRUE(walk->hasVertexTrack(2));
    const Ogre::VertexAnimationTrack* track = walk->getVertexTrack(2);
    EXPECT_EQ(Ogre::VAT_MORPH, track->getAnimationType());
    const auto* morphKey = static_cast<const Ogre::VertexMorphKeyFrame*>(track->getKeyFrame(1));
    EXPECT_FLOAT_EQ(2.0f, morphKey->getTime());
    {
        // The block releases the buffer's lock as soon as the value is read.
        Ogre::HardwareBufferLockGuard lock(morphKey->getVertexBuffer(), Ogre::HardwareBuffer::HBL_READ_ONLY);
        EXPECT_FLOAT_EQ(2.0f, static_cast<const float*>(lock.pData)[0]);
    }
    const Ogre::Animation* talk = mesh->getAnimation("Talk");
    const Ogre::VertexAnimationTrack* poseTrack = talk->getVertexTrack(2);
    EXPECT_EQ(Ogre::VAT_POSE, poseTrack->getAnimationType());
    const auto* poseKey = static_cast<const Ogre::VertexPoseKeyFrame*>(poseTrack->getKeyFrame(0));
    ASSERT_EQ(1u, poseKey->getPoseReferences().size());
    EXPECT_EQ(3u, poseKey->getPoseReferences()[0].poseIndex);
    EXPECT_FLOAT_EQ(0.5f, poseKey->getPoseReferences()[0].influence);
    EXPECT_FLOAT_EQ(0.5f, talk->getLength());
}

TEST_F(GeometryMeshCreatorTest, SplitVerticesTakeAssignmentsMorphPositionsAndPoseOffsets) {
    MeshExportOptions o = HandMadeState::TriangleOptions();
    o.generateTangents = true;
    o.splitMirroredTangents = o.splitRotatedTangents = true;
    GeometryStateSubmesh& s = state.AddStrip(4, o);
    // Two triangles over the shared edge 1-2 whose texture is mirrored across it, so that tangent
    // generation splits the shared vertices.
    const Point3 corners[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    const Point3 uvs[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}};
    for (int v = 0; v < 4; ++v) {
        // Along x the texture's u rises from 0 to 1 and falls back to 0, so the tangent points
        // along +x in the first triangle and along -x in the second. Vertices 1 and 2 belong to
        // both and cannot keep a single tangent.
        s.vertices[v].position = corners[v];
        s.vertices[v].textureCoordinates.Set(0, uvs[v]);
    }
    s.indices = {0, 1, 2, 1, 3, 2};
    INode* a = scene.AddNode("A");
    state.AddBone(a);
    for (int v = 0; v < 4; ++v) AddBoneWeight(s.GetSourceVertexRecord(v).boneWeights, ObjectAccessor(a), 1.0f);
    MorphedState morphs;
    // Overrides the tiny lifts that AddTarget gives vertices 0 and 1. Vertex 1 lies on the split
    // edge, and its copy must have an offset that is large enough to be kept.
    for (MorphVertex& v : morphs.AddTarget(state, "Lift", 1.0f)->subtargets[0]->vertices) v.targetPosition[2] = 1.0f;
    Ogre::SharedPtr<MeshMorphAnimation> morph(new MeshMorphAnimation);
    morph->name = "Wave";
    morph->subanimations.emplace_back(new MeshMorphAnimation::Subanimation);
    morph->subanimations.back()->submesh = &s;
    MorphKeyframe key;
    key.vertices.resize(4);
    // Every original vertex has y of at least 10, so a copy whose position was left at zero would
    // fail the check at the end.
    for (int v = 0; v < 4; ++v) key.vertices[v].position[1] = 10.0f + v;
    morph->subanimations.back()->keyframes.push_back(key);
    state.morphAnimations.push_back(morph);
    MeshCreationOptions options = Skinned();
    options.exportVertexAnimations = options.exportPoses = true;
    Ogre::MeshPtr mesh = Create(options);

    const Ogre::SubMesh* subMesh = mesh->getSubMesh(0);
    // Without a split the loop below would run zero times and the test would pass without checking
    // anything.
    ASSERT_GT(subMesh->vertexData->vertexCount, 4u) << "no vertex was split";
    const auto* key0 = static_cast<const Ogre::VertexMorphKeyFrame*>(
        mesh->getAnimation("Wave")->getVertexTrack(1)->getKeyFrame(0));
    Ogre::HardwareBufferLockGuard lock(key0->getVertexBuffer(), Ogre::HardwareBuffer::HBL_READ_ONLY);
    const auto* positions = static_cast<const float*>(lock.pData);
    const Ogre::Pose* pose = mesh->getPoseList()[0];
    // Copies are appended after the four original vertices. Each needs the bone assignment, the
    // morph position and the pose offset of the vertex it was copied from; index 3 * n + 1 is the
    // y of vertex n.
    for (std::size_t n = 4; n < subMesh->vertexData->vertexCount; ++n) {
        EXPECT_EQ(1u, subMesh->getBoneAssignments().count(n)) << n;
        EXPECT_GE(positions[3 * n + 1], 10.0f) << n;
        EXPECT_EQ(1u, pose->getVertexOffsets().count(n)) << n;
    }
}

TEST_F(GeometryMeshCreatorTest, AnimatedMeshesAreReorganisedStaticOnesKeepOneBuffer) {
    state.AddStrip(3);
    EXPECT_EQ(1u, Create(MeshCreationOptions(), {}, {}, "static")->getSubMesh(0)->vertexData->vertexBufferBinding->getBufferCount());
    state.AddBone(scene.AddNode("A"));
    // A skinned mesh has its vertex data spread over two buffers, so that the animated elements
    // can be updated apart from the rest. The meshes have different names because the first one is
    // still in the group.
    EXPECT_EQ(2u, Create(Skinned(), {}, {}, "skinned")->getSubMesh(0)->vertexData->vertexBufferBinding->getBufferCount());
}

TEST_F(GeometryMeshCreatorTest, LevelsOfDetailAndEdgeLists) {
    state.AddStrip(40);
    ExportableMeshSettings manual;
    // Two replacement meshes at distances 10 and 20. With the mesh itself as level 0 that makes
    // three levels, so the second name belongs to level 2.
    manual.lodObjects = {{ObjectAccessor(nullptr), 10.0f, 0}, {ObjectAccessor(nullptr), 20.0f, 1}};
    manual.generateEdgeLists = true;
    Ogre::MeshPtr mesh = Create(MeshCreationOptions(), manual, {"near.mesh", "far.mesh"}, "manual");
    ASSERT_EQ(3u, mesh->getNumLodLevels());
    EXPECT_TRUE(mesh->hasManualLodLevel());
    EXPECT_EQ("distance_box", mesh->getLodStrategy()->getName());
    EXPECT_FLOAT_EQ(10.0f, mesh->getLodLevel(1).userValue);
    // The strategy compares squared distances. The value entered, 10, is kept as userValue, and
    // value holds 10 * 10 = 100; for the next level it is 20 * 20 = 400.
    EXPECT_FLOAT_EQ(100.0f, mesh->getLodLevel(1).value);
    EXPECT_FLOAT_EQ(400.0f, mesh->getLodLevel(2).value);
    EXPECT_EQ("far.mesh", mesh->getLodLevel(2).manualName);
    EXPECT_TRUE(mesh->isEdgeListBuilt());

    ExportableMeshSettings generated;
    generated.generateLod = true;
    generated.lodDistances = {100.0f, 200.0f};
    // The amount is a share of the vertices and not a number of them: 0.5 asks each level to
    // remove half.
    generated.lodReductionProportional = true;
    generated.lodReductionAmount = 0.5f;
    generated.generateEdgeLists = true;
    Ogre::MeshPtr reduced = Create(MeshCreationOptions(), generated, {}, "generated");
    ASSERT_EQ(3u, reduced->getNumLodLevels());
    EXPECT_FALSE(reduced->hasManualLodLevel());
    // The list of reduced faces does not contain the full mesh, so its entry 0 is level 1. It must
    // have fewer indices than the original.
    EXPECT_LT(reduced->getSubMesh(0)->mLodFaceList[0]->indexCount, reduced->getSubMesh(0)->indexData->indexCount);
    // Edge lists are built after the levels, one per level.
    EXPECT_TRUE(reduced->isEdgeListBuilt());
    EXPECT_NE(nullptr, reduced->getEdgeList(2));
}

}  // namespace
