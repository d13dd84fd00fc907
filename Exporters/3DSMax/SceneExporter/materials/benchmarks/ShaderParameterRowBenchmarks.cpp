/*
 * Measures two user actions on a pass shown in the simulated Material Editor: choosing a pixel
 * program and toggling the source of its first parameter row. Each benchmark first calls Gl() for
 * a live OpenGL renderer, then builds a RowsFixture, which creates the program and opens the
 * rollup. Only the loop over state is timed, so this set-up stays out of the figures.
 */
#include <benchmark/benchmark.h>

#include <OgreGpuProgramManager.h>
#include <OgreHighLevelGpuProgramManager.h>

#include <cstdio>
#include <memory>
#include <string>

#include "MaxSdk/HostUserInterface.h"
#include "MaxSdk/MaterialEditor.h"
#include "MaxSdk/SceneFixture.h"
#include "MaxSdk/UserActions.h"
#include "TestSupport/WindowedOgre.h"
#include "materials/MaterialKeywords.h"
#include "materials/MaterialRollups.h"
#include "materials/QuorvelPass.h"

// Rebuilding the rows of a pixel program rollup for a GLSL program of 100 constants (floats,
// colours, matrices, samplers, integers and an array), and the relayout after a source toggle on
// row 0. Needs an X display for OpenGL. The goal is a rebuild within a frame (16 ms).
namespace {

using namespace Quorvel;

// The counts add up to 20 + 40 + 11 + 20 + 8 and one array, which is 100. Each uniform also feeds
// the sum, because a GLSL compiler may drop unused ones and their rows would then be missing.
std::string HundredConstantShader() {
    std::string declarations = "#version 120\n", sum = "vec4 s = vec4(0.0);\n";
    char line[160];
    // Puts the same index into the declaration and the use, so 7 with f%02d gives f07 in both.
    auto add = [&](const char* format, int i, const char* use) {
        std::snprintf(line, sizeof line, format, i);
        declarations += line;
        std::snprintf(line, sizeof line, use, i);
        sum += line;
    };
    for (int i = 0; i < 20; ++i) add("uniform vec3 c%02dColour;\n", i, "s.xyz += c%02dColour;\n");
    for (int i = 0; i < 40; ++i) add("uniform vec4 f%02d;\n", i, "s += f%02d;\n");
    for (int i = 0; i < 11; ++i) add("uniform int i%02d;\n", i, "s.x += float(i%02d);\n");
    for (int i = 0; i < 20; ++i) add("uniform mat4 m%02d;\n", i, "s += m%02d[0];\n");
    for (int i = 0; i < 8; ++i) add("uniform sampler2D t%02d;\n", i, "s += texture2D(t%02d, vec2(0.5));\n");
    declarations += "uniform mat4 zArray[4];\n";
    sum += "s += zArray[0][0] + zArray[1][0] + zArray[2][0] + zArray[3][0];\n";
    // The sum reaches the output colour, which keeps all its terms in use.
    return declarations + "void main()\n{\n" + sum + "gl_FragColor = s * 1e-6;\n}\n";
}

// The pass open in the Material Editor with the program chosen in its pixel program rollup.
struct RowsFixture {
    RowsFixture() {
        const std::string group = Ogre::ResourceGroupManager::DEFAULT_RESOURCE_GROUP_NAME;
        // The program outlives the fixture, so later runs in the same process find it by name and
        // skip the compilation.
        if (!Ogre::GpuProgramManager::getSingleton().getByName("QuorvelHundredFS", group)) {
            auto program = Ogre::HighLevelGpuProgramManager::getSingleton().createProgram(
                "QuorvelHundredFS", group, "glsl", Ogre::GPT_FRAGMENT_PROGRAM);
            program->setSource(HundredConstantShader());
            program->getDefaultParameters()->setNamedAutoConstant("zArray",
                                                                  Ogre::GpuProgramParameters::ACT_WORLD_MATRIX_ARRAY);
            program->load();
        }
        RegisterMaterialRollupResources();
        pass = new QuorvelPass();
        pass->SetHeldElsewhere(true);
        editor.Show(pass);
        page = editor.Params().GetRollupWindow()->GetPanelDlg(2);
        // Entry 1 is expected to be the new program; RebuildParameterRows checks this before it
        // measures.
        MaxSdk::PickComboItem(GetDlgItem(page, 1040), 1);
    }
    // The editor is closed and the interface cleared while the pass still exists; the pass is
    // deleted last.
    ~RowsFixture() {
        editor.Close();
        MaxSdk::UserInterface().Clear();
        pass->SetHeldElsewhere(false);
        pass->DeleteMe();
    }
    // Declared first, so it is built before the other members and destroyed after them.
    MaxSdk::SceneFixture scene;
    MaxSdk::MaterialEditorModel& editor = MaxSdk::MaterialEditor();
    QuorvelPass* pass = nullptr;
    HWND page = nullptr;
};

// Created on first use and kept until the process ends. It must come before RowsFixture, whose
// constructor uses OGRE's singletons.
QuorvelTest::WindowedOgre& Gl() {
    static QuorvelTest::WindowedOgre ogre;
    return ogre;
}

void RebuildParameterRows(benchmark::State& state) {
    Gl();
    RowsFixture rows;
    if (ReadWord(rows.pass->Block(), QuorvelPass::PixelShader) != "QuorvelHundredFS") {
        state.SkipWithError("the program was not offered");
        return;
    }
    HWND combo = GetDlgItem(rows.page, 1040);
    // Picks the entry that is already chosen, so every iteration does the same work.
    for (auto _ : state) MaxSdk::PickComboItem(combo, 1);
    // Reports how many parameter names the pass stored, which shows whether the timing covers the
    // intended number of rows.
    state.counters["rows"] = double(rows.pass->Block()->Count(ShaderSlotTabs(1).names));
}
BENCHMARK(RebuildParameterRows)->Unit(benchmark::kMillisecond);

void ToggleRowZeroSource(benchmark::State& state) {
    Gl();
    RowsFixture rows;
    // The button exists only if the fixture's program produced rows, hence the check before the
    // loop.
    HWND source = GetDlgItem(rows.page, 10000);
    if (!source) {
        state.SkipWithError("row 0 has no source button");
        return;
    }
    // Successive clicks switch the source back and forth, so the time is an average over both
    // directions.
    for (auto _ : state) MaxSdk::ClickButton(source);
}
BENCHMARK(ToggleRowZeroSource)->Unit(benchmark::kMillisecond);

}  // namespace
