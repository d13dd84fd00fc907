/*
 * Walks the plug-in's class directory and holds a class's parameter block against the row of a
 * constant table found by class name. A class without a row must declare no block. A class with
 * one has its descriptor, ids, table sizes and rollups compared, and then an instance is created
 * and its own block checked. Matched names are gathered in a set, whose size at the end shows
 * whether some row met no class. A change to a block therefore needs the same change in its row.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/StringTable.h"
#include "PluginSession.h"

// Every parameter block of the directory's classes against its table: these are stored in saved
// scenes, so ids, types, table kinds and flags are a file format.
namespace {

// Rollups are compared by position, so their order in a row matters and need not follow mapId: the
// material lists 1, 0, 2.
struct Rollup {
    int mapId;
    const char* title;
};

// In these rows count is lastId + 1 less the unused ids. The scene settings run from 0 to 129
// without 34, so 130 - 1 = 129.
struct BlockRow {
    const char* className;
    USHORT flags;
    int version;
    int count;
    int lastId;
    // Ids below lastId that the table leaves out.
    std::set<int> unused;
    std::vector<Rollup> rollups;
};

const BlockRow kBlocks[] = {
    {"Quorvel Scene Settings", 0x202, 4, 129, 129, {34}, {}},
    {"Quorvel Object Settings", 0x202, 3, 108, 107, {}, {}},
    {"Quorvel Mesh Animation Settings", 0x202, 3, 25, 24, {}, {}},
    {"Quorvel Node Animation Settings", 0x202, 3, 14, 13, {}, {}},
    {"Submesh Settings", 0x202, 1, 7, 6, {}, {}},
    {"Extended Value", 0x202, 1, 6, 5, {}, {}},
    {"Quorvel Material", 0x226, 1, 17, 16, {}, {{1, "Utilities"}, {0, "Parameters"}, {2, "Notes"}}},
    {"Quorvel Technique", 0x206, 1, 4, 3, {}, {{0, "Parameters"}}},
    {"Quorvel Pass", 0x226, 1, 105, 104, {},
     {{0, "Parameters"}, {1, "Vertex Shader"}, {2, "Pixel Shader"}, {3, "Shadow Caster Vertex Shader"},
      {4, "Shadow Receiver Vertex Shader"}, {5, "Shadow Receiver Pixel Shader"}}},
    {"Quorvel Texture Unit", 0x226, 1, 65, 64, {}, {{0, "Parameters"}, {1, "Texture"}}},
    {"Quorvel Render Texture", 0x206, 1, 14, 13, {}, {{0, "Parameters"}}},
    {"Dummy", 0x226, 1, 3, 2, {}, {{0, "Parameters"}}},
    {"Cube Map", 0x226, 1, 5, 4, {}, {{0, "Parameters"}}},
    {"Inst. Geo.", 0x226, 1, 6, 5, {}, {{0, "Parameters"}}},
    {"Static. Geo.", 0x226, 1, 5, 4, {}, {{0, "Parameters"}}},
    {"Mesh Scale", 0x226, 1, 4, 3, {}, {{0, "Parameters"}}},
};

// Null is a meaningful answer here: the test then expects the class to have no parameter block.
const BlockRow* RowOf(const std::string& className) {
    for (const BlockRow& row : kBlocks)
        if (className == row.className) return &row;
    return nullptr;
}

// A result of zero becomes empty text, so a title id without a string fails the comparison instead
// of reading an unset buffer.
std::string Text(ClassDesc* desc, StringResID id) {
    char buffer[513];
    return LoadStringA(desc->HInstance(), UINT(id), buffer, sizeof buffer) > 0 ? buffer : "";
}

class ParameterBlockTest : public PluginTest::PluginSessionTest {};

TEST_F(ParameterBlockTest, EveryBlockOfTheDirectoryMatchesItsTable) {
    Start();
    std::set<std::string> checked;
    for (int i = 0; i < GetClassDirectory().Count(); ++i) {
        ClassDesc* desc = GetClassDirectory().Get(i);
        const std::string className = desc->ClassName();
        SCOPED_TRACE(className);
        const BlockRow* row = RowOf(className);
        if (!row) {
            // The utility and the export classes keep nothing in a scene.
            EXPECT_EQ(0, desc->NumParamBlockDescs());
            continue;
        }
        checked.insert(className);
        // Fatal, because the next line dereferences descriptor 0.
        ASSERT_EQ(1, desc->NumParamBlockDescs());
        const ParamBlockDesc2& block = *desc->GetParamBlockDesc(0);
        EXPECT_EQ(0, block.ID);
        EXPECT_STREQ("Parameters", block.int_name);
        EXPECT_EQ(0, block.local_name);
        EXPECT_EQ(desc, block.cd);
        EXPECT_EQ(row->flags, block.flags);
        EXPECT_EQ(row->version, block.version);
        EXPECT_EQ(0, block.ref_no);
        EXPECT_EQ(row->count, block.Count());
        std::set<int> ids;
        for (const ParamDef& def : block.paramdefs) {
            SCOPED_TRACE(def.ID);
            EXPECT_TRUE(ids.insert(def.ID).second) << "declared twice";
            EXPECT_EQ(0, def.flags & P_ANIMATABLE);
            if (def.type & TYPE_TAB) {
                // Variable tables start empty and grow; fixed ones hold 16 elements.
                const bool variable = (def.flags & P_VARIABLE_SIZE) != 0;
                EXPECT_EQ(variable ? 0 : 16, def.tabSize);
            }
        }
        // Comparing whole sets catches what the count alone would miss, such as one id dropped and
        // another added beyond lastId.
        std::set<int> expected;
        for (int id = 0; id <= row->lastId; ++id)
            if (!row->unused.count(id)) expected.insert(id);
        EXPECT_EQ(expected, ids);
        // Fatal, because the loop below indexes both lists with the same r.
        ASSERT_EQ(row->rollups.size(), block.rollups.size());
        for (std::size_t r = 0; r < row->rollups.size(); ++r) {
            EXPECT_EQ(row->rollups[r].mapId, block.rollups[r].mapId) << r;
            EXPECT_EQ(row->rollups[r].title, Text(desc, block.rollups[r].title)) << r;
        }

        // A new instance holds the block as reference 0, every table at its declared size.
        auto* instance = static_cast<ReferenceMaker*>(desc->Create(FALSE));
        ASSERT_NE(nullptr, instance);
        // The cast gives null when reference 0 is something other than a parameter block, and the
        // assertion below stops there.
        auto* made = dynamic_cast<IParamBlock2*>(instance->GetReference(0));
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(&block, made->GetDesc());
        for (const ParamDef& def : block.paramdefs)
            if (def.type & TYPE_TAB) EXPECT_EQ(def.tabSize, made->Count(def.ID)) << def.ID;
        instance->DeleteThis();
    }
    // A set ignores repeats, so the sizes agree only when the 16 rows were met under 16 different
    // class names.
    EXPECT_EQ(sizeof kBlocks / sizeof kBlocks[0], checked.size());
}

}  // namespace
