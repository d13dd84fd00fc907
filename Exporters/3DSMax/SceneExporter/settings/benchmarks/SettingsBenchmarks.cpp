#include <benchmark/benchmark.h>

#include <string>

#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/SceneFixture.h"
#include "TestSupport/TemporaryFolder.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

using namespace Quorvel;

namespace {

// A scene of n nodes, each with its own settings, as a large exported scene has them.
class SettingsScene {
public:
    explicit SettingsScene(int n) {
        for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
        QuorvelSceneSettingsAccessor accessor(true);
        for (int i = 0; i < n; ++i) {
            // Attached directly: the host's search for a free name walks the whole scene per node.
            auto* node = new INode(("Node" + std::to_string(i)).c_str());
            scene.Root()->AttachChild(node);
            accessor.GetObjectSettings(ObjectAccessor(node), true).SetID("node");
            nodes.push_back(node);
        }
    }
    ~SettingsScene() {
        scene.Host().ClearScene();
        GetClassDirectory().Clear();
    }
    MaxSdk::SceneFixture scene;
    std::vector<INode*> nodes;
};

void CountPerNode(benchmark::State& state) {
    state.counters["per node"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every node's settings looked up without creation, as the export and the views do per node.
void BM_LookUpEveryNodesSettings(benchmark::State& state) {
    SettingsScene settings(int(state.range(0)));
    for (auto _ : state) {
        QuorvelSceneSettingsAccessor accessor(false);
        int found = 0;
        for (INode* node : settings.nodes) found += accessor.GetObjectSettings(ObjectAccessor(node), false).object ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    CountPerNode(state);
}
BENCHMARK(BM_LookUpEveryNodesSettings)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Giving every node its settings, as the user's scene grows.
void BM_GiveEveryNodeSettings(benchmark::State& state) {
    for (auto _ : state) SettingsScene settings(int(state.range(0)));
    CountPerNode(state);
}
BENCHMARK(BM_GiveEveryNodeSettings)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The host saving such a scene, every settings block with it.
void BM_SaveScene(benchmark::State& state) {
    SettingsScene settings(int(state.range(0)));
    QuorvelTest::TemporaryFolder folder;
    std::string error;
    for (auto _ : state)
        if (!MaxSdk::SaveScene(folder.File("Settings.hostscene"), error)) state.SkipWithError(error.c_str());
    CountPerNode(state);
}
BENCHMARK(BM_SaveScene)->Arg(5000)->Unit(benchmark::kMillisecond);

// Reopening it, then finding the settings of every node again.
void BM_ReopenScene(benchmark::State& state) {
    SettingsScene settings(int(state.range(0)));
    QuorvelTest::TemporaryFolder folder;
    const std::string file = folder.File("Settings.hostscene");
    std::string error;
    if (!MaxSdk::SaveScene(file, error)) state.SkipWithError(error.c_str());
    for (auto _ : state) {
        if (!MaxSdk::OpenScene(file, error)) state.SkipWithError(error.c_str());
        QuorvelSceneSettingsAccessor accessor(false);
        benchmark::DoNotOptimize(accessor.GetObjectSettings(ObjectAccessor(settings.scene.Root()->GetChildNode(1)), false));
    }
    CountPerNode(state);
}
BENCHMARK(BM_ReopenScene)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
