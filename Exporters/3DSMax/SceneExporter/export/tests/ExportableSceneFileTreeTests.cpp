/*
 * Builds export trees from host scene files and compares them as indented text. One test reads a
 * sample rig; the other builds a scene in memory, takes the text of its full tree and of the tree
 * cut to the selection, saves and reopens the scene, and expects both texts again. In the text,
 * indentation shows the parent and braces list the dependencies.
 */
#include <gtest/gtest.h>

#include "ExportableTreeText.h"

#include <string>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/Object.h"
#include "SettingsFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "export/DetectableObjectType.h"
#include "export/SceneSettingsType.h"

namespace {

using namespace Quorvel;

// Trees of scenes that come from host scene files, read by the host's own file reader.
class ExportableSceneFileTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DetectableObjectType::RegisterTypes();
        SceneSettingsType::RegisterTypes();
    }
    // Builds anew on each call and leaves the result in the shared context and root. With
    // keepSelected, the tree is cut down to the selected objects.
    std::string Tree(bool keepSelected = false)
    {
        return QuorvelTest::BuildExportableTreeText(exportSettings, context, root, keepSelected);
    }
    void Open(const std::string& path)
    {
        std::string error;
        // A failed ASSERT only returns from Open(), so the calling test goes on and fails at its
        // own comparison too.
        ASSERT_TRUE(MaxSdk::OpenScene(path, error)) << error;
    }
    QuorvelObjectSettingsAccessor Settings(INode* node)
    {
        return QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(node), true);
    }

    // The settings classes are known to the host, so a scene holding settings can be saved.
    QuorvelTest::SettingsFixture scene;
    SceneExportSettings exportSettings;
    std::unique_ptr<ExporterContext> context;
    ExportableObjectPtr root;
};

TEST_F(ExportableSceneFileTreeTest, TheSampleRig)
{
    const std::string data = QUORVEL_TEST_DATA_DIR;
    // Cuts the data path at its last "/Exporters/" to reach the folder above it, so
    // "/src/Exporters/x/data" leads to "/src/samples/SampleRig.hostscene".
    Open(data.substr(0, data.rfind("/Exporters/")) + "/samples/SampleRig.hostscene");
    // The bones are the strip's dependencies, not objects of their own; the camera's target is both.
    EXPECT_EQ("root Scene Root\n"
              "  entity Ground\n"
              "  entity Strip { UpperArm LowerArm }\n"
              "  camera Camera01 { Camera01.Target }\n"
              "  empty Camera01.Target\n"
              "  light Spot01\n",
              Tree());
}

TEST_F(ExportableSceneFileTreeTest, ASavedSceneGivesTheTreeItWasSavedWith)
{
    INode* box = scene.AddNode("Box01", new BoxObject(10, 10, 10));
    // Repeats its parent's name and becomes "Box01_1". The next node really has that name, but it
    // comes later in the tree and so turns into "Box01_1_1".
    scene.AddNode("Box01", new BoxObject(), box);
    scene.AddNode("Box01_1", new BoxObject());
    INode* sorted = scene.AddNode("Sorted", new BoxObject());
    // Added out of order and in mixed case: sorting by name gives a, b, C, whereas a comparison
    // that minds case would put C first.
    for (const char* name : {"b", "C", "a"})
        scene.AddNode(name, new BoxObject(), sorted);
    Settings(sorted).SetChildSorting("NAME");
    INode* camera = scene.AddTargetCamera("Camera01", Point3(0, -50, 20), Point3(0, 0, 0));
    INode* upper = scene.AddNode("UpperArm", new BoxObject());
    INode* lower = scene.AddNode("LowerArm", new BoxObject(), upper);
    INode* strip = scene.AddMeshNode("Strip", MaxSdk::SceneFixture::GridMesh(2));
    scene.AddSkin(strip, {upper, lower}, MaxSdk::SceneFixture::Weights(9, {{0, 0.5f}, {1, 0.5f}}));
    INode* mesh = scene.AddNode("Mesh", new BoxObject());
    INode* lod = scene.AddNode("MeshLod", new BoxObject());
    Settings(mesh).AddLODNodes(ObjectAccessor(lod), 100.0f);
    // With the manual level type, MeshLod becomes a dependency of Mesh and is no longer listed as
    // an entity of its own.
    Settings(mesh).SetLODType(1);
    INode* held = scene.AddNode("Held", new BoxObject(), mesh);
    // Attached objects are marked with "@" in the text.
    Settings(held).SetIsAttachedObject(true);
    // Index 2 counts in the order the children were added, not in the sorted order of the export,
    // so it selects "a".
    ObjectAccessor::SelectObjects({ObjectAccessor(camera), ObjectAccessor(held), ObjectAccessor(sorted->GetChildNode(2))});

    const std::string tree = Tree();
    const std::string cut = Tree(true);
    EXPECT_EQ("root Scene Root\n"
              "  entity Box01\n"
              "    entity Box01_1\n"
              "  entity Box01_1_1\n"
              "  entity Sorted\n"
              "    entity a\n"
              "    entity b\n"
              "    entity C\n"
              "  camera Camera01 { Camera01.Target }\n"
              "  empty Camera01.Target\n"
              "  entity Strip { UpperArm LowerArm }\n"
              "  entity Mesh { MeshLod }\n"
              "    @entity Held\n",
              tree);
    // Selected objects whose parents are cut move up to the root. Held also loses its "@", since
    // Mesh, which it was attached to, is gone.
    EXPECT_EQ("root Scene Root\n  camera Camera01 { Camera01.Target }\n  entity Held\n  entity a\n", cut);

    QuorvelTest::TemporaryFolder folder;
    // The name is appended directly, so Path() has to end in a separator.
    const std::string file = folder.Path() + "saved.hostscene";
    std::string error;
    ASSERT_TRUE(MaxSdk::SaveScene(file, error)) << error;
    Open(file);
    EXPECT_EQ(tree, Tree());
    // Nothing is selected again after loading, so this matches only if the selection came back
    // with the scene.
    EXPECT_EQ(cut, Tree(true));
    ObjectAccessor::SelectObjects({});
}

}  // namespace
