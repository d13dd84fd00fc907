/*
 * Proves that moving a node's scale into its mesh leaves the exported result in place. Two scaled
 * boxes are exported, treated by the scaling action and exported again. Each export is read back
 * from disk through OGRE and the scene loader and turned into triangles in the loaded scene's
 * space, so mesh data and node transforms are judged together. The first box tests positions under
 * an uneven scale with a turn, and the mirrored one tests that its faces and normals point
 * outwards.
 */
#include <Ogre.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MaxSdk/INode.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Modifier.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "MeshFilePeers.h"
#include "SceneLoader/QuorvelScene.h"
#include "export/DetectableObjectType.h"
#include "export/ExporterHandler.h"
#include "export/SceneSettingsType.h"
#include "helpers/MeshScaleModifier.h"
#include "plugin/PluginStrings.h"
#include "plugin/QuorvelGlobalActions.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

namespace {

using namespace Quorvel;

// One exported triangle in the space of the loaded scene: its corners and their stored normals.
struct WorldTriangle {
    // Kept in the order of the index list, since the winding test takes its cross product from
    // that order.
    Ogre::Vector3 corner[3];
    Ogre::Vector3 normal[3];
};

// The triangles of the entity the loader made for a node, under the node's loaded transform.
std::vector<WorldTriangle> WorldTriangles(Ogre::SceneManager* sceneManager, QuorvelScene& loaded, const char* name)
{
    std::vector<WorldTriangle> triangles;
    Ogre::SceneNode* node = loaded.GetSceneNode(name);
    // Google Test's ASSERT macros need a void function, so a failure is recorded with EXPECT and
    // the function returns early by hand with the triangles it has so far.
    EXPECT_TRUE(node) << name;
    if (!node || !sceneManager->hasEntity(name))
        return triangles;
    // No frame is rendered here, so the derived transforms read below are brought up to date by
    // hand, children included.
    sceneManager->getRootSceneNode()->_update(true, false);
    // After the scaling the node holds no scale of its own but the export's uniform unit scale.
    const Ogre::Vector3 position = node->_getDerivedPosition(), scale = node->_getDerivedScale();
    const Ogre::Quaternion turn = node->_getDerivedOrientation();
    Ogre::MeshPtr mesh = sceneManager->getEntity(name)->getMesh();
    for (Ogre::SubMesh* sub : mesh->getSubMeshes()) {
        // A submesh uses either the mesh's shared vertices or its own, and its indices count
        // within whichever it uses.
        Ogre::VertexData* vertices = sub->useSharedVertices ? mesh->sharedVertexData : sub->vertexData;
        const auto* positions = vertices->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
        const auto* normals = vertices->vertexDeclaration->findElementBySemantic(Ogre::VES_NORMAL);
        EXPECT_TRUE(positions && normals) << name;
        if (!positions || !normals)
            return triangles;
        // Reads one vertex element as three floats. The vertex begins at vertex size times index,
        // so with 32-byte vertices index 3 begins at byte 96, and the element's own offset is
        // added to that. Positions and normals may lie in different buffers, so the buffer is
        // looked up by the element's source. The lock ends with each call, after the values have
        // been copied out.
        auto read = [&](const Ogre::VertexElement* element, std::size_t index) {
            Ogre::HardwareVertexBufferSharedPtr buffer = vertices->vertexBufferBinding->getBuffer(element->getSource());
            Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
            const auto* base = static_cast<const unsigned char*>(lock.pData) + buffer->getVertexSize() * index;
            float* value = nullptr;
            element->baseVertexPointerToElement(const_cast<unsigned char*>(base), &value);
            return Ogre::Vector3(value[0], value[1], value[2]);
        };
        Ogre::IndexData* indices = sub->indexData;
        Ogre::HardwareIndexBufferSharedPtr indexBuffer = indices->indexBuffer;
        std::vector<std::size_t> list(indices->indexCount);
        {
            Ogre::HardwareBufferLockGuard lock(indexBuffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
            // Indices are stored with 16 or 32 bits and begin at indexStart in a buffer that may
            // hold more than this submesh's. They are widened into one list, so the code below
            // need not care.
            for (std::size_t i = 0; i < list.size(); ++i)
                list[i] = indexBuffer->getType() == Ogre::HardwareIndexBuffer::IT_16BIT
                              ? static_cast<const Ogre::uint16*>(lock.pData)[indices->indexStart + i]
                              : static_cast<const Ogre::uint32*>(lock.pData)[indices->indexStart + i];
        }
        // Takes the indices as a plain triangle list, so 36 of them give 12 triangles. Writing i +
        // 2 < size() leaves out an incomplete last group and also holds for an empty list, where
        // size() - 2 would wrap around.
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            WorldTriangle triangle;
            for (int k = 0; k < 3; ++k) {
                // Scale first, then turn, then move, the order in which OGRE applies a node's
                // transform.
                triangle.corner[k] = position + turn * (scale * read(positions, list[i + k]));
                // Normals are turned but not scaled, which is right only under a uniform positive
                // scale. The test therefore uses them only from the export made after the scaling.
                triangle.normal[k] = (turn * read(normals, list[i + k])).normalisedCopy();
            }
            triangles.push_back(triangle);
        }
    }
    return triangles;
}

class MeshScalingExport : public QuorvelTest::MeshFilePeerTest {
protected:
    MeshScalingExport()
    {
        RegisterPluginStrings();
        for (ClassDesc2* desc : GetSettingsClassDescriptors())
            GetClassDirectory().AddClass(desc);
        GetClassDirectory().AddClass(&MeshScaleModifier::ClassDescriptor());
        DetectableObjectType::RegisterTypes();
        SceneSettingsType::RegisterTypes();
    }
    ~MeshScalingExport() override
    {
        scene.Host().ClearScene();
        GetClassDirectory().Clear();
    }

    // Exports the host scene's meshes and reads them back through OGRE and our loader, each run afresh.
    void Export(std::vector<WorldTriangle>& scaled, std::vector<WorldTriangle>& mirrored)
    {
        // An ASSERT that fails in here ends only this function and leaves the output lists as they
        // were, so the caller has to check the lists itself.
        QuorvelSceneSettingsAccessor settings(true);
        settings.SetExportMeshes(true);
        settings.SetExportBinaryMeshes(true);
        QuorvelSceneExporterHandler handler;
        ASSERT_TRUE(handler.Initialize(folder.File("scaled.scene"), false, settings));
        ASSERT_TRUE(handler.RunExport());
        // Both exports use the same scene file name. Without this a mesh of the first run could
        // still be in OGRE's manager and be taken for the new one.
        Ogre::MeshManager::getSingleton().removeAll();
        IndexFolder();
        Ogre::SceneManager* sceneManager = ogre.CreateSceneManager();
        QuorvelScene loaded;
        loaded.Load(folder.File("scaled.scene"), static_cast<Ogre::RenderWindow*>(nullptr),
                    QuorvelScene::LOAD_NO_ENVIRONMENT, sceneManager, nullptr, nullptr, QuorvelTest::Peers);
        // The triangles are copied out before clearScene destroys the nodes and entities they are
        // read from.
        scaled = WorldTriangles(sceneManager, loaded, "Scaled");
        mirrored = WorldTriangles(sceneManager, loaded, "Mirrored");
        sceneManager->clearScene();
    }

    MaxSdk::SceneFixture scene;
};

TEST_F(MeshScalingExport, TheExportedMeshUnderItsNodeKeepsItsWorldPositionsAndAMirroredBoxFacesOut)
{
    INode* scaled = scene.AddNode("Scaled", new BoxObject(2, 3, 4));
    // 3ds Max multiplies row vectors, so the leftmost matrix acts first. The point (1, 0, 0) is
    // scaled to (2, 0, 0), turned to about (1.76, 0.96, 0) and moved to about (6.76, 6.96, 7).
    scaled->SetNodeTM(0, ScaleMatrix(Point3(2, 3, 0.5f)) * RotateZMatrix(0.5f) * TransMatrix(Point3(5, 6, 7)));
    INode* mirrored = scene.AddNode("Mirrored", new BoxObject(2, 2, 2));
    // One negative factor mirrors the box, which reverses the winding of its faces unless the
    // triangles are turned round to match.
    mirrored->SetNodeTM(0, ScaleMatrix(Point3(-1.5f, 1, 1)) * TransMatrix(Point3(-4, 0, 1)));
    std::vector<WorldTriangle> scaledBefore, mirroredBefore;
    Export(scaledBefore, mirroredBefore);
    ASSERT_FALSE(scaledBefore.empty());

    // The action works on the selection, so it is reduced to these two nodes.
    scene.Host().ClearNodeSelection(FALSE);
    scene.Host().SelectNode(scaled, 0);
    scene.Host().SelectNode(mirrored, 0);
    FPValue result;
    ASSERT_EQ(FPS_OK, QuorvelGlobalActions::GetInstance()._dispatch_fn(12, 0, result, nullptr));
    // A derived object now sits on the box, which shows that the action did something and that the
    // second export is no mere repeat of the first.
    ASSERT_NE(nullptr, dynamic_cast<IDerivedObject*>(scaled->GetObjectRef()));

    std::vector<WorldTriangle> scaledAfter, mirroredAfter;
    Export(scaledAfter, mirroredAfter);
    // Every corner after the scaling is a corner of before, in the loaded scene's space.
    ASSERT_EQ(scaledBefore.size(), scaledAfter.size());
    for (const WorldTriangle& after : scaledAfter)
        for (const Ogre::Vector3& corner : after.corner) {
            // Corners are matched by the nearest distance and not by index, so the triangles may
            // come out in another order. The limit of 1e-4 leaves room for float rounding.
            float nearest = 1e9f;
            for (const WorldTriangle& before : scaledBefore)
                for (const Ogre::Vector3& former : before.corner)
                    nearest = std::min(nearest, former.distance(corner));
            EXPECT_LT(nearest, 1e-4f) << corner;
        }

    // The mirrored closed box: each face's winding and stored normals point away from its centre.
    ASSERT_EQ(12u, mirroredAfter.size());
    Ogre::Vector3 centre = Ogre::Vector3::ZERO;
    for (const WorldTriangle& t : mirroredAfter)
        centre += (t.corner[0] + t.corner[1] + t.corner[2]) / 3;
    centre /= float(mirroredAfter.size());
    for (const WorldTriangle& t : mirroredAfter) {
        const Ogre::Vector3 outward = (t.corner[0] + t.corner[1] + t.corner[2]) / 3 - centre;
        // With counter-clockwise winding this product points to the viewer's side: (0,0,0),
        // (1,0,0), (0,1,0) gives (0,0,1). A box is convex, so on an outward face it has a positive
        // dot product with the direction from the centre.
        const Ogre::Vector3 wound = (t.corner[1] - t.corner[0]).crossProduct(t.corner[2] - t.corner[0]);
        EXPECT_GT(wound.dotProduct(outward), 0) << outward;
        for (const Ogre::Vector3& normal : t.normal)
            EXPECT_GT(normal.dotProduct(outward), 0) << outward;
    }
}

}  // namespace
