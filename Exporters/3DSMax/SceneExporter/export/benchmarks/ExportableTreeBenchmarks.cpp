#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "export/DetectableObjectType.h"
#include "export/ExportableObject.h"
#include "export/ExporterContext.h"
#include "export/SceneSettingsType.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

using namespace Quorvel;

namespace {

// A scene of code-built boxes in four levels (an eighth, an eighth, a quarter and half of the nodes),
// named from a pool of distinct names, every parent sorting its children by name.
struct TreeScene {
    TreeScene(int nodeCount, int distinctNames)
    {
        DetectableObjectType::RegisterTypes();
        SceneSettingsType::RegisterTypes();
        QuorvelSceneSettingsAccessor sceneSettings(true);
        const int levels[] = {nodeCount / 8, nodeCount / 8, nodeCount / 4, nodeCount - 2 * (nodeCount / 8) - nodeCount / 4};
        std::vector<INode*> previous;
        int made = 0;
        for (int size : levels) {
            std::vector<INode*> level;
            for (int i = 0; i < size; ++i, ++made) {
                INode* parent = previous.empty() ? nullptr : previous[i % previous.size()];
                const std::string name = "Node" + std::to_string(made % distinctNames);
                level.push_back(fixture.AddNode(name.c_str(), new BoxObject(), parent));
                sceneSettings.GetObjectSettings(ObjectAccessor(level.back()), true).SetChildSorting("name");
            }
            previous = level;
        }
        for (int i = 0; i < 1000 && i < int(previous.size()); ++i)
            selection.push_back(ObjectAccessor(previous[(i * 7919) % previous.size()]));
        ObjectAccessor::SelectObjects(selection);
    }

    MaxSdk::SceneFixture fixture;
    std::vector<ObjectAccessor> selection;
};

struct Run {
    SceneExportSettings settings;
    std::unique_ptr<ExporterContext> context{new ExporterContext(nullptr, QuorvelSceneSettingsAccessor(true), settings)};
    ExportableObjectPtr root{new ExportableObject};
};

// Stage 0 builds the tree, 1 resolves its dependencies, 2 cuts it to the selection; each is timed
// alone, the stages before it are not.
void BM_ExportTree(benchmark::State& state)
{
    const int nodeCount = static_cast<int>(state.range(0));
    const int stage = static_cast<int>(state.range(2));
    TreeScene scene(nodeCount, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        auto run = std::make_unique<Run>();
        if (stage > 0)
            run->root->Build(ObjectAccessor(), *run->context);
        if (stage > 1)
            run->root->ResolveDependencies(*run->context);
        state.ResumeTiming();
        if (stage == 0)
            run->root->Build(ObjectAccessor(), *run->context);
        else if (stage == 1)
            run->root->ResolveDependencies(*run->context);
        else
            run->context->KeepSelectedObjects(*run->root);
        benchmark::DoNotOptimize(run->root->children.size());
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["per_node"] = benchmark::Counter(nodeCount, benchmark::Counter::kIsIterationInvariantRate |
                                                                   benchmark::Counter::kInvert);
}

}  // namespace

// Nodes, distinct names (one name for every node in the last rows), stage.
BENCHMARK(BM_ExportTree)
    ->ArgNames({"nodes", "names", "stage"})
    ->ArgsProduct({{2000, 20000}, {100}, {0, 1, 2}})
    ->Args({10000, 10000, 0})
    ->Args({10000, 1, 0})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
