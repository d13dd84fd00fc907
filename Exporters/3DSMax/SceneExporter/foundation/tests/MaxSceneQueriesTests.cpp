#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/StringTable.h"
#include "foundation/LogListener.h"
#include "foundation/Logging.h"
#include "foundation/MaxSceneQueries.h"

namespace Quorvel {
namespace {

using MaxSdk::SceneFixture;

// Registers itself for its own lifetime and collects the texts of problem messages only. Create it
// after the scene is set up, so that it holds just what the checked call reports.
class ProblemLog : public LogListener {
public:
    ProblemLog() : LogListener(LOG_PROBLEM) { AddLogListener(this); }
    ~ProblemLog() override { RemoveLogListener(this); }
    void Log(int, const wxString& text) override { lines.push_back(text.ToStdString(wxConvUTF8)); }
    std::vector<std::string> lines;
};

const Class_ID sceneSettingsClassID(0x89AB12DD, 0xA12AA234);
const Class_ID internalClassID(0x74F93B07, 0x1EB34300);

// Any id other than skin and physique yields a morpher, so a new kind of modifier in the cases
// needs its own branch here.
Modifier* NewModifier(const Class_ID& id) {
    if (id == skinModifierClassID) return new SkinModifier();
    if (id == physiqueModifierClassID) return new PhysiqueModifier();
    return new MorpherModifier();
}

TEST(MaxSceneQueriesTest, DeformationStackChecks) {
    const std::string skinNotTop = "'Body' has a Skin/Physique modifier, but it's not at the top of the stack.";
    const std::string skinBelowMorpher =
        "'Body' has a Skin/Physique modifier and a Morpher modifier, but Skin/Physique modifier is not above the "
        "Morpher modifier.";
    const std::string twoSkins =
        "'Body' has more than one Skin/Physique modifier. Only one Skin/Physique modifier is allowed.";
    const std::string twoMorphers = "'Body' has more than one Morpher modifier. Only one Morpher modifier is allowed.";
    // One modifier stack with the expected verdict and the exact messages in order. The ids are
    // listed in the order they are added, and each one goes on top of those before it.
    struct Case {
        const char* what;
        std::vector<Class_ID> bottomToTop;
        bool valid;
        std::vector<std::string> messages;
    };
    // A skin below a morpher breaks two rules and gives two messages, whereas a duplicate gives
    // only the message about the duplicate. Skin and physique count as the same kind for this
    // purpose.
    const std::vector<Case> cases = {
        {"nothing", {}, true, {}},
        {"skin over morpher", {morpherModifierClassID, skinModifierClassID}, true, {}},
        {"physique alone", {physiqueModifierClassID}, true, {}},
        {"morpher over skin", {skinModifierClassID, morpherModifierClassID}, false, {skinNotTop, skinBelowMorpher}},
        {"two skins", {skinModifierClassID, skinModifierClassID}, false, {twoSkins}},
        {"skin and physique", {physiqueModifierClassID, skinModifierClassID}, false, {twoSkins}},
        {"two morphers", {morpherModifierClassID, morpherModifierClassID}, false, {twoMorphers}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneFixture scene;
        INode* node = scene.AddMeshNode("Body", SceneFixture::TriangleMesh());
        for (const Class_ID& id : c.bottomToTop) scene.AddModifier(node, NewModifier(id));
        ProblemLog log;
        EXPECT_EQ(c.valid, CheckDeformationModifiers(node));
        EXPECT_EQ(c.messages, log.lines);
    }
}

TEST(MaxSceneQueriesTest, FindModifiersTopFirstAndSkinListFindsOnlySkin) {
    SceneFixture scene;
    INode* node = scene.AddMeshNode("Body", SceneFixture::TriangleMesh());
    PhysiqueModifier* physique = new PhysiqueModifier();
    scene.AddModifier(node, physique);
    EXPECT_EQ(nullptr, FindSkinOrPhysiqueModifier(node));  // Physique is not in the skin list
    EXPECT_EQ(physique, FindModifier(node, physiqueModifierClassID));
    EXPECT_EQ(nullptr, FindModifier(nullptr, physiqueModifierClassID));
    SkinModifier* lower = new SkinModifier();
    SkinModifier* upper = new SkinModifier();
    scene.AddModifier(node, lower);
    // Both skins now lie above the physique modifier, and the search has to return the one added
    // last.
    scene.AddModifier(node, upper);
    EXPECT_EQ(upper, FindSkinOrPhysiqueModifier(node));
    EXPECT_EQ(upper, FindModifier(node, skinModifierClassID));
}

// A biped of three bones under a plain node, a skinned mesh and a physique mesh bound to its spine.
class BipedScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The chain is Holder, Bip01, Bip01 Spine, Bip01 Hand, each the parent of the next. Only
        // the last three get biped controllers, so the biped root is Bip01 and not the topmost
        // node.
        holder = scene.AddNode("Holder");
        pelvis = scene.AddNode("Bip01", nullptr, holder);
        spine = scene.AddNode("Bip01 Spine", nullptr, pelvis);
        hand = scene.AddNode("Bip01 Hand", nullptr, spine);
        // The control returned for the pelvis is kept because the mixer is reached through it.
        body = scene.MakeBipedNode(pelvis, true);
        scene.MakeBipedNode(spine, false);
        scene.MakeBipedNode(hand, false);
        skinned = scene.AddMeshNode("Skinned", SceneFixture::TriangleMesh());
        physiqued = scene.AddMeshNode("Physiqued", SceneFixture::TriangleMesh());
    }
    SceneFixture scene;
    INode *holder = nullptr, *pelvis = nullptr, *spine = nullptr, *hand = nullptr;
    INode *skinned = nullptr, *physiqued = nullptr;
    BipedControl* body = nullptr;
};

TEST_F(BipedScene, BonesAndBipedRoots) {
    EXPECT_TRUE(IsBoneNode(spine));
    EXPECT_FALSE(IsBoneNode(holder));
    // A node also counts as a bone by the class of its object, with no biped controller involved.
    EXPECT_TRUE(IsBoneNode(scene.AddNode("Bone", new StandInObject(boneObjectClassID, GEOMOBJECT_CLASS_ID))));
    EXPECT_TRUE(IsBoneNode(scene.AddNode("Old", new StandInObject(oldBoneObjectClassID, HELPER_CLASS_ID))));
    EXPECT_FALSE(IsBoneNode(nullptr));
    // The climb from the hand passes the spine and stops at the pelvis, because the holder above
    // it is not part of the biped. A node outside any biped is returned as it is.
    EXPECT_EQ(pelvis, FindBipedRoot(hand));
    EXPECT_EQ(pelvis, FindBipedRoot(pelvis));
    EXPECT_EQ(holder, FindBipedRoot(holder));
}

TEST_F(BipedScene, SkeletonRootFromSkinSkipsDeletedBones) {
    INode* loose = scene.AddNode("Loose");
    // The vertex is bound to bone 1, the hand. Bone 0 exists only to be deleted.
    scene.AddSkin(skinned, {loose, hand}, {{{1, 1.0f}}});
    scene.Host().DeleteNode(loose);  // bone 0 becomes null and is passed over
    // Preset to the opposite of the expected answer, so the check fails if the query leaves it
    // alone.
    bool usesPhysique = true;
    EXPECT_EQ(pelvis, GetSkeletonRoot(skinned, usesPhysique));
    EXPECT_FALSE(usesPhysique);
    // The holder carries no skin or physique modifier, so there is no skeleton to find.
    EXPECT_EQ(nullptr, GetSkeletonRoot(holder, usesPhysique));
}

TEST_F(BipedScene, SkeletonRootFromPhysiquePassesOverVerticesWithoutData) {
    // Vertex 0 hangs on the hand alone and vertex 1 half on the hand and half on the spine. With
    // the data of vertex 0 taken away, the bones must be found through vertex 1.
    PhysiqueModifier* physique = scene.AddPhysique(physiqued, {hand, spine}, {{{0, 1.0f}}, {{0, 0.5f}, {1, 0.5f}}});
    physique->SetVertexWithoutData(0);
    bool usesPhysique = false;
    EXPECT_EQ(pelvis, GetSkeletonRoot(physiqued, usesPhysique));
    EXPECT_TRUE(usesPhysique);
}

TEST_F(BipedScene, MixerClipsOfTheFirstClipTrackOfEachGroup) {
    SkinModifier* skin = scene.AddSkin(skinned, {spine}, {{{0, 1.0f}}});
    // Five clips are added and two survive. The track added with 1 is passed over, the clip added
    // with 1 on the chosen track is dropped, and the second matching track of the group is
    // ignored. That leaves walk from the first group and run from the second.
    IMXtrackgroup* first = body->GetMixer()->AddTrackgroup();
    first->AddTrack(1)->AddClip(2, "/clips/other.bip", 1, 2);
    IMXtrack* clips = first->AddTrack(2);
    clips->AddClip(2, "/clips/walk.bip", 0, 4800);
    clips->AddClip(1, "/clips/wrong row.bip", 0, 1);
    first->AddTrack(2)->AddClip(2, "/clips/second track.bip", 0, 1);
    body->GetMixer()->AddTrackgroup()->AddTrack(2)->AddClip(2, "C:/max/clips/run.bip", 4800, 9600);

    BipedClipList list;
    ASSERT_TRUE(GetBipedMixerClips(list, skinned));
    ASSERT_EQ(2u, list.clips.size());
    // The clip name is the file name without folder and extension, so "C:/max/clips/run.bip"
    // becomes "run".
    EXPECT_EQ("walk", list.clips[0].name);
    EXPECT_EQ(0, list.clips[0].start);
    EXPECT_EQ(4800, list.clips[0].end);
    EXPECT_EQ("run", list.clips[1].name);
    EXPECT_EQ(9600, list.clips[1].end);
    EXPECT_EQ(skin, list.deformationModifier);
    EXPECT_FALSE(list.usesPhysique);

    // The same list is passed again on purpose: a failing query must clear the clips and the
    // modifier left by the earlier one.
    EXPECT_FALSE(GetBipedMixerClips(list, holder));
    EXPECT_TRUE(list.clips.empty());
    EXPECT_EQ(nullptr, list.deformationModifier);
}

TEST(MaxSceneQueriesTest, CollectNodesLeavesOutInternalNodesButNotTheirChildren) {
    SceneFixture scene;
    INode* plain = scene.AddNode("Plain");
    INode* settings = scene.AddNode("QuorvelSceneSettings01", new StandInObject(sceneSettingsClassID, REF_TARGET_CLASS_ID));
    INode* childOfInternal = scene.AddNode("Child", nullptr, settings);
    INode* internal = scene.AddNode("Internal", new StandInObject(internalClassID, HELPER_CLASS_ID));
    INode* steps = scene.AddNode("Footsteps", new StandInObject(footstepsClassID, HELPER_CLASS_ID));
    INode* stepControlled = scene.AddNode("Stepped");
    // This node has an ordinary object and becomes internal through its transform controller
    // alone, so both have to be looked at.
    scene.SetTMControllerClass(stepControlled, footstepsClassID);

    std::set<INode*> all, visible;
    // A null start node means the whole scene. Six nodes were added and the root is not counted
    // among them.
    CollectNodesRecursive(all, nullptr, false);
    CollectNodesRecursive(visible, nullptr, true);
    EXPECT_EQ(6u, all.size());
    EXPECT_EQ(0u, all.count(scene.Root()));
    // Four of the six are internal. The child of the settings node stays in, so the walk must go
    // on below a node that it leaves out.
    EXPECT_EQ((std::set<INode*>{plain, childOfInternal}), visible);
    EXPECT_FALSE(IsInternalNode(scene.Root()));
    EXPECT_TRUE(IsInternalNode(internal));
    EXPECT_TRUE(IsInternalNode(steps));
    EXPECT_TRUE(IsInternalNode(stepControlled));
}

TEST(MaxSceneQueriesTest, SelectedNodes) {
    SceneFixture scene;
    std::set<INode*> nodes;
    EXPECT_EQ(0, CollectSelectedNodes(nodes));
    EXPECT_TRUE(nodes.empty());
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B");
    scene.Host().SelectNode(a);
    // The 0 keeps the existing selection; by default, selecting a node clears the others first.
    scene.Host().SelectNode(b, 0);
    EXPECT_EQ(2, CollectSelectedNodes(nodes));
    EXPECT_EQ((std::set<INode*>{a, b}), nodes);
}

TEST(MaxSceneQueriesTest, PrimitiveParameters) {
    SceneFixture scene;
    Point3 size;
    // The box is made with 4, 2, 3 but read back as x 2, y 4, z 3, so its first dimension lies
    // along y and its second along x.
    EXPECT_TRUE(GetBoxObjectSize(size, scene.AddNode("Box", new BoxObject(4, 2, 3))));
    EXPECT_NEAR(2.0f, size.x, 1e-5f);
    EXPECT_NEAR(4.0f, size.y, 1e-5f);
    EXPECT_NEAR(3.0f, size.z, 1e-5f);
    // A box without any extent is refused although its class is right.
    EXPECT_FALSE(GetBoxObjectSize(size, scene.AddNode("Flat", new BoxObject(0, 0, 0))));
    EXPECT_FALSE(GetBoxObjectSize(size, scene.AddNode("Ball", new SphereObject(1, 8))));

    // The ring count is half the segments less one: 4 gives 1 and 32 gives 15. With 2 segments it
    // is 0 and the query fails, yet the radius is still filled in.
    struct SphereCase {
        int segments;
        int rings;
        bool ok;
    };
    for (const SphereCase& c : {SphereCase{4, 1, true}, SphereCase{2, 0, false}, SphereCase{32, 15, true}}) {
        float radius = 0;
        int segments = 0, rings = 0;
        EXPECT_EQ(c.ok, GetSphereObjectParameters(radius, segments, rings, scene.AddNode("S", new SphereObject(5, c.segments))));
        EXPECT_EQ(c.rings, rings) << c.segments;
        EXPECT_FLOAT_EQ(5.0f, radius);
    }
    float radius = 0, height = 0;
    EXPECT_TRUE(GetCylinderObjectParameters(radius, height, scene.AddNode("Cyl", new CylinderObject(2, 7))));
    EXPECT_FLOAT_EQ(7.0f, height);
    // A plain cylinder is not a capsule. The failed query also resets the radius, which still held
    // 2 from the call before.
    EXPECT_FALSE(GetCapsuleObjectParameters(radius, height, scene.Host().GetINodeByName("Cyl")));
    EXPECT_EQ(0.0f, radius);
    EXPECT_TRUE(GetCapsuleObjectParameters(radius, height, scene.AddNode("Cap", new CylinderObject(1, 3, 8, true))));
    EXPECT_FLOAT_EQ(1.0f, radius);

    auto* plane = new PlaneObject();
    plane->GetParamBlock(0)->SetValue(plane_lengthsegs, 0, 3);
    plane->GetParamBlock(0)->SetValue(plane_widthsegs, 0, 5);
    int width = 0, length = 0;
    EXPECT_TRUE(GetPlaneSegments(width, length, scene.AddNode("Plane", plane)));
    // The block was given 3 length and 5 width segments; the unequal numbers would show the two
    // outputs being swapped.
    EXPECT_EQ(5, width);
    EXPECT_EQ(3, length);
    // The node still refers to this object, so changing its block is enough. A plane with no width
    // segments has to be refused.
    plane->GetParamBlock(0)->SetValue(plane_widthsegs, 0, 0);
    EXPECT_FALSE(GetPlaneSegments(width, length, scene.Host().GetINodeByName("Plane")));
}

// A plane-class object whose block lacks "widthsegs".
class PartialPlaneDesc : public ClassDesc2 {
public:
    int IsPublic() override { return FALSE; }
    void* Create(BOOL) override { return nullptr; }
    const TCHAR* ClassName() override { return "Partial"; }
    SClass_ID SuperClassID() override { return GEOMOBJECT_CLASS_ID; }
    // Reports the class id of a real plane, so the object gets past the class check and the query
    // has to cope with the parameter that is not there.
    Class_ID ClassID() override { return planeObjectClassID; }
    const TCHAR* Category() override { return ""; }
};
// Namespace-scope objects are built in the order of definition. The block descriptor below takes
// this one's address, so keep this one first.
PartialPlaneDesc partialDesc;
ParamBlockDesc2 partialBlock(0, "Parameters", 0, &partialDesc, P_AUTO_CONSTRUCT, 1, 0,
                             {ParamDef(0, "lengthsegs", TYPE_INT, 0, 0).Default(2)});

class PartialPlane : public GeomObject {
public:
    // Creates the parameter block from the descriptor and hands it over through SetReference. The
    // null initializer of block has run by then, so it cannot wipe the result.
    PartialPlane() { partialDesc.MakeAutoParamBlocks(this); }
    Class_ID ClassID() override { return planeObjectClassID; }
    int NumRefs() override { return 1; }
    RefTargetHandle GetReference(int) override { return block; }
    void SetReference(int, RefTargetHandle target) override { block = static_cast<IParamBlock2*>(target); }
    int NumParamBlocks() override { return 1; }
    IParamBlock2* GetParamBlock(int i) override { return i == 0 ? block : nullptr; }
    using Object::GetParamBlock;
    IParamBlock2* block = nullptr;
};

TEST(MaxSceneQueriesTest, PlaneWithoutWidthSegmentsGivesNothing) {
    SceneFixture scene;
    // The block does have "lengthsegs" with a default of 2, but a partial result must not get out,
    // so both values have to become 0.
    int width = 9, length = 9;
    EXPECT_FALSE(GetPlaneSegments(width, length, scene.AddNode("Partial", new PartialPlane())));
    EXPECT_EQ(0, width);
    EXPECT_EQ(0, length);
}

TEST(MaxSceneQueriesTest, UnitTextsAndScales) {
    SceneFixture scene;
    // The text scale is the factor that goes with the unit name, such as 0.125 for eighths of an
    // inch. The unit scale converts one system unit, here an inch, into the displayed unit: 0.0254
    // for meters, 1/12 for feet.
    struct Case {
        const char* what;
        int dispType, metric, us, frac;
        const char* text;
        float textScale;
        float unitScale;
    };
    // System unit: 1 inch.
    const Case cases[] = {
        {"meters", UNITDISP_METRIC, 2, 0, 0, "meters", 1.0f, 0.0254f},
        {"millimeters", UNITDISP_METRIC, 0, 0, 0, "millimeters", 1.0f, 25.4f},
        {"fractional inches 1/8", UNITDISP_US, 0, 0, 3, "inches", 0.125f, 1.0f},
        {"decimal inches", UNITDISP_US, 0, 1, 3, "inches", 1.0f, 1.0f},
        {"fractional feet 1/100", UNITDISP_US, 0, 2, 8, "feet", 0.01f, 1.0f / 12},
        {"feet and inches", UNITDISP_US, 0, 4, 1, "feet", 1.0f, 1.0f / 12},
        {"bad fraction", UNITDISP_US, 0, 0, 9, "inches", 1.0f, 1.0f},
        {"generic", UNITDISP_GENERIC, 0, 0, 0, "", 1.0f, 1.0f},
    };
    // The decimal inches row carries a fraction setting of 3 that must have no effect, and a
    // fraction index of 9 falls back to a scale of 1.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DispInfo info;
        info.dispType = c.dispType;
        info.metricDisp = c.metric;
        info.usDisp = c.us;
        info.usFrac = c.frac;
        scene.Host().SetUnitDisplayInfo(info);
        wxString text;
        float scale = 0;
        GetSystemUnitsText(text, scale);
        EXPECT_EQ(c.text, text.ToStdString());
        EXPECT_NEAR(c.textScale, scale, 1e-6f);
        EXPECT_NEAR(c.unitScale, GetSystemUnitScale(), 1e-6f);
    }
    // A custom unit of 3 feet is 36 inches, so one inch is 1/36 of it.
    DispInfo custom;
    custom.dispType = UNITDISP_CUSTOM;
    custom.customName = "yards";
    custom.customValue = 3;
    custom.customUnit = UNITS_FEET;
    scene.Host().SetUnitDisplayInfo(custom);
    wxString text;
    float scale = 0;
    GetSystemUnitsText(text, scale);
    EXPECT_EQ("yards", text.ToStdString());
    EXPECT_NEAR(4.0f, scale, 1e-5f);  // 1 / (1/12 * 3)
    EXPECT_NEAR(1.0f / 36, GetSystemUnitScale(), 1e-6f);
}

TEST(MaxSceneQueriesTest, LookAtAxisDirections) {
    SceneFixture scene;
    INode* target = scene.AddNode("Target");
    // With the default conversion, axis 1 ends up along z and axis 2 along y. After SetUpAxis(1)
    // the axes come through unchanged.
    MaxUpAxisConversion yUp, zUp;
    zUp.SetUpAxis(1);
    struct Case {
        int axis;
        BOOL flip;
        const MaxUpAxisConversion* conversion;
        Point3 expected;
    };
    // A flip negates the direction. Axis 5 does not exist and gives a zero vector, although the
    // query still reports success, so a caller cannot rely on the return value for a usable
    // direction.
    const Case cases[] = {
        {0, FALSE, &yUp, Point3(1, 0, 0)},  {1, FALSE, &yUp, Point3(0, 0, 1)}, {2, FALSE, &yUp, Point3(0, 1, 0)},
        {2, TRUE, &yUp, Point3(0, -1, 0)},  {1, FALSE, &zUp, Point3(0, 1, 0)}, {2, TRUE, &zUp, Point3(0, 0, -1)},
        {5, FALSE, &zUp, Point3(0, 0, 0)},
    };
    for (const Case& c : cases) {
        INode* node = scene.AddNode("Looking");
        // The constructor flag alternates with the axis, so both of its values are exercised; the
        // expected direction does not depend on it.
        auto* lookAt = new LookAtControl(c.axis % 2 == 0);
        lookAt->AppendTarget(target);
        lookAt->SetTargetAxis(c.axis);
        lookAt->SetTargetAxisFlip(c.flip);
        node->GetTMController()->SetRotationController(lookAt);
        Point3 direction(9, 9, 9);
        EXPECT_TRUE(GetObjectAxisDirection(node, direction, *c.conversion));
        EXPECT_EQ(c.expected, direction) << c.axis << " " << c.flip;
    }
    Point3 untouched(9, 9, 9);
    // The target node has no look-at controller. In that case the output keeps its old value,
    // unlike the primitive queries above, which reset theirs.
    EXPECT_FALSE(GetObjectAxisDirection(target, untouched, yUp));
    EXPECT_EQ(Point3(9, 9, 9), untouched);
}

TEST(MaxSceneQueriesTest, SceneAuthorAndResourceStrings) {
    SceneFixture scene;
    EXPECT_EQ("", GetSceneFileAuthor().ToStdString());
    scene.Host().SetSummaryText(PIDSI_AUTHOR, "Grace");
    EXPECT_EQ("Grace", GetSceneFileAuthor().ToStdString());

    // Only the address of this variable matters: it serves as a module handle that nothing else in
    // the process can share.
    static int moduleTag;
    HINSTANCE module = reinterpret_cast<HINSTANCE>(&moduleTag);
    MaxSdk::RegisterStringTable(module, {{101, "Quorvel Scene Exporter Plugin"}, {102, "Caption"}});
    SetResourceModule(module);
    const char* text = LoadResourceString(101);
    // The caption is loaded before the first text is checked, so a buffer shared between the two
    // would already have been overwritten.
    const char* caption = LoadResourceCaption(102);
    ASSERT_NE(nullptr, text);
    EXPECT_STREQ("Quorvel Scene Exporter Plugin", text);
    EXPECT_STREQ("Caption", caption);  // the twins keep their own buffers
    EXPECT_STREQ("Quorvel Scene Exporter Plugin", text);
    // An id that is not in the table gives a null pointer and not an empty string.
    EXPECT_EQ(nullptr, LoadResourceString3(999));
    // Both the string table and the current module are global, so they are undone for the tests
    // that follow.
    MaxSdk::UnregisterStringTable(module);
    SetResourceModule(nullptr);
}

}  // namespace
}  // namespace Quorvel
