/*
 * Takes scenes through SaveScene, OpenScene and MergeScene and feeds the reader text written by
 * hand. The round-trip tests build a scene in a SceneFixture, save it and compare what a later
 * open yields; the others put text on disk with Write and check either the resulting nodes and
 * meshes or the error string. The frame rate, the host directories and Recorder are reached
 * through free functions rather than the fixture, so tests set, clear or restore them around the
 * step they examine.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/PlaneObject.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using MaxSdk::Recorder;
using MaxSdk::SceneFixture;

// The temporary stream is destroyed at the end of the statement, so the text is flushed and the
// file closed before a test opens it. Existing content is replaced, which lets loops reuse one
// path.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

// The building fixture lives in an inner scope and is gone before the second one opens the file,
// so what is found by name afterwards came from disk.
TEST(HostSceneFileTest, SavedScenesOpenAsTheyWere) {
    QuorvelTest::TemporaryFolder folder;
    std::string path = folder.Path() + "/scene.xml";
    {
        SceneFixture scene;
        INode* parent = scene.AddNode("Parent", new BoxObject(1, 2, 3));
        // Tick 2400 lies halfway between these keys, so the reopened parent is expected at x = 5,
        // halfway from 0 to 10. The key at tick 0 sits at the origin, which leaves the node matrix
        // there as the bare rotation.
        scene.AddPositionKeys(parent, {{0, Point3(0, 0, 0)}, {4800, Point3(10, 0, 0)}});
        scene.SetRotation(parent, Quat(RotateZMatrix(0.5f)));
        // Hung below Parent rather than the root, so the file has to carry the hierarchy: four
        // nodes are made, yet the root ends up with three children.
        INode* child = scene.AddMeshNode("Child", SceneFixture::GridMesh(1), parent);
        static_cast<TriObject*>(child->GetObjectRef())->mesh.faces[1].setMatID(4);
        child->Hide(TRUE);
        child->SetCastShadows(FALSE);
        scene.AddNode("Settings", new StandInObject(Class_ID(0x89AB12DD, 0xA12AA234), REF_TARGET_CLASS_ID));
        scene.AddNode("Ball", new SphereObject(3, 12));
        scene.Host().SetSummaryText(PIDSI_AUTHOR, "Ada");
        scene.Host().SetSystemUnit(UNITS_CENTIMETERS, 2.0);
        scene.Host().SetTime(2400);
        // Discards what the setup recorded, so the list compared below holds the save's own two
        // notifications in their order.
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
    // The radius starts at 0 so that a read which delivers nothing cannot pass for the 3 the
    // sphere was made with.
    host.GetINodeByName("Ball")->GetObjectRef()->GetParamBlock()->GetValue(0, 0, radius, valid);
    EXPECT_FLOAT_EQ(3.0f, radius);
    PROPSPEC author;
    author.propid = PIDSI_AUTHOR;
    EXPECT_STREQ("Ada", host.GetPropertyVariant(PROPSET_SUMMARYINFO, host.FindProperty(PROPSET_SUMMARYINFO, &author))->pszVal);
    // The system unit was set to 2 centimetres, which makes 20 millimetres.
    EXPECT_NEAR(20.0, host.GetMasterScale(UNITS_MILLIMETERS), 1e-9);
    EXPECT_EQ(2400, host.GetTime());
}

TEST(HostSceneFileTest, PlanesSelectionFrameRateAndEmptyMorphChannelsAreKept) {
    QuorvelTest::TemporaryFolder folder;
    std::string path = folder.Path() + "/kept.xml";
    {
        SceneFixture scene;
        auto* plane = new PlaneObject();
        plane->GetParamBlock(0)->SetValue(plane_length, 0, 30.0f);
        plane->GetParamBlock(0)->SetValue(plane_widthsegs, 0, 7);
        INode* a = scene.AddNode("Floor", plane);
        INode* face = scene.AddMeshNode("Face", SceneFixture::TriangleMesh());
        MorpherModifier* morpher = scene.AddMorpher(face);
        // The empty channel has to keep its place, since channels are addressed by index: dropping
        // it would move Used from 1 to 0.
        morpher->AddEmptyChannel();
        morpher->AddChannel("Used", {Point3(0, 0, 1), Point3(1, 0, 1), Point3(0, 1, 1)}, 40.0f);
        scene.Host().SelectNode(face);
        // Passing 0 keeps the current selection instead of clearing it first, so both nodes end up
        // selected. Face is picked before Floor although Floor was created first, so the order
        // checked after reopening is that of selecting, not of creation.
        scene.Host().SelectNode(a, 0);
        SetFrameRate(25);
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(path, error)) << error;
        // Put back to 30 before reopening, so that the 25 read afterwards has to come from the
        // file.
        SetFrameRate(30);
    }
    SceneFixture scene;
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(path, error)) << error;
    EXPECT_EQ(25, GetFrameRate());
    auto* plane = dynamic_cast<PlaneObject*>(scene.Host().GetINodeByName("Floor")->GetObjectRef());
    ASSERT_NE(nullptr, plane);
    EXPECT_FLOAT_EQ(30.0f, plane->GetParamBlock(0)->GetFloat(plane_length));
    EXPECT_EQ(7, plane->GetParamBlock(0)->GetInt(plane_widthsegs));
    ASSERT_EQ(2, scene.Host().GetSelNodeCount());
    EXPECT_STREQ("Face", scene.Host().GetSelNode(0)->GetName());
    EXPECT_STREQ("Floor", scene.Host().GetSelNode(1)->GetName());
    // The morpher sits in a derived object above the mesh, so the node's object reference is the
    // modifier stack and not the mesh object itself.
    auto* stack = static_cast<IDerivedObject*>(scene.Host().GetINodeByName("Face")->GetObjectRef());
    auto* morpher = dynamic_cast<MorpherModifier*>(stack->GetModifier(0));
    ASSERT_NE(nullptr, morpher);
    ASSERT_EQ(2, morpher->NumChannels());
    EXPECT_TRUE(morpher->GetChannel(0)->IsEmpty());
    EXPECT_STREQ("Used", morpher->GetChannel(1)->name.data());
    // Resetting has to undo the rate taken from the file, which also leaves 30 behind for whatever
    // runs next.
    scene.Host().ResetScene();
    EXPECT_EQ(30, GetFrameRate());
}

// The folder is switched to other before each open, so the result tells whether the open changed
// it: to project while that folder exists, not at all once it is gone.
TEST(HostSceneFileTest, TheProjectFolderComesBackWhileItExists) {
    QuorvelTest::TemporaryFolder folder;
    std::string path = folder.Path() + "/scene.xml", project = folder.Path() + "/project", other = folder.Path() + "/other";
    ASSERT_EQ(0, mkdir(project.c_str(), 0755));
    ASSERT_EQ(0, mkdir(other.c_str(), 0755));
    // Remembered because the setting lies outside the fixture; the last statement puts it back.
    std::string before = MaxSdk::GetHostDirectory(APP_PROJECT_FOLDER_DIR);
    SceneFixture scene;
    MaxSdk::SetHostDirectory(APP_PROJECT_FOLDER_DIR, project);
    std::string error;
    ASSERT_TRUE(MaxSdk::SaveScene(path, error)) << error;
    MaxSdk::SetHostDirectory(APP_PROJECT_FOLDER_DIR, other);
    ASSERT_TRUE(MaxSdk::OpenScene(path, error)) << error;
    EXPECT_STREQ(project.c_str(), scene.Host().GetDir(APP_PROJECT_FOLDER_DIR));
    // A scene from elsewhere, whose project folder is gone, opens and leaves the host's folder alone.
    rmdir(project.c_str());
    // The open above moved the host to project, so other has to be set again before the second
    // open can show that it is left alone.
    MaxSdk::SetHostDirectory(APP_PROJECT_FOLDER_DIR, other);
    ASSERT_TRUE(MaxSdk::OpenScene(path, error)) << error;
    EXPECT_STREQ(other.c_str(), scene.Host().GetDir(APP_PROJECT_FOLDER_DIR));
    MaxSdk::SetHostDirectory(APP_PROJECT_FOLDER_DIR, before);
}

// Numbers are read as the C locale writes them, whatever separates them, in a transform of TinyXML's
// tree and in a mesh vertex read from the file's text alike.
TEST(HostSceneFileTest, NumbersReadInEveryFormTheFileMayHold) {
    QuorvelTest::TemporaryFolder folder;
    struct Case {
        const char* position;
        Point3 expected;
    };
    // A sign or a second decimal point starts a new number without any space: "1-2 3" gives 1, -2,
    // 3 and "1.5.5 7" gives 1.5, 0.5, 7. A value too small for a double, such as 1e-400, reads as
    // 0, whereas the table of bad files has 1e400 refused. The last row uses whole numbers of 15,
    // 16 and 17 digits, reaching past 2^53, where a double stops holding every integer.
    const Case cases[] = {
        {"1 2 3", Point3(1, 2, 3)},
        {"  +1\t-2.5e0\n.25 ", Point3(1, -2.5f, 0.25f)},
        {"1e-400 -0 1E2", Point3(0, 0, 100)},
        {"1-2 3", Point3(1, -2, 3)},
        {"1.5.5 7", Point3(1.5f, 0.5f, 7)},
        {"007 +5 10.", Point3(7, 5, 10)},
        {"2e1 3E0 4.000", Point3(20, 3, 4)},
        {"123456789012345 1234567890123456 99999999999999999",
         Point3(float(123456789012345.0), float(1234567890123456.0), float(99999999999999999.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        SceneFixture scene;
        const std::string path = folder.Path() + "/numbers.xml";
        Write(path, std::string("<?xml version='1.0'?>\n<hostScene>\n<node name='N'><transform position='") +
                        c.position + "'/><object kind='mesh'>\n<vertex p='" + c.position +
                        "'/>\n</object></node></hostScene>");
        std::string error;
        ASSERT_TRUE(MaxSdk::OpenScene(path, error)) << error;
        INode* node = scene.Host().GetINodeByName("N");
        ASSERT_NE(nullptr, node);
        // Compared exactly, not within a tolerance, so the transform and the vertex must both
        // round to the very float the table holds.
        EXPECT_EQ(c.expected, node->GetNodeTM(0).GetTrans());
        const Mesh& mesh = static_cast<TriObject*>(node->GetObjectRef())->mesh;
        ASSERT_EQ(1, mesh.getNumVerts());
        EXPECT_EQ(c.expected, mesh.verts[0]);
    }
}

TEST(HostSceneFileTest, MeshArraysReadInEveryFormTheFileMayHold) {
    QuorvelTest::TemporaryFolder folder;
    // Plain elements, one with a reference, one over lines, one with an end tag, and look-alikes in a
    // comment and in character data; then the same with an element of the reader's own marker name.
    const std::string arrays = "<vertex p='0 0 0'/><vertex p=\"1&#32;0 0\"/>\n<vertex\n p='2 0 0' />\n"
                               "<!-- <vertex p='9 9 9'/> --><![CDATA[<vertex p='8 8 8'/>]]>\n"
                               "<vertex p='3 0 0'></vertex>\t<vertex p='4 0 0'/>\n"
                               "<face v='0 1 2' smoothing='3'/><face material=\"5\" v='2 3 4'/>\n";
    // The second pass puts an element with the marker's name ahead of the arrays. The result has
    // to be the same as without it, so a file's own use of that name must not disturb the reading.
    for (const std::string& marker : {std::string(), std::string("<_hostSceneRun run='0'/>\n")}) {
        SCOPED_TRACE(marker);
        SceneFixture scene;
        const std::string path = folder.Path() + "/arrays.xml";
        Write(path, "<?xml version='1.0'?>\n<hostScene>\n<node name='M'><object kind='mesh'>\n" + marker + arrays +
                        "</object></node></hostScene>");
        std::string error;
        ASSERT_TRUE(MaxSdk::OpenScene(path, error)) << error;
        const Mesh& mesh = static_cast<TriObject*>(scene.Host().GetINodeByName("M")->GetObjectRef())->mesh;
        // The vertex whose numbers hold &#32;, a character reference for a space, counts; the two
        // inside the comment and the CDATA section do not.
        ASSERT_EQ(5, mesh.getNumVerts());
        // Every real vertex has its index as x, so a lost, doubled or reordered one shows at once,
        // and a look-alike taken for real would bring in a 9 or an 8.
        for (int v = 0; v < 5; ++v) EXPECT_EQ(Point3(float(v), 0, 0), mesh.verts[v]);
        ASSERT_EQ(2, mesh.getNumFaces());
        EXPECT_EQ((std::vector<DWORD>{0, 1, 2, 2, 3, 4}),
                  (std::vector<DWORD>{mesh.faces[0].v[0], mesh.faces[0].v[1], mesh.faces[0].v[2], mesh.faces[1].v[0],
                                      mesh.faces[1].v[1], mesh.faces[1].v[2]}));
        EXPECT_EQ(DWORD(3), mesh.faces[0].smGroup);
        // The first face states no material and the second no smoothing, so both are expected at
        // 0.
        EXPECT_EQ(0, mesh.faces[0].getMatID());
        EXPECT_EQ(DWORD(0), mesh.faces[1].smGroup);
        EXPECT_EQ(5, mesh.faces[1].getMatID());
    }
}

TEST(HostSceneFileTest, BadFilesGiveTheFileAndLineAndAnEmptyScene) {
    QuorvelTest::TemporaryFolder folder;
    // The label is shown by SCOPED_TRACE when a check fails. The expected text may be any stretch
    // of the message, so a bare colon leaves the wording open.
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    const std::string head = "<?xml version='1.0'?>\n<hostScene>\n";
    const std::string mesh = "<object kind='mesh'>\n<vertex p='0 0 0'/>\n<face v='0 0 0'/>\n";
    // Twelve numbers, three to a row: the identity axes and a zero offset. The bone cases are to
    // fail on something else, so the matrix itself has to be acceptable.
    const std::string identity = "initTM='1 0 0 0 1 0 0 0 1 0 0 0'";
    auto stack = [&](const std::string& modifier) {
        return head + "<node name='S'>\n<object kind='derived'>\n" + modifier + "\n" + mesh + "</object>\n</object>\n</node></hostScene>";
    };
    // Some ranges follow from the case itself: with one vertex a polygon may name only 0, hence
    // "from 0 to 0". Others come from the type a value lands in: 1e39 fits a double but not a
    // float, whose largest is about 3.4e38, and 0x1FFFFFFFF needs 33 bits where a class part has
    // 32. A frame rate of 7 fails because 4800 / 7 is not whole.
    const Case cases[] = {
        {"not XML", "just text", ":"},
        {"truncated", head + "<node name='A'>\n<object kind='box' params='1 2 3'/>", ":"},
        {"wrong root", "<scene/>", "not a host scene file"},
        {"face past the vertices", head + "<node name='M'>\n<object kind='mesh'>\n<vertex p='0 0 0'/>\n"
                                          "<face v='0 0 1000000000'/>\n</object></node></hostScene>",
         ":6: <face> names index 0 0 1000000000 beyond the 1 it may use"},
        {"face past the vertices after a face in another form",
         head + "<node name='M'>\n<object kind='mesh'>\n<vertex p='0 0 0'/>\n<face v='0&#32;0 0'/>\n<face v='0 0 2'/>\n"
                "</object></node></hostScene>",
         ":7: <face> names index 0 0 2 beyond the 1 it may use"},
        {"map face past the map's vertices, in map faces over lines",
         head + "<node name='M'>\n" + mesh + "<map channel='1'>\n<tv p='0 0 0'/>\n<tf t='0 0 0'\n   /><tf\n t='0 0 1'/>\n"
                "</map></object></node></hostScene>",
         ":10: <tf> names index 0 0 1 beyond the 1 it may use"},
        {"bad number", head + "<node name='B'>\n<transform position='1 two 3'/>\n</node></hostScene>",
         ":4: \"position\" of <transform> needs 3 numbers"},
        {"not a number", head + "<node name='B'>\n<transform position='1 nan 3'/>\n</node></hostScene>",
         ":4: \"position\" of <transform> needs 3 numbers"},
        {"infinity", head + "<node name='B'>\n<transform position='inf 0 0'/>\n</node></hostScene>",
         ":4: \"position\" of <transform> needs 3 numbers"},
        {"number beyond a double", head + "<node name='B'>\n<transform position='1e400 0 0'/>\n</node></hostScene>",
         ":4: \"position\" of <transform> needs 3 numbers"},
        {"hexadecimal number", head + "<node name='B'>\n<transform position='0x10 0 0'/>\n</node></hostScene>",
         ":4: \"position\" of <transform> needs 3 numbers"},
        {"two signs", head + "<node name='B'>\n<transform position='+-1 0 0'/>\n</node></hostScene>",
         ":4: \"position\" of <transform> needs 3 numbers"},
        {"malformed last number of a list", head + "<node name='A' id='1'/>\n<selection nodes='1 1e'/>\n</hostScene>",
         ":4: \"nodes\" of <selection> needs numbers in groups of 1"},
        {"too many numbers", head + "<node name='B'>\n<object kind='box' params='1 2 3 4'/>\n</node></hostScene>",
         ":4:"},
        {"unknown kind", head + "<node name='C'>\n<object kind='teapot'/>\n</node></hostScene>",
         ":4: unknown object kind \"teapot\""},
        {"plug-in class not loaded", head + "<node name='P'>\n<object kind='plugin' class='0x1 0x2' superClass='512'/>\n"
                                            "</node></hostScene>",
         ":4: no loaded plug-in offers the class 0x00000001 0x00000002"},
        {"plug-in utility as an object", head + "<node name='P'>\n<object kind='plugin' class='0x1 0x2' superClass='4320'/>\n"
                                                "</node></hostScene>",
         ":4: a plug-in class of super class 4320 cannot be part of a scene"},
        {"nameless node", head + "<node/>\n</hostScene>", ":3: a node without a name"},
        {"map channel far beyond the host's", head + "<node name='M'>\n" + mesh + "<map channel='1000000000'/>\n</object></node></hostScene>",
         ":7: \"channel\" of <map> must be a whole number from -2 to 99"},
        {"map with fewer faces than the mesh", head + "<node name='M'>\n" + mesh + "<map channel='1'><tv p='0 0 0'/></map>\n</object></node></hostScene>",
         ":7: map channel 1 has 0 faces for the mesh's 1"},
        {"normals with more faces than the mesh", head + "<node name='M'>\n" + mesh +
             "<normals><normal p='0 0 1'/><normalFace n='0 0 0'/><normalFace n='0 0 0'/></normals>\n</object></node></hostScene>",
         ":7: the specified normals have 2 faces for the mesh's 1"},
        {"weight of a bone the skin lacks", stack("<modifier kind='skin'><bone node='0' " + identity + "/><weights pairs='7 1'/></modifier>"),
         ":5: a weight names bone 7 of the modifier's 1"},
        {"weights without their pairs", stack("<modifier kind='skin'><weights pairs='0'/></modifier>"),
         ":5: \"pairs\" of <weights> needs numbers in groups of 2"},
        {"bone naming a node not in the file", stack("<modifier kind='physique'><bone node='42' " + identity + "/></modifier>"),
         ":5: \"node\" names 42, which is not in the file or of another kind"},
        {"morph points that are no points", stack("<modifier kind='morpher'><channel points='1 2'/></modifier>"),
         ":5: \"points\" of <channel> needs numbers in groups of 3"},
        {"unknown modifier", stack("<modifier kind='bend'/>"), ":5: unknown modifier kind \"bend\""},
        {"stack without its object", head + "<node name='S'>\n<object kind='derived'/>\n</node></hostScene>",
         ":4: a modifier stack without the object it modifies"},
        {"sub-material not in the file", head + "<material id='1' kind='multi'>\n<sub material='9'/>\n</material></hostScene>",
         ":4: \"material\" names 9, which is not in the file"},
        {"node used as a material", head + "<node name='A' id='1'/>\n<node name='B' material='1'/>\n</hostScene>",
         ":4: \"material\" names 1"},
        {"two nodes with one id", head + "<node name='A' id='1'/>\n<node name='B' id='1'/>\n</hostScene>",
         ":4: a node whose id another target of the file has"},
        {"mixer on a plain transform", head + "<node name='A'>\n<transform>\n<mixer/>\n</transform></node></hostScene>",
         ":5: a mixer on a transform that is no Biped body controller"},
        {"look-at axis beyond Z", head + "<node name='A'>\n<transform>\n<lookAt axis='5'/>\n</transform></node></hostScene>",
         ":5: \"axis\" of <lookAt> must be a whole number from 0 to 2"},
        {"look-at target missing", head + "<node name='A'>\n<transform>\n<lookAt targets='3'/>\n</transform></node></hostScene>",
         ":5: look-at target 3 is no node of the file"},
        {"camera target missing", head + "<node name='A' target='8'/>\n</hostScene>", ":3: \"target\" names 8"},
        {"sphere segments beyond the host's", head + "<node name='S'>\n<object kind='sphere' params='1 200000'/>\n</node></hostScene>",
         ":4: the sphere's segments must be a whole number from 4 to 200"},
        {"cylinder sides beyond the host's", head + "<node name='S'>\n<object kind='cylinder' params='1 2 1e12'/>\n</node></hostScene>",
         ":4: the cylinder's sides must be a whole number from 3 to 200"},
        {"plane segments beyond the host's", head + "<node name='P'>\n<object kind='plane' params='1 1 4 100000'/>\n</node></hostScene>",
         ":4: the plane's width segments must be a whole number from 1 to 1000"},
        {"smoothing beyond 32 bits", head + "<node name='M'>\n<object kind='mesh'>\n<vertex p='0 0 0'/>\n<face v='0 0 0' smoothing='1e20'/>\n</object></node></hostScene>",
         ":6: \"smoothing\" of <face> must be a whole number from 0 to 4294967295"},
        {"super class beyond 32 bits", head + "<node name='P'>\n<object kind='stored' class='0x1 0x2' superClass='-1'/>\n</node></hostScene>",
         ":4: \"superClass\" of <object> must be a whole number from 0 to 4294967295"},
        {"class part beyond 32 bits", head + "<node name='P'>\n<object kind='stored' class='0x1FFFFFFFF 0x2' superClass='16'/>\n</node></hostScene>",
         ":4: \"class\" of <object> needs two hexadecimal words"},
        {"float beyond a float", head + "<node name='B'>\n<object kind='box' params='1e39 2 3'/>\n</node></hostScene>",
         ":4: \"params\" of <object> holds a number beyond a float"},
        {"frame rate that divides no second", head + "<time frameRate='7'/>\n</hostScene>",
         ":3: a frame rate that does not divide 4800 ticks a second"},
        {"selection of a node not in the file", head + "<node name='A' id='1'/>\n<selection nodes='1 5'/>\n</hostScene>",
         ":4: selected node 5 is no node of the file"},
        {"key controller class unknown", head + "<node name='A'>\n<transform positionClass='0x1 0x1'/>\n</node></hostScene>",
         ":4: \"positionClass\" names no key controller class of the host"},
        {"folder of the host's installation", head + "<folder id='20' path='/'/>\n</hostScene>",
         ":3: folder 20 is none the host scene file keeps"},
        {"polygon past the vertices", head + "<node name='P'>\n<object kind='poly'>\n<vertex p='0 0 0'/>\n"
                                             "<polygon v='0 0 5'/>\n</object></node></hostScene>",
         ":6: a polygon's vertex must be a whole number from 0 to 0"},
        {"polygon of two vertices", head + "<node name='P'>\n<object kind='poly'>\n<polygon v='0 0'/>\n</object></node></hostScene>",
         ":5: a polygon needs three vertices or more"},
        {"polygon side flags that miss a side", head + "<node name='P'>\n<object kind='poly'>\n<vertex p='0 0 0'/>\n"
                                                       "<polygon v='0 0 0' visible='1 1'/>\n</object></node></hostScene>",
         ":6: a polygon's \"visible\" needs one flag per side"},
        {"camera key of a parameter it lacks", head + "<node name='C'>\n<object kind='camera'>\n<key param='3' value='1 0 0'/>\n"
                                                      "</object></node></hostScene>",
         ":5: \"param\" of <key> must be a whole number from 0 to 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture scene;
        // Gives the scene something to lose: the count of 0 at the end of the loop shows that a
        // failed open clears the earlier scene too, instead of merely adding nothing.
        scene.AddNode("Existing");
        std::string path = folder.Path() + "/bad.xml";
        Write(path, c.text);
        std::string error;
        EXPECT_FALSE(MaxSdk::OpenScene(path, error));
        // A find result of 0 means that the message starts with the path.
        EXPECT_EQ(0u, error.find(path)) << error;
        EXPECT_NE(std::string::npos, error.find(c.expected)) << error;
        EXPECT_EQ(0, scene.Root()->NumberOfChildren());
    }
    // There is no text to point into here, so any message that is not empty will do.
    std::string error;
    EXPECT_FALSE(MaxSdk::OpenScene(folder.Path() + "/missing.xml", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace

namespace {

// Merging keeps what the scene already holds, unlike opening. In the recorded list index 0 is the
// pre-merge code, 1 the node M1 and 2 its child M2, so the parent is announced before the child.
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
    // These are Existing and M1; M2 hangs below M1 and is not counted.
    EXPECT_EQ(2, scene.Root()->NumberOfChildren());

    // The valid node stands before the faulty one, so a reader that put nodes into the scene as it
    // met them would leave Good behind.
    Write(path, "<hostScene><node name='Good'/><node name='Bad'><object kind='teapot'/></node></hostScene>");
    EXPECT_FALSE(MaxSdk::MergeScene(path, error));
    EXPECT_EQ(2, scene.Root()->NumberOfChildren());  // a failed merge adds nothing
    EXPECT_EQ(nullptr, scene.Host().GetINodeByName("Good"));
}

}  // namespace
