/*
 * Guards the layout of the settings parameter blocks, on which stored scenes depend. One test
 * turns every class descriptor into text and compares it with a golden file; the other walks the
 * list of scene settings and checks that, with a few ids handled elsewhere, it covers the scene
 * block exactly. The fixture must first set the resource module and register the label strings,
 * because the descriptors' labels are loaded from there.
 */
#include "settings/QuorvelSceneSettingsAccessor.h"
#include "settings/SettingsObjects.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "MaxSdk/StringTable.h"
#include "TestSupport/TemporaryFolder.h"
#include "foundation/MaxSceneQueries.h"

namespace {

using namespace Quorvel;

const char* TypeName(int type) {
    static const std::map<int, const char*> names = {
        {TYPE_FLOAT, "TYPE_FLOAT"},         {TYPE_INT, "TYPE_INT"},
        {TYPE_RGBA, "TYPE_RGBA"},           {TYPE_POINT3, "TYPE_POINT3"},
        {TYPE_BOOL, "TYPE_BOOL"},           {TYPE_STRING, "TYPE_STRING"},
        {TYPE_TIMEVALUE, "TYPE_TIMEVALUE"}, {TYPE_MTL, "TYPE_MTL"},
        {TYPE_INODE, "TYPE_INODE"},         {TYPE_REFTARG, "TYPE_REFTARG"},
        {TYPE_POINT4, "TYPE_POINT4"},       {TYPE_FLOAT_TAB, "TYPE_FLOAT_TAB"},
        {TYPE_INT_TAB, "TYPE_INT_TAB"},     {TYPE_POINT3_TAB, "TYPE_POINT3_TAB"},
        {TYPE_BOOL_TAB, "TYPE_BOOL_TAB"},   {TYPE_STRING_TAB, "TYPE_STRING_TAB"},
        {TYPE_MTL_TAB, "TYPE_MTL_TAB"},     {TYPE_INODE_TAB, "TYPE_INODE_TAB"},
        {TYPE_REFTARG_TAB, "TYPE_REFTARG_TAB"}, {TYPE_POINT4_TAB, "TYPE_POINT4_TAB"}};
    auto found = names.find(type);
    // A type missing from the map is printed as "unknown", so it appears as a difference in the
    // comparison instead of stopping the test.
    return found == names.end() ? "unknown" : found->second;
}

std::string Bits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(bits));
    return text;
}

std::string DefaultText(const ParamDef& definition) {
    const PB2Value& value = definition.def;
    // Table types are turned into TYPE_VOID, which no case handles, so they end in the default
    // branch and print "-".
    switch (IsTabType(definition.type) ? TYPE_VOID : definition.type) {
        case TYPE_STRING: return "\"" + value.s + "\"";
        case TYPE_BOOL:
        case TYPE_INT:
        // Switches, integers and times share the integer member of the value.
        case TYPE_TIMEVALUE: return std::to_string(value.i);
        case TYPE_FLOAT: return Bits(value.f);
        case TYPE_RGBA:
        case TYPE_POINT3: return Bits(value.p.x) + " " + Bits(value.p.y) + " " + Bits(value.p.z);
        case TYPE_POINT4:
            return Bits(value.p4.x) + " " + Bits(value.p4.y) + " " + Bits(value.p4.z) + " " + Bits(value.p4.w);
        default: return "-";
    }
}

// Writes without leading zeros, so 16 gives 0x10 and 0 gives 0x0.
std::string Hex(unsigned value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

// The descriptors as the host sees them, in the golden file's form.
std::string DescribeSettingsClasses() {
    std::ostringstream out;
    out << "# The six settings classes and their parameter blocks, as host scenes store them: per parameter its id,\n"
           "# internal name, type, table size, flags, label and default (floats as their bits; \"-\" for none).\n";
    for (ClassDesc2* desc : GetSettingsClassDescriptors()) {
        // The instance is needed just for the node name it proposes and is freed at once.
        auto* instance = static_cast<Object*>(desc->Create(FALSE));
        TSTR nodeName;
        instance->InitNodeName(nodeName);
        instance->DeleteThis();
        char id[32];
        std::snprintf(id, sizeof id, "0x%08X 0x%08X", unsigned(desc->ClassID().PartA()), unsigned(desc->ClassID().PartB()));
        out << "class " << desc->InternalName() << " id " << id << " super " << Hex(desc->SuperClassID()) << " name \""
            << desc->ClassName() << "\" category \"" << desc->Category() << "\" node \"" << nodeName.data() << "\"\n";
        ParamBlockDesc2* block = desc->GetParamBlockDesc(0);
        out << "block " << block->ID << " \"" << block->int_name << "\" flags " << Hex(block->flags) << " version "
            << block->version << " ref " << block->ref_no << " parameters " << block->Count() << "\n";
        for (const ParamDef& definition : block->paramdefs) {
            // Starts out empty, so a label that cannot be loaded is printed as "" and not as
            // leftover memory.
            char label[256] = "";
            LoadStringA(desc->HInstance(), UINT(definition.local_name), label, sizeof label);
            out << definition.ID << " " << definition.int_name << " " << TypeName(definition.type) << " tab "
                << definition.tabSize << " flags " << Hex(unsigned(definition.flags)) << " label \"" << label
                << "\" default " << DefaultText(definition) << "\n";
        }
        out << "end\n";
    }
    return out.str();
}

class SettingsParameterBlocksTest : public ::testing::Test {
protected:
    // The module handle comes first, since registering the strings here and removing them in
    // TearDown both ask for it.
    void SetUp() override {
        SetResourceModule(reinterpret_cast<HINSTANCE>(&module));
        GetSettingsClassDescriptors();
        MaxSdk::RegisterStringTable(GetResourceModule(), SettingsLabelStrings());
    }
    void TearDown() override { MaxSdk::UnregisterStringTable(GetResourceModule()); }
    // Its address serves as a module handle that is unique while the test runs; the value is not
    // used.
    int module = 0;
};

TEST_F(SettingsParameterBlocksTest, DescriptorsMatchTheStoredFormat) {
    // The whole text must match, header lines included, so an intended change to a parameter also
    // needs a change to the golden file.
    EXPECT_EQ(QuorvelTest::ReadFile(std::string(QUORVEL_TEST_DATA_DIR) + "/SettingsParameterBlocks.txt"),
              DescribeSettingsClasses());
}

// The parameter types each kind of scene accessor operation reads, its group's tables in order.
const std::map<std::string, std::vector<int>> KindTypes = {
    {"Bool", {TYPE_BOOL}},
    {"Int", {TYPE_INT}},
    {"Float", {TYPE_FLOAT}},
    {"Text", {TYPE_STRING}},
    {"Colour", {TYPE_RGBA}},
    {"Node", {TYPE_INODE}},
    {"Material", {TYPE_MTL}},
    {"Locations", {TYPE_STRING_TAB, TYPE_STRING_TAB, TYPE_BOOL_TAB}},
    {"Pairs", {TYPE_STRING_TAB, TYPE_STRING_TAB}},
    {"Aliases", {TYPE_STRING_TAB, TYPE_INT_TAB}},
    {"Texts", {TYPE_STRING_TAB}},
    {"Nodes", {TYPE_INODE_TAB}},
    {"Materials", {TYPE_MTL_TAB}},
};

TEST_F(SettingsParameterBlocksTest, SceneAccessorsReachEveryParameterOnceWithItsType) {
    ParamBlockDesc2* block = QuorvelSceneSettingsObject::ClassDescriptor().GetParamBlockDesc(0);
    // A multiset keeps duplicates, so an id reached by two settings counts 2 and fails, just as
    // one never reached counts 0.
    std::multiset<int> reached;
    for (const SceneSettingKind& setting : GetSceneSettingKinds()) {
        // A kind missing from the map makes at() throw, which fails the test.
        const std::vector<int>& types = KindTypes.at(setting.kind);
        for (int t = 0; t < int(types.size()); ++t) {
            // The tables of one setting have consecutive ids. A "Locations" setting with id n
            // reads two text tables at n and n + 1 and a switch table at n + 2.
            const ParamDef* definition = block->GetParamDefByID(ParamID(setting.id + t));
            ASSERT_NE(nullptr, definition) << setting.stem;
            EXPECT_EQ(types[t], definition->type) << setting.stem << " table " << t;
            reached.insert(setting.id + t);
        }
    }
    // The user data and extended values go through their own interfaces; the object settings tables
    // through the node lookup; the hidden-layers switch has no reader.
    for (int id : {0, 1, 2, 3, 9, 10, 42, 109}) reached.insert(id);
    for (const ParamDef& definition : block->paramdefs) EXPECT_EQ(1u, reached.count(definition.ID)) << definition.ID;
    // The loop above looks from the block's side; equal sizes also rule out ids that were reached
    // but are not in the block.
    EXPECT_EQ(size_t(block->Count()), reached.size());
    // The numbering has a gap at 34, which must stay free.
    EXPECT_EQ(nullptr, block->GetParamDefByID(34));
}

}  // namespace
