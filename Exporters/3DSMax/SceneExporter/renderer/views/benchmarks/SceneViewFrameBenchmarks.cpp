// The views' work per frame and per pointer motion with one view open over many nodes.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "MaxSdk/SceneFixture.h"
#include "SceneViewDisplayHost.h"
#include "renderer/QuorvelRenderer.h"
#include "views/QuorvelSceneView.h"
#include "views/QuorvelSceneViewManager.h"
#include "views/QuorvelSceneViewWindows.h"

namespace {

using namespace Quorvel;

// state.range(0) one-triangle meshes, 40 to a row, under a camera that looks down on them all, and
// one free view; measure runs the benchmark's loop.
void WithMeshesInOneView(benchmark::State& state, const std::function<void(QuorvelSceneView&)>& measure) {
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
        const float middle = static_cast<float>(meshCount / 40) / 2;
        scene.AddTargetCamera("Camera01", Point3(20, middle, 200), Point3(20, middle, 0));
        QuorvelSceneViewManager& manager = QuorvelSceneViewManager::GetInstance();
        QuorvelSceneView* view = manager.CreateView(SCENE_VIEW_FREE, nullptr, 10, 10, 200, 150, false);
        measure(*view);
        state.counters["shown"] = static_cast<double>(view->GetObjects().size());
        state.counters["per node"] = benchmark::Counter(static_cast<double>(meshCount),
                                                        benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
        manager.DestroyAllViews();
    }
    host.Stop();
}

// The content's update, then the view applying it to its OGRE objects.
void BeforeRenderFrameWithOneView(benchmark::State& state) {
    WithMeshesInOneView(state, [&](QuorvelSceneView&) {
        for (auto _ : state) QuorvelSceneViewManager::GetInstance().BeforeRenderFrame();
    });
}

// The hover pick: every pointer motion casts a ray into the view's scene.
void PickAtPointWithOneView(benchmark::State& state) {
    WithMeshesInOneView(state, [&](QuorvelSceneView& view) {
        QuorvelRenderer::GetInstance().RenderFrame();
        QuorvelSceneViewWindowCommon& common = *view.GetWindowCommon();
        Ogre::RaySceneQueryResult results;
        for (auto _ : state) {
            common.PickAtPoint(results, wxPoint(100, 75));
            benchmark::DoNotOptimize(results.data());
        }
        state.counters["hits"] = static_cast<double>(results.size());
    });
}

BENCHMARK(BeforeRenderFrameWithOneView)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(PickAtPointWithOneView)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
