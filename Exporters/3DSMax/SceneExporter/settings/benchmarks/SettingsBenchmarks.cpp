#include <benchmark/benchmark.h>

#include <string>

#include "MaxSdk/SceneFixture.h"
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
            // Attached directly: the host's search for a free name would dominate the set-up.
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

// Every node's settings looked up without creation, as the export and the views do per node.
void BM_LookUpEveryNodesSettings(benchmark::State& state) {
    SettingsScene settings(int(state.range(0)));
    for (auto _ : state) {
        QuorvelSceneSettingsAccessor accessor(false);
        int found = 0;
        for (INode* node : settings.nodes) found += accessor.GetObjectSettings(ObjectAccessor(node), false).object ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["per node"] =
        benchmark::Counter(double(state.range(0)), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LookUpEveryNodesSettings)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
