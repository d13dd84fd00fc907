#include <gtest/gtest.h>

#include <Ogre.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Object.h"
#include "OgreMeshCreator/BuiltResources.h"
#include "ExportedScene.h"
#include "PluginSession.h"
#include "SceneLoader/QuorvelScene.h"
#include "TestSupport/ChildProcess.h"
#include "TestSupport/HeadlessOgre.h"
#include "TestSupport/TemporaryFolder.h"

// Host scene fixtures exported by the host program without a display, the files read back by OGRE's
// serializers and our loader, and compared with the host scene they came from. Named, as the
// program's files are compiled together.
namespace HostSceneExport {

// The fixtures are inch scenes, exported in metres with Y up: host (x, y, z) is OGRE's (x, z, -y).
constexpr float kInch = 0.0254f;
constexpr float kTolerance = 1e-4f;

Ogre::Vector3 ToExport(const Point3& p) { return Ogre::Vector3(p.x, p.z, -p.y) * kInch; }

struct Triangle {
    Ogre::Vector3 corners[3];
    Ogre::Vector3 WindingNormal() const { return (corners[1] - corners[0]).crossProduct(corners[2] - corners[0]); }
    Ogre::Vector3 Centre() const { return (corners[0] + corners[1] + corners[2]) / 3.0f; }
};

// The submesh's vertex positions in the mesh.
std::vector<Ogre::Vector3> Positions(const Ogre::Mesh& mesh, const Ogre::SubMesh& submesh) {
    const Ogre::VertexData* vertices = submesh.useSharedVertices ? mesh.sharedVertexData : submesh.vertexData;
    const Ogre::VertexElement* element = vertices->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
    Ogre::HardwareVertexBufferSharedPtr buffer = vertices->vertexBufferBinding->getBuffer(element->getSource());
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    std::vector<Ogre::Vector3> positions;
    for (std::size_t v = 0; v < vertices->vertexCount; ++v) {
        float* p = nullptr;
        element->baseVertexPointerToElement(static_cast<unsigned char*>(lock.pData) + v * buffer->getVertexSize(), &p);
        positions.emplace_back(p[0], p[1], p[2]);
    }
    return positions;
}

// The triangles of every submesh of the entity, in the world as OGRE places them.
std::vector<Triangle> WorldTriangles(Ogre::Entity& entity) {
    const Ogre::Affine3 world = entity.getParentSceneNode()->_getFullTransform();
    std::vector<Triangle> triangles;
    for (Ogre::SubMesh* submesh : entity.getMesh()->getSubMeshes()) {
        std::vector<Ogre::Vector3> positions = Positions(*entity.getMesh(), *submesh);
        for (Ogre::Vector3& p : positions) p = world * p;
        Ogre::IndexData* indices = submesh->indexData;
        Ogre::HardwareBufferLockGuard indexLock(indices->indexBuffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
        const bool wide = indices->indexBuffer->getType() == Ogre::HardwareIndexBuffer::IT_32BIT;
        auto index = [&](std::size_t i) -> std::size_t {
            return wide ? static_cast<const std::uint32_t*>(indexLock.pData)[i] : static_cast<const std::uint16_t*>(indexLock.pData)[i];
        };
        for (std::size_t i = indices->indexStart; i + 2 < indices->indexStart + indices->indexCount; i += 3)
            triangles.push_back({{positions[index(i)], positions[index(i + 1)], positions[index(i + 2)]}});
    }
    return triangles;
}

// The node's mesh in the world as the host shows it at the time, in export axes and units.
std::vector<Ogre::Vector3> HostWorldVertices(const std::string& nodeName, TimeValue time = 0) {
    INode* node = GetCOREInterface()->GetINodeByName(nodeName.c_str());
    if (!node) return {};
    Object* evaluated = node->EvalWorldState(time).obj;
    auto* triangles = evaluated ? static_cast<TriObject*>(evaluated->ConvertToType(time, triObjectClassID)) : nullptr;
    if (!triangles) return {};
    const Matrix3 world = node->GetObjectTM(time);
    std::vector<Ogre::Vector3> vertices;
    for (int v = 0; v < triangles->GetMesh().getNumVerts(); ++v) vertices.push_back(ToExport(triangles->GetMesh().verts[v] * world));
    if (triangles != evaluated) triangles->DeleteThis();
    return vertices;
}

// Opens the fixture in this process's host, which has not loaded the plug-in: without the plug-in's
// settings objects, which only the plug-in can make and which change nothing the host shows.
bool OpenWithoutPluginObjects(const std::string& fixture, const std::string& copy, std::string& error) {
    TiXmlDocument document(PluginTest::FixturePath(fixture).c_str());
    if (!document.LoadFile()) {
        error = "unreadable fixture";
        return false;
    }
    TiXmlElement* root = document.RootElement();
    for (TiXmlElement* element = root->FirstChildElement(); element;) {
        TiXmlElement* next = element->NextSiblingElement();
        const TiXmlElement* object = element->FirstChildElement("object");
        const char* kind = object ? object->Attribute("kind") : element->Attribute("kind");
        if (kind && std::string(kind) == "plugin") root->RemoveChild(element);
        element = next;
    }
    document.SaveFile(copy.c_str());
    return MaxSdk::OpenScene(copy, error);
}

bool Near(const Ogre::Vector3& a, const Ogre::Vector3& b) { return a.positionEquals(b, kTolerance); }

// Items of a parameter table of the saved file's scene settings, as the names of the nodes they refer to.
std::vector<std::string> SavedSettingsTable(const std::string& file, int parameter) {
    TiXmlDocument document(file.c_str());
    if (!document.LoadFile()) return {"unreadable"};
    std::map<std::string, std::string> names;
    const TiXmlElement* settings = nullptr;
    for (const TiXmlElement* node = document.RootElement()->FirstChildElement("node"); node;
         node = node->NextSiblingElement("node")) {
        names[node->Attribute("id")] = node->Attribute("name");
        if (std::string(node->Attribute("name")) == "QuorvelSceneSettings01") settings = node;
    }
    std::vector<std::string> items;
    if (!settings) return items;
    const TiXmlElement* block = settings->FirstChildElement("object")->FirstChildElement("paramBlock");
    for (const TiXmlElement* param = block->FirstChildElement("param"); param; param = param->NextSiblingElement("param")) {
        if (param->Attribute("id") != std::to_string(parameter)) continue;
        for (const TiXmlElement* item = param->FirstChildElement("item"); item; item = item->NextSiblingElement("item"))
            items.push_back(names.count(item->Attribute("ref")) ? names[item->Attribute("ref")] : "settings object");
    }
    return items;
}

// The names in the folder, in order.
std::vector<std::string> FolderNames(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

class HostSceneExportTest : public ::testing::Test {
protected:
    // The host program without a display on the fixture, running the steps; its exit code.
    int RunHost(const std::string& fixture, const std::vector<std::string>& steps, std::size_t fileSizeLimit = 0) {
        const PluginTest::HostRun run = PluginTest::RunHostOnFixture(folder, fixture, steps, fileSizeLimit);
        errors = run.errors;
        return run.exitCode;
    }
    // Exports the fixture into the folder "out/" and makes that folder OGRE's "General" group.
    void Export(const std::string& fixture, const std::string& scene) {
        ASSERT_EQ(0, RunHost(fixture, {"--export", Out() + scene})) << errors;
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(Out(), "FileSystem", "General");
        Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("General");
    }
    // The binary mesh as OGRE's serializer reads it, into a mesh that frees what it reads.
    Ogre::MeshPtr ReadMesh(const std::string& file) {
        Ogre::MeshPtr mesh = Quorvel::CreateBuiltMesh("read:" + file, "General");
        Ogre::DataStreamPtr stream = Ogre::ResourceGroupManager::getSingleton().openResource(file, "General");
        Ogre::MeshSerializer().importMesh(stream, mesh.get());
        return mesh;
    }
    std::string Out() const { return folder.File("out/"); }

    QuorvelTest::TemporaryFolder folder;
    QuorvelTest::HeadlessOgre ogre;
    std::string errors;
};

TEST_F(HostSceneExportTest, MirroredNodesStandWhereTheHostShowsThemWithTheirFacesOutward) {
    Export("MirroredNodes.hostscene", "Mirrored.scene");
    const PluginTest::LoadedExport loaded = PluginTest::LoadExportedScene(ogre, Out(), "Mirrored.scene", false);
    Ogre::SceneManager* sceneManager = loaded.ours;
    std::string error;
    ASSERT_TRUE(OpenWithoutPluginObjects("MirroredNodes.hostscene", folder.File("host.hostscene"), error)) << error;

    for (const char* name : {"MirroredX", "MirroredY", "MirroredZ", "MirroredXYZ", "MirroredChild", "MirroredSkin"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(sceneManager->hasEntity(name));
        Ogre::SceneNode* node = sceneManager->getEntity(name)->getParentSceneNode();
        // OGRE's nodes hold no mirror.
        for (const Ogre::Node* above = node; above; above = above->getParent()) {
            EXPECT_GT(above->getScale().x, 0.0f);
            EXPECT_GT(above->getScale().y, 0.0f);
            EXPECT_GT(above->getScale().z, 0.0f);
        }
        const std::vector<Triangle> triangles = WorldTriangles(*sceneManager->getEntity(name));
        const std::vector<Ogre::Vector3> host = HostWorldVertices(name);
        ASSERT_EQ(4u, triangles.size());
        ASSERT_EQ(4u, host.size());
        Ogre::Vector3 centre = Ogre::Vector3::ZERO;
        for (const Ogre::Vector3& p : host) centre += p / 4.0f;
        for (const Triangle& triangle : triangles) {
            for (const Ogre::Vector3& corner : triangle.corners)
                EXPECT_TRUE(std::any_of(host.begin(), host.end(), [&](const Ogre::Vector3& p) { return Near(p, corner); }))
                    << corner;
            // The tetrahedron is convex: a face wound outward faces away from its centre.
            EXPECT_GT(triangle.WindingNormal().dotProduct(triangle.Centre() - centre), 0.0f);
        }
        for (const Ogre::Vector3& p : host) {
            const bool shown = std::any_of(triangles.begin(), triangles.end(), [&](const Triangle& triangle) {
                return Near(triangle.corners[0], p) || Near(triangle.corners[1], p) || Near(triangle.corners[2], p);
            });
            EXPECT_TRUE(shown) << p;
        }
        // The mesh file's box is the box of the vertices it holds; a skin's also holds its motion.
        const Ogre::Mesh& mesh = *sceneManager->getEntity(name)->getMesh();
        Ogre::AxisAlignedBox written;
        for (const Ogre::SubMesh* submesh : mesh.getSubMeshes())
            for (const Ogre::Vector3& p : Positions(mesh, *submesh)) written.merge(p);
        if (mesh.hasSkeleton()) {
            EXPECT_TRUE(mesh.getBounds().contains(written)) << mesh.getBounds();
        } else {
            EXPECT_TRUE(Near(written.getMinimum(), mesh.getBounds().getMinimum())) << mesh.getBounds();
            EXPECT_TRUE(Near(written.getMaximum(), mesh.getBounds().getMaximum())) << mesh.getBounds();
        }
    }

    // The mirrored skin's bones stand where the host's do.
    Ogre::Entity* skinned = sceneManager->getEntity("MirroredSkin");
    ASSERT_TRUE(skinned->hasSkeleton());
    Ogre::SkeletonInstance* skeleton = skinned->getSkeleton();
    skeleton->reset(true);
    skeleton->_updateTransforms();
    for (const char* bone : {"SkinBase", "SkinTip"}) {
        SCOPED_TRACE(bone);
        const Ogre::Vector3 exported =
            skinned->getParentSceneNode()->_getFullTransform() * skeleton->getBone(bone)->_getDerivedPosition();
        const Point3 host = GetCOREInterface()->GetINodeByName(bone)->GetNodeTM(0).GetTrans();
        EXPECT_TRUE(Near(ToExport(host), exported)) << exported;
    }
    // Through "Bend", OGRE's skinning moves every vertex where the host's skin does.
    Ogre::AnimationState* bend = skinned->getAnimationState("Bend");
    bend->setEnabled(true);
    // A looping state would play the end as the start.
    bend->setLoop(false);
    const Ogre::SubMesh& submesh = *skinned->getMesh()->getSubMesh(0);
    const std::vector<Ogre::Vector3> positions = Positions(*skinned->getMesh(), submesh);
    for (const float seconds : {0.5f, 1.0f}) {
        SCOPED_TRACE(seconds);
        bend->setTimePosition(seconds);
        skeleton->setAnimationState(*skinned->getAllAnimationStates());
        std::vector<Ogre::Affine3> bones(skeleton->getNumBones());
        skeleton->_getBoneMatrices(bones.data());
        std::vector<Ogre::Vector3> skinnedPositions(positions.size(), Ogre::Vector3::ZERO);
        for (const auto& assignment : submesh.getBoneAssignments())
            skinnedPositions[assignment.first] +=
                (bones[assignment.second.boneIndex] * positions[assignment.first]) * assignment.second.weight;
        const std::vector<Ogre::Vector3> host = HostWorldVertices("MirroredSkin", TimeValue(seconds * 4800));
        for (const Ogre::Vector3& p : skinnedPositions) {
            const Ogre::Vector3 world = skinned->getParentSceneNode()->_getFullTransform() * p;
            EXPECT_TRUE(std::any_of(host.begin(), host.end(), [&](const Ogre::Vector3& h) { return Near(h, world); }))
                << world;
        }
    }
}

TEST_F(HostSceneExportTest, AVertexKeepsItsFourHeaviestBoneWeightsRescaled) {
    Export("FiveBoneWeights.hostscene", "Weights.scene");
    Ogre::MeshPtr mesh = ReadMesh("Triangle.mesh");
    ASSERT_TRUE(mesh->getSkeleton());
    std::map<unsigned int, std::map<std::string, float>> weights;
    for (const auto& entry : mesh->getSubMesh(0)->getBoneAssignments())
        weights[entry.first][mesh->getSkeleton()->getBone(entry.second.boneIndex)->getName()] = entry.second.weight;
    ASSERT_EQ(3u, weights.size());
    const std::map<std::string, float> expected = {
        {"Bone1", 0.3f / 0.9f}, {"Bone2", 0.25f / 0.9f}, {"Bone3", 0.2f / 0.9f}, {"Bone4", 0.15f / 0.9f}};
    const auto first = std::find_if(weights.begin(), weights.end(), [](const auto& entry) { return entry.second.size() > 1; });
    ASSERT_NE(weights.end(), first);
    ASSERT_EQ(4u, first->second.size());
    for (const auto& bone : expected) {
        SCOPED_TRACE(bone.first);
        ASSERT_EQ(1u, first->second.count(bone.first));
        EXPECT_NEAR(bone.second, first->second.at(bone.first), 1e-5f);
    }
}

TEST_F(HostSceneExportTest, HandMadeLevelsOfDetailAreWrittenInExportUnits) {
    Export("ManualLodInInches.hostscene", "Lod.scene");
    Ogre::MeshPtr mesh = ReadMesh("Near.mesh");
    ASSERT_EQ(2u, mesh->getNumLodLevels());
    EXPECT_EQ("Far.mesh", mesh->getLodLevel(1).manualName);
    EXPECT_NEAR(2.0f * kInch, mesh->getLodLevel(1).userValue, 1e-6f);
}

// A line list writes the visible edges of the host's faces, each once, and no others.
TEST_F(HostSceneExportTest, ALineListHoldsTheVisibleEdgesOfTheHostFaces) {
    Export("LineListQuad.hostscene", "Lines.scene");
    Ogre::MeshPtr mesh = ReadMesh("Outline.mesh");
    ASSERT_EQ(1u, mesh->getNumSubMeshes());
    const Ogre::SubMesh& submesh = *mesh->getSubMesh(0);
    EXPECT_EQ(Ogre::RenderOperation::OT_LINE_LIST, submesh.operationType);
    const std::vector<Ogre::Vector3> positions = Positions(*mesh, submesh);
    const Ogre::IndexData& indices = *submesh.indexData;
    Ogre::HardwareBufferLockGuard lock(indices.indexBuffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    const auto* index = static_cast<const std::uint16_t*>(lock.pData);
    ASSERT_EQ(Ogre::HardwareIndexBuffer::IT_16BIT, indices.indexBuffer->getType());
    // Each segment as the host corners it joins, the smaller first.
    std::vector<std::pair<int, int>> segments;
    const std::vector<Ogre::Vector3> host = {ToExport(Point3(0, 0, 0)), ToExport(Point3(10, 0, 0)),
                                             ToExport(Point3(10, 10, 0)), ToExport(Point3(0, 10, 0))};
    const auto hostCorner = [&](const Ogre::Vector3& p) {
        for (std::size_t c = 0; c < host.size(); ++c)
            if (Near(p, host[c])) return static_cast<int>(c);
        return -1;
    };
    for (std::size_t i = indices.indexStart; i + 1 < indices.indexStart + indices.indexCount; i += 2) {
        const int a = hostCorner(positions.at(index[i])), b = hostCorner(positions.at(index[i + 1]));
        segments.emplace_back(std::min(a, b), std::max(a, b));
    }
    std::sort(segments.begin(), segments.end());
    EXPECT_EQ(segments, (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}, {1, 2}, {2, 3}}));
}

// The disk fills while the mesh is written again (the program's files are held to half its size): the
// export fails naming the mesh, and the earlier export's mesh stays as it was, with no temporary beside it.
TEST_F(HostSceneExportTest, AMeshCutShortByAFullDiskFailsTheExportAndLeavesTheEarlierMeshWhole) {
    const std::vector<std::string> steps = {"--export", Out() + "Strip.scene"};
    ASSERT_EQ(0, RunHost("ThreeHundredBones.hostscene", steps)) << errors;
    const std::string mesh = Out() + "Strip.mesh";
    const std::string earlier = QuorvelTest::ReadFile(mesh);
    const std::vector<std::string> names = FolderNames(Out());
    EXPECT_EQ(1, RunHost("ThreeHundredBones.hostscene", steps, earlier.size() / 2)) << errors;
    EXPECT_NE(std::string::npos, errors.find("Could not write " + mesh + ": ")) << errors;
    EXPECT_EQ(earlier, QuorvelTest::ReadFile(mesh));
    EXPECT_EQ(names, FolderNames(Out()));
}

// A level that cannot be a mesh is left out with a word; the others keep their own distances.
TEST_F(HostSceneExportTest, ALevelOfDetailWithoutGeometryIsLeftOutAndTheOthersKeepTheirDistances) {
    Export("ManualLodWithoutGeometry.hostscene", "Lod.scene");
    Ogre::MeshPtr mesh = ReadMesh("Near.mesh");
    ASSERT_EQ(2u, mesh->getNumLodLevels());
    EXPECT_EQ("Far.mesh", mesh->getLodLevel(1).manualName);
    EXPECT_NEAR(4.0f * kInch, mesh->getLodLevel(1).userValue, 1e-6f);
    EXPECT_NE(std::string::npos, errors.find("Lens")) << errors;
    EXPECT_TRUE(PluginTest::LoadExportedScene(ogre, Out(), "Lod.scene", false).ours->hasCamera("Lens"));
}

// Nodes and Objects pair by index: an open drops the entry without a partner, and two exports add
// the one node's settings that were missing, once.
TEST_F(HostSceneExportTest, UnevenSettingsTablesAreRepairedAndGrowOnlyByTheSettingsAnExportCreates) {
    const std::string saved = folder.File("saved.hostscene");
    ASSERT_EQ(0, RunHost("UnevenSettingsTables.hostscene",
                         {"--export", Out() + "first.scene", "--export", Out() + "second.scene", "--save", saved}))
        << errors;
    const std::vector<std::string> nodes = SavedSettingsTable(saved, 9);
    EXPECT_EQ((std::vector<std::string>{"Box", "Ball"}), nodes);
    EXPECT_EQ(nodes.size(), SavedSettingsTable(saved, 10).size());
}

}  // namespace HostSceneExport
