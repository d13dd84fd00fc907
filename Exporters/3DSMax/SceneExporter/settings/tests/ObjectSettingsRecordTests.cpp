/*
 * Fills an object settings record with values away from their defaults and checks that it survives
 * three paths: writing and reading through the accessor, copying between accessors, and saving and
 * reopening a scene file. FilledRecord builds the record from the fixture's nodes and material,
 * and the tests pass it to SetAllSettings and compare it with what GetAllSettings returns. Node
 * and material pointers end with the scene they belong to, so the file test notes their names
 * first and looks them up again after reopening. The last test takes two parameters out of a saved
 * file and checks what their getters then return.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>

#include "MaxSdk/HostSceneFile.h"
#include "SettingsFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace {

using namespace Quorvel;
using QuorvelTest::SettingsFixture;

// Every value away from its default; nodes and material come from the scene.
#define FILL(Kind, Stem, Id) FILL_##Kind(Stem, Id)
// Counters stay at their default here, because SetAllSettings raises the stored counter itself and
// the tests check that separately.
#define FILL_Counter(Stem, Id)
#define FILL_Bool(Stem, Id) record.Stem = !record.Stem;
// Adding the Id keeps settings with equal defaults apart, so two that were swapped in storage
// would show up: Id 5 adds 8, Id 6 adds 9.
#define FILL_Int(Stem, Id) record.Stem += 3 + Id;
#define FILL_Float(Stem, Id) record.Stem += 0.5f + Id;
#define FILL_Text(Stem, Id) record.Stem = wxString::Format("text %d", Id);
#define FILL_Colour(Stem, Id) record.Stem = AColor(0.25f, 0.5f, Id / 100.0f, 1.0f);
#define FILL_Point3(Stem, Id) record.Stem = Point3(Id, 2, 3);
#define FILL_Point4(Stem, Id) record.Stem = Point4(Id, 1, 2, 3);
// The remainder keeps the index within the list: with three nodes, Id 5 picks nodes[2]. The list
// must not be empty.
#define FILL_Node(Stem, Id) record.Stem = ObjectAccessor(nodes[Id % nodes.size()]);
#define FILL_Tiling(Stem, Id) record.Stem = {2.0f, 3.0f};
#define FILL_CustomParameters(Stem, Id) record.Stem = {{4, Point4(1, 2, 3, 4)}, {7, Point4(5, 6, 7, 8)}};
#define FILL_Texts(Stem, Id) record.Stem = {"first", "second"};
#define FILL_Aliases(Stem, Id) record.Stem = {{"alias", 0}, {"", 5}};
#define FILL_NodeAnimations(Stem, Id) record.Stem = NodeAnimations(nodes.size());
#define FILL_MeshAnimations(Stem, Id) record.Stem = MeshAnimations(nodes);
#define FILL_Submeshes(Stem, Id) record.Stem = Submeshes(material);
// Needs at least two nodes. The fill macros use the names record, nodes and material, so they only
// work where those are in scope, as in FilledRecord.
#define FILL_LODNodes(Stem, Id) record.Stem = {{ObjectAccessor(nodes[0]), 10.0f}, {ObjectAccessor(nodes[1]), 5.0f}};

std::vector<NodeAnimationValues> NodeAnimations(size_t count) {
    std::vector<NodeAnimationValues> animations(count);
    for (size_t i = 0; i < count; ++i) {
        animations[i].AnimationName = wxString::Format("node %d", int(i));
        animations[i].TimeScaleType = "length";
        animations[i].TimeScale = 2.5f;
        animations[i].Enabled = true;
        animations[i].SampleType = 1;
        animations[i].SampleInterval = 0.25f;
        // In ticks of 1/4800 second. The starts are 0, 160 and 320 for the first three; the end,
        // 4807, is 7 ticks past a whole second, so rounding to seconds or frames would be noticed.
        animations[i].TimeInterval = Interval(160 * int(i), 4800 + 7);
        animations[i].TranslationInterpolationType = "spline";
        animations[i].UpdateCounter = 10 + int(i);
    }
    return animations;
}

// Makes three animations whatever the number of nodes; the nodes only decide how many bone entries
// each one gets.
std::vector<MeshAnimationValues> MeshAnimations(const std::vector<INode*>& nodes) {
    std::vector<MeshAnimationValues> animations(3);
    for (int i = 0; i < 3; ++i) {
        // The first track name is empty and the other two are the same, so the animations can't be
        // told apart by track name alone.
        animations[i].TrackName = i == 0 ? "" : "Arms";
        animations[i].AnimationName = wxString::Format("mesh %d", i);
        animations[i].TimeScale = 0.5f;
        animations[i].MorphWholeObject = i;
        animations[i].OverrideAnimatedRootStartTime = true;
        animations[i].AnimatedRootStartTime = 33 + i;
        animations[i].TimeInterval = Interval(1, 4801);
        animations[i].ExportToSeparateFileInherited = 1;
        animations[i].LinkToMainObjectInherited = 0;
        animations[i].UpdateCounter = 20 + i;
        // With the fixture's three nodes, bones 0 and 2 get true for both flags and bone 1 gets
        // false for both.
        for (size_t b = 0; b < nodes.size(); ++b)
            animations[i].AllowExportBones.push_back({ObjectAccessor(nodes[b]), b % 2 == 0, b != 1});
    }
    return animations;
}

std::vector<SubmeshSettings> Submeshes(Mtl* material) {
    std::vector<SubmeshSettings> submeshes(2);
    submeshes[0].name = "Body";
    submeshes[0].material = MaterialReference(nullptr, material);
    // The source channel is the components value shifted right by eight bits, which gives 1, 3 and
    // 7 for the three sets.
    for (int components : {0x100, 0x300, 0x700}) {
        submeshes[0].AddTextureCoordinateSet();
        submeshes[0].textureCoordinateSets.back().components = components;
        submeshes[0].textureCoordinateSets.back().sourceChannel = components >> 8;
    }
    submeshes[0].textureAliases = {{"diffuse", "skin.png"}, {"normal", "skin_n.png"}};
    // This submesh has only a name, so a submesh without material, coordinate sets or aliases is
    // covered too.
    submeshes[1].name = "Empty";
    return submeshes;
}

// Needs two nodes or more, because the LOD levels use nodes[0] and nodes[1]. The four text fields
// are set by hand; the settings in the macro list are filled through FILL.
QuorvelObjectSettings FilledRecord(const std::vector<INode*>& nodes, Mtl* material) {
    QuorvelObjectSettings record;
    record.ID = "id";
    record.UserDataReference = "reference";
    record.UserData = "<data/>";
    record.UserDataClass = "class";
    // Expands to one FILL_ line for each entry of the settings list, chosen by its kind. A new
    // kind needs its own FILL_ macro, or this no longer compiles.
    QUORVEL_OBJECT_SETTINGS(FILL)
    const float floats[] = {1.5f, -2};
    const AColor colours[] = {AColor(0.1f, 0.2f, 0.3f, 0.4f), AColor(1, 0, 0, 1)};
    const wxString texts[] = {"one", "two"};
    const ObjectAccessor objects[] = {ObjectAccessor(nodes[0])};
    const MaterialReference materials[] = {MaterialReference(nullptr, material)};
    record.extendedValues.resize(6);
    record.extendedValues[0].SetFloats(floats, 2);
    // Set after SetFloats, so the record holds an INT value with the numbers 1.5 and -2 beside
    // value 1, which has the same numbers and the type SetFloats leaves.
    record.extendedValues[0].type = ExtendedValue::INT;
    record.extendedValues[1].SetFloats(floats, 2);
    record.extendedValues[2].SetColors(colours, 2);
    record.extendedValues[3].SetStrings(texts, 2);
    record.extendedValues[4].SetObjects(objects, 1);
    record.extendedValues[5].SetMaterials(materials, 1);
    // Ids belong to values by position: 31 to value 0, 7 to value 1. There must be as many as the
    // values resized above, and they are not in ascending order.
    record.extendedValueIds = {31, 7, 12, 3, 99, 40};
    return record;
}

// Calls the two functions on every node and material the record names.
template <class OnNode, class OnMaterial>
void ForEachReference(QuorvelObjectSettings& record, OnNode onNode, OnMaterial onMaterial) {
    // The functions get references, so they can replace an entry as well as read it. A new setting
    // that holds a node or material must be added here, or the file test would compare a pointer
    // from the cleared scene.
    onNode(record.ExportedParent);
    onNode(record.AnimatedRoot);
    for (LODNode& level : record.LODNodes) onNode(level.node);
    for (MeshAnimationValues& animation : record.MeshAnimations)
        for (AllowedBone& bone : animation.AllowExportBones) onNode(bone.bone);
    for (SubmeshSettings& submesh : record.SubmeshSettings) onMaterial(submesh.material);
    for (ExtendedValue& value : record.extendedValues) {
        for (ObjectAccessor& object : value.objects) onNode(object);
        for (MaterialReference& material : value.materials) onMaterial(material);
    }
}

class ObjectSettingsRecordTest : public ::testing::Test {
protected:
    ObjectSettingsRecordTest() {
        for (const char* name : {"Bone0", "Bone1", "Bone2"}) nodes.push_back(scene.AddNode(name));
        material = new StandInMtl("Skin");
        // Puts the material into the scene by way of Bone0, so that it can be found again by name
        // after the file is reopened.
        nodes[0]->SetMtl(material);
    }
    // Finds the node by name and adds it only when there is none, so repeated calls with one name
    // reach the same node. The reopening tests pass false instead of true and check the result for
    // null.
    QuorvelObjectSettingsAccessor Settings(const char* name) {
        INode* node = scene.Host().GetINodeByName(name);
        return QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(node ? node : scene.AddNode(name)),
                                                                    true);
    }

    // Declared first, so the scene exists before the constructor body adds nodes to it.
    SettingsFixture scene;
    std::vector<INode*> nodes;
    Mtl* material = nullptr;
};

TEST_F(ObjectSettingsRecordTest, ARecordWrittenReadsBackAndRaisesTheCounterOnce) {
    QuorvelObjectSettingsAccessor target = Settings("Target");
    // Starting from 6, the single write of the whole record must give 7, however many settings it
    // stores.
    target.SetUpdateCounter(6);
    const QuorvelObjectSettings record = FilledRecord(nodes, material);
    target.SetAllSettings(record);
    QuorvelObjectSettings read;
    target.GetAllSettings(read);
    EXPECT_EQ(record, read);
    EXPECT_EQ(7, target.GetUpdateCounter());
    // Guards the comparison above: a record equal to the defaults would match even if nothing had
    // been written.
    EXPECT_NE(QuorvelObjectSettings(), record);
    EXPECT_EQ(2, QuorvelObjectSettings().NodeAnimationSampleType);
    EXPECT_EQ(2, QuorvelObjectSettings().GenerateNormals);
}

TEST_F(ObjectSettingsRecordTest, CopyingReplacesListsAndAnimations) {
    QuorvelObjectSettingsAccessor source = Settings("Source");
    QuorvelObjectSettingsAccessor target = Settings("Target");
    // Gives the intervals 0 to 4800 and 1 to 9600, and the counters 5 and 6.
    for (int i = 0; i < 2; ++i) {
        QuorvelNodeAnimationSettingsAccessor animation = source.CreateNodeAnimation();
        animation.SetAnimationName(wxString::Format("walk %d", i));
        animation.SetTimeInterval(Interval(i, 4800 * (i + 1)));
        animation.SetUpdateCounter(5 + i);
    }
    source.CreateMeshAnimation().SetTrackName("object");
    source.AddLODNodes(ObjectAccessor(nodes[2]), 50);
    const ExtendedValue none;
    source.SetExtendedValue(3, none);
    // The target starts with three animations and three levels against the source's two and one,
    // so entries left over from before the copy would change the counts.
    for (int i = 0; i < 3; ++i) {
        target.CreateNodeAnimation().SetAnimationName("old");
        target.AddLODNodes(ObjectAccessor(nodes[i]), float(i));
    }
    target.SetExtendedValue(8, none);
    target.SetUpdateCounter(1);
    target.CopyFrom(source);
    ASSERT_EQ(2, target.GetNodeAnimationsCount());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(wxString::Format("walk %d", i), target.GetNodeAnimations(i).GetAnimationName());
        EXPECT_EQ(Interval(i, 4800 * (i + 1)), target.GetNodeAnimations(i).GetTimeInterval());
        // An animation's counter is copied as it is, while the target's own counter below goes
        // from 1 to 2 instead of being taken from the source.
        EXPECT_EQ(5 + i, target.GetNodeAnimations(i).GetUpdateCounter());
    }
    ASSERT_EQ(1, target.GetLODNodesCount());
    ObjectAccessor level(nullptr);
    EXPECT_EQ(50.0f, target.GetLODNodes(0, level));
    EXPECT_EQ(nodes[2], level.node);
    std::vector<ExtendedValue> values;
    std::vector<int> ids;
    target.GetExtendedValues(values, &ids);
    EXPECT_EQ(std::vector<int>{3}, ids);
    ASSERT_EQ(1, target.GetMeshAnimationsCount());
    EXPECT_EQ("", target.GetMeshAnimations(0).object->GetText(0));
    EXPECT_EQ(2, target.GetUpdateCounter());
}

TEST_F(ObjectSettingsRecordTest, CopyingOntoItselfKeepsEverythingAndRecreatesAnimations) {
    QuorvelObjectSettingsAccessor settings = Settings("Target");
    settings.SetAllSettings(FilledRecord(nodes, material));
    QuorvelObjectSettings before;
    settings.GetAllSettings(before);
    const int counter = settings.GetUpdateCounter();
    QuorvelNodeAnimationSettingsObject* formerAnimation = settings.GetNodeAnimations(0).object;
    // Source and target are the same object here, so the copy must not lose lists by clearing them
    // before they have been read.
    settings.CopyFrom(settings);
    QuorvelObjectSettings after;
    settings.GetAllSettings(after);
    EXPECT_EQ(before, after);
    EXPECT_EQ(counter + 1, settings.GetUpdateCounter());
    // Only the address is compared. Pointers to animations taken before a copy must not be used
    // after it.
    EXPECT_NE(formerAnimation, settings.GetNodeAnimations(0).object);
}

TEST_F(ObjectSettingsRecordTest, TheHostSceneFileKeepsEveryObjectSetting) {
    QuorvelTest::TemporaryFolder folder;
    const std::string first = folder.File("first.xml"), second = folder.File("second.xml");
    QuorvelObjectSettings before;
    std::map<INode*, wxString> nodeNames;
    std::map<Mtl*, wxString> materialNames;
    {
        QuorvelObjectSettingsAccessor settings = Settings("Target");
        settings.SetAllSettings(FilledRecord(nodes, material));
        // What nothing reads stays as it was stored.
        IParamBlock2* block = settings.object->GetBlock();
        // These are written straight to the parameter block, past the accessor. One text, one
        // whole number and one float are read back after reopening.
        for (ParamID storedOnly : {11, 14, 78}) block->SetValue(storedOnly, 0, "kept");
        for (ParamID storedOnly : {15, 16, 24, 79}) block->SetValue(storedOnly, 0, 7);
        block->SetValue(47, 0, 2.5f);
        // Bone masks, which only the file keeps.
        for (int i = 0; i < settings.GetMeshAnimationsCount(); ++i) {
            // Animation i gets node i, so there must be at least as many nodes as mesh animations;
            // both are three here. That is why animation 2 is expected to name Bone2 below.
            IParamBlock2* animation = settings.GetMeshAnimations(i).object->GetBlock();
            animation->Append(11, 1, &nodes[i]);
            Point3 mask(1, 0, 1);
            animation->Append(12, 1, &mask);
        }
        settings.GetAllSettings(before);
        // Names are taken while the nodes and the material still exist. After ClearScene the old
        // pointers serve only as keys into these two maps.
        ForEachReference(
            before, [&](ObjectAccessor& node) { nodeNames[node.node] = node.GetName(true); },
            [&](MaterialReference& reference) { materialNames[reference.material] = reference.GetName(); });
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(first, error)) << error;
        scene.Host().ClearScene();
    }
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(first, error)) << error;
    // Swaps each old pointer for the object of the same name in the reopened scene; without this
    // the comparison would fail on addresses alone.
    ForEachReference(
        before, [&](ObjectAccessor& node) { node = ObjectAccessor::FromName(nodeNames[node.node]); },
        [&](MaterialReference& reference) { reference = MaterialReference::FromName(materialNames[reference.material]); });
    QuorvelObjectSettingsAccessor reopened =
        QuorvelSceneSettingsAccessor(false).GetObjectSettings(ObjectAccessor::FromName("Target"), false);
    ASSERT_NE(nullptr, reopened.object);
    QuorvelObjectSettings after;
    reopened.GetAllSettings(after);
    // If the lookup by name failed on both sides, two null parents would still compare equal, so
    // one is checked here.
    EXPECT_NE(nullptr, after.ExportedParent.node);
    EXPECT_EQ(before, after);
    EXPECT_STREQ("kept", reopened.object->GetBlock()->GetStr(78));
    EXPECT_EQ(7, reopened.object->GetBlock()->GetInt(24));
    EXPECT_EQ(2.5f, reopened.object->GetBlock()->GetFloat(47));
    EXPECT_EQ(1, reopened.GetMeshAnimations(2).object->GetBlock()->Count(12));
    EXPECT_EQ("Bone2", ObjectAccessor(reopened.GetMeshAnimations(2).object->GetBlock()->GetINode(11)).GetName(true));
    // Saving the reopened scene must give the same text, which shows that opening it neither
    // dropped nor added anything that is written.
    ASSERT_TRUE(MaxSdk::SaveScene(second, error)) << error;
    EXPECT_EQ(QuorvelTest::ReadFile(first), QuorvelTest::ReadFile(second));
}

TEST_F(ObjectSettingsRecordTest, AFileWithoutTheNewerThreeStatesFollowsTheScene) {
    QuorvelTest::TemporaryFolder folder;
    const std::string saved = folder.File("saved.xml"), older = folder.File("older.xml");
    QuorvelObjectSettingsAccessor settings = Settings("Target");
    // Neither 1 nor 0 is the 2 expected after reopening, so a 2 can't be a stored value that was
    // kept.
    settings.SetGenerateNormals(1);
    settings.SetExportAnimatedNormals(0);
    settings.SetGenerateTangents(1);
    std::string error;
    ASSERT_TRUE(MaxSdk::SaveScene(saved, error)) << error;
    // The object block's int parameters 103 and 107, as a scene saved before they existed lacks them.
    const std::string text = QuorvelTest::ReadFile(saved);
    // Matches ids 103 and 107 of type 1 only, and [^>]* keeps each match within a single tag.
    const std::string stripped = std::regex_replace(text, std::regex("<param id=\"10[37]\" type=\"1\"[^>]*/>"), "");
    ASSERT_EQ(text.size() > stripped.size(), true);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // OpenScene reads it.
    std::ofstream(older) << stripped;
    scene.Host().ClearScene();
    ASSERT_TRUE(MaxSdk::OpenScene(older, error)) << error;
    QuorvelObjectSettingsAccessor reopened =
        QuorvelSceneSettingsAccessor(false).GetObjectSettings(ObjectAccessor::FromName("Target"), false);
    ASSERT_NE(nullptr, reopened.object);
    EXPECT_EQ(2, reopened.GetGenerateNormals());
    EXPECT_EQ(2, reopened.GetExportAnimatedNormals());
    // This parameter was not stripped, so its stored 1 must still be there.
    EXPECT_EQ(1, reopened.GetGenerateTangents());
}

}  // namespace
