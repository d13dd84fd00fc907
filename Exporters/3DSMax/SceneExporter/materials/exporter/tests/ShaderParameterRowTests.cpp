/*
 * Drives the rollup as a user would and checks the outcome in three places: the controls' ids and
 * rectangles, the values stored in the pass, and OGRE's own program parameters. SetUp writes a
 * script and a shader to a temporary folder, has OGRE compile them, opens a new pass in the
 * material editor and picks the program, after which the rows are there. The tests find controls
 * by id on that page and read the pass back through Stored. The fixture does not own the editor or
 * theHold, so TearDown closes the editor before it deletes the pass shown there.
 */
#include <gtest/gtest.h>

#include <Ogre.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string>

#include "MaxSdk/CommonControls.h"
#include "MaxSdk/CustomControls.h"
#include "MaxSdk/Hold.h"
#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/MaterialEditor.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/UserActions.h"
#include "TestSupport/TemporaryFolder.h"
#include "TestSupport/WindowedOgre.h"
#include "materials/GpuAutoConstants.h"
#include "materials/MaterialKeywords.h"
#include "materials/MaterialRollups.h"
#include "materials/QuorvelMaterial.h"
#include "materials/QuorvelMaterialConnector.h"
#include "materials/QuorvelPass.h"
#include "materials/QuorvelTechnique.h"

// The rows of the pass program rollups, built for a GLSL program that OGRE's OpenGL render system
// compiled (an X display is needed): one row per constant, its controls by type, ids in creation
// order, the rows laid out below one another and the edits stored in the pass.
namespace {

using namespace Quorvel;

// The tests rely on these values: offset starts at 1, 2, 3 and custom carries the integer extra
// 12. The param_named_auto lines make boneArray and custom start as auto constants, while the
// other rows start manual.
const char* const kRowsScript = R"(fragment_program QuorvelRowsFS glsl
{
    source QuorvelRows.frag
    default_params
    {
        param_named_auto boneArray world_matrix_array
        param_named_auto custom custom 12
        param_named offset float3 1 2 3
    }
}
)";

// Every uniform is used, so that the linker keeps them all.
const char* const kRowsShader = R"(#version 120
uniform vec3 diffuseColour;
uniform vec3 offset;
uniform mat3x4 warp;
uniform sampler2D tex;
uniform int count;
uniform vec4 tintColour;
uniform vec4 custom;
uniform mat4 boneArray[2];
void main()
{
    vec4 small = vec4(diffuseColour + offset, float(count)) + warp * offset + texture2D(tex, vec2(0.5))
               + custom + boneArray[0][0] + boneArray[1][0];
    gl_FragColor = tintColour + small * 1e-6;
}
)";

// The rows of the pixel program rollup: the first control ids of each row, its top and its height
// as they are after the program was chosen.
struct RowLayout {
    const char* name;
    int firstId;  // the source button, or the auto combo where there is none
    bool sourceButton;
    int top, height;
};

// Rows go by name, not by the shader's order of declaration. Each takes its source button if it
// has one, five auto controls, then its value controls: count uses 1 + 5 + 2 = 8 ids, so custom
// starts at 10013. A row's top is the previous top plus height plus 34, as in 58 + 21 + 34 = 113.
// Heights are 21 for an auto row, 20 with a swatch, 16 for a line of cells and 24 more per further
// matrix row.
const RowLayout kRows[] = {
    {"boneArray", 10000, false, 58, 21},  // an array: the auto combo only
    {"count", 10005, true, 113, 16},
    {"custom", 10013, true, 163, 21},  // an auto constant
    {"diffuseColour", 10027, true, 218, 20},
    {"offset", 10034, true, 272, 16},
    {"tex", 10046, false, 322, 16},  // a sampler: no source button
    {"tintColour", 10053, true, 372, 20},
    {"warp", 10062, true, 426, 64},  // three rows of four
};
// The last row's end plus the same 34 that separates the rows: 524.
constexpr int kPageHeight = 426 + 64 + 34;

class ShaderParameterRows : public ::testing::Test {
protected:
    void SetUp() override {
        folder.Write("QuorvelRows.program", kRowsScript);
        folder.Write("QuorvelRows.frag", kRowsShader);
        ogre.reset(new QuorvelTest::WindowedOgre);
        ogre->AddResourceFolder(folder.Path(), "Rows");
        program = Ogre::GpuProgramManager::getSingleton().getByName("QuorvelRowsFS", "Rows");
        ASSERT_TRUE(program) << "the program script parses";
        program->load();
        ASSERT_TRUE(IsUsableGpuProgram(program, 1)) << "the program compiles";
        ASSERT_EQ("", RegisterMaterialRollupResources());
        pass = new QuorvelPass();
        pass->SetHeldElsewhere(true);
        ASSERT_TRUE(editor.Show(pass));
        page = Pages().GetPanelDlg(2);
        // Item 1 is the first program after the combo's leading entry. The next line makes sure
        // the pass stored this program before a test relies on its rows.
        ASSERT_TRUE(MaxSdk::PickComboItem(Control(1040), 1));
        ASSERT_EQ("QuorvelRowsFS", ReadWord(pass->Block(), QuorvelPass::PixelShader));
    }
    void TearDown() override {
        editor.Close();
        MaxSdk::UserInterface().Clear();
        pass->SetHeldElsewhere(false);
        pass->DeleteMe();
        // The shared pointer gives up the program while OGRE still runs, as its manager goes with
        // ogre.reset().
        program.reset();
        ogre.reset();
    }
    IRollupWindow& Pages() { return *editor.Params().GetRollupWindow(); }
    HWND Control(int id) const { return GetDlgItem(page, id); }
    // left, top, right, bottom
    std::array<LONG, 4> Rect(int id) const {
        RECT rect{};
        GetWindowRect(Control(id), &rect);
        return {rect.left, rect.top, rect.right, rect.bottom};
    }
    ShaderParameterValue Stored(const char* name) const {
        ShaderParameterValue value;
        // EXPECT rather than ASSERT, since an ASSERT needs a function returning void; after a
        // failed read the test goes on with whatever value holds.
        EXPECT_TRUE(pass->ReadShaderParameterValue(name, value, ShaderSlotTabs(1))) << name;
        return value;
    }

    QuorvelTest::TemporaryFolder folder;
    std::unique_ptr<QuorvelTest::WindowedOgre> ogre;
    Ogre::GpuProgramPtr program;
    MaxSdk::SceneFixture scene;
    MaxSdk::MaterialEditorModel& editor = MaxSdk::MaterialEditor();
    QuorvelPass* pass = nullptr;
    HWND page = nullptr;
};

TEST_F(ShaderParameterRows, EachConstantHasARowOfItsTypeWithIdsInCreationOrder) {
    for (const RowLayout& row : kRows) {
        // auto0 is the auto combo, auto0 + 1 begins the extra's controls and auto0 + 3 is the
        // integer extra's spinner. For custom that gives 10014, 10015 and 10017.
        const int auto0 = row.firstId + (row.sourceButton ? 1 : 0);
        if (row.sourceButton) {
            EXPECT_EQ((std::array<LONG, 4>{217, row.top, 317, row.top + 16}), Rect(row.firstId)) << row.name;
            char text[32] = {};
            GetWindowText(Control(row.firstId), text, sizeof text);
            // Source 2 is auto and 1 is manual; the button names the current state, not the one a
            // click leads to.
            EXPECT_EQ(Stored(row.name).source == 2 ? "Auto Parameter" : "Manual Parameter", std::string(text)) << row.name;
        }
        EXPECT_EQ(10, Rect(auto0)[0]) << row.name;
        EXPECT_EQ(row.top + 19, Rect(auto0)[1]) << row.name;
        EXPECT_EQ((std::array<LONG, 4>{232, row.top + 20, 286, row.top + 36}), Rect(auto0 + 1)) << row.name;
        EXPECT_EQ((std::array<LONG, 4>{286, row.top + 20, 296, row.top + 36}), Rect(auto0 + 3)) << row.name;
        // The auto controls exist in every row, already placed, and are just hidden while the row
        // is manual.
        EXPECT_EQ(Stored(row.name).source == 2, IsWindowVisible(Control(auto0)) != FALSE) << row.name;
    }
    EXPECT_EQ(kPageHeight, Pages().GetPageDlgHeight(page));
    // warp starts at 10062 and has 6 leading ids and 12 cells of two ids each: 10062 + 6 + 24 =
    // 10092, the first unused id.
    EXPECT_EQ(nullptr, Control(10092)) << "the last id is the last cell's spinner, 10091";

    // Value controls by type: cells at 72-pixel steps, 24 pixels a row; swatches 40 x 20.
    struct Value {
        int id;
        const char* className;
        std::array<LONG, 4> rect;
    } const values[] = {
        {10011, "CustEdit", {10, 133, 64, 149}},           {10012, "SpinnerControl", {64, 133, 74, 149}},
        {10033, "ColorSwatch", {10, 238, 50, 258}},        {10040, "CustEdit", {10, 292, 64, 308}},
        {10045, "SpinnerControl", {208, 292, 218, 308}},   {10052, "SpinnerControl", {64, 342, 74, 358}},
        {10059, "ColorSwatch", {10, 392, 50, 412}},        {10060, "CustEdit", {54, 392, 81, 408}},
        {10061, "SpinnerControl", {81, 392, 91, 408}},     {10091, "SpinnerControl", {280, 494, 290, 510}},
    };
    // warp's last cell is the fourth of its third line, so its spinner starts at 10 + 3 * 72 + 54
    // = 280 across and 426 + 20 + 2 * 24 = 494 down. The type alone does not choose the control:
    // offset and diffuseColour are both vec3, yet one has cells and the other a swatch.
    for (const Value& value : values) {
        ASSERT_NE(nullptr, MaxSdk::RecordOf(Control(value.id))) << value.id;
        EXPECT_EQ(value.className, MaxSdk::RecordOf(Control(value.id))->className) << value.id;
        EXPECT_EQ(value.rect, Rect(value.id)) << value.id;
        EXPECT_TRUE(IsWindowVisible(Control(value.id))) << value.id;
    }

    // Spinner limits: a sampler 0 to 15; the custom auto constant's extra beyond 8.
    const MaxSdk::SpinnerState* samplerState = MaxSdk::StateOf<MaxSdk::SpinnerState>(Control(10052));
    ASSERT_NE(nullptr, samplerState);
    EXPECT_EQ(0.0f, samplerState->low);
    EXPECT_EQ(15.0f, samplerState->high);
    const MaxSdk::SpinnerState* extra = MaxSdk::StateOf<MaxSdk::SpinnerState>(Control(10013 + 4));
    ASSERT_NE(nullptr, extra);
    // INT_MAX has no exact float, so the limit is the rounded 2147483648.
    EXPECT_EQ(float(INT_MAX), extra->high);
    EXPECT_EQ(12.0f, extra->value);
    EXPECT_TRUE(IsWindowVisible(Control(10013 + 4))) << "custom takes an integer extra";
    EXPECT_FALSE(IsWindowVisible(Control(10013 + 5))) << "and no real one";
}

TEST_F(ShaderParameterRows, TheSourceButtonSwapsManualAndAutoAndTheRowsBelowFollow) {
    const RowLayout& count = kRows[1];
    ASSERT_TRUE(MaxSdk::ClickButton(Control(count.firstId)));
    EXPECT_EQ(2, Stored("count").source);
    EXPECT_TRUE(IsWindowVisible(Control(count.firstId + 1))) << "the auto combo";
    EXPECT_FALSE(IsWindowVisible(Control(10011))) << "the value cell";
    // An auto row is 21 high and a line of cells 16, so the rows below and the page's end move
    // down by 5: custom goes from 163 to 168.
    const int delta = 21 - 16;
    EXPECT_EQ(kPageHeight + delta, Pages().GetPageDlgHeight(page));
    for (const RowLayout& below : {kRows[2], kRows[7]})
        EXPECT_EQ(below.top + delta, Rect(below.firstId)[1]) << below.name;
    EXPECT_EQ(kRows[0].top + 19, Rect(kRows[0].firstId)[1]) << "rows above stay";
    ASSERT_TRUE(MaxSdk::ClickButton(Control(count.firstId)));
    EXPECT_EQ(1, Stored("count").source);
    EXPECT_EQ(kPageHeight, Pages().GetPageDlgHeight(page));
    EXPECT_EQ(kRows[7].top, Rect(kRows[7].firstId)[1]);
}

TEST_F(ShaderParameterRows, EditsInTheRowsAreStoredUnderOneHoldEach) {
    theHold.ClearLog();
    ASSERT_TRUE(MaxSdk::TypeText(Control(10040), "2.5"));
    EXPECT_EQ(2.5f, Stored("offset").At(0, 0));
    EXPECT_EQ(2.0f, Stored("offset").At(0, 1)) << "the other cells keep their values";
    ASSERT_TRUE(MaxSdk::PickSwatchColor(Control(10033), RGB(255, 0, 0)));
    EXPECT_EQ(1.0f, Stored("diffuseColour").At(0, 0));
    EXPECT_EQ(0.0f, Stored("diffuseColour").At(0, 1));
    const std::vector<std::string> log = theHold.Log();
    EXPECT_EQ(0, theHold.Depth());
    EXPECT_EQ(2, std::count(log.begin(), log.end(), "Accept Parameter Change")) << "one for the typed value, one for the pick";

    // An auto constant picked in the combo.
    HWND combo = Control(kRows[2].firstId + 1);
    const auto& sorted = GetAutoConstantNames().sorted;
    const int time = FromAutoConstantType(Ogre::GpuProgramParameters::ACT_TIME);
    // The combo has one entry ahead of the sorted names, hence the 1. The search goes by code,
    // because a name's place in the sorted list need not match its code.
    const int item = 1 + int(std::find_if(sorted.begin(), sorted.end(), [time](const auto& e) { return e.first == time; }) -
                             sorted.begin());
    ASSERT_TRUE(MaxSdk::PickComboItem(combo, item));
    EXPECT_EQ(time, Stored("custom").autoCode);
    EXPECT_EQ(2, Stored("custom").source);
    EXPECT_TRUE(IsWindowVisible(Control(kRows[2].firstId + 5))) << "time takes a real extra";
}

TEST_F(ShaderParameterRows, EveryHoldTheRollupBeginsIsEnded) {
    // A change from code begins a hold that no button up ends; a drag then must not nest another.
    ISpinnerControl* spinner = GetISpinner(Control(10041));
    spinner->SetValue(4.0f, TRUE);
    ReleaseISpinner(spinner);
    EXPECT_EQ(1, theHold.Depth());
    ASSERT_TRUE(MaxSdk::DragSpinner(Control(10041), {1.0f}));
    EXPECT_EQ(0, theHold.Depth()) << "the drag ended the open hold";
    // The drag starts from the 4.0 set above and its single step adds 0.01; the comparison allows
    // for float rounding.
    EXPECT_FLOAT_EQ(4.01f, Stored("offset").At(0, 0));

    // A hold left open is kept when the rollup closes.
    spinner = GetISpinner(Control(10041));
    spinner->SetValue(5.0f, TRUE);
    ReleaseISpinner(spinner);
    EXPECT_EQ(1, theHold.Depth());
    // Closing must accept the open hold. Depth alone would not tell that from a cancel, so the
    // last log entry is checked too.
    editor.Close();
    EXPECT_EQ(0, theHold.Depth());
    EXPECT_EQ("Accept Parameter Change", theHold.Log().back());
}

// What the rows stored reaches OGRE's pass through the connector, read back from the fragment
// program's parameters.
TEST_F(ShaderParameterRows, TheStoredValuesAreOnTheOgrePassProgram) {
    ASSERT_EQ(BST_CHECKED, IsDlgButtonChecked(page, 1002)) << "a new pass's slot is enabled";
    ASSERT_TRUE(MaxSdk::TypeText(Control(10040), "2.5"));
    // The swatch sets red, green and blue and the cell beside it the alpha, so tintColour needs
    // both edits to become 1, 0, 0, 0.5.
    ASSERT_TRUE(MaxSdk::PickSwatchColor(Control(10059), RGB(255, 0, 0)));
    ASSERT_TRUE(MaxSdk::TypeText(Control(10060), "0.5"));

    struct NoTextures : QuorvelMaterialConnector::Listener {
        std::string GetTextureName(const std::string& name) override { return name; }
        void LookUpTexmap(const RenderTextureUse&) override {}
        void OnTextureFile(const std::string&) override {}
        void OnTextureFrames(const std::string&, int) override {}
        void OnCubicTextureFiles(const std::string&) override {}
    } listener;
    auto* material = new QuorvelMaterial();
    material->SetHeldElsewhere(true);
    auto* technique = new QuorvelTechnique();
    material->SetSubTexmap(0, technique);
    technique->SetSubTexmap(0, pass);
    Ogre::MaterialPtr ogreMaterial = Ogre::MaterialManager::getSingleton().create("RowsPeer", "Rows");
    QuorvelMaterialConnector connector;
    connector.ogreMaterial = ogreMaterial.get();
    connector.listener = &listener;
    connector.SetMaxMaterial(material);
    // The target material, listener and source material are all set before this call, which
    // carries the pass's values over to OGRE.
    connector.Update(true);

    Ogre::Pass* ogrePass = ogreMaterial->getTechnique(0)->getPass(0);
    ASSERT_TRUE(ogrePass->hasFragmentProgram());
    EXPECT_EQ("QuorvelRowsFS", ogrePass->getFragmentProgramName());
    const Ogre::GpuProgramParametersSharedPtr parameters = ogrePass->getFragmentProgramParameters();
    auto floats = [&parameters](const char* name, int count) {
        // physicalIndex is the constant's place in a float buffer shared by the program's
        // constants, so a count above the constant's size would read into its neighbours.
        const float* first = parameters->getFloatPointer(parameters->getConstantDefinition(name).physicalIndex);
        return std::vector<float>(first, first + count);
    };
    // Only the first cell was typed; 2 and 3 are the script's defaults, which come through the
    // pass unchanged.
    EXPECT_EQ((std::vector<float>{2.5f, 2, 3}), floats("offset", 3));
    EXPECT_EQ((std::vector<float>{1, 0, 0, 0.5f}), floats("tintColour", 4));
    const Ogre::GpuProgramParameters::AutoConstantEntry* custom = parameters->findAutoConstantEntry("custom");
    ASSERT_NE(nullptr, custom);
    EXPECT_EQ(Ogre::GpuProgramParameters::ACT_CUSTOM, custom->paramType);
    EXPECT_EQ(12u, custom->data);

    connector.ogreMaterial = nullptr;
    Ogre::MaterialManager::getSingleton().remove(ogreMaterial);
    // Detaches the pass before the material is deleted: the editor still shows it, and TearDown
    // deletes it itself.
    technique->SetSubTexmap(0, nullptr);
    material->SetHeldElsewhere(false);
    material->DeleteMe();
}

}  // namespace
