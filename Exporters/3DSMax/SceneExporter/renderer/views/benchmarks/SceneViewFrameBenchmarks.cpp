// The manager's work before each frame with one view open: the content's update, then the view
// applying it to its OGRE objects.
#include <benchmark/benchmark.h>


#include <string>

#include "MaxSdk/SceneFixture.h"
#include "SceneViewDisplayHost.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"

namespace {

using namespace Quorvel;

void BeforeRenderFrameWithOneView(benchmark::State& state) {
    if (!QuorvelTest::SceneViewDisplayHost::HasDisplay()) {
        state.SkipWithError("needs a display (run under Xvfb)");
        return;
    }
    QuorvelTest::SceneViewDisplayHost host;
    host.Start();
    const int meshCount = static_cast<int>(state.range(0));
    {
        MaxSdk::SceneFixture scene;
        for (int i = 0; i < meshCount; ++i) {
            INode* node = scene.AddMeshNode(("Mesh" + std::to_string(i)).c_str(), MaxSdk::SceneFixture::TriangleMesh());
            scene.SetPosition(node, Point3(static_cast<float>(i % 40), static_cast<float>(i / 40), 0));
        }
        QuorvelSceneViewManager& manager = QuorvelSceneViewManager::GetInstance();
        QuorvelSceneView* view = manager.CreateView(SCENE_VIEW_FREE, nullptr, 10, 10, 200, 150, false);
        for (auto _ : state) manager.BeforeRenderFrame();
        state.counters["shown"] = static_cast<double>(view->GetObjects().size());
        state.counters["per node"] = benchmark::Counter(static_cast<double>(meshCount),
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
        manager.DestroyAllViews();
    }
    host.Stop();
}

BENCHMARK(BeforeRenderFrameWithOneView)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
