/*
 * Checks the settings stored for one scene object, together with the animation, submesh and
 * level-of-detail lists below them. Values are written through the accessor and read back, and
 * where the stored form matters the tests look into the parameter block by its numeric ids. Words
 * are turned into codes on reading, with a fallback for unknown ones. An accessor that holds no
 * object reads as defaults and ignores writes, which is also what failed lookups return. Related
 * tables in the block are matched by index and must change together.
 */
#include <gtest/gtest.h>

#include "MaxSdk/Control.h"
#include "SettingsFixture.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace {

using namespace Quorvel;
using QuorvelTest::SettingsFixture;

// A scene with one node and its settings.
class ObjectSettingsTest : public ::testing::Test {
protected:
    QuorvelObjectSettingsAccessor Settings(const char* name) {
        return QuorvelSceneSettingsAccessor(true).GetObjectSettings(ObjectAccessor(Node(name)), true);
    }
    INode* Node(const char* name) {
        // Uses an existing node of that name, so repeated calls with one name lead to the same
        // node and do not add duplicates.
        INode* node = scene.Host().GetINodeByName(name);
        return node ? node : scene.AddNode(name);
    }

    SettingsFixture scene;
};

TEST_F(ObjectSettingsTest, ANewObjectReadsTheBlockDefaults) {
    // The same expectations run for a new settings object and for an accessor holding nothing, so
    // the fallback values must agree with the block's defaults.
    for (const QuorvelObjectSettingsAccessor& settings : {Settings("A"), QuorvelObjectSettingsAccessor()}) {
        EXPECT_EQ(2, settings.GetGenerateNormals());
        EXPECT_TRUE(settings.GetCheckMeshInstance());
        EXPECT_EQ(1, settings.GetTextureCoordinateSetCount());
        EXPECT_EQ(1.0f, settings.GetLightAttenuationConstant());
        // Both start at 0, so the expected 1 shows that the call really wrote them.
        float u = 0, v = 0;
        settings.GetTiling(u, v);
        EXPECT_EQ(1.0f, u);
        EXPECT_EQ(1.0f, v);
        EXPECT_EQ(AColor(1, 1, 1, 1), settings.GetBillboardColor());
        EXPECT_EQ(Point4(0, 0, 1, 1), settings.GetBillboardTextureCoordinateRectangle());
        EXPECT_TRUE(settings.GetRenderQueueName().empty());
        EXPECT_EQ(nullptr, settings.GetExportedParent().node);
        EXPECT_EQ(0, settings.GetNodeAnimationsCount());
    }
}

TEST_F(ObjectSettingsTest, AnAccessorHoldingNothingIgnoresWritesAndEdits) {
    QuorvelObjectSettingsAccessor nothing;
    nothing.SetGenerateNormals(1);
    nothing.AddLODNodes(ObjectAccessor(Node("A")), 3);
    nothing.AddNoteTrackNames("name");
    // Two entries are offered, yet the return value of 0 tells the caller that none was stored.
    std::vector<SubmeshSettings> submeshes(2);
    EXPECT_EQ(0, nothing.SetSubmeshSettings(submeshes));
    EXPECT_EQ(nullptr, nothing.CreateNodeAnimation().object);
    EXPECT_EQ(nullptr, nothing.AddMeshAnimation(0).object);
    EXPECT_EQ(2, nothing.GetGenerateNormals());
    EXPECT_EQ(0, nothing.GetLODNodesCount());
    EXPECT_EQ(0, nothing.GetSubmeshSettings(submeshes));
    // A name that is not found gives an accessor holding nothing; the write below is dropped and
    // the time scale still reads 0.
    QuorvelMeshAnimationSettingsAccessor missing = Settings("A").FindMeshAnimation("walk");
    missing.SetTimeScale(3);
    EXPECT_EQ(0.0f, missing.GetTimeScale());
    EXPECT_EQ(2, missing.GetSampleType());
}

TEST_F(ObjectSettingsTest, ValuesAreStoredAsTheirKindsSay) {
    QuorvelObjectSettingsAccessor settings = Settings("A");
    settings.SetBillboardColor(AColor(0.5f, 0.25f, 0.125f, 0.0f));
    settings.SetTiling(2, 3);
    settings.SetExportedParent(ObjectAccessor(Node("Parent")));
    settings.SetIsModel(true);
    // The alpha written was 0 but reads as 1: the colour is stored without it.
    EXPECT_EQ(AColor(0.5f, 0.25f, 0.125f, 1.0f), settings.GetBillboardColor());
    // The two tiling factors share one three-part parameter, whose third part is filled with 1.
    EXPECT_EQ(Point3(2, 3, 1), settings.object->GetBlock()->GetPoint3(49));
    EXPECT_EQ("Parent", settings.GetExportedParent().GetName(true));
    EXPECT_EQ(1, settings.object->GetBlock()->GetInt(12));
    // Any value other than zero counts as true, even one that the setter would not write.
    settings.object->GetBlock()->SetValue(12, 0, 5);
    EXPECT_TRUE(settings.GetIsModel());
    // Three-state values pass unchanged, out-of-range ones included.
    for (int value : {-1, 0, 1, 2, 5}) {
        settings.SetFastExport(value);
        EXPECT_EQ(value, settings.GetFastExport());
    }
}

TEST_F(ObjectSettingsTest, RenderQueueWordsAddAndLimits) {
    struct Case {
        const char* name;
        int add;
        bool includeAdd;
        // The add is applied to the word's queue and the sum held within 0 to 105. An empty name
        // starts at 50, so an add of 3 gives 53, while "main" with -70 stops at 0. Without
        // includeAdd the add is ignored, as "SKIESEARLY" with 7 shows. Case does not matter.
        int queue;
    } cases[] = {{"Overlay", 10, true, 105},  {"background", -60, true, 0}, {"", 3, true, 53},
                 {"SKIESEARLY", 7, false, 5}, {"queue5", 0, false, 50},    {"worldGeometry2", 1, true, 76},
                 {"skiesLate", 0, true, 95},  {"main", -70, true, 0}};
    QuorvelObjectSettingsAccessor settings = Settings("A");
    for (const Case& c : cases) {
        settings.SetRenderQueueName(c.name);
        settings.SetRenderQueueAdd(c.add);
        EXPECT_EQ(c.queue, settings.GetRenderQueue(c.includeAdd)) << c.name << " " << c.add;
    }
}

TEST_F(ObjectSettingsTest, WordsOfChildSortingBillboardOriginAndBufferUsage) {
    QuorvelObjectSettingsAccessor settings = Settings("A");
    // Case is ignored, "id" and "IdNumber" are separate orders, and an empty or unknown word gives
    // 0.
    const std::pair<const char*, int> sorting[] = {{"NAME", 1}, {"id", 2}, {"IdNumber", 3},
                                                   {"childorder", 4}, {"", 0}, {"other", 0}};
    for (const auto& [word, type] : sorting) {
        settings.SetChildSorting(word);
        EXPECT_EQ(type, settings.GetChildSortingType()) << word;
    }
    // The codes count row by row, three to a row: bottomRight is 2 * 3 + 2 = 8. Empty and unknown
    // words fall back to 4, the centre.
    const std::pair<const char*, int> origins[] = {{"topLeft", 0},    {"TOPCENTER", 1},   {"topRight", 2},
                                                   {"centerLeft", 3}, {"center", 4},      {"centerRight", 5},
                                                   {"bottomleft", 6}, {"bottomCenter", 7}, {"bottomRight", 8},
                                                   {"", 4},           {"middle", 4}};
    for (const auto& [word, type] : origins) {
        settings.SetBillboardOrigin(word);
        EXPECT_EQ(type, settings.GetBillboardOriginType()) << word;
    }
    // Write-only adds 4 to the usage: static 1 + 4 = 5, dynamic 2 + 4 = 6. Empty and unknown words
    // read as static.
    const std::pair<const char*, int> usages[] = {{"", 1},          {"static", 1},          {"Dynamic", 2},
                                                  {"writeOnly", 4}, {"staticWriteOnly", 5}, {"DYNAMICwriteonly", 6},
                                                  {"discardable", 1}};
    for (const auto& [word, usage] : usages) EXPECT_EQ(usage, ParseBufferUsage(word)) << word;
}

TEST_F(ObjectSettingsTest, SamplingIsStoredAsIntervalAndShownAsText) {
    struct Case {
        // With type 1 the value is a rate and its inverse is stored, so 2 becomes 0.5 and is shown
        // as "2" again. With type 0 the interval is stored as given. A rate of 0 is stored as 0
        // without dividing and shown as empty text, and an invalid input is stored as 0.
        float value;
        int type;
        bool valid;
        float interval;
        int storedType;
        const char* text;
    } cases[] = {{2.0f, 1, true, 0.5f, 1, "2"},    {0.0f, 1, true, 0.0f, 1, ""},   {0.25f, 0, true, 0.25f, 0, "0.25"},
                 {5.0f, 0, false, 0.0f, 0, "0"},   {3.0f, 1, true, 1.0f / 3, 1, "3"}};
    QuorvelObjectSettingsAccessor settings = Settings("A");
    for (const Case& c : cases) {
        settings.SetNodeAnimationSampling(c.value, c.type, c.valid);
        settings.SetSkeletonAnimationSampling(c.value, c.type, c.valid);
        settings.SetVertexAnimationSampling(c.value, c.type, c.valid);
        EXPECT_FLOAT_EQ(c.interval, settings.GetNodeAnimationSampleInterval()) << c.value;
        EXPECT_EQ(c.storedType, settings.GetNodeAnimationSampleType()) << c.value;
        EXPECT_EQ(c.text, settings.GetNodeAnimationSampling()) << c.value;
        EXPECT_EQ(c.text, settings.GetSkeletonAnimationSampling()) << c.value;
        EXPECT_EQ(c.text, settings.GetVertexAnimationSampling()) << c.value;
    }
    // Type 2 is not accepted here: the rate of 3 from the table's last row stays in place, as both
    // checks show.
    settings.SetNodeAnimationSampling(5, 2, true);
    EXPECT_EQ(1, settings.GetNodeAnimationSampleType());
    EXPECT_FLOAT_EQ(1.0f / 3, settings.GetNodeAnimationSampleInterval());
    // Set directly, type 2 is stored, and the sampling text is then empty.
    settings.SetNodeAnimationSampleType(2);
    EXPECT_EQ("", settings.GetNodeAnimationSampling());
}

TEST_F(ObjectSettingsTest, ListsKeepTheirTablesPaired) {
    QuorvelObjectSettingsAccessor settings = Settings("A");
    // The id and its four values go into separate tables, so the second id has to come back with
    // the second set of values.
    settings.AddCustomParameterIDs(4, Point4(1, 2, 3, 4));
    settings.AddCustomParameterIDs(9, Point4(5, 6, 7, 8));
    std::vector<CustomParameter> parameters;
    settings.GetCustomParameters(parameters);
    ASSERT_EQ(2u, parameters.size());
    EXPECT_EQ(9, parameters[1].id);
    EXPECT_EQ(Point4(5, 6, 7, 8), parameters[1].value);
    settings.ClearCustomParameterIDs();
    EXPECT_EQ(0, settings.object->GetBlock()->Count(23));

    const char* const names[] = {"Far", "Near", "Middle", "Same"};
    const float distances[] = {30, 10, 20, 10};
    for (int i = 0; i < 4; ++i) settings.AddLODNodes(ObjectAccessor(Node(names[i])), distances[i]);
    // Index 2 is "Middle", which becomes "Changed". Removing index 0, "Far", then moves the rest
    // down, leaving Near 10, Changed 20 and Same 10.
    settings.SetLODNodes(2, ObjectAccessor(Node("Changed")), 20);
    settings.RemoveLODNodes(0);
    std::vector<LODObject> levels;
    settings.GetLODObjects(levels);
    ASSERT_EQ(3u, levels.size());
    // The table read here has to shrink with the list; a leftover entry would pair later nodes
    // with the wrong distances.
    EXPECT_EQ(3, settings.object->GetBlock()->Count(71));
    // Stable by distance: equal distances keep table order.
    EXPECT_EQ("Near", levels[0].node.GetName(true));
    // The index is the position in the stored table after the removal, so a caller can use it to
    // edit that entry even though the list is sorted.
    EXPECT_EQ(0, levels[0].index);
    EXPECT_EQ("Same", levels[1].node.GetName(true));
    EXPECT_EQ("Changed", levels[2].node.GetName(true));
}

TEST_F(ObjectSettingsTest, NoteTracksTakeTheConfiguredNames) {
    INode* node = Node("A");
    for (int i = 0; i < 3; ++i) scene.AddNoteTrack(node, {{0, "key"}});
    QuorvelObjectSettingsAccessor settings = Settings("A");
    // One name for three tracks: names are matched by position, and tracks beyond the list keep
    // their number.
    settings.AddNoteTrackNames("Steps");
    std::vector<ObjectAccessor::NoteTrack> tracks;
    settings.GetNoteTracks(ObjectAccessor(node), tracks);
    ASSERT_EQ(3u, tracks.size());
    EXPECT_EQ("Steps", tracks[0].name);
    EXPECT_EQ("1", tracks[1].name);
    EXPECT_EQ("2", tracks[2].name);
}

TEST_F(ObjectSettingsTest, AnimationsAreCreatedClonedFoundAndDeleted) {
    QuorvelObjectSettingsAccessor settings = Settings("A");
    QuorvelNodeAnimationSettingsAccessor first = settings.CreateNodeAnimation();
    first.SetAnimationName("walk");
    // Clones the animation at index 0. The values start equal but are separate, so renaming the
    // copy leaves "walk" alone.
    QuorvelNodeAnimationSettingsAccessor copy = settings.AddNodeAnimation(0);
    ASSERT_EQ(2, settings.GetNodeAnimationsCount());
    EXPECT_EQ(first.GetValues(), copy.GetValues());
    copy.SetAnimationName("run");
    EXPECT_EQ("walk", first.GetAnimationName());
    std::vector<wxString> names;
    settings.GetNodeAnimationNames(names);
    EXPECT_EQ((std::vector<wxString>{"walk", "run"}), names);
    settings.DeleteNodeAnimation(first);
    ASSERT_EQ(1, settings.GetNodeAnimationsCount());
    // Deletion closes the gap, so the copy is now found at index 0; indices held from before are
    // out of date.
    EXPECT_EQ("run", settings.GetNodeAnimations(0).GetAnimationName());

    QuorvelMeshAnimationSettingsAccessor walk = settings.CreateMeshAnimation();
    walk.SetAnimationName("Walk");
    walk.SetTrackName("object");
    walk.AddAllowExportBones(ObjectAccessor(Node("Bone")), false, true);
    QuorvelMeshAnimationSettingsAccessor cloned = settings.AddMeshAnimation(0);
    // Both flags start as the opposite of what was stored, so the checks fail if the call leaves
    // them untouched.
    bool allow = true, recursive = false;
    EXPECT_EQ("Bone", cloned.GetAllowExportBone(0, allow, recursive).GetName(true));
    EXPECT_FALSE(allow);
    EXPECT_TRUE(recursive);
    int index = 0;
    // Animation names respect case. A miss also sets the index to -1, replacing the 0 it held.
    EXPECT_EQ(nullptr, settings.FindMeshAnimation("walk", &index).object);
    EXPECT_EQ(-1, index);
    EXPECT_EQ(walk.object, settings.FindMeshAnimation("Walk", &index).object);
    EXPECT_EQ(0, index);
    std::vector<QuorvelMeshAnimationSettingsAccessor> byTrack;
    // An empty track name finds both animations, though their track was set to "object".
    settings.GetMeshAnimationsByTrack(byTrack, "");
    EXPECT_EQ(2u, byTrack.size());
    cloned.SetTrackName("Arms");
    byTrack.clear();
    // Unlike animation names, track names are compared without regard to case.
    settings.GetMeshAnimationsByTrack(byTrack, "ARMS");
    ASSERT_EQ(1u, byTrack.size());
    EXPECT_EQ(cloned.object, byTrack[0].object);
}

TEST_F(ObjectSettingsTest, EntriesOfAnotherClassReadAsNothing) {
    QuorvelObjectSettingsAccessor settings = Settings("A");
    IParamBlock2* block = settings.object->GetBlock();
    ReferenceTarget* stranger = CreateSettingsObject<ExtendedValueObject>();
    // One object of the wrong class goes into the tables of node animations, mesh animations and
    // submeshes.
    for (ParamID table : {65, 66, 96}) block->Append(table, 1, &stranger);
    EXPECT_EQ(nullptr, settings.GetNodeAnimations(0).object);
    EXPECT_EQ(nullptr, settings.GetMeshAnimations(0).object);
    std::vector<SubmeshSettings> submeshes;
    // The wrong entry still counts and reads as default settings, so the submeshes after it would
    // keep their positions.
    ASSERT_EQ(1, settings.GetSubmeshSettings(submeshes));
    EXPECT_EQ(SubmeshSettings(), submeshes[0]);
    // Copying over them leaves only real entries.
    settings.CopyFrom(Settings("Empty"));
    EXPECT_EQ(0, settings.GetNodeAnimationsCount());
    EXPECT_EQ(0, settings.GetMeshAnimationsCount());
}

TEST_F(ObjectSettingsTest, InterpolationFollowsTheWordsThenTheControllers) {
    INode* linear = Node("Linear");
    INode* spline = Node("Spline");
    linear->GetTMController()->SetPositionController(NewLinearPositionControl());
    linear->GetTMController()->SetRotationController(NewLinearRotationControl());
    spline->GetTMController()->SetPositionController(NewSplinePositionControl());
    spline->GetTMController()->SetRotationController(NewSplineRotationControl());
    QuorvelObjectSettingsAccessor settings = Settings("A");
    // The new animation and the object have no interpolation words yet, so the node's controllers
    // decide.
    QuorvelNodeAnimationSettingsAccessor animation = settings.CreateNodeAnimation();
    EXPECT_FALSE(settings.IsSplineTranslationInterpolation(ObjectAccessor(linear), animation));
    EXPECT_FALSE(settings.IsSphericalRotationInterpolation(ObjectAccessor(linear), animation));
    EXPECT_TRUE(settings.IsSplineTranslationInterpolation(ObjectAccessor(spline), animation));
    EXPECT_TRUE(settings.IsSphericalRotationInterpolation(ObjectAccessor(spline), animation));
    // Without a node there is no controller to ask, and the answer is linear.
    EXPECT_FALSE(settings.IsSplineTranslationInterpolation(ObjectAccessor(nullptr), animation));
    // A word on the object overrides the controllers: the linear node now reads as spline, and the
    // spherical one as linear.
    settings.SetNodeTranslationInterpolationType("SPLINE");
    settings.SetNodeRotationInterpolationType("linear");
    EXPECT_TRUE(settings.IsSplineTranslationInterpolation(ObjectAccessor(linear), animation));
    EXPECT_FALSE(settings.IsSphericalRotationInterpolation(ObjectAccessor(spline), animation));
    // A word on the animation comes before the object's, so "linear" here beats the object's
    // "SPLINE".
    animation.SetTranslationInterpolationType("linear");
    animation.SetRotationInterpolationType("Spherical");
    EXPECT_FALSE(settings.IsSplineTranslationInterpolation(ObjectAccessor(spline), animation));
    EXPECT_TRUE(settings.IsSphericalRotationInterpolation(ObjectAccessor(linear), animation));
}

TEST_F(ObjectSettingsTest, SubmeshSettingsKeepOneWordPerSet) {
    SubmeshSettings submesh;
    submesh.name = "Body";
    auto* material = new StandInMtl("Skin");
    submesh.material = MaterialReference(nullptr, material);
    // The word follows from how many flags are set, not which ones: 0x200 has one and is stored as
    // "u", 0x500 has two and becomes "uv", and 0 falls back to "uv".
    for (int components : {0x100, 0x300, 0x700, 0x200, 0x500, 0}) {
        submesh.AddTextureCoordinateSet();
        submesh.textureCoordinateSets.back().components = components;
    }
    submesh.textureAliases.push_back({"diffuse", "skin.png"});
    QuorvelObjectSettingsAccessor settings = Settings("A");
    EXPECT_EQ(2, settings.SetSubmeshSettings({submesh, SubmeshSettings()}));
    IParamBlock2* stored = SettingsObjectAt<QuorvelSubmeshSettingsObject>(settings.object->GetBlock(), 96, 0)->GetBlock();
    ASSERT_EQ(6, stored->Count(3));
    const char* const words[] = {"u", "uv", "uvw", "u", "uv", "uv"};
    for (int i = 0; i < 6; ++i) EXPECT_STREQ(words[i], stored->GetStr(3, 0, i)) << i;
    std::vector<SubmeshSettings> read;
    ASSERT_EQ(2, settings.GetSubmeshSettings(read));
    EXPECT_EQ("Body", read[0].name);
    EXPECT_EQ(material, read[0].material.material);
    // The test set neither the source channel nor the destination index; the latter follows the
    // order in which the sets were added.
    EXPECT_EQ(0xffff, read[0].textureCoordinateSets[0].sourceChannel);
    EXPECT_EQ(5, read[0].textureCoordinateSets[5].destinationIndex);
    // The stored word cannot say which flags were set, so 0x200 returns as 0x100, and both 0x500
    // and 0 return as 0x300.
    const int flags[] = {0x100, 0x300, 0x700, 0x100, 0x300, 0x300};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(flags[i], read[0].textureCoordinateSets[i].components) << i;
    EXPECT_EQ("skin.png", read[0].textureAliases[0].textureName);

    // Stored words: empty is u and v, an unknown one none; a short table reads as zero and empty.
    stored->SetValue(3, 0, "", 0);
    // These words respect case, so "UV" is unknown and gives no components.
    stored->SetValue(3, 0, "UV", 1);
    // The table of words still holds six entries, so six sets are read; set 4 lies beyond the
    // shortened table and gets index 0.
    stored->SetCount(2, 3);
    // The alias itself remains and loses just its texture name, because its other half sits in
    // another table.
    stored->SetCount(6, 0);
    settings.GetSubmeshSettings(read);
    EXPECT_EQ(0x300, read[0].textureCoordinateSets[0].components);
    EXPECT_EQ(0, read[0].textureCoordinateSets[1].components);
    EXPECT_EQ(0, read[0].textureCoordinateSets[4].destinationIndex);
    EXPECT_TRUE(read[0].textureAliases[0].textureName.empty());
}

}  // namespace
