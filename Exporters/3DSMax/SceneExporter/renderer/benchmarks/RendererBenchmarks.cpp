#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport/TemporaryFolder.h"
#include "renderer/QuorvelRenderer.h"
#include "renderer/UserDataTypes.h"

using namespace Quorvel;

namespace {

// Classes inheriting three deep (each from the one before), enums of many items, as one file.
std::string GeneratedTypes(int classes, int properties, int enums, int items) {
    std::string text = "<userDataTypes>";
    for (int e = 0; e < enums; ++e) {
        text += "<enum name='E" + std::to_string(e) + "'>";
        for (int i = 0; i < items; ++i) text += "<enumItem name='I" + std::to_string(i) + "'/>";
        text += "</enum>";
    }
    for (int c = 0; c < classes; ++c) {
        text += "<class name='C" + std::to_string(c) + "'";
        if (c % 4 != 0) text += " super='C" + std::to_string(c - 1) + "'";
        text += ">";
        for (int p = 0; p < properties; ++p) {
            const std::string type = p % 5 == 0 ? "E" + std::to_string(p % enums) : (p % 2 ? "float3" : "int");
            text += "<data name='P" + std::to_string(c % 4) + "_" + std::to_string(p) + "' type='" + type +
                    "' groupName='G" + std::to_string(p % 7) + "'/>";
        }
        text += "</class>";
    }
    return text + "</userDataTypes>";
}

// Loading 500 classes of 40 properties and 100 enums of 50 items, then every class by index with its
// sorted properties, as a user data page walks them.
void BM_UserDataTypesLoadAndWalk(benchmark::State& state) {
    QuorvelTest::TemporaryFolder folder;
    folder.Write("generated.userdatatypes.xml", GeneratedTypes(500, 40, 100, 50));
    const std::string path = folder.File("generated.userdatatypes.xml");
    std::vector<UserDataProperty> properties;
    for (auto _ : state) {
        UserDataTypes types;
        types.LoadFile(path);
        for (int index = 0; const UserDataClass* type = types.GetClass(index, UserDataClassUsage::Object); ++index) {
            UserDataClass::GetSortedProperties(*type, properties);
            benchmark::DoNotOptimize(properties.data());
        }
    }
}
BENCHMARK(BM_UserDataTypesLoadAndWalk)->Unit(benchmark::kMillisecond);

// One restart of the renderer: with a display the GL render system and its hidden window, else headless.
void BM_RendererRestart(benchmark::State& state) {
    static bool wxStarted = false;
    const char* display = std::getenv("DISPLAY");
    if (!wxStarted && display && *display) {
        static char name[] = "benchmark";
        static char* arguments[] = {name, nullptr};
        int count = 1;
        wxApp::SetInstance(new wxApp());
        wxStarted = wxEntryStart(count, arguments);
        if (wxStarted) wxTheApp->CallOnInit();
    }
    QuorvelRenderer& renderer = QuorvelRenderer::GetInstance();
    if (!renderer.Initialize(RendererFull)) {
        state.SkipWithError("the renderer did not start");
        return;
    }
    for (auto _ : state) {
        renderer.Shutdown(RendererRestart);
        renderer.Initialize(RendererRestart);
    }
    state.SetLabel(renderer.HasRenderSystem() ? "GL" : "headless");
    renderer.Shutdown(RendererFull);
}
// Ten single restarts, for their median.
BENCHMARK(BM_RendererRestart)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace
