/*
 * Checks the animation settings of nodes and meshes through their accessors, together with two
 * free functions for time scales and sample values. The fixture makes one scene with a mesh node,
 * and each test creates animations on that node's settings. Some tests go below the accessors to
 * the raw parameter block, to plant old data or to see what was really stored.
 */
#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "foundation/TextConversions.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace {

using namespace Quorvel;
using QuorvelTest::SettingsFixture;

// The scene member must stay declared before settings: members are constructed in declaration
// order, and the settings initialiser adds a node to the scene.
class AnimationSettingsTest : public ::testing::Test {
protected:
    AnimationSettingsTest()
        : settings(QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(scene.AddNode("Mesh")), true)) {}

    SettingsFixture scene;
    QuorvelObjectSettingsAccessor settings;
};

TEST_F(AnimationSettingsTest, NewAnimationsHaveTheirBlocksDefaults) {
    QuorvelNodeAnimationSettingsAccessor node = settings.CreateNodeAnimation();
    QuorvelMeshAnimationSettingsAccessor mesh = settings.CreateMeshAnimation();
    EXPECT_EQ(1.0f, node.GetTimeScale());
    EXPECT_EQ(2, node.GetSampleType());
    // A new mesh animation stores a time scale of 0, unlike a node animation's 1, yet both must
    // end in a factor of 1 below.
    EXPECT_EQ(0.0f, mesh.GetTimeScale());
    EXPECT_EQ(2, mesh.GetSampleType());
    EXPECT_EQ(2, mesh.GetMorphWholeObject());
    EXPECT_EQ(2, mesh.GetExportToSeparateFileInherited());
    EXPECT_EQ(2, mesh.GetLinkToMainObjectInherited());
    const Interval range(0, 4800);
    EXPECT_EQ(1.0f, GetAnimationTimeScale(node.GetTimeScaleType(), node.GetTimeScale(), range));
    EXPECT_EQ(1.0f, GetAnimationTimeScale(mesh.GetTimeScaleType(), mesh.GetTimeScale(), range));
}

// Max counts 4800 ticks per second. "length" divides the wanted seconds by the interval's, so 4
// over 9600 ticks gives 4 / 2 = 2. "normalize" ignores the value and fits the interval to one
// second, so 2400 ticks give 1 / 0.5 = 2. An empty word acts as "scale", and case is ignored.
// Unknown words, empty intervals and values not above zero where a value is used all give 1.
TEST(AnimationTimeScaleTest, WordsScaleStretchOrNormalize) {
    struct Case {
        const char* word;
        float value;
        TimeValue end;
        float factor;
    } cases[] = {{"", 2, 4800, 2},         {"SCALE", 0.5f, 4800, 0.5f}, {"scale", -1, 4800, 1},
                 {"length", 4, 9600, 2},   {"Length", 4, 0, 1},         {"length", 0, 9600, 1},
                 {"normalize", 7, 2400, 2}, {"NORMALIZE", 7, 0, 1},      {"stretch", 3, 4800, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.factor, GetAnimationTimeScale(c.word, c.value, Interval(0, c.end))) << c.word;
}

TEST_F(AnimationSettingsTest, TrackNameObjectReadsEmpty) {
    QuorvelMeshAnimationSettingsAccessor mesh = settings.CreateMeshAnimation();
    // Only the exact lowercase "object" reads as empty; "Object" is kept as an ordinary track
    // name.
    const std::pair<const char*, const char*> cases[] = {{"object", ""}, {"Object", "Object"}, {"", ""},
                                                         {"Arms", "Arms"}};
    for (const auto& [stored, read] : cases) {
        mesh.SetTrackName(stored);
        EXPECT_EQ(read, mesh.GetTrackName()) << stored;
    }
}

// Parameters 19 and 20 hold the old flags, 21 and 22 the values that replace them. Reading through
// the accessor folds a set old flag into the new value as 1 and zeroes the flag; a clear flag
// leaves the stored value alone, even an odd one such as 5.
TEST_F(AnimationSettingsTest, OldSeparateFileFlagsMigrateOnRead) {
    struct Case {
        int oldFlag, stored, read;
    } cases[] = {{1, 2, 1}, {1, 0, 1}, {0, 2, 2}, {0, 0, 0}, {0, 5, 5}};
    for (const Case& c : cases) {
        QuorvelMeshAnimationSettingsAccessor mesh = settings.CreateMeshAnimation();
        IParamBlock2* block = mesh.object->GetBlock();
        block->SetValue(19, 0, c.oldFlag);
        block->SetValue(21, 0, c.stored);
        block->SetValue(20, 0, c.oldFlag);
        block->SetValue(22, 0, c.stored);
        EXPECT_EQ(c.read, mesh.GetExportToSeparateFileInherited());
        EXPECT_EQ(c.read, mesh.GetLinkToMainObjectInherited());
        EXPECT_EQ(0, block->GetInt(19));
        EXPECT_EQ(0, block->GetInt(20));
        EXPECT_EQ(c.read, block->GetInt(21));
        EXPECT_EQ(c.read, mesh.GetExportToSeparateFileInherited());
        // This holds only because the read has already cleared the old flag; a flag still set
        // would turn the 0 back into 1.
        mesh.SetExportToSeparateFileInherited(0);
        EXPECT_EQ(0, mesh.GetExportToSeparateFileInherited());
    }
}

TEST_F(AnimationSettingsTest, TheLastMatchingBoneEntryDecides) {
    INode* a = scene.AddNode("A");
    INode* b = scene.AddNode("B", nullptr, a);
    INode* c = scene.AddNode("C", nullptr, b);
    INode* d = scene.AddNode("D", nullptr, a);
    INode* outside = scene.AddNode("Outside");
    QuorvelMeshAnimationSettingsAccessor mesh = settings.CreateMeshAnimation();
    // With no entries in the list every bone is allowed.
    EXPECT_TRUE(mesh.IsBoneExportAllowed(ObjectAccessor(c)));
    // The entry for A covers B, C and D through recursion, and the later one for C overrides it
    // for C alone. Outside matches neither and stays allowed.
    mesh.AddAllowExportBones(ObjectAccessor(a), false, true);
    mesh.AddAllowExportBones(ObjectAccessor(c), true, false);
    struct Case {
        INode* bone;
        bool allowed;
    } forward[] = {{a, false}, {b, false}, {c, true}, {d, false}, {outside, true}};
    for (const Case& entry : forward) EXPECT_EQ(entry.allowed, mesh.IsBoneExportAllowed(ObjectAccessor(entry.bone)));
    mesh.ClearAllowExportBones();
    // The same entries in the opposite order: A's recursive entry now comes last and wins for C as
    // well.
    mesh.AddAllowExportBones(ObjectAccessor(c), true, false);
    mesh.AddAllowExportBones(ObjectAccessor(a), false, true);
    EXPECT_FALSE(mesh.IsBoneExportAllowed(ObjectAccessor(c)));
    // A non-recursive entry covers only its own bone.
    mesh.ClearAllowExportBones();
    mesh.AddAllowExportBones(ObjectAccessor(a), false, false);
    EXPECT_FALSE(mesh.IsBoneExportAllowed(ObjectAccessor(a)));
    EXPECT_TRUE(mesh.IsBoneExportAllowed(ObjectAccessor(b)));
    // The walk up stops before the scene root.
    mesh.ClearAllowExportBones();
    mesh.AddAllowExportBones(ObjectAccessor(scene.Root()), false, true);
    EXPECT_TRUE(mesh.IsBoneExportAllowed(ObjectAccessor(c)));
}

TEST_F(AnimationSettingsTest, CopyFromRaisesItsOwnCounter) {
    QuorvelNodeAnimationSettingsAccessor node = settings.CreateNodeAnimation();
    node.SetAnimationName("walk");
    node.SetTimeInterval(Interval(480, 9600));
    node.SetEnabled(true);
    node.SetRotationInterpolationType("spherical");
    node.SetUpdateCounter(40);
    QuorvelNodeAnimationSettingsAccessor nodeCopy = settings.CreateNodeAnimation();
    // The counter belongs to the target: it goes from its own 3 to 4, and the source's 40 is not
    // taken over.
    nodeCopy.SetUpdateCounter(3);
    nodeCopy.CopyFrom(node);
    NodeAnimationValues expected = node.GetValues();
    expected.UpdateCounter = 4;
    EXPECT_EQ(expected, nodeCopy.GetValues());

    QuorvelMeshAnimationSettingsAccessor mesh = settings.CreateMeshAnimation();
    mesh.SetTrackName("object");
    mesh.SetAnimationName("run");
    mesh.SetOverrideAnimatedRootStartTime(true);
    mesh.SetAnimatedRootStartTime(960);
    mesh.SetExportToSeparateFileInherited(1);
    mesh.AddAllowExportBones(ObjectAccessor(scene.AddNode("Bone")), false, true);
    mesh.SetUpdateCounter(9);
    QuorvelMeshAnimationSettingsAccessor meshCopy = settings.CreateMeshAnimation();
    // This entry must be gone after the copy; the count of 1 at the end shows that the list is
    // replaced, not extended.
    meshCopy.AddAllowExportBones(ObjectAccessor(scene.AddNode("Other")), true, false);
    meshCopy.CopyFrom(mesh);
    // The source stores "object" but reads as empty, and the copy stores what was read. The raw
    // text is checked because the getter would hide the difference.
    EXPECT_EQ("", meshCopy.object->GetText(0));
    EXPECT_TRUE(meshCopy.GetOverrideAnimatedRootStartTime());
    EXPECT_EQ(960, meshCopy.GetAnimatedRootStartTime());
    EXPECT_EQ(1, meshCopy.GetUpdateCounter());
    MeshAnimationValues expectedMesh = mesh.GetValues();
    expectedMesh.UpdateCounter = 1;
    EXPECT_EQ(expectedMesh, meshCopy.GetValues());
    // Copying onto itself still raises the counter, but must neither lose nor double the bone
    // entry.
    meshCopy.CopyFrom(meshCopy);
    EXPECT_EQ(2, meshCopy.GetUpdateCounter());
    EXPECT_EQ(1, meshCopy.GetAllowExportBonesCount());
}

// Type 0 prints the value as it is, zero included. Type 1 prints its reciprocal, so 0.25 becomes
// "4" and 3 becomes "0.333333", and zero gives empty text instead of a division by zero. Other
// types give empty text.
TEST(SampleValueTextTest, TypesGiveIntervalRateOrNothing) {
    struct Case {
        int type;
        float value;
        const char* text;
    } cases[] = {{1, 0.25f, "4"}, {1, 0, ""}, {0, 0, "0"}, {-1, 0.5f, ""}, {0, 0.25f, "0.25"},
                 {1, 3, "0.333333"}, {0, 10, "10"}, {2, 1, ""}};
    for (const Case& c : cases) EXPECT_EQ(c.text, FormatSampleValue(c.type, c.value)) << c.type << " " << c.value;
}

}  // namespace
