#include "dialogs/ChooseObjectsDialog.h"

#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"

#include "TestSupport/BenchmarkWxApp.h"

#include <benchmark/benchmark.h>
#include <wx/textctrl.h>

#include <string>

using namespace Quorvel;

namespace {

const int kNodes = 20000;

// Fills the scene with 20,000 boxes, nine in ten children of the one before them, named in no
// particular order.
void FillLargeScene(MaxSdk::SceneFixture& scene)
{
    INode* parent = nullptr;
    for (int index = 0; index < kNodes; ++index) {
        const std::string name = "Box" + std::to_string((index * 7919) % kNodes);
        INode* node = scene.AddNode(name.c_str(), new BoxObject(), index % 10 == 0 ? nullptr : parent);
        if (index % 10 == 0)
            parent = node;
    }
}

void BM_FilteredSceneObjectsUpdate(benchmark::State& state)
{
    MaxSdk::SceneFixture scene;
    FillLargeScene(scene);
    FilteredSceneObjects objects;
    for (auto _ : state) {
        objects.Update();
        benchmark::DoNotOptimize(objects.GetEntries().data());
    }
    state.counters["entries"] = double(objects.GetEntries().size());
}
BENCHMARK(BM_FilteredSceneObjectsUpdate)->Unit(benchmark::kMillisecond);

// One list update per keystroke of the filter "box12" in a dialog over the scene.
void BM_ObjectListUpdatePerKeystroke(benchmark::State& state)
{
    if (!QuorvelBenchmark::StartWxApp(state))
        return;
    MaxSdk::SceneFixture scene;
    FillLargeScene(scene);
    ChooseObjectsDialog dialog(nullptr, false, FilteredSceneObjects::ALL_KINDS, nullptr, nullptr);
    const wxString typed = "box12";
    size_t length = 0;
    for (auto _ : state) {
        length = length % typed.length() + 1;
        // ChangeValue sends no event: the update below is the one each keystroke makes.
        dialog.GetNameFilter()->ChangeValue(typed.Left(length));
        dialog.UpdateObjectList();
    }
}
BENCHMARK(BM_ObjectListUpdatePerKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
