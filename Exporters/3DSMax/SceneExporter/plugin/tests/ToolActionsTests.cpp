/*
 * Runs the plug-in's tool actions by function id through the host's dispatch entry and checks what
 * they leave in the scene, in the message prompts and on disk. A test builds nodes, selects some
 * of them, runs an action and reads materials, transforms, modifiers or files back. Callbacks in
 * process-wide prompt objects stand in for the dialogs: they get the dialog's values by reference,
 * may change them, and return whether the user confirmed. Many of them capture a test's locals by
 * reference, so they are cleared again once the actions have run.
 */
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <cmath>
#include <string>
#include <vector>

#include "MaxSdk/Bitmap.h"
#include "MaxSdk/INode.h"
#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Modifier.h"
#include "MaxSdk/Mtl.h"
#include "MaxSdk/ClassDesc.h"
#include "MaxSdk/NodeDisplay.h"
#include "MaxSdk/Object.h"
#include "MaxSdk/PlaneObject.h"
#include "MaxSdk/Render.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StdMat.h"
#include "UserPrompts/UserPrompts.h"
#include "foundation/LogListener.h"
#include "helpers/MeshScaleModifier.h"
#include "foundation/Logging.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"
#include "plugin/ImageMapTools.h"
#include "plugin/MaterialConversionTools.h"
#include "plugin/PluginStrings.h"
#include "plugin/QuorvelGlobalActions.h"
#include "plugin/TransformTools.h"
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using namespace Quorvel;

// Collects log lines for as long as it lives. It hands its own address to the log, so it has to
// take itself off the list before it is destroyed. Tests compare the number of lines, so create it
// just before the action whose problems are to be counted.
struct ProblemLines : LogListener {
    ProblemLines() : LogListener(0) { AddLogListener(this); }
    ~ProblemLines() override { RemoveLogListener(this); }
    void Log(int, const wxString& text) override { lines.push_back(text.utf8_string()); }
    std::vector<std::string> lines;
};

// Scene, settings classes and message prompts for the action tests. The prompt handler answers OK,
// so no test waits for a user, and stores each request as "text | caption". It captures this, so
// the destructor has to remove it before the fixture's members go.
class ToolActions : public ::testing::Test {
protected:
    ToolActions() {
        RegisterPluginStrings();
        for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
        MessagePrompt::SetHandler([this](const MessagePrompt::Request& request) {
            messages.push_back(request.text.utf8_string() + " | " + request.caption.utf8_string());
            return wxOK;
        });
    }
    ~ToolActions() override {
        MessagePrompt::SetHandler({});
        // The scene is emptied while the classes of its objects are still registered. The
        // directory is shared by the whole process: a class that one test adds, such as the mesh
        // scale modifier, must not stay, because another test depends on its absence.
        scene.Host().ClearScene();
        GetClassDirectory().Clear();
    }
    // Checks only that the dispatch succeeded. An action with nothing to do, for example on an
    // empty selection, reports FPS_OK as well, so a test has to look at the effects itself.
    static void Run(FunctionID id) {
        FPValue result;
        EXPECT_EQ(FPS_OK, QuorvelGlobalActions::GetInstance()._dispatch_fn(id, 0, result, nullptr));
    }
    INode* Node(const char* name, Mtl* material) {
        INode* node = scene.AddNode(name);
        node->SetMtl(material);
        return node;
    }
    // Replaces the selection instead of adding to it. An empty list leaves nothing selected, which
    // the actions treat differently: converting then takes the whole scene, while mesh scaling
    // does nothing.
    void Select(const std::vector<INode*>& nodes) {
        scene.Host().ClearNodeSelection(FALSE);
        for (INode* node : nodes) scene.Host().SelectNode(node, 0);
    }
    // An empty slot gives "(none)", so a comparison with a missing material fails with a readable
    // text instead of reading through null.
    static std::string NameOf(Mtl* material) { return material ? material->GetName().data() : "(none)"; }
    static StdMat* Standard(const char* name) {
        auto* material = new StdMat();
        material->SetName(name);
        return material;
    }
    QuorvelMaterial* Plugin(const char* name) {
        auto* material = new QuorvelMaterial();
        material->SetName(name);
        return material;
    }
    MaxSdk::SceneFixture scene;
    std::vector<std::string> messages;
};

// A and B share one source material, so they have to end up with the same new material and not
// with two copies. The source stays reachable from the new material as its view and render
// material.
TEST_F(ToolActions, ConvertingGivesEachSourceOneNamedPluginMaterial) {
    StdMat* wood = Standard("Wood");
    INode* a = Node("A", wood);
    INode* b = Node("B", wood);
    // A scene material already holds the first name: the next number is taken.
    Node("Other", Plugin("Stone_Quorvel"));
    INode* stone = Node("Stone", Standard("Stone"));
    Select({a, b, stone});
    Run(7);
    EXPECT_EQ("Wood_Quorvel", NameOf(a->GetMtl()));
    EXPECT_EQ(a->GetMtl(), b->GetMtl());
    EXPECT_EQ(wood, AsQuorvelMaterial(a->GetMtl())->GetViewRenderMaterial());
    EXPECT_EQ("Stone_Quorvel1", NameOf(stone->GetMtl()));
    // A plug-in material stays as it is.
    Mtl* converted = a->GetMtl();
    Run(7);
    EXPECT_EQ(converted, a->GetMtl());
}

// The multi-material stays on both nodes and its slots are changed in place. Slot 0 is converted,
// slot 1 already holds a plug-in material and is kept, and the empty slot 2 stays null. Two nodes
// lead to the same multi-material, yet Glass gets its suffix once. The child node shows that the
// run goes below the top level of the scene.
TEST_F(ToolActions, ConvertingWithNothingSelectedTakesEveryNodeButInternalOnesAndChangesMultiMaterials) {
    QuorvelSceneSettingsAccessor settings(true);  // the hidden settings node
    auto* multi = new MultiMtl();
    multi->SetName("Multi");
    multi->SetNumSubMtls(3);
    multi->SetSubMtl(0, Standard("Glass"));
    QuorvelMaterial* kept = Plugin("Kept");
    multi->SetSubMtl(1, kept);
    INode* first = Node("First", multi);
    INode* second = Node("Second", multi);
    INode* child = scene.AddNode("Child", nullptr, first);
    child->SetMtl(Standard("Leaf"));
    scene.Host().ClearNodeSelection(FALSE);
    Run(7);
    EXPECT_EQ(multi, first->GetMtl());
    EXPECT_EQ(multi, second->GetMtl());
    EXPECT_EQ("Glass_Quorvel", NameOf(multi->GetSubMtl(0)));
    EXPECT_EQ(kept, multi->GetSubMtl(1));
    EXPECT_EQ(nullptr, multi->GetSubMtl(2));
    EXPECT_EQ("Leaf_Quorvel", NameOf(child->GetMtl()));
}

// The number carries over from one master to the next within a run. The Wood slaves reach 2, so C
// gets Stone_slave2 although Stone_slave1 is free. It does not count nodes either, or C would get
// 3. A node with a standard material is passed over and gets no slave.
TEST_F(ToolActions, SlavesAreNumberedAcrossTheRunAndRevertRestoresTheirMasters) {
    QuorvelMaterial* wood = Plugin("Wood");
    QuorvelMaterial* stone = Plugin("Stone");
    INode* a = Node("A", wood);
    INode* b = Node("B", wood);
    INode* c = Node("C", stone);
    INode* plain = Node("Plain", Standard("Plain"));
    Select({a, b, c, plain});
    Run(8);
    EXPECT_EQ("Wood_slave1", NameOf(a->GetMtl()));
    EXPECT_EQ("Wood_slave2", NameOf(b->GetMtl()));
    EXPECT_EQ("Stone_slave2", NameOf(c->GetMtl()));
    EXPECT_EQ("Plain", NameOf(plain->GetMtl()));
    EXPECT_EQ(wood, AsQuorvelMaterial(a->GetMtl())->GetMasterMaterial());
    // A slave gets no slave of its own; revert puts the master back.
    Mtl* slave = a->GetMtl();
    Select({a});
    // The same pointer afterwards shows that no new slave was made, which a comparison of names
    // alone could miss.
    Run(8);
    EXPECT_EQ(slave, a->GetMtl());
    Select({a, b, c});
    Run(9);
    EXPECT_EQ(wood, a->GetMtl());
    EXPECT_EQ(wood, b->GetMtl());
    EXPECT_EQ(stone, c->GetMtl());
}

// Making slaves is a change to the selected node alone. A gets a multi-material of its own with
// the slave in slot 0 and the same Glass object in slot 1, while B and the original multi-material
// keep the master.
TEST_F(ToolActions, SlavesReplaceAMultiMaterialOnOneNodeWhileRevertChangesItForAll) {
    QuorvelMaterial* wood = Plugin("Wood");
    auto* multi = new MultiMtl();
    multi->SetName("Multi");
    multi->SetNumSubMtls(2);
    multi->SetSubMtl(0, wood);
    multi->SetSubMtl(1, Standard("Glass"));
    INode* a = Node("A", multi);
    INode* b = Node("B", multi);
    Select({a});
    Run(8);
    Mtl* replaced = a->GetMtl();
    ASSERT_NE(multi, replaced);
    EXPECT_EQ(multiMaterialClassID, replaced->ClassID());
    EXPECT_EQ("Wood_slave1", NameOf(replaced->GetSubMtl(0)));
    EXPECT_EQ(multi->GetSubMtl(1), replaced->GetSubMtl(1));
    EXPECT_EQ(multi, b->GetMtl());
    EXPECT_EQ(wood, multi->GetSubMtl(0));

    // The slave now also sits in the shared multi-material; reverting on one node restores both.
    Mtl* slave = replaced->GetSubMtl(0);
    multi->SetSubMtl(0, slave);
    Select({b});
    // Reverting writes into the multi-material of the selected node in place, so a node sharing it
    // would see the change as well. The separate multi-material on A is not reached through B and
    // keeps its slave.
    Run(9);
    EXPECT_EQ(wood, multi->GetSubMtl(0));
    EXPECT_EQ(slave, replaced->GetSubMtl(0));
}

TEST_F(ToolActions, RenderToTextureDestinationsAreSetOnceForEachMaterialAfterOk) {
    QuorvelMaterial* shared = Plugin("Shared");
    INode* a = Node("A", shared);
    INode* b = Node("B", shared);
    Select({a, b});
    // Without the dialog nothing changes.
    RenderToTextureDestinationPrompt().show = nullptr;
    Run(10);
    EXPECT_EQ(nullptr, shared->GetSubTexmap(1));
    int shown = 0;
    // The dialog appears once although two selected nodes carry the material, because the action
    // works through materials and not nodes. It starts at technique 1, and the callback answers
    // with 2, 3 and 4.
    RenderToTextureDestinationPrompt().show = [&](RenderToTextureDestination& destination) {
        ++shown;
        EXPECT_EQ(1, destination.technique);
        destination = {2, 3, 4};
        return true;
    };
    Run(10);
    EXPECT_EQ(1, shown);
    // The numbers in the dialog count from 1 and the sub-map slots from 0, so technique 2 sits in
    // slot 1 and pass 3 in slot 2. The technique stores the 3 that leads to its pass, and the pass
    // stores the 4. Slot 1 was empty before, so the action also creates what is missing on the
    // way.
    auto* technique = dynamic_cast<QuorvelTechnique*>(shared->GetSubTexmap(1));
    ASSERT_NE(nullptr, technique);
    EXPECT_EQ(3, technique->Block()->GetInt(QuorvelTechnique::RenderToTargetDestination));
    auto* pass = dynamic_cast<QuorvelPass*>(technique->GetSubTexmap(2));
    ASSERT_NE(nullptr, pass);
    EXPECT_EQ(4, pass->Block()->GetInt(QuorvelPass::RenderToTargetDestination));
    // Returning false stands for Cancel, after which the dispatch still has to succeed.
    RenderToTextureDestinationPrompt().show = [](RenderToTextureDestination&) { return false; };
    Run(10);
    RenderToTextureDestinationPrompt().show = nullptr;
}

// A mirroring transform has all three factors negated, not just the axis that was flipped. Scaling
// by (-1, 1, 1) equals scaling by (-1, -1, -1) followed by a half turn about X, which is (1, -1,
// -1), so the rest is a pure rotation. Two negative axes cancel out: their product is positive,
// nothing is mirrored and the factors are positive.
TEST(TransformToolsScale, SignedScalesOfTransforms) {
    struct Case {
        Matrix3 transform;
        Point3 scale;
        bool mirrors;
    } cases[] = {
        {ScaleMatrix(Point3(2, 3, 4)), Point3(2, 3, 4), false},
        {ScaleMatrix(Point3(-1, 1, 1)), Point3(-1, -1, -1), true},
        {ScaleMatrix(Point3(-1, -1, 1)), Point3(1, 1, 1), false},  // a half turn about Z
        {RotateZMatrix(0.5f) * ScaleMatrix(Point3(1, 1, 1)), Point3(1, 1, 1), false},
    };
    for (const Case& c : cases) {
        const Point3 s = SignedScale(c.transform);
        EXPECT_NEAR(c.scale.x, s.x, 1e-5f);
        EXPECT_NEAR(c.scale.y, s.y, 1e-5f);
        EXPECT_NEAR(c.scale.z, s.z, 1e-5f);
        EXPECT_EQ(c.mirrors, Mirrors(c.transform));
    }
}

// The result replaces the earlier selection, so Later, selected beforehand, has to drop out. It is
// mirrored only from time 4800 on, and time zero is what counts. Large is scaled by 2 without a
// flip and is left out, while its child with (2, 2, -2) has a negative product and is taken.
TEST_F(ToolActions, MirroredNodesAreSelectedFromTheirTransformsAtTimeZero) {
    INode* mirrored = scene.AddNode("Mirrored");
    mirrored->SetNodeTM(0, ScaleMatrix(Point3(-1, 1, 1)));
    INode* large = scene.AddNode("Large");
    scene.SetScale(large, Point3(2, 2, 2));
    INode* child = scene.AddNode("Child", nullptr, large);
    child->SetNodeTM(0, ScaleMatrix(Point3(2, 2, -2)));
    INode* later = scene.AddNode("Later");
    scene.AddScaleKeys(later, {{0, Point3(1, 1, 1)}, {4800, Point3(-1, 1, 1)}});
    Select({later});
    Run(11);
    ASSERT_EQ(2, scene.Host().GetSelNodeCount());
    EXPECT_EQ(mirrored, scene.Host().GetSelNode(0));
    EXPECT_EQ(child, scene.Host().GetSelNode(1));
    // Nothing mirrored: nothing selected.
    mirrored->SetNodeTM(0, Matrix3());
    child->SetNodeTM(0, Matrix3());
    Run(11);
    EXPECT_EQ(0, scene.Host().GetSelNodeCount());
}

// Only a node whose object is itself a plane is turned. Modified has a plane below a derived
// object, and Box holds a mesh, so both stay as they are.
TEST_F(ToolActions, SelectedPlanesTurnUprightInPlace) {
    INode* plane = scene.AddNode("Plane", new PlaneObject());
    plane->SetNodeTM(0, ScaleMatrix(Point3(2, 2, 2)) * TransMatrix(Point3(1, 2, 3)));
    INode* modified = scene.AddNode("Modified", new PlaneObject());
    modified->SetObjectRef(CreateDerivedObject(modified->GetObjectRef()));
    INode* box = scene.AddNode("Box", new TriObject());
    Select({plane, modified, box});
    // The list may already hold entries from building the scene, so the test compares with the
    // count taken here.
    const std::size_t recorded = DisplayedNodeChanges().size();
    Run(26);
    const Matrix3 upright = plane->GetNodeTM(0);
    // The new transform keeps only the position. The factor 2 that the plane started with is
    // missing here on purpose, as the turn replaces rotation and scale together.
    const Matrix3 expected = RotateXMatrix(float(M_PI / 2)) * TransMatrix(Point3(1, 2, 3));
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) EXPECT_NEAR(expected[row][column], upright[row][column], 1e-5f);
    // A quarter turn about X would make this element cos 90 degrees, which is 0.
    EXPECT_NEAR(1.0f, modified->GetNodeTM(0)[1][1], 1e-6f);  // not turned
    ASSERT_EQ(recorded + 1, DisplayedNodeChanges().size());
    EXPECT_EQ(plane, DisplayedNodeChanges().back().node);
}

// The modifier is what takes over the scale, so without its class the node transforms must not be
// touched, or the scale would be lost. Two nodes are selected, yet a single problem line is
// logged. The test needs a class directory without the modifier.
TEST_F(ToolActions, WithoutTheMeshScaleModifierClassNoNodeChanges) {
    INode* box = scene.AddNode("Box", new TriObject());
    box->SetNodeTM(0, ScaleMatrix(Point3(2, 3, 4)));
    INode* shape = scene.AddNode("Shape", new PolyLineShape());
    shape->SetNodeTM(0, ScaleMatrix(Point3(2, 2, 2)));
    Select({shape, box});
    ProblemLines problems;
    Run(12);
    EXPECT_EQ(1u, problems.lines.size());
    EXPECT_NEAR(2.0f, box->GetNodeTM(0)[0][0], 1e-6f);
    EXPECT_EQ(triObjectClassID, box->GetObjectRef()->ClassID());
    EXPECT_EQ(polyLineShapeClassID, shape->GetObjectRef()->ClassID());
    // An empty selection does nothing.
    Select({});
    Run(12);
    EXPECT_EQ(1u, problems.lines.size());
}

TEST_F(ToolActions, MeshScalingMovesIntoAModifierAndTheNodeKeepsPositionAndRotation) {
    // The action looks the modifier class up in the directory, so it has to be registered before
    // the first run.
    GetClassDirectory().AddClass(&MeshScaleModifier::ClassDescriptor());
    INode* box = scene.AddNode("Box", new TriObject());
    box->SetNodeTM(0, ScaleMatrix(Point3(2, 3, 4)) * TransMatrix(Point3(5, 6, 7)));
    INode* mirrored = scene.AddNode("Mirrored", new TriObject());
    mirrored->SetNodeTM(0, ScaleMatrix(Point3(-1, 1, 1)));
    struct Expected {
        INode* node;
        float x, y, z;
        int flip;
    };
    // Each run puts a derived object of its own over the node's object: stacks nest.
    auto check = [](const Expected& e, int depth) {
        auto* derived = dynamic_cast<IDerivedObject*>(e.node->GetObjectRef());
        ASSERT_NE(nullptr, derived) << e.node->GetName();
        ASSERT_EQ(1, derived->NumModifiers());
        // Goes down depth - 1 derived objects to reach the mesh. At depth 2 the outer object
        // refers to the derived object of the first run, and one more step gives the TriObject.
        Object* below = derived->GetObjRef();
        for (int level = 1; level < depth; ++level) below = dynamic_cast<IDerivedObject*>(below)->GetObjRef();
        EXPECT_EQ(triObjectClassID, below->ClassID());
        // Parameters 0 to 2 hold the scale in percent and parameter 3 the flip flag. A node scaled
        // by (2, 3, 4) gives 200, 300, 400 and 0. One scaled by (-1, 1, 1) has the signed scale
        // (-1, -1, -1) and gives -100 three times and 1.
        IParamBlock2* block = derived->GetModifier(0)->GetParamBlockByID(0);
        EXPECT_NEAR(e.x, block->GetFloat(0), 1e-3f);
        EXPECT_NEAR(e.y, block->GetFloat(1), 1e-3f);
        EXPECT_NEAR(e.z, block->GetFloat(2), 1e-3f);
        EXPECT_EQ(e.flip, block->GetInt(3));
        ASSERT_NE(nullptr, derived->GetModContext(0)->tm);
        // The scale now lives in the modifier, so the node must be left unmirrored and at factor
        // 1, or the scale would apply twice.
        EXPECT_FALSE(Mirrors(e.node->GetNodeTM(0)));
        const Point3 s = SignedScale(e.node->GetNodeTM(0));
        EXPECT_NEAR(1.0f, s.x, 1e-5f);
        EXPECT_NEAR(1.0f, s.z, 1e-5f);
    };
    Select({box, mirrored});
    Run(12);
    check({box, 200, 300, 400, 0}, 1);
    check({mirrored, -100, -100, -100, 1}, 1);
    EXPECT_NEAR(5.0f, box->GetNodeTM(0).GetTrans().x, 1e-5f);
    // The mirror became a half turn about X: with the modifier's -100% it gives the former transform.
    const Matrix3 turned = mirrored->GetNodeTM(0);
    EXPECT_NEAR(1.0f, turned[0][0], 1e-5f);
    EXPECT_NEAR(-1.0f, turned[1][1], 1e-5f);
    EXPECT_NEAR(-1.0f, turned[2][2], 1e-5f);
    Select({box});
    Run(12);
    // The first run left the node at factor 1, so the second modifier holds 100 percent and not
    // 200 again. The action measures the node's transform, not the modifiers already below.
    check({box, 100, 100, 100, 0}, 2);
}

// A sequence of frames whose red channel tells them apart.
std::string WriteSequence(const QuorvelTest::TemporaryFolder& folder, int frames) {
    std::string list;
    for (int i = 0; i < frames; ++i) {
        Bitmap frame(4, 2);
        // Channels have 16 bits, and multiplying by 257 puts the 8-bit value into both bytes.
        // Frame 0 gives 10 * 257 = 2570, whose upper byte is 10 again, which is what the reading
        // test gets with a shift by 8. Frame 29 gives 155 * 257 = 39835, which still fits into a
        // WORD.
        BMM_Color_64 p{WORD((10 + 5 * i) * 257), 0, 0, 0xFFFF};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) frame.PutPixels(x, y, 1, &p);
        const std::string name = "in" + std::to_string(i) + ".png";
        BitmapInfo output(folder.File(name).c_str());
        TheManager->ioList.ResolveDevice(&output);
        frame.OpenOutput(&output);
        frame.WriteAll();
        list += name + "\n";
    }
    // The list names one frame per line without a folder, so it has to lie beside the images.
    folder.Write("clip.ifl", list);
    return folder.File("clip.ifl");
}

TEST_F(ToolActions, FramesOfASequenceEndUnderTheirFinalNames) {
    QuorvelTest::TemporaryFolder folder, destination;
    ConvertToFramesValues values;
    values.sourceFile = wxString::FromUTF8(WriteSequence(folder, 30));
    // The destination directory stays empty here, and the frames then land in the folder of the
    // source.
    values.destinationBaseFileName = "frame.jpg";
    int shown = 0;
    ConvertToFramesPrompt().show = [&](ConvertToFramesValues& v) {
        // Every run starts from the first values.
        EXPECT_TRUE(v.sourceFile.empty());
        EXPECT_EQ(256, v.customWidth);
        ++shown;
        v = values;
        return true;
    };
    Run(16);
    ConvertToFramesPrompt().show = nullptr;
    EXPECT_EQ(1, shown);
    // Frames are first written with four-digit numbers, such as frame0000.jpg, and then renamed to
    // frame_0.jpg. The test looks for both names, since a leftover numbered file would mean that a
    // rename was missed. Thirty frames take the numbers past one digit.
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(wxFileExists(folder.File("frame_" + std::to_string(i) + ".jpg"))) << i;
        EXPECT_FALSE(wxFileExists(folder.File(wxString::Format("frame%.4d.jpg", i).utf8_string()))) << i;
    }
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("30 frames were generated. | Convert to Frames Complete", messages[0]);

    // The custom size, into another folder; a still image is one frame.
    values.destinationDirectory = wxString::FromUTF8(destination.Path());
    values.sizeMode = ConvertToFramesValues::Custom;
    values.customWidth = 8;
    values.customHeight = 6;
    values.sourceFile = wxString::FromUTF8(WriteSequence(folder, 3));
    values.destinationBaseFileName = "f.png";
    EXPECT_EQ(3, ConvertToFrames(values));
    for (int i = 0; i < 3; ++i) {
        BitmapInfo written(destination.File("f_" + std::to_string(i) + ".png").c_str());
        std::unique_ptr<Bitmap> read(TheManager->Load(&written));
        ASSERT_NE(nullptr, read) << i;
        EXPECT_EQ(8, written.Width());
        EXPECT_EQ(6, written.Height());
        BMM_Color_64 p;
        // The red value tells which source frame ended up in the file: 10, 15 and 20 for the three
        // frames. This catches a rename that mixes up the order, and it holds although the picture
        // grew from 4 by 2 to 8 by 6.
        read->GetPixels(3, 3, 1, &p);
        EXPECT_EQ(10 + 5 * i, p.r >> 8) << i;
    }
    values.sourceFile = wxString::FromUTF8(folder.File("in0.png"));
    values.sizeMode = ConvertToFramesValues::Original;
    values.destinationBaseFileName = "still.png";
    EXPECT_EQ(1, ConvertToFrames(values));
    EXPECT_TRUE(wxFileExists(destination.File("still_0.png")));
}

// Failures show up in two ways. A missing source or an unknown file extension ends the conversion
// early, with one log line each and no message. A failure in the later step, here a width of 0,
// still runs to the end and reports 0 frames in the closing message.
TEST_F(ToolActions, FailedFrameConversionsKeepTheirFilesAndAreCounted) {
    QuorvelTest::TemporaryFolder folder;
    ProblemLines problems;
    ConvertToFramesValues values{wxString::FromUTF8(folder.File("missing.png")), wxString(), "frame.png",
                                 ConvertToFramesValues::Original, 256, 256};
    EXPECT_EQ(0, ConvertToFrames(values));
    values.sourceFile = wxString::FromUTF8(WriteSequence(folder, 2));
    values.destinationBaseFileName = "frame.xyz";
    EXPECT_EQ(0, ConvertToFrames(values));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(2u, problems.lines.size());
    // A custom size out of range converts nothing: the numbered frames stay and none is counted.
    values.destinationBaseFileName = "frame.png";
    values.sizeMode = ConvertToFramesValues::Custom;
    values.customWidth = 0;
    EXPECT_EQ(0, ConvertToFrames(values));
    EXPECT_TRUE(wxFileExists(folder.File("frame0000.png")));
    EXPECT_TRUE(wxFileExists(folder.File("frame0001.png")));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ("0 frames were generated. | Convert to Frames Complete", messages[0]);
}

TEST_F(ToolActions, MapDialogsRememberTheirOwnValues) {
    std::vector<RenderMapDialogValues> shown;
    std::vector<std::string> rendered;
    bool confirm = true;
    // Records the values the dialog opens with, then changes them as a user would. The size grows
    // by 1 at each showing, so the recorded widths reveal which values were remembered.
    RenderMapPrompt().show = [&](RenderMapDialogValues& v) {
        shown.push_back(v);
        v.values.width = v.values.height = v.values.width + 1;
        v.values.file = "map.png";
        return confirm;
    };
    // Notes the arguments instead of rendering: node kind, node count, file, width, height, bytes
    // and rotation.
    GetImageMapRenderers().renderHeightMapImage = [&](const MapRenderNodes& nodes, const wxString& file, int width,
                                                      int height, int bytes, bool rotate) {
        rendered.push_back(wxString::Format("%d %d %s %d %d %d %d", nodes.kind, int(nodes.nodes.size()), file, width,
                                            height, bytes, int(rotate))
                               .utf8_string());
    };
    INode* node = scene.AddNode("Ground");
    Select({});
    Run(14);
    Select({node});
    Run(15);
    // From here on the dialog is cancelled. The third showing starts at 514 and sets 515, which is
    // dropped, so the fourth starts at 514 again.
    confirm = false;
    Run(14);
    Run(14);
    RenderMapPrompt().show = nullptr;
    GetImageMapRenderers().renderHeightMapImage = nullptr;
    ASSERT_EQ(4u, shown.size());
    EXPECT_EQ(513, shown[0].values.width);
    EXPECT_FALSE(shown[0].useSelection);
    EXPECT_EQ(564u, shown[0].worldTextId);
    EXPECT_EQ(575u, shown[0].titleId);
    EXPECT_EQ(1, shown[0].mode);
    // Action 15 starts at its own 512 and not at the 514 confirmed for action 14, so the two
    // dialogs do not share their values.
    EXPECT_EQ(512, shown[1].values.width);
    EXPECT_TRUE(shown[1].useSelection);
    EXPECT_EQ(570u, shown[1].selectionTextId);
    EXPECT_EQ(0, shown[1].mode);
    EXPECT_EQ(514, shown[2].values.width);
    EXPECT_EQ(514, shown[3].values.width);  // cancelling kept the values
    EXPECT_EQ((std::vector<std::string>{"1 0 map.png 514 514 1 1", "0 1 map.png 513 513 1 1"}), rendered);
}

TEST_F(ToolActions, TheCubeMapDialogStartsFromTheLastConfirmedRun) {
    INode* node = scene.AddNode("Probe");
    std::vector<RenderCubeMapValues> shown;
    std::vector<std::string> rendered;
    // The entry is stored before the values change, so size() is the number of the current
    // showing. The first run is confirmed with separate files, the second with a DDS file, and the
    // third is cancelled.
    RenderCubeMapPrompt().show = [&](RenderCubeMapValues& v) {
        shown.push_back(v);
        v.faceSize = 256;
        v.destinationDirectory = "/out";
        v.destinationBaseFileName = "probe.png";
        v.ddsFileName = "/out/probe.dds";
        v.ddsFile = shown.size() == 2;
        return shown.size() < 3;
    };
    GetImageMapRenderers().renderCubeMapFaces = [&](INode* from, const wxString& output, int size, bool separate) {
        rendered.push_back(wxString::Format("%s %s %d %d", from ? from->GetName() : "origin", output, size,
                                            int(separate))
                               .utf8_string());
    };
    Select({node});
    Run(13);
    Select({});
    Run(13);
    Run(13);
    RenderCubeMapPrompt().show = nullptr;
    GetImageMapRenderers().renderCubeMapFaces = nullptr;
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ(512, shown[0].faceSize);
    EXPECT_EQ(node, shown[0].node);
    EXPECT_EQ(256, shown[1].faceSize);
    // The node comes from the current selection at each run and is not remembered like the other
    // values. With nothing selected it is null, and the renderer gets null too, which the recorder
    // writes as "origin".
    EXPECT_EQ(nullptr, shown[1].node);
    EXPECT_TRUE(shown[2].ddsFile);
    // Separate faces take the directory joined with the base name, while a DDS file takes its own
    // full path and turns the last flag off. The cancelled third run adds no entry.
    EXPECT_EQ((std::vector<std::string>{"Probe /out/probe.png 256 1", "origin /out/probe.dds 256 0"}), rendered);
}

// The installed routines render with the host's renderer: the actions write the files their dialogs name.
TEST_F(ToolActions, InstalledRenderersWriteTheCubeAndHeightMapsTheDialogsAskFor) {
    QuorvelTest::TemporaryFolder folder;
    InstallImageMapRenderers();
    INode* ground = scene.AddMeshNode("Ground", MaxSdk::SceneFixture::GridMesh(2));
    // The last value is the depth, which grows from -2 to 1 over the four columns. Each row of the
    // height map then rises from left to right, giving known bytes to check.
    MaxSdk::HostRenderer().script.pixel = [](const MaxSdk::RendererCall&, int x, int) {
        return MaxSdk::RenderedPixel{Color(1, 1, 1), 1.0f, -2.0f + x};
    };
    RenderCubeMapPrompt().show = [&](RenderCubeMapValues& v) {
        v.faceSize = 2;
        v.ddsFile = false;
        v.destinationDirectory = wxString::FromUTF8(folder.Path());
        v.destinationBaseFileName = "probe.png";
        return true;
    };
    RenderMapPrompt().show = [&](RenderMapDialogValues& v) {
        v.values.width = v.values.height = 4;
        // Action 14 opens its dialog with mode 1 and action 15 with mode 0, so one callback can
        // give each its own file.
        v.values.file = wxString::FromUTF8(folder.File(v.mode ? "height.dds" : "terrain.png"));
        return true;
    };
    Select({ground});
    Run(13);
    Run(14);
    Run(15);
    RenderCubeMapPrompt().show = nullptr;
    RenderMapPrompt().show = nullptr;
    // The face's suffix goes between the base name and its extension. Two of the faces stand for
    // the set.
    for (const char* file : {"probe_fr.png", "probe_rt.png", "height.dds", "terrain.png"})
        EXPECT_TRUE(wxFileExists(wxString::FromUTF8(folder.File(file)))) << file;
    const std::string height = folder.Read("height.dds");
    // A DDS file starts with 128 bytes of magic number and header. The 16 bytes after it are 4 by
    // 4 pixels of one byte each, so 128 to 131 is the first row.
    ASSERT_EQ(128u + 16u, height.size());
    // Heights are spread over the full byte range: the lowest depth, -2, becomes 0 and the
    // highest, 1, becomes 255. The cast below is needed because the file is read into chars, which
    // may be signed.
    EXPECT_EQ(0, height[128]);
    EXPECT_EQ(char(255), height[131]);  // the highest point, nearest the camera, on the right
}

}  // namespace
