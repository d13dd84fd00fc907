/*
 * Checks that settings survive in scene files. Each test saves a scene from a fixture in an inner
 * block, so that it is gone before a second fixture opens or merges the file, and then reads the
 * result through new accessors. Between them the tests cover an unchanged round trip, a merge into
 * a scene with its own settings, and a file whose parameters were altered as text.
 */
#include <gtest/gtest.h>

#include <regex>

#include "MaxSdk/HostSceneFile.h"
#include "SettingsFixture.h"
#include "TestSupport/TemporaryFolder.h"

namespace {

using namespace Quorvel;
using QuorvelTest::SettingsFixture;

// Gives every parameter of the block a value away from its default: tables two elements.
void FillBlock(IParamBlock2& block, INode* node, Mtl* material) {
    for (const ParamDef& definition : block.GetDesc()->paramdefs) {
        const ParamID id = definition.ID;
        const int elements = IsTabType(definition.type) ? 2 : 1;
        // A table must have its size before its elements can be set by index.
        if (IsTabType(definition.type)) block.SetCount(id, elements);
        for (int i = 0; i < elements; ++i) {
            // Parameter id and element index make each text distinct, so a value that comes back
            // in the wrong place is noticed: parameter 11 gets "text 11.0".
            const std::string text = "text " + std::to_string(id) + "." + std::to_string(i);
            switch (ElementType(definition.type)) {
                case TYPE_BOOL: block.SetValue(id, 0, definition.def.i ? 0 : 1, i); break;
                case TYPE_INT:
                // Element 0 gets the default plus 7 and element 1 the default plus 8, so swapped
                // elements show up.
                case TYPE_TIMEVALUE: block.SetValue(id, 0, definition.def.i + 7 + i, i); break;
                case TYPE_FLOAT: block.SetValue(id, 0, definition.def.f + 0.1f + i, i); break;
                case TYPE_STRING: block.SetValue(id, 0, text.c_str(), i); break;
                case TYPE_RGBA:
                case TYPE_POINT3: block.SetValue(id, 0, Point3(0.25f, 0.5f, 0.75f + i), i); break;
                case TYPE_POINT4: block.SetValue(id, 0, Point4(0.25f, 0.5f, 0.75f, 2.0f + i), i); break;
                case TYPE_INODE: block.SetValue(id, 0, static_cast<ReferenceTarget*>(node), i); break;
                case TYPE_MTL: block.SetValue(id, 0, static_cast<ReferenceTarget*>(material), i); break;
                // Other references are left alone, as they need objects of a fitting class that
                // this function does not have.
                default: break;
            }
        }
    }
}

TEST(SettingsSceneFileTest, SettingsSurviveSaveReopenAndSaveUnchanged) {
    QuorvelTest::TemporaryFolder folder;
    const std::string first = folder.File("first.xml"), second = folder.File("second.xml");
    {
        SettingsFixture scene;
        QuorvelSceneSettingsAccessor accessor(true);
        INode* target = scene.AddNode("Target", new BoxObject());
        auto* unused = new StandInMtl("Unused");
        IParamBlock2* block = accessor.GetObject()->GetBlock();
        FillBlock(*block, target, unused);
        // The node tables were filled as plain values; they hold real pairs instead.
        block->ZeroCount(QuorvelSceneSettingsObject::NodesTable);
        block->ZeroCount(QuorvelSceneSettingsObject::ObjectsTable);
        block->ZeroCount(109);
        for (const char* name : {"A", "B", "C"}) {
            QuorvelObjectSettingsAccessor settings =
                accessor.GetObjectSettings(ObjectAccessor(scene.AddNode(name)), true);
            settings.SetID(name);
            settings.AddQueryFlagNames(name, 3);
        }
        // Slot 0 stays unused, so the index of a value equals its type number, 1 to 6.
        ExtendedValue values[7];
        const float floats[] = {1.5f, -2};
        const AColor colours[] = {AColor(0.1f, 0.2f, 0.3f, 0.4f)};
        const wxString texts[] = {"one", "two"};
        const ObjectAccessor nodes[] = {ObjectAccessor(target)};
        const MaterialReference materials[] = {MaterialReference(nullptr, unused)};
        values[1].SetFloats(floats, 2);
        // The integer value is filled through the float setter and its type changed afterwards.
        // The order matters, since the setter leaves a float type, as values[2] shows.
        values[1].type = ExtendedValue::INT;
        values[2].SetFloats(floats, 2);
        values[3].SetColors(colours, 1);
        values[4].SetStrings(texts, 2);
        values[5].SetObjects(nodes, 1);
        values[6].SetMaterials(materials, 1);
        for (int type = 1; type <= 6; ++type) {
            accessor.SetExtendedValue(type, values[type]);
            // B gets the same six values as the scene but under the ids 11 to 16, so both stores
            // can be compared after reopening.
            accessor.GetObjectSettings(ObjectAccessor(scene.Host().GetINodeByName("B")), false)
                .SetExtendedValue(10 + type, values[type]);
        }
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(first, error)) << error;
    }
    SettingsFixture scene;
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(first, error)) << error;
    // Made without creation, so that an object held here can have come from the file alone.
    QuorvelSceneSettingsAccessor accessor(false);
    ASSERT_TRUE(accessor.HoldsObject());
    // Opening must not run the initialization of a newly created object, which could replace
    // stored values. The count is that of the second fixture and does not include the creation in
    // the first scene.
    EXPECT_EQ(0, SettingsFixture::initializations);
    EXPECT_EQ("text 11.0", accessor.GetSceneManager());
    // The default 512 plus the 7 added by FillBlock.
    EXPECT_EQ(512 + 7, accessor.GetShadowTextureSize());
    EXPECT_FALSE(accessor.GetSelfShadow());
    EXPECT_EQ("Target", accessor.GetEnvironmentFarObject().GetName(true));
    // Index 1 checks the second table element, which would be missing if the file kept just the
    // first.
    EXPECT_EQ("Unused", accessor.GetDisallowedMaterials(1).GetName());
    EXPECT_EQ(2, accessor.GetQueryFlagNamesCount());
    EXPECT_EQ(3, accessor.GetObject()->PairCount());
    QuorvelObjectSettingsAccessor b = accessor.GetObjectSettings(ObjectAccessor::FromName("B"), false);
    EXPECT_EQ("B", b.GetID());
    std::vector<ExtendedValue> sceneValues, objectValues;
    std::vector<int> ids;
    ASSERT_EQ(6, accessor.GetExtendedValues(sceneValues, &ids));
    ASSERT_EQ(6, b.GetExtendedValues(objectValues));
    const char* const words[] = {"int", "float", "color", "string", "object", "material"};
    for (int i = 0; i < 6; ++i) {
        // The values come back in the order of their ids, 1 to 6, which lets them be matched with
        // the words by position.
        EXPECT_EQ(i + 1, ids[i]);
        EXPECT_EQ(words[i], sceneValues[i].GetTypeName());
        // The scene's values and B's were saved from the same sources, so they must still be equal
        // after loading.
        EXPECT_EQ(sceneValues[i], objectValues[i]) << words[i];
    }
    EXPECT_EQ("Target", sceneValues[4].objects[0].GetName(true));
    EXPECT_EQ("Unused", sceneValues[5].materials[0].GetName());
    ASSERT_TRUE(MaxSdk::SaveScene(second, error)) << error;
    // Equal files show that nothing was lost, added or reordered on the way, including values not
    // checked one by one above.
    EXPECT_EQ(QuorvelTest::ReadFile(first), QuorvelTest::ReadFile(second));
}

TEST(SettingsSceneFileTest, AMergedFileLeavesOneSettingsNode) {
    QuorvelTest::TemporaryFolder folder;
    const std::string merged = folder.File("merged.xml");
    {
        SettingsFixture scene;
        QuorvelSceneSettingsAccessor accessor(true);
        accessor.SetExportPath("/theirs/");
        accessor.GetObjectSettings(ObjectAccessor(scene.AddNode("Theirs")), true).SetID("theirs");
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(merged, error)) << error;
    }
    SettingsFixture scene;
    // This scene has its own settings node before the merge, so the file brings in a second one.
    QuorvelSceneSettingsAccessor accessor(true);
    accessor.SetExportPath("/ours/");
    std::string error;
    ASSERT_TRUE(MaxSdk::MergeScene(merged, error)) << error;
    // MergeScene brings the nodes in, and this call then folds their settings into the first
    // settings node. Before it the scene can hold two.
    QuorvelSceneSettingsAccessor::MergeSceneSettings();
    int settingsNodes = 0;
    for (int i = 0; i < scene.Root()->NumberOfChildren(); ++i)
        settingsNodes += ObjectAccessor::IsInternalObject(ObjectAccessor(scene.Root()->GetChildNode(i))) ? 1 : 0;
    EXPECT_EQ(1, settingsNodes);
    QuorvelSceneSettingsAccessor after(false);
    // The path of the scene merged into stays, while the settings of the node that came with the
    // file are taken over.
    EXPECT_EQ("/ours/", after.GetExportPath());
    EXPECT_EQ("theirs", after.GetObjectSettings(ObjectAccessor::FromName("Theirs"), false).GetID());
}

// A stored scene whose parameters were retyped, renumbered or dropped by another version or by hand.
TEST(SettingsSceneFileTest, RetypedUnknownAndMissingParametersReadAsDefaults) {
    QuorvelTest::TemporaryFolder folder;
    std::string text;
    {
        SettingsFixture scene;
        QuorvelSceneSettingsAccessor accessor(true);
        accessor.SetNodeNamePrefix("p_");
        accessor.SetSceneManager("OctreeSceneManager");
        accessor.SetSceneScaleDivide(4.0f);
        accessor.GetObjectSettings(ObjectAccessor(scene.AddNode("A")), true).SetID("a");
        std::string error;
        ASSERT_TRUE(MaxSdk::SaveScene(folder.File("good.xml"), error)) << error;
        text = folder.Read("good.xml");
    }
    // 17 (the node name prefix) and 10 (the objects) retyped, 11 (the scene manager) renumbered, 35 gone.
    text = std::regex_replace(text, std::regex("<param id=\"(17|10)\" type=\"[0-9]+\""), "<param id=\"$1\" type=\"999\"");
    // The quotes around the number keep ids such as 110 from matching. The parameter now has an id
    // unknown to the block, so its value must be skipped.
    text = std::regex_replace(text, std::regex("<param id=\"11\" "), "<param id=\"9999\" ");
    // Takes out the whole element, so the reader meets no entry for 35 and has to leave the
    // default in place.
    text = std::regex_replace(text, std::regex("<param id=\"35\"[^>]*/>"), "");
    folder.Write("bad.xml", text);

    SettingsFixture scene;
    std::string error;
    ASSERT_TRUE(MaxSdk::OpenScene(folder.File("bad.xml"), error)) << error;
    QuorvelSceneSettingsAccessor accessor(false);
    ASSERT_TRUE(accessor.HoldsObject());
    // Supplies the expected values, so the test need not repeat them. All three settings were
    // given other values before saving, so a match proves that the stored ones were not used.
    const QuorvelSceneSettingsAccessor defaults;
    EXPECT_EQ(defaults.GetNodeNamePrefix(), accessor.GetNodeNamePrefix());
    EXPECT_EQ(defaults.GetSceneManager(), accessor.GetSceneManager());
    EXPECT_EQ(defaults.GetSceneScaleDivide(), accessor.GetSceneScaleDivide());
    // The node is there, its settings went with the objects table: found by nobody, made again on request.
    ObjectAccessor a = ObjectAccessor::FromName("A");
    ASSERT_NE(nullptr, a.node);
    // The node table still lists A, but without an object at its index, so the row is unpaired and
    // the lookup gives null. With creation allowed, the next call makes new settings.
    EXPECT_EQ(nullptr, accessor.GetObjectSettings(a, false).object);
    EXPECT_NE(nullptr, accessor.GetObjectSettings(a, true).object);
}

}  // namespace
