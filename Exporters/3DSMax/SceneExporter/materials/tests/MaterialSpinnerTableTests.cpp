// Every spinner of the material classes' parameter blocks, row by row as the classes' tables give it:
// its edit type, its step per click, the decimals it shows and the range it stops at. A spinner the table does not list is
// a fault too.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "MaxSdk/IParamBlock2.h"
#include "MaxSdk/ParamMap2.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelRenderTexture.h"
#include "materials/QuorvelTechnique.h"
#include "materials/QuorvelTextureUnit.h"

namespace {

using namespace Quorvel;

// One expected spinner. The block name and parameter id find the definition, and the other fields
// are compared with it. The range includes both ends as declared values.
struct SpinnerRow {
    const char* block;
    ParamID id;
    int editType;
    float step;
    int decimals;
    float low, high;
};

// Short names keep the table rows narrow. They are the host's edit types for whole numbers, plain
// floats and world units.
const int I = EDITTYPE_INT, F = EDITTYPE_FLOAT, W = EDITTYPE_UNIVERSE;
// Whole numbers and world units keep the host's own format: they declare no decimals.
const int OwnFormat = -1;

// Rows are grouped by block and rise by parameter id. For example, {"technique", 3, I, 1,
// OwnFormat, 1, 16} is a whole number that moves by 1 between 1 and 16. In the float rows the
// decimals are enough to show one step: 0.01 has 2 and 0.001 has 3. The render texture rows start
// at 128 and step by 128, so clicks stay on multiples of 128 up to 4096. A spinner added to a
// block needs a row here.
const SpinnerRow kSpinners[] = {
    {"material", 7, W, 0.1f, OwnFormat, 0, 100000},
    {"technique", 3, I, 1, OwnFormat, 1, 16},
    {"pass", 7, F, 0.01f, 2, 0, 1},
    {"pass", 8, F, 0.01f, 2, 0, 1},
    {"pass", 9, F, 0.01f, 2, 0, 1},
    {"pass", 10, F, 0.01f, 2, 0, 1},
    {"pass", 15, F, 0.1f, 1, 0, 255},
    {"pass", 24, F, 1, 1, 0, 100},
    {"pass", 25, F, 1, 1, 0, 100},
    {"pass", 26, F, 1, 1, 0, 100},
    {"pass", 27, F, 0.1f, 1, 0, 10},
    {"pass", 28, F, 0.1f, 1, 0, 10},
    {"pass", 29, F, 0.1f, 1, 0, 10},
    {"pass", 33, W, 0.1f, OwnFormat, 0, 100000},
    {"pass", 34, W, 0.1f, OwnFormat, 0, 100000},
    {"pass", 35, F, 0.001f, 3, 0, 1},
    {"pass", 38, F, 0.1f, 1, 0, 100},
    {"pass", 39, F, 0.1f, 1, 0, 100},
    {"pass", 42, I, 1, OwnFormat, 0, 255},
    {"pass", 44, I, 1, OwnFormat, 1, 8},
    {"pass", 45, I, 1, OwnFormat, 0, 8},
    {"pass", 47, I, 1, OwnFormat, 1, 32},
    {"pass", 49, I, 1, OwnFormat, 1, 8},
    {"pass", 96, I, 1, OwnFormat, 1, 16},
    {"pass", 97, F, 0.1f, 1, 0, 100},
    {"texture unit", 5, I, 1, OwnFormat, 1, 6},
    {"texture unit", 11, F, 0.01f, 2, 0, 1},
    {"texture unit", 17, F, 0.01f, 2, 0, 1},
    {"texture unit", 18, F, 0.01f, 2, 0, 1},
    {"texture unit", 19, F, 0.01f, 2, 0, 1},
    {"texture unit", 23, F, 0.1f, 1, 0, 60},
    {"texture unit", 25, I, 1, OwnFormat, 1, 999},
    {"texture unit", 40, F, 0.01f, 2, 0, 1},
    {"texture unit", 46, I, 1, OwnFormat, 0, 16},
    {"texture unit", 47, F, 0.1f, 1, -1000, 1000},
    {"texture unit", 48, F, 0.01f, 2, -1, 1},
    {"texture unit", 49, F, 0.01f, 2, -1, 1},
    {"texture unit", 50, F, 0.01f, 2, -100, 100},
    {"texture unit", 51, F, 0.01f, 2, -100, 100},
    {"texture unit", 52, F, 1, 1, -180, 180},
    {"texture unit", 53, F, 0.01f, 2, -1, 1},
    {"texture unit", 54, F, 0.01f, 2, -1, 1},
    {"texture unit", 55, F, 0.01f, 2, -45, 45},
    {"render texture", 2, I, 128, OwnFormat, 128, 4096},
    {"render texture", 3, I, 128, OwnFormat, 128, 4096},
};

// Maps a row's block name to the first parameter block of that class. Taking a std::string makes
// the comparisons go by text, not by pointer. A name that matches none of the four tests gives the
// render texture block, so names in the table must be spelled as they are here.
ParamBlockDesc2* Block(const std::string& name)
{
    if (name == "material")
        return QuorvelMaterial::Descriptor().GetParamBlockDesc(0);
    if (name == "technique")
        return QuorvelTechnique::Descriptor().GetParamBlockDesc(0);
    if (name == "pass")
        return QuorvelPass::Descriptor().GetParamBlockDesc(0);
    if (name == "texture unit")
        return QuorvelTextureUnit::Descriptor().GetParamBlockDesc(0);
    return QuorvelRenderTexture::Descriptor().GetParamBlockDesc(0);
}

// Goes from the table to the descriptors: a listed id must exist, be a spinner and carry the
// listed values.
TEST(MaterialSpinners, EachMovesShowsAndStopsAsItsClassTableSays)
{
    for (const SpinnerRow& row : kSpinners) {
        const ParamDef* def = Block(row.block)->GetParamDefByID(row.id);
        // Stops the test when an id is not found, since the definition is dereferenced on the next
        // line.
        ASSERT_NE(nullptr, def) << row.block << " " << row.id;
        SCOPED_TRACE(std::string(row.block) + " " + def->int_name);
        EXPECT_EQ(TYPE_SPINNER, def->ui_control);
        EXPECT_EQ(row.editType, def->ui_edit_type);
        EXPECT_FLOAT_EQ(row.step, def->ui_scale);
        EXPECT_EQ(row.decimals, def->ui_precision);
        EXPECT_TRUE(def->has_range);
        EXPECT_FLOAT_EQ(row.low, def->range_low);
        EXPECT_FLOAT_EQ(row.high, def->range_high);
    }
}

// Goes the other way, from the descriptors to the table. Together with the test above, this makes
// the two sets of spinners equal, so neither side can gain one unnoticed.
TEST(MaterialSpinners, TheTableHoldsEverySpinnerOfTheBlocks)
{
    // Keyed by std::string so that a lookup compares the text of the block name. The same id
    // occurs in several blocks, such as 47 in "pass" and "texture unit", so the id alone would not
    // do.
    std::set<std::pair<std::string, ParamID>> listed;
    for (const SpinnerRow& row : kSpinners)
        listed.emplace(row.block, row.id);
    for (const char* block : {"material", "technique", "pass", "texture unit", "render texture"}) {
        ParamBlockDesc2* desc = Block(block);
        for (int index = 0; index < desc->Count(); ++index) {
            const ParamDef& def = desc->paramdefs[index];
            // Parameters with other controls are skipped, and a count of 1 means the pair is in
            // the table.
            if (def.ui_control == TYPE_SPINNER)
                EXPECT_EQ(1u, listed.count({block, def.ID})) << block << " " << def.int_name;
        }
    }
}

}  // namespace
