#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using MaxSdk::Recorder;
using MaxSdk::SceneFixture;

void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

TEST(HostSceneFileTest, SavedScenesOpenAsTheyWere) {
    QuorvelTest::TemporaryFolder folder;
    std::string path = folder.Path() + "/scene.xml";
    {
        SceneFixture scene;
        INode* parent = scene.AddNode("Parent", new BoxObject(1, 2, 3));
        scene.AddPositionKeys(parent, {{0, Point3(0, 0, 0)}, {4800, Point3(10, 0, 0)}});
        scene.SetRotation(parent, Quat(RotateZMatrix(0.5f)));
        INode* child = scene.AddMeshNode("Child", SceneFixture::GridMesh(1), parent);
        static_cast<TriObject*>(child->GetObjectRef())->mesh.faces[1].setMatID(4);
        child->Hide(TRUE);
        child->SetCastShadows(FALSE);
        scene.AddNode("Settings", new StandInObject(Class_ID(0x89AB12DD, 0xA12AA234), REF_TARGET_CLASS_ID));
        scene.AddNode("Ball", new SphereObject(3, 12));
        scene.Host().SetSummaryText(PIDSI_AUTHOR, "Ada");
        scene.Host().SetSystemUnit(UNITS_CENTIMETERS, 2.0);
        scene.Host().SetTime(2400);
        Recorder().Clear();
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(path, error)) << error;
        EXPECT_EQ((std::vector<int>{NOTIFY_FILE_PRE_SAVE, NOTIFY_FILE_POST_SAVE}), Recorder().NotificationCodes());
    }
    SceneFixture scene;
    Recorder().Clear();
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(path, error)) << error;
    EXPECT_EQ((std::vector<int>{NOTIFY_FILE_PRE_OPEN, NOTIFY_FILE_POST_OPEN}), Recorder().NotificationCodes());
    Interface& host = scene.Host();
    ASSERT_EQ(3, host.GetRootNode()->NumberOfChildren());
    INode* parent = host.GetINodeByName("Parent");
    INode* child = host.GetINodeByName("Child");
    ASSERT_NE(nullptr, parent);
    ASSERT_NE(nullptr, child);
    EXPECT_EQ(parent, child->GetParentNode());
    EXPECT_NEAR(5.0f, parent->GetNodeTM(2400).GetTrans().x, 1e-4f);
    EXPECT_TRUE(parent->GetNodeTM(0).Equals(RotateZMatrix(0.5f), 1e-5f));
    EXPECT_EQ(boxObjectClassID, parent->GetObjectRef()->ClassID());
    EXPECT_TRUE(child->IsHidden());
    EXPECT_FALSE(child->CastShadows());
    const Mesh& mesh = static_cast<TriObject*>(child->GetObjectRef())->mesh;
    EXPECT_EQ(4, mesh.getNumVerts());
    EXPECT_EQ(4, mesh.faces[1].getMatID());
    EXPECT_EQ(DWORD(1), mesh.faces[0].smGroup);
    EXPECT_EQ(Class_ID(0x89AB12DD, 0xA12AA234), host.GetINodeByName("Settings")->GetObjectRef()->ClassID());
    float radius = 0;
    Interval valid = FOREVER;
    host.GetINodeByName("Ball")->GetObjectRef()->GetParamBlock()->GetValue(0, 0, radius, valid);
    EXPECT_FLOAT_EQ(3.0f, radius);
    PROPSPEC author;
    author.propid = PIDSI_AUTHOR;
    EXPECT_STREQ("Ada", host.GetPropertyVariant(PROPSET_SUMMARYINFO, host.FindProperty(PROPSET_SUMMARYINFO, &author))->pszVal);
    EXPECT_NEAR(20.0, host.GetMasterScale(UNITS_MILLIMETERS), 1e-9);
    EXPECT_EQ(2400, host.GetTime());
}

TEST(HostSceneFileTest, BadFilesGiveTheFileAndLineAndAnEmptyScene) {
    QuorvelTest::TemporaryFolder folder;
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const std::string head = "<?xml version='1.0'?>\n<hostScene>\n";
    const Case cases[] = {
        {"not XML", "just text", ":"},
        {"truncated", head + "<node name='A'>\n<object kind='box' params='1 2 3'/>", ":"},
        {"wrong root", "<scene/>", "not a host scene file"},
        {"face past the vertices", head + "<node name='M'>\n<object kind='mesh'>\n<vertex p='0 0 0'/>\n"
                                          "<face v='0 0 1000000000'/>\n</object></node></hostScene>",
         ":6: a face names vertex 0 0 1000000000 beyond the mesh's 1"},
        {"bad number", head + "<node name='B'>\n<transform position='1 two 3'/>\n</node></hostScene>",
         ":4: \"position\" of <transform> needs 3 numbers"},
        {"too many numbers", head + "<node name='B'>\n<object kind='box' params='1 2 3 4'/>\n</node></hostScene>",
         ":4:"},
        {"unknown kind", head + "<node name='C'>\n<object kind='teapot'/>\n</node></hostScene>",
         ":4: unknown object kind \"teapot\""},
        {"plug-in class not loaded", head + "<node name='P'>\n<object kind='plugin' class='0x1 0x2' superClass='512'/>\n"
                                            "</node></hostScene>",
         "no loaded plug-in offers the object's class"},
        {"nameless node", head + "<node/>\n</hostScene>", ":3: a node without a name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture scene;
        scene.AddNode("Existing");
        std::string path = folder.Path() + "/bad.xml";
        Write(path, c.text);
        std::string error;
        EXPECT_FALSE(MaxSdk::OpenScene(path, error));
        EXPECT_EQ(0u, error.find(path)) << error;
        EXPECT_NE(std::string::npos, error.find(c.expected)) << error;
        EXPECT_EQ(0, scene.Root()->NumberOfChildren());
    }
    std::string error;
    EXPECT_FALSE(MaxSdk::OpenScene(folder.Path() + "/missing.xml", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

TEST(HostSceneFileTest, MergedNodesRaiseAddedNodeBetweenTheMergeNotifications) {
    QuorvelTest::TemporaryFolder folder;
    std::string path = folder.Path() + "/merge.xml";
    Write(path, "<hostScene><node name='M1'><node name='M2'/></node></hostScene>");
    SceneFixture scene;
    scene.AddNode("Existing");
    Recorder().Clear();
    std::string error;
    ASSERT_TRUE(MaxSdk::MergeScene(path, error)) << error;
    EXPECT_EQ((std::vector<int>{NOTIFY_FILE_PRE_MERGE, NOTIFY_SCENE_ADDED_NODE, NOTIFY_SCENE_ADDED_NODE,
                                NOTIFY_FILE_POST_MERGE}),
              Recorder().NotificationCodes());
    EXPECT_EQ(scene.Host().GetINodeByName("M2"), Recorder().notifications[2].callParam);
    EXPECT_EQ(2, scene.Root()->NumberOfChildren());

    Write(path, "<hostScene><node name='Good'/><node name='Bad'><object kind='teapot'/></node></hostScene>");
    EXPECT_FALSE(MaxSdk::MergeScene(path, error));
    EXPECT_EQ(2, scene.Root()->NumberOfChildren());  // a failed merge adds nothing
    EXPECT_EQ(nullptr, scene.Host().GetINodeByName("Good"));
}

}  // namespace
