/*
 * Tests the vocabularies that tie stored material words and numeric codes to OGRE: the word
 * tables, the auto constant codes and the named constants of GPU programs. Codes are compared with
 * OGRE's own enums and dictionary, so a mismatch between the two shows up here. The named constant
 * tests first pack and unpack bare values, then build a full parameter set in ProgramParameters
 * and list it. In both code sets, 0 stands for a type that has no code.
 */
#include <gtest/gtest.h>

#include <OgreGpuProgramParams.h>

#include "materials/GpuAutoConstants.h"
#include "materials/MaterialWordTables.h"
#include "materials/NamedGpuConstants.h"

namespace {

using namespace Quorvel;
using P = Ogre::GpuProgramParameters;

// A display word and its stored word share an index, so a word added to one list without the other
// shifts the pairs after it. The size check catches that. With 33 pixel formats the last valid
// index is 32.
TEST(MaterialWordTables, HoldTwentyFiveIndexAlignedTables) {
    ASSERT_EQ(AllMaterialWordTables().size(), 25u);
    for (const MaterialWordTable* table : AllMaterialWordTables())
        EXPECT_EQ(table->displayWords.size(), table->storedWords.size()) << table->name;
    EXPECT_EQ(PixelFormatWords().Count(), 33);
    EXPECT_EQ(PixelFormatWords().displayWords[0], "Default");
    EXPECT_EQ(PixelFormatWords().storedWords[32], "SHORT_RGB");
    EXPECT_EQ(RenderTextureTypeWords().Count(), 2);
}

// Matching ignores case, so "phong" finds index 2. An unknown word such as "Sideways" selects
// index 0 in the tables tried here, and reading past the end of a table gives an empty word.
TEST(MaterialWordTables, SelectIgnoresCaseAndFallsBackToTheEmptyWordOrTheFirst) {
    struct Case {
        const MaterialWordTable& table;
        std::string word;
        int index;
    } cases[] = {
        {HardwareCullingWords(), "counterclockwise", 2}, {HardwareCullingWords(), "Sideways", 0},
        {ShadingWords(), "Sideways", 0},                 {ShadingWords(), "phong", 2},
        {LightTypeWords(), "All", 0},                    {CubicTextureTypeWords(), "", 0},
        {IterationPerLightTypeWords(), "PerLightCount", 2}};
    for (const Case& c : cases) EXPECT_EQ(c.table.SelectIndex(c.word), c.index) << c.table.name << " " << c.word;
    EXPECT_EQ(IterationPerLightTypeWords().StoredWordAt(2), "PerLightCount");
    EXPECT_EQ(IterationPerLightTypeWords().StoredWordAt(0), "");
    EXPECT_EQ(IterationPerLightTypeWords().StoredWordAt(7), "");
}

TEST(GpuAutoConstants, EveryCodeRoundTripsThroughItsOgreType) {
    for (int code = 1; code <= AutoConstantCodeCount; ++code) {
        P::AutoConstantType type;
        // Codes start at 1 while ToAutoConstantType takes a zero-based index, hence the
        // subtraction. Going back from the OGRE type gives the code itself, not the index.
        ASSERT_TRUE(ToAutoConstantType(type, code - 1));
        EXPECT_EQ(FromAutoConstantType(type), code);
    }
    // Starts with a known value to show that a failed lookup leaves the output alone. The indices
    // 121 and -1 lie just outside the valid range of 0 to 120.
    P::AutoConstantType untouched = P::ACT_FOV;
    EXPECT_FALSE(ToAutoConstantType(untouched, 121));
    EXPECT_FALSE(ToAutoConstantType(untouched, -1));
    EXPECT_EQ(untouched, P::ACT_FOV);
    // OGRE has auto constant types that this vocabulary does not cover, and they map to 0.
    EXPECT_EQ(FromAutoConstantType(P::ACT_LIGHT_COUNT), 0);
    EXPECT_EQ(FromAutoConstantType(P::ACT_LOD_CAMERA_POSITION), 0);
    EXPECT_EQ(FromAutoConstantType(P::ACT_LIGHT_DIFFUSE_COLOUR_POWER_SCALED), 109);
}

// OGRE's own dictionary names the codes and gives their extra kinds.
TEST(GpuAutoConstants, NamesAndExtrasAgreeWithOgresDictionary) {
    const AutoConstantNames& names = GetAutoConstantNames();
    // The list is indexed by code, so it has one unused entry at 0 before the 121 codes.
    ASSERT_EQ(names.byCode.size(), 122u);
    EXPECT_EQ(names.byCode[0], "");
    EXPECT_EQ(names.byCode[35], "ambient_light_colour");
    EXPECT_EQ(names.byCode[70], "custom");
    EXPECT_EQ(names.byCode[71], "time");
    EXPECT_EQ(names.byCode[121], "texture_matrix");
    // Holds pairs of code and name in order of name, without the entry for 0. The codes therefore
    // jump about: 35 comes first and 23 last.
    ASSERT_EQ(names.sorted.size(), 121u);
    std::vector<std::pair<int, std::string>> head(names.sorted.begin(), names.sorted.begin() + 5);
    std::vector<std::pair<int, std::string>> expectedHead{{35, "ambient_light_colour"}, {102, "animation_parametric"},
                                                          {67, "camera_position"}, {68, "camera_position_object_space"},
                                                          {78, "costime_0_1"}};
    EXPECT_EQ(head, expectedHead);
    EXPECT_EQ(names.sorted[119], (std::pair<int, std::string>{19, "worldview_matrix"}));
    EXPECT_EQ(names.sorted[120], (std::pair<int, std::string>{23, "worldviewproj_matrix"}));
    for (int code = 1; code <= AutoConstantCodeCount; ++code) {
        P::AutoConstantType type;
        ToAutoConstantType(type, code - 1);
        // OGRE's definition says whether a type takes an extra integer, an extra real or nothing.
        // Comparing code by code catches an entry that is right in name but wrong in its extra.
        const P::AutoConstantDefinition* def = P::getAutoConstantDefinition(static_cast<size_t>(type));
        ASSERT_NE(def, nullptr);
        AutoConstantExtra expected = def->dataType == P::ACDT_INT    ? AutoConstantExtra::Integer
                                     : def->dataType == P::ACDT_REAL ? AutoConstantExtra::Real
                                                                     : AutoConstantExtra::None;
        EXPECT_EQ(AutoConstantExtraOf(code), expected) << code << " " << def->name;
    }
    // The codes on either side of the valid range, 0 and 122, count as having no extra value.
    EXPECT_EQ(AutoConstantExtraOf(0), AutoConstantExtra::None);
    EXPECT_EQ(AutoConstantExtraOf(122), AutoConstantExtra::None);
}

TEST(NamedGpuConstants, PackAndUnpackByTheTypesShape) {
    const float packed[] = {1, 2, 3, 4, 5, 6};
    ShaderParameterValue value;
    // Type 12 has rows of three, while the value keeps rows of four. The six floats 1 to 6
    // therefore land as 1, 2, 3, 0, 4, 5, 6, 0, and packing must drop the padding again.
    UnpackGpuConstantFloats(12, packed, value);
    EXPECT_EQ((std::vector<float>(value.v.begin(), value.v.begin() + 8)), (std::vector<float>{1, 2, 3, 0, 4, 5, 6, 0}));
    std::vector<float> floats;
    PackGpuConstantFloats(value, 12, floats);
    EXPECT_EQ(floats, (std::vector<float>{1, 2, 3, 4, 5, 6}));

    const int ints[] = {3, -2};
    // Integers are kept as floats in the same value, so packing them again has to round.
    UnpackGpuConstantInts(21, ints, value);
    EXPECT_EQ(value.At(0, 0), 3.0f);
    EXPECT_EQ(value.At(0, 1), -2.0f);
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. Plain truncation would give
    // 2 and -2.
    value.At(0, 0) = 2.5f;
    value.At(0, 1) = -2.5f;
    std::vector<int> rounded;
    PackGpuConstantInts(value, 21, rounded);
    EXPECT_EQ(rounded, (std::vector<int>{3, -3}));

    // Code 24 is no known type. The vector still holds six floats from the call above, so finding
    // it empty shows that packing clears old content.
    PackGpuConstantFloats(value, 24, floats);
    EXPECT_TRUE(floats.empty());
    struct Count {
        int code, elements;
    } counts[] = {{1, 1}, {4, 4}, {9, 1}, {13, 8}, {16, 12}, {19, 16}, {23, 4}, {0, 0}, {24, 0}};
    for (const Count& c : counts) EXPECT_EQ(GetGpuConstantElementCount(c.code), c.elements) << c.code;
    EXPECT_EQ(ToGpuConstantTypeCode(Ogre::GCT_MATRIX_4X4), 19);
    EXPECT_EQ(ToGpuConstantTypeCode(Ogre::GCT_INT4), 23);
    EXPECT_EQ(ToGpuConstantTypeCode(Ogre::GCT_DOUBLE1), 0);
}

// A program's parameters as OGRE lays them out: B, a, a three-light array, a bone array fed by an
// auto constant and OGRE's own per-element alias.
Ogre::GpuProgramParametersSharedPtr ProgramParameters() {
    auto named = std::make_shared<Ogre::GpuNamedConstants>();
    size_t floats = 0;
    // Gives each constant the next free place in one float buffer, so the order of the calls sets
    // the layout. Here a starts at 0, B at 2, lights at 6, boneArray at 18 and lightPosition at
    // 82, for 86 floats in all.
    auto add = [&](const std::string& name, Ogre::GpuConstantType type, size_t elementSize, size_t arraySize) {
        Ogre::GpuConstantDefinition def;
        def.constType = type;
        def.physicalIndex = floats;
        def.logicalIndex = floats;
        def.elementSize = elementSize;
        def.arraySize = arraySize;
        def.variability = Ogre::GPV_GLOBAL;
        named->map[name] = def;
        floats += elementSize * arraySize;
    };
    add("a", Ogre::GCT_FLOAT2, 2, 1);
    add("B", Ogre::GCT_FLOAT4, 4, 1);
    add("lights", Ogre::GCT_FLOAT4, 4, 3);
    add("boneArray", Ogre::GCT_MATRIX_4X4, 16, 4);
    add("lightPosition", Ogre::GCT_FLOAT4, 4, 1);
    // Aliases share the storage of the array and add nothing to the total: lights[1] starts at 6 +
    // 4 = 10. Only the first two elements get one, so a listing has to work out lights[2] from the
    // array itself.
    for (int k = 0; k < 2; ++k) {
        std::string alias = "lights[" + std::to_string(k) + "]";
        named->map[alias] = named->map["lights"];
        named->map[alias].arraySize = 1;
        named->map[alias].physicalIndex += 4 * k;
    }
    // Must be set before _setNamedConstants, which sizes the parameter buffer from it.
    named->floatBufferSize = floats;
    auto params = std::make_shared<Ogre::GpuProgramParameters>();
    params->_setNamedConstants(named);
    const float b[] = {1, 2, 3, 4};
    params->setNamedConstant("B", b, 1, 4);
    const float third[] = {7, 8, 9};
    // Writes to the third light at 6 + 8 = 14, straight into the buffer because that element has
    // no alias to set it by.
    std::copy(third, third + 3, params->getFloatPointer(named->map["lights"].physicalIndex + 8));
    params->setNamedAutoConstant("lightPosition", P::ACT_LIGHT_POSITION, 2);
    return params;
}

TEST(NamedGpuConstants, ListSortsExpandsArraysAndReadsAutoBindings) {
    std::vector<NamedGpuConstant> list;
    ASSERT_TRUE(ListNamedGpuConstants(list, ProgramParameters()));
    std::vector<std::string> names;
    for (const NamedGpuConstant& c : list) names.push_back(c.name);
    // Names sort by character value, so "B" comes before "a". The array entry "lights" gives way
    // to its three elements, and the two aliases do not appear twice.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "a", "boneArray", "lightPosition", "lights[0]", "lights[1]", "lights[2]"}));
    EXPECT_EQ(list[0].typeCode, 4);
    EXPECT_EQ(list[0].defaultValue.source, 1);
    // Even a constant with a plain value carries an auto code, so source has to be read first to
    // know which of the two applies.
    EXPECT_EQ(list[0].defaultValue.autoCode, 35);
    EXPECT_EQ((std::vector<float>(list[0].defaultValue.v.begin(), list[0].defaultValue.v.begin() + 4)),
              (std::vector<float>{1, 2, 3, 4}));
    // The bone array stays one entry with its array flag set, unlike the lights, and is listed
    // with source 2 although ProgramParameters sets no auto constant on it.
    EXPECT_TRUE(list[2].arrayFlag);
    EXPECT_EQ(list[2].defaultValue.source, 2);
    EXPECT_EQ(list[3].defaultValue.source, 2);
    EXPECT_EQ(list[3].defaultValue.autoCode, 40);
    // The 2 is the extra value given to setNamedAutoConstant, which for a light position is the
    // light's index.
    EXPECT_EQ(list[3].defaultValue.extraInt, 2);
    for (int k = 4; k < 7; ++k) EXPECT_EQ(list[k].defaultValue.source, 1) << k;
    // Each element reads its own place.
    EXPECT_EQ(list[6].defaultValue.At(0, 0), 7.0f);
    EXPECT_EQ(list[6].defaultValue.At(0, 2), 9.0f);
    EXPECT_EQ(list[4].defaultValue.At(0, 0), 0.0f);

    // Null parameters are reported as false, and the list filled above is emptied as well.
    EXPECT_FALSE(ListNamedGpuConstants(list, Ogre::GpuProgramParametersSharedPtr()));
    EXPECT_TRUE(list.empty());
}

}  // namespace
