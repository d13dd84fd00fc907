/*
 * Checks one typed list of values, first alone and then as entries kept by id in the scene's and
 * an object's settings. The first tests fill a value with one kind of data and read it as another.
 * The later ones write through an accessor and read back, or build the stored entries straight in
 * parameter block table 109 so that the lookup meets entries the accessor did not write. The two
 * helpers turn the fill-a-buffer readers into vectors that can be compared whole.
 */
#include <gtest/gtest.h>

#include "SettingsFixture.h"

namespace {

using namespace Quorvel;
using QuorvelTest::SettingsFixture;

// The room goes in as the capacity and comes back as the number of texts written, so the second
// resize cuts the vector to what was really read.
std::vector<wxString> Strings(const ExtendedValue& value, int room = 16) {
    std::vector<wxString> texts(room);
    value.GetStrings(texts.data(), room);
    texts.resize(room);
    return texts;
}

std::vector<float> Floats(const ExtendedValue& value, int room = 16) {
    std::vector<float> floats(room);
    value.GetFloats(floats.data(), room);
    floats.resize(room);
    return floats;
}

TEST(ExtendedValueTest, ValuesConvertBetweenTypesAsTheirReadersExpect) {
    ExtendedValue colours;
    const AColor pair[] = {AColor(1, 0, 0, 1), AColor(0, 0.5f, 0, 1)};
    colours.SetColors(pair, 2);
    // Colours are kept as four floats each, so two of them give a raw count of 8 but a GetCount of
    // 2. Text 5 is the second colour's green: 4 + 1.
    EXPECT_EQ(8, colours.count);
    EXPECT_EQ(2, colours.GetCount());
    EXPECT_EQ(8u, Strings(colours).size());
    EXPECT_EQ("0.500000", Strings(colours)[5]);

    ExtendedValue texts;
    const wxString words[] = {"1.5", "abc", "0x10"};
    texts.SetStrings(words, 3);
    // Text that is no decimal number reads as 0, and "0x10" gives 0 rather than 16.
    EXPECT_EQ((std::vector<float>{1.5f, 0.0f, 0.0f}), Floats(texts));

    ExtendedValue integers;
    const float halves[] = {2.5f, -2.5f};
    integers.SetFloats(halves, 2);
    // Changing the type leaves the stored floats alone. Reading them as integers rounds halves
    // away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
    integers.type = ExtendedValue::INT;
    EXPECT_EQ((std::vector<wxString>{"3", "-3"}), Strings(integers));

    ExtendedValue five;
    const float numbers[] = {1, 2, 3, 4, 5};
    five.SetFloats(numbers, 5);
    EXPECT_EQ((std::vector<float>{1, 2}), Floats(five, 2));
    // Five floats hold one whole colour; the fifth float is left out, and the room shrinks from 4
    // to 1.
    EXPECT_EQ(1u, [&] {
        AColor out[4];
        int room = 4;
        five.GetColors(out, room);
        return size_t(room);
    }());

    // Setting zero floats resets the value: the type falls back to NONE and the strings of the
    // earlier use go too.
    texts.SetFloats(numbers, 0);
    EXPECT_EQ(ExtendedValue::NONE, texts.type);
    EXPECT_TRUE(texts.strings.empty());
    EXPECT_TRUE(Strings(texts).empty());
}

TEST(ExtendedValueTest, TypeWordsAreExactAndOnlyTheSix) {
    // The position of each word is its type number, with the empty word for NONE at 0. Parsing
    // respects case, so "Float" is no type.
    const char* const words[] = {"", "int", "float", "color", "string", "object", "material"};
    for (int type = 0; type <= 6; ++type) {
        EXPECT_EQ(words[type], ExtendedValue::GetTypeName(type));
        EXPECT_EQ(type, ExtendedValue::ParseTypeName(words[type]));
    }
    EXPECT_EQ("", ExtendedValue::GetTypeName(7));
    EXPECT_EQ(ExtendedValue::NONE, ExtendedValue::ParseTypeName("Float"));
}

TEST(ExtendedValueTest, OwnersKeepOneEntryPerIdThroughTheMixins) {
    SettingsFixture scene;
    QuorvelSceneSettingsAccessor accessor(true);
    ExtendedValue first, second;
    const float one[] = {1};
    const wxString text[] = {"two"};
    first.SetFloats(one, 1);
    second.SetStrings(text, 1);
    accessor.SetExtendedValue(5, first);
    // A second value under id 5 replaces the first, even though its type differs.
    accessor.SetExtendedValue(5, second);
    std::vector<ExtendedValue> values;
    std::vector<int> ids;
    ASSERT_EQ(1, accessor.GetExtendedValues(values, &ids));
    EXPECT_EQ(5, ids[0]);
    EXPECT_EQ(second, values[0]);
    EXPECT_FALSE(accessor.RemoveExtendedValue(7));
    EXPECT_EQ(1, accessor.GetExtendedValues(values));
    ExtendedValue found;
    EXPECT_TRUE(accessor.GetExtendedValue(5, found));
    EXPECT_EQ(second, found);
    EXPECT_TRUE(accessor.RemoveExtendedValue(5));
    // The output lists are emptied when nothing is stored, so results of an earlier call do not
    // linger.
    EXPECT_EQ(0, accessor.GetExtendedValues(values, &ids));
    EXPECT_TRUE(values.empty() && ids.empty());
    EXPECT_FALSE(accessor.GetExtendedValue(5, found));

    accessor.SetUserData("");
    EXPECT_EQ("", accessor.GetUserData());
    accessor.SetUserDataClass("Class \xC3\xA9");
    EXPECT_EQ("Class \xC3\xA9", accessor.GetUserDataClass());
    QuorvelObjectSettingsAccessor object = accessor.GetObjectSettings(ObjectAccessor(scene.AddNode("A")), true);
    // An object keeps its own list: id 3 set here stays unknown to the scene's accessor.
    object.SetExtendedValue(3, first);
    EXPECT_TRUE(object.GetExtendedValue(3, found));
    EXPECT_FALSE(accessor.GetExtendedValue(3, found));
}

TEST(ExtendedValueTest, StoredValuesReadBackByTypeAndSkipForeignEntries) {
    SettingsFixture scene;
    QuorvelSceneSettingsAccessor accessor(true);
    IParamBlock2* block = accessor.GetObject()->GetBlock();
    auto* stored = CreateSettingsObject<ExtendedValueObject>();
    stored->GetBlock()->SetValue(ExtendedValueObject::IdParameter, 0, 9);
    stored->GetBlock()->SetValue(ExtendedValueObject::TypeParameter, 0, "color");
    float six[] = {1, 2, 3, 4, 5, 6};
    stored->GetBlock()->Append(ExtendedValueObject::FloatsTable, 6, six);
    // An entry of another class comes first, so the search for id 9 has to step over it to reach
    // the real one.
    ReferenceTarget* entries[] = {CreateSettingsObject<QuorvelSubmeshSettingsObject>(), stored};
    block->Append(109, 2, entries);
    ExtendedValue value;
    ASSERT_TRUE(accessor.GetExtendedValue(9, value));
    EXPECT_EQ(ExtendedValue::COLOR, value.type);
    // Six stored floats make one whole colour, 6 / 4 rounded down.
    EXPECT_EQ(1, value.GetCount());

    // The first of two entries with one id is the one that changes.
    auto* twin = CreateSettingsObject<ExtendedValueObject>();
    twin->GetBlock()->SetValue(ExtendedValueObject::IdParameter, 0, 9);
    ReferenceTarget* third = twin;
    block->Append(109, 1, &third);
    ExtendedValue replacement;
    const float one[] = {7};
    replacement.SetFloats(one, 1);
    accessor.SetExtendedValue(9, replacement);
    ExtendedValue check;
    stored->GetValue(check);
    EXPECT_EQ(replacement, check);
    // The twin was given an id but no type, so NONE here shows that the write left it alone.
    twin->GetValue(check);
    EXPECT_EQ(ExtendedValue::NONE, check.type);

    INode* node = scene.AddNode("Target");
    auto* material = new StandInMtl("Stone");
    ExtendedValue nodes, materials, integers;
    // The null node is part of the list on purpose: it has to come back as an entry, not vanish.
    const ObjectAccessor target[] = {ObjectAccessor(node), ObjectAccessor(nullptr)};
    const MaterialReference stone[] = {MaterialReference(nullptr, material)};
    nodes.SetObjects(target, 2);
    materials.SetMaterials(stone, 1);
    integers.SetFloats(one, 1);
    integers.type = ExtendedValue::INT;
    for (const ExtendedValue& written : {nodes, materials, integers}) {
        // All three use id 20, so each write must also clear what the previous type left behind.
        accessor.SetExtendedValue(20, written);
        ExtendedValue read;
        accessor.GetExtendedValue(20, read);
        EXPECT_EQ(written, read) << written.GetTypeName();
    }
    // No node was given this material, so the test deletes it itself, after the last comparison
    // that needs it.
    material->DeleteMe();
}

}  // namespace
