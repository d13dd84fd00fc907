#include <gtest/gtest.h>

#include <Ogre.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/BoneDeformer.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Modifier.h"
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

// Where the node's skin binds its vertices: the vertices below every modifier, placed in the world by
// the skin's init transform of the node's object, in export axes and units.
std::vector<Ogre::Vector3> HostBindVertices(const std::string& nodeName) {
    INode* node = GetCOREInterface()->GetINodeByName(nodeName.c_str());
    auto* stack = node ? dynamic_cast<IDerivedObject*>(node->GetObjectRef()) : nullptr;
    if (!stack) return {};
    const BoneDeformer* skin = nullptr;
    for (int m = 0; m < stack->NumModifiers() && !skin; ++m) skin = dynamic_cast<const BoneDeformer*>(stack->GetModifier(m));
    Object* base = stack->FindBaseObject();
    auto* triangles = base ? static_cast<TriObject*>(base->ConvertToType(0, triObjectClassID)) : nullptr;
    if (!skin || !triangles) return {};
    std::vector<Ogre::Vector3> vertices;
    for (int v = 0; v < triangles->GetMesh().getNumVerts(); ++v)
        vertices.push_back(ToExport(triangles->GetMesh().verts[v] * skin->MeshInitTM()));
    if (triangles != base) triangles->DeleteThis();
    return vertices;
}

// Opens the host scene file in this process's host, which has not loaded the plug-in: without the
// plug-in's settings objects, which only the plug-in can make and which change nothing the host shows.
bool OpenWithoutPluginObjects(const std::string& scene, const std::string& copy, std::string& error) {
    TiXmlDocument document(scene.c_str());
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

bool NearAny(const std::vector<Ogre::Vector3>& points, const Ogre::Vector3& p) {
    return std::any_of(points.begin(), points.end(), [&p](const Ogre::Vector3& q) { return Near(q, p); });
}

// The vertices of the entity's first submesh in the world as OGRE's skinning moves them, each by its bones'
// matrices, weighted: at the animation's time, or in the binding pose for no animation. The skeleton and
// the tag points on it are left in that pose.
std::vector<Ogre::Vector3> SkinnedWorldPositions(Ogre::Entity& entity, const std::string& animation, float seconds) {
    Ogre::AnimationStateSet& states = *entity.getAllAnimationStates();
    for (const auto& state : states.getAnimationStates()) state.second->setEnabled(state.first == animation);
    if (!animation.empty()) {
        Ogre::AnimationState* played = entity.getAnimationState(animation);
        // A looping state would play the end as the start.
        played->setLoop(false);
        played->setTimePosition(seconds);
    }
    Ogre::SkeletonInstance& skeleton = *entity.getSkeleton();
    skeleton.setAnimationState(states);
    skeleton._updateTransforms();
    std::vector<Ogre::Affine3> bones(skeleton.getNumBones());
    skeleton._getBoneMatrices(bones.data());
    const Ogre::SubMesh& submesh = *entity.getMesh()->getSubMesh(0);
    const std::vector<Ogre::Vector3> positions = Positions(*entity.getMesh(), submesh);
    std::vector<Ogre::Vector3> skinned(positions.size(), Ogre::Vector3::ZERO);
    for (const auto& assignment : submesh.getBoneAssignments())
        skinned[assignment.first] += (bones[assignment.second.boneIndex] * positions[assignment.first]) * assignment.second.weight;
    const Ogre::Affine3 world = entity.getParentSceneNode()->_getFullTransform();
    for (Ogre::Vector3& p : skinned) p = world * p;
    return skinned;
}

// Each vertex of the entity's first submesh as the index of the host's vertex it is, found where the
// binding pose puts it; the list ends at the first vertex that is no host vertex.
std::vector<std::size_t> HostVertexOrder(Ogre::Entity& entity, const std::string& node) {
    const std::vector<Ogre::Vector3> atBind = HostBindVertices(node);
    std::vector<std::size_t> order;
    for (const Ogre::Vector3& p : SkinnedWorldPositions(entity, "", 0.0f)) {
        const auto found = std::find_if(atBind.begin(), atBind.end(), [&p](const Ogre::Vector3& h) { return Near(h, p); });
        if (found == atBind.end()) break;
        order.push_back(static_cast<std::size_t>(found - atBind.begin()));
    }
    return order;
}

// The key frames of the mesh's morph animation on its first submesh: each key's time and its vertices
// in the world, where the entity's node places them.
std::vector<std::pair<float, std::vector<Ogre::Vector3>>> MorphKeyWorldPositions(Ogre::Entity& entity,
                                                                                const std::string& animation) {
    const Ogre::VertexAnimationTrack* track = entity.getMesh()->getAnimation(animation)->getVertexTrack(1);
    const Ogre::Affine3 world = entity.getParentSceneNode()->_getFullTransform();
    std::vector<std::pair<float, std::vector<Ogre::Vector3>>> keys;
    for (unsigned short k = 0; k < track->getNumKeyFrames(); ++k) {
        const auto* key = static_cast<const Ogre::VertexMorphKeyFrame*>(track->getKeyFrame(k));
        Ogre::HardwareVertexBufferSharedPtr buffer = key->getVertexBuffer();
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
        const auto* p = static_cast<const float*>(lock.pData);
        std::vector<Ogre::Vector3> vertices;
        for (std::size_t v = 0; v < buffer->getNumVertices(); ++v) vertices.push_back(world * Ogre::Vector3(p + 3 * v));
        keys.emplace_back(key->getTime(), vertices);
    }
    return keys;
}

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

// A strip of triangles skinned to root bones of its own, one triangle each, weighed by that bone alone;
// then triangles weighed half by each of two of those bones; and one triangle more that no bone weighs.
struct BoneStrip {
    std::string node;
    // The bones are this prefix with a number of three digits, in their order.
    std::string bonePrefix;
    int bones;
    std::vector<std::pair<int, int>> blends = {};
};

std::string BoneName(const BoneStrip& strip, int bone) {
    const std::string number = std::to_string(bone);
    return strip.bonePrefix + std::string(3 - number.size(), '0') + number;
}

// Where the strip's bone stands when it is bound, on the strip's own row.
Point3 BoneStripBind(std::size_t strip, int bone) { return Point3(2.0f * bone, 10.0f * strip, 0.0f); }

// The corners of the strip's triangle: one per bone, then the blended ones, then the one without bones.
std::vector<Point3> BoneStripTriangle(std::size_t strip, const BoneStrip& shape, int triangle) {
    const int blended = triangle - shape.bones;
    const float x = blended < 0 ? 2.0f * triangle : blended < int(shape.blends.size()) ? -6.0f - 3.0f * blended : -3.0f;
    const float y = 10.0f * strip;
    return {Point3(x, y, 0), Point3(x + 1, y, 0), Point3(x, y + 1, 0)};
}

std::string Coordinates(const Point3& p) {
    std::ostringstream text;
    text << p.x << " " << p.y << " " << p.z;
    return text.str();
}

// A host scene of the strips, side by side, each with the skin animation "Rise" over two seconds, in
// which every bone rises and turns a quarter round.
std::string BoneStripsScene(const std::vector<BoneStrip>& strips) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hostScene version=\"1\">\n"
                      "  <units systemType=\"0\" systemSize=\"1\" display=\"1\" metric=\"2\"/>\n"
                      "  <time current=\"0\" start=\"0\" end=\"9600\"/>\n";
    std::string nodes, settings, animations;
    for (std::size_t s = 0; s < strips.size(); ++s) {
        const BoneStrip& strip = strips[s];
        const int id = 1000 * static_cast<int>(s + 1);
        const std::string y = std::to_string(10 * s), rise = std::to_string(10 * s + 3);
        std::string skin = "      <modifier kind=\"skin\" enabled=\"true\" meshInitTM=\"1 0 0 0 1 0 0 0 1 0 0 0\">\n";
        std::string weights, vertices, faces;
        for (int b = 0; b < strip.bones; ++b) {
            const std::string x = std::to_string(2 * b), node = std::to_string(id + 1 + b);
            xml += "  <node id=\"" + node + "\" name=\"" + BoneName(strip, b) + "\">\n    <transform position=\"" + x + " " +
                   y + " 0\">\n      <positionKey time=\"0\" value=\"" + x + " " + y + " 0\"/>\n      <positionKey time=\"9600\" value=\"" +
                   x + " " + rise + " 5\"/>\n      <rotationKey time=\"0\" value=\"0 0 0 1\"/>\n"
                   "      <rotationKey time=\"9600\" value=\"0 0 0.7071068 0.7071068\"/>\n    </transform>\n"
                   "    <object kind=\"stored\" class=\"0x28BF6E8D 0x2ECCA840\" superClass=\"16\"/>\n  </node>\n";
            skin += "        <bone node=\"" + node + "\" initTM=\"1 0 0 0 1 0 0 0 1 " + Coordinates(BoneStripBind(s, b)) + "\"/>\n";
            for (int corner = 0; corner < 3; ++corner) weights += "        <weights pairs=\"" + std::to_string(b) + " 1\"/>\n";
        }
        for (const auto& [first, second] : strip.blends)
            for (int corner = 0; corner < 3; ++corner)
                weights += "        <weights pairs=\"" + std::to_string(first) + " 0.5 " + std::to_string(second) + " 0.5\"/>\n";
        const int triangles = strip.bones + static_cast<int>(strip.blends.size()) + 1;
        for (int t = 0; t < triangles; ++t) {
            for (const Point3& corner : BoneStripTriangle(s, strip, t)) vertices += "        <vertex p=\"" + Coordinates(corner) + "\"/>\n";
            faces += "        <face v=\"" + std::to_string(3 * t) + " " + std::to_string(3 * t + 1) + " " +
                     std::to_string(3 * t + 2) + "\" smoothing=\"1\" material=\"0\" edges=\"7\"/>\n";
        }
        // The last triangle's vertices are past the weighted ones, so no bone weighs them.
        nodes += "  <node id=\"" + std::to_string(id) + "\" name=\"" + strip.node + "\">\n    <object kind=\"derived\">\n" + skin +
                 weights + "      </modifier>\n      <object kind=\"mesh\">\n" + vertices + faces +
                 "      </object>\n    </object>\n  </node>\n";
        settings += "<item ref=\"" + std::to_string(id) + "\"/>";
        animations += "  <target id=\"" + std::to_string(id + 900) + "\" class=\"0x13ACDE19 0x1313941D\" kind=\"plugin\" superClass=\"512\">\n"
                      "    <paramBlock id=\"0\" version=\"3\"><param id=\"66\" type=\"2066\"><item ref=\"" + std::to_string(id + 901) +
                      "\"/></param></paramBlock>\n  </target>\n  <target id=\"" + std::to_string(id + 901) +
                      "\" class=\"0x2E7A1E5D 0x6BA242FC\" kind=\"plugin\" superClass=\"512\">\n    <paramBlock id=\"0\" version=\"3\">\n"
                      "      <param id=\"0\" type=\"8\" value=\"skin\"/>\n      <param id=\"1\" type=\"8\" value=\"Rise\"/>\n"
                      "      <param id=\"2\" type=\"12\" value=\"0\"/>\n      <param id=\"3\" type=\"12\" value=\"9600\"/>\n"
                      "    </paramBlock>\n  </target>\n";
    }
    std::string objects;
    for (std::size_t s = 0; s < strips.size(); ++s) objects += "<item ref=\"" + std::to_string(1000 * (s + 1) + 900) + "\"/>";
    return xml + nodes + "  <node id=\"1\" name=\"QuorvelSceneSettings01\" hidden=\"true\">\n"
           "    <object class=\"0x89AB12DD 0xA12AA234\" superClass=\"512\" kind=\"plugin\">\n      <paramBlock id=\"0\" version=\"4\">\n"
           "        <param id=\"9\" type=\"2065\">" + settings + "</param>\n        <param id=\"10\" type=\"2066\">" + objects +
           "</param>\n      </paramBlock>\n    </object>\n  </node>\n" + animations + "</hostScene>\n";
}

class HostSceneExportTest : public ::testing::Test {
protected:
    // The host program without a display on the host scene file, running the steps; its exit code.
    int RunHostOn(const std::string& hostScene, const std::vector<std::string>& steps, std::size_t fileSizeLimit = 0) {
        const PluginTest::HostRun run = PluginTest::RunHostOnScene(folder, hostScene, steps, fileSizeLimit);
        errors = run.errors;
        return run.exitCode;
    }
    int RunHost(const std::string& fixture, const std::vector<std::string>& steps, std::size_t fileSizeLimit = 0) {
        return RunHostOn(PluginTest::FixturePath(fixture), steps, fileSizeLimit);
    }
    // Exports the host scene file into the folder "out/" and makes that folder OGRE's "General" group.
    void ExportHostScene(const std::string& hostScene, const std::string& scene) {
        ASSERT_EQ(0, RunHostOn(hostScene, {"--export", Out() + scene})) << errors;
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(Out(), "FileSystem", "General");
        Ogre::ResourceGroupManager::getSingleton().initialiseResourceGroup("General");
    }
    void Export(const std::string& fixture, const std::string& scene) {
        ExportHostScene(PluginTest::FixturePath(fixture), scene);
    }
    // The binary mesh as OGRE's serializer reads it, into a mesh that frees what it reads.
    Ogre::MeshPtr ReadMesh(const std::string& file) {
        Ogre::MeshPtr mesh = Quorvel::CreateBuiltMesh("read:" + file, "General");
        Ogre::DataStreamPtr stream = Ogre::ResourceGroupManager::getSingleton().openResource(file, "General");
        Ogre::MeshSerializer().importMesh(stream, mesh.get());
        return mesh;
    }
    std::string Out() const { return folder.File("out/"); }
    // Exports the host scene file, loads the scene with our loader into a new scene manager and opens
    // the file in this process's host, to compare with; null when one of them failed.
    Ogre::SceneManager* ExportBesideTheHost(const std::string& hostScene) {
        ExportHostScene(hostScene, "Exported.scene");
        loaded = PluginTest::LoadExportedScene(ogre, Out(), "Exported.scene", false);
        Ogre::SceneManager* sceneManager = loaded.ours;
        std::string error;
        const bool opened = OpenWithoutPluginObjects(hostScene, folder.File("host.hostscene"), error);
        EXPECT_TRUE(opened) << error;
        return opened && !HasFailure() ? sceneManager : nullptr;
    }

    QuorvelTest::TemporaryFolder folder;
    QuorvelTest::HeadlessOgre ogre;
    PluginTest::LoadedExport loaded;
    std::string errors;
};

TEST_F(HostSceneExportTest, MirroredNodesStandWhereTheHostShowsThemWithTheirFacesOutward) {
    Ogre::SceneManager* sceneManager = ExportBesideTheHost(PluginTest::FixturePath("MirroredNodes.hostscene"));
    ASSERT_NE(nullptr, sceneManager);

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
    for (const float seconds : {0.5f, 1.0f}) {
        SCOPED_TRACE(seconds);
        const std::vector<Ogre::Vector3> host = HostWorldVertices("MirroredSkin", TimeValue(seconds * 4800));
        for (const Ogre::Vector3& world : SkinnedWorldPositions(*skinned, "Bend", seconds))
            EXPECT_TRUE(NearAny(host, world)) << world;
    }
}

// A skin's skeleton animation played by OGRE, its morph animation (the host's deformation sampled by the
// same export) and its binding pose agree with the host at every key, wherever the mirrors lie.
struct PlayedSkin {
    const char* entity;
    const char* skeletonAnimation;
    const char* morphAnimation;
};

// The entity shows the host node's skin: its binding pose is where the skin binds the node's vertices,
// and at every key of the morph animation the skeleton animation OGRE plays and the morph animation
// itself are where the host's skin puts them.
void ExpectPlaysAsTheHostDeforms(Ogre::Entity& entity, const std::string& node, const PlayedSkin& skin) {
    ASSERT_TRUE(entity.hasSkeleton());
    const std::vector<Ogre::Vector3> bound = SkinnedWorldPositions(entity, "", 0.0f);
    const std::vector<Ogre::Vector3> atBind = HostBindVertices(node);
    ASSERT_FALSE(atBind.empty());
    for (const Ogre::Vector3& p : bound) EXPECT_TRUE(NearAny(atBind, p)) << "binding pose " << p;
    const auto keys = MorphKeyWorldPositions(entity, skin.morphAnimation);
    ASSERT_EQ(9u, keys.size());
    for (const auto& [seconds, shape] : keys) {
        SCOPED_TRACE(seconds);
        const std::vector<Ogre::Vector3> played = SkinnedWorldPositions(entity, skin.skeletonAnimation, seconds);
        const std::vector<Ogre::Vector3> host = HostWorldVertices(node, TimeValue(seconds * 4800.0f + 0.5f));
        ASSERT_EQ(played.size(), shape.size());
        for (std::size_t v = 0; v < played.size(); ++v) {
            EXPECT_TRUE(NearAny(host, played[v])) << "skeleton " << played[v];
            EXPECT_TRUE(NearAny(host, shape[v])) << "morph " << shape[v];
        }
    }
}

// Bones under a mirrored root bone, bound after the mirror; a node mirrored after its skin was bound; and
// a root bone mirrored after its skin was bound.
TEST_F(HostSceneExportTest, MirroredBonesAndNodesPlayAsTheHostDeformsThemAtEveryKey) {
    Ogre::SceneManager* sceneManager = ExportBesideTheHost(PluginTest::FixturePath("MirroredBones.hostscene"));
    ASSERT_NE(nullptr, sceneManager);

    for (const PlayedSkin& skin : {PlayedSkin{"Limb", "Swing", "SwingShape"}, PlayedSkin{"Flipped", "Bend", "BendShape"},
                                   PlayedSkin{"Remirrored", "Sway", "SwayShape"}}) {
        SCOPED_TRACE(skin.entity);
        ASSERT_TRUE(sceneManager->hasEntity(skin.entity));
        Ogre::Entity& entity = *sceneManager->getEntity(skin.entity);
        ASSERT_TRUE(entity.hasSkeleton());
        // OGRE's bones take no mirror.
        for (const Ogre::Bone* bone : entity.getSkeleton()->getBones()) {
            EXPECT_GT(bone->getScale().x, 0.0f) << bone->getName();
            EXPECT_GT(bone->getScale().y, 0.0f) << bone->getName();
            EXPECT_GT(bone->getScale().z, 0.0f) << bone->getName();
        }
        ExpectPlaysAsTheHostDeforms(entity, skin.entity, skin);
    }

    // The tetrahedron on the mirrored chain's tip bone goes where the host moves it.
    Ogre::Entity& limb = *sceneManager->getEntity("Limb");
    ASSERT_TRUE(sceneManager->hasEntity("Hand"));
    Ogre::Entity& hand = *sceneManager->getEntity("Hand");
    ASSERT_TRUE(hand.isAttached());
    for (const float seconds : {0.0f, 1.0f, 2.0f}) {
        SCOPED_TRACE(seconds);
        SkinnedWorldPositions(limb, "Swing", seconds);
        const Ogre::Affine3 placed = hand.getParentNode()->_getFullTransform();
        const std::vector<Ogre::Vector3> host = HostWorldVertices("Hand", TimeValue(seconds * 4800.0f));
        for (const Ogre::Vector3& p : Positions(*hand.getMesh(), *hand.getMesh()->getSubMesh(0)))
            EXPECT_TRUE(NearAny(host, placed * p)) << placed * p;
    }
}

// A node whose pivot was moved (an object offset), skinned by Skin and by Physique: its mesh is bound
// where its bones place it, in the scene and in a mesh exported on its own, which stands in the world.
TEST_F(HostSceneExportTest, ASkinOfANodeWithAMovedPivotPlaysAsTheHostDeformsIt) {
    Ogre::SceneManager* sceneManager = ExportBesideTheHost(PluginTest::FixturePath("MovedPivot.hostscene"));
    ASSERT_NE(nullptr, sceneManager);
    for (const char* node : {"Pivoted", "PivotedPhysique"}) {
        SCOPED_TRACE(node);
        ASSERT_TRUE(sceneManager->hasEntity(node));
        ExpectPlaysAsTheHostDeforms(*sceneManager->getEntity(node), node, {node, "Wave", "WaveShape"});
    }

    const std::string alone = folder.File("alone/");
    ASSERT_EQ(0, RunHost("MovedPivot.hostscene", {"--select", "Pivoted", "--export-selected", alone + "Pivoted.mesh"}))
        << errors;
    ogre.AddResourceFolder(alone, "Alone");
    Ogre::SceneManager* meshScene = ogre.CreateSceneManager();
    Ogre::Entity* entity = meshScene->createEntity("PivotedAlone", "Pivoted.mesh", "Alone");
    meshScene->getRootSceneNode()->attachObject(entity);
    SCOPED_TRACE("mesh exported alone");
    ExpectPlaysAsTheHostDeforms(*entity, "Pivoted", {"Pivoted.mesh", "Wave", "WaveShape"});
}

// The bones named in the warning line that begins so, in the order it names them.
std::vector<std::string> NamedBones(const std::string& errors, const std::string& start) {
    std::vector<std::string> names;
    const std::size_t begin = errors.find(start);
    if (begin == std::string::npos) return names;
    const std::string line = errors.substr(begin, errors.find('\n', begin) - begin);
    for (std::size_t open = line.find('\''); open != std::string::npos; open = line.find('\'', open + 1)) {
        const std::size_t close = line.find('\'', open + 1);
        names.push_back(line.substr(open + 1, close - open - 1));
        open = close;
    }
    return names;
}

// Where the strip's bone alone moves the host point at the time, in export axes and units.
Ogre::Vector3 MovedByBone(const Point3& p, std::size_t strip, const BoneStrip& shape, int bone, TimeValue time) {
    INode* node = GetCOREInterface()->GetINodeByName(BoneName(shape, bone).c_str());
    return ToExport(p * Inverse(TransMatrix(BoneStripBind(strip, bone))) * node->GetNodeTM(time));
}

// Beyond OGRE's 256 bones, and at exactly 256 with vertices that no bone weighs, the skeleton drops its
// last bones to make room for the dummy bone, which holds those vertices still, and the share that a
// dropped bone has of a vertex that kept bones weigh too; the warning names the bones whose vertices it
// holds, and those whose shares it holds with the number of their vertices, which alone do not follow
// the host.
TEST_F(HostSceneExportTest, VerticesTheBoneLimitLeavesWithoutABoneStayWhileTheKeptBonesPlayAsTheHostMovesThem) {
    const std::vector<BoneStrip> strips = {{"Full", "F", 256}, {"Over", "R", 300, {{0, 299}, {1, 280}}}};
    folder.Write("BoneStrips.hostscene", BoneStripsScene(strips));
    Ogre::SceneManager* sceneManager = ExportBesideTheHost(folder.File("BoneStrips.hostscene"));
    ASSERT_NE(nullptr, sceneManager);
    EXPECT_NE(std::string::npos,
              errors.find("warning: Skeleton for 'Full' has 256 bones plus 1 dummy bone, which exceeds the current maximum of 256\n"))
        << errors;
    EXPECT_NE(std::string::npos, errors.find("warning: Skeleton for 'Over' has 300 bones, which exceeds the current maximum of 256\n"))
        << errors;
    for (const char* bone : {"R299", "R280"})
        EXPECT_NE(std::string::npos, errors.find(std::string("warning: The bone '") + bone +
                                                 "' shares 3 vertices with kept bones: the dummy bone, which does not move, "
                                                 "takes its share of them.\n"))
            << errors;
    for (std::size_t s = 0; s < strips.size(); ++s) {
        const BoneStrip& strip = strips[s];
        SCOPED_TRACE(strip.node);
        EXPECT_NE(std::string::npos, errors.find("warning: The skeleton of '" + strip.node +
                                                 "' keeps its first 255 bones with their animations and a dummy bone, "
                                                 "which does not move.\n"))
            << errors;
        // Every bone past the 255th is a root: its vertices stay with the dummy bone.
        const std::vector<std::string> staying = NamedBones(errors, "warning: The vertices of the " +
                                                                        std::string(strip.bones == 256 ? "bone '" : "45 bones '") +
                                                                        BoneName(strip, 255));
        std::vector<std::string> dropped;
        for (int b = 255; b < strip.bones; ++b) dropped.push_back(BoneName(strip, b));
        EXPECT_EQ(dropped, staying) << errors;
        EXPECT_NE(std::string::npos, errors.find("have no kept ancestor and stay with the dummy bone.\n")) << errors;
        const auto stays = [&](int bone) {
            return std::find(staying.begin(), staying.end(), BoneName(strip, bone)) != staying.end();
        };

        Ogre::Entity& entity = *sceneManager->getEntity(strip.node);
        ASSERT_EQ(256u, entity.getSkeleton()->getNumBones());
        const std::vector<Ogre::Vector3> atBind = HostWorldVertices(strip.node, 0);
        const std::vector<std::size_t> hostVertex = HostVertexOrder(entity, strip.node);
        ASSERT_EQ(entity.getMesh()->getSubMesh(0)->vertexData->vertexCount, hostVertex.size());
        for (int step = 1; step <= 8; ++step) {
            const float seconds = 0.25f * static_cast<float>(step);
            SCOPED_TRACE(seconds);
            const TimeValue time = TimeValue(1200 * step);
            const std::vector<Ogre::Vector3> played = SkinnedWorldPositions(entity, "Rise", seconds);
            const std::vector<Ogre::Vector3> host = HostWorldVertices(strip.node, time);
            int off = 0;
            for (std::size_t v = 0; v < played.size(); ++v) {
                const std::size_t j = hostVertex[v];
                const int triangle = static_cast<int>(j / 3), blend = triangle - strip.bones;
                Ogre::Vector3 expected = host[j];
                if (triangle < strip.bones && stays(triangle)) expected = atBind[j];
                // Half of a blended vertex follows each of its bones, or stays with the dummy bone.
                if (blend >= 0 && blend < static_cast<int>(strip.blends.size())) {
                    const Point3 corner = BoneStripTriangle(s, strip, triangle)[j % 3];
                    expected = Ogre::Vector3::ZERO;
                    for (const int bone : {strip.blends[blend].first, strip.blends[blend].second})
                        expected += 0.5f * (stays(bone) ? atBind[j] : MovedByBone(corner, s, strip, bone, time));
                }
                if (!Near(expected, played[v])) ++off;
            }
            EXPECT_EQ(0, off);
        }
    }
}

// For each host vertex of the node's skin, the number of the skin animation's keys, every quarter second
// of its two, at which OGRE's skinning puts it off the host's deformation.
std::vector<int> KeysOffTheHost(Ogre::Entity& entity, const std::string& node, const std::string& animation) {
    const std::vector<std::size_t> hostVertex = HostVertexOrder(entity, node);
    std::vector<int> off(HostBindVertices(node).size(), 0);
    EXPECT_EQ(entity.getMesh()->getSubMesh(0)->vertexData->vertexCount, hostVertex.size());
    for (int step = 0; step <= 8; ++step) {
        const std::vector<Ogre::Vector3> played = SkinnedWorldPositions(entity, animation, 0.25f * float(step));
        const std::vector<Ogre::Vector3> host = HostWorldVertices(node, TimeValue(1200 * step));
        std::vector<bool> strays(off.size(), false);
        for (std::size_t v = 0; v < hostVertex.size(); ++v)
            if (!Near(host[hostVertex[v]], played[v])) strays[hostVertex[v]] = true;
        for (std::size_t j = 0; j < off.size(); ++j) off[j] += strays[j] ? 1 : 0;
    }
    return off;
}

// Each change the export makes to a skin that OGRE cannot play as the host deforms it is said in a line
// naming the node or the bone, with the count: vertices that no bone weighs are held by the dummy bone,
// a vertex of eight weights keeps its four heaviest, and bones whose uneven scale shears their vertices
// stray from the host at the keys counted. Every other vertex plays as the host deforms it.
TEST_F(HostSceneExportTest, WhatTheExportChangesOfASkinIsSaidInALineAndTheRestPlaysAsTheHostDeformsIt) {
    Ogre::SceneManager* sceneManager = ExportBesideTheHost(PluginTest::FixturePath("SkinWarnings.hostscene"));
    ASSERT_NE(nullptr, sceneManager);
    for (const char* line :
         {"warning: The 3 vertices of 'Tentacle' that no bone weighs are held by the dummy bone, which does not move.\n",
          "warning: The vertex of 'Tentacle' weighted to more than 4 bones keeps the 4 heaviest weights, rescaled to "
          "sum 1: OGRE plays no more.\n",
          "warning: The bone 'Turn' of 'Sheared' turns under the uneven scale of 'Stretch', a shear, which OGRE's bones "
          "cannot play: the vertices it moves stray from the host's shape at 8 keys.\n",
          "warning: The bone 'Twisted' of 'Sheared' is scaled unevenly across its turned binding pose, which OGRE's "
          "bones cannot play: the vertices it moves stray from the host's shape at 8 keys.\n"})
        EXPECT_NE(std::string::npos, errors.find(line)) << line << errors;
    // A bone scaled along the axes it is bound on plays.
    EXPECT_EQ(std::string::npos, errors.find("'Stretch' of")) << errors;
    EXPECT_EQ(std::string::npos, errors.find("of 'Sheared' that")) << errors;

    // The tentacle's tip vertex, the one of eight weights, strays from the host's shape; the vertices
    // that no bone weighs stay, as the host keeps them, and the others play as the host moves them.
    ASSERT_TRUE(sceneManager->hasEntity("Tentacle"));
    const std::vector<int> tentacle = KeysOffTheHost(*sceneManager->getEntity("Tentacle"), "Tentacle", "Reach");
    ASSERT_EQ(22u, tentacle.size());
    for (std::size_t j = 0; j < tentacle.size(); ++j) EXPECT_EQ(j == 18 ? 8 : 0, tentacle[j]) << "vertex " << j;

    // The vertices of "Turn" and "Twisted" stray at the keys the lines count, and those of "Stretch" play.
    ASSERT_TRUE(sceneManager->hasEntity("Sheared"));
    const std::vector<int> sheared = KeysOffTheHost(*sceneManager->getEntity("Sheared"), "Sheared", "Reach");
    ASSERT_EQ(12u, sheared.size());
    for (std::size_t j = 0; j < sheared.size(); ++j) EXPECT_EQ(j < 4 ? 0 : 8, sheared[j]) << "vertex " << j;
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
