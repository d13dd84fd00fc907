// The content's per-frame update with nothing edited: the cost every frame pays per shown node.
#include <benchmark/benchmark.h>

#include <vector>

#include "MaxSdk/SceneFixture.h"
#include "SceneViewContentFixture.h"
#include "views/QuorvelSceneViewContent.h"

namespace {

using namespace Quorvel;

// The first 50 meshes are skinned whatever the scene size, so their share shrinks as the mesh
// count grows.
constexpr int SkinnedMeshes = 50;
constexpr int BonesPerSkeleton = 30;

// A scene of small meshes, a few of them skinned to a chain of bones, all shown by the content.
struct ShownScene {
    explicit ShownScene(int meshCount) {
        MaxSdk::SceneFixture& scene = world.fixture;
        std::vector<INode*> bones;
        INode* parent = nullptr;
        for (int b = 0; b < BonesPerSkeleton; ++b) {
            // Each bone becomes the parent of the next, which makes one chain of 30.
            parent = scene.AddNode(("Bone" + std::to_string(b)).c_str(), nullptr, parent);
            scene.SetPosition(parent, Point3(1, 0, 0));
            bones.push_back(parent);
        }
        const Mesh grid = MaxSdk::SceneFixture::GridMesh(2);
        MaxSdk::SceneFixture::Weights weights;
        // Binds each vertex fully to one bone, chosen by its index modulo 30.
        for (std::size_t v = 0; v < grid.verts.size(); ++v)
            weights.push_back({{static_cast<int>(v % BonesPerSkeleton), 1.0f}});
        content.Update(QuorvelSceneViewContent::UPDATE_INITIALIZE_ONLY);
        for (int i = 0; i < meshCount; ++i) {
            const bool skinned = i < SkinnedMeshes;
            INode* node = scene.AddMeshNode(("Mesh" + std::to_string(i)).c_str(),
                                            skinned ? grid : MaxSdk::SceneFixture::TriangleMesh());
            if (skinned) scene.AddSkin(node, bones, weights);
            content.AddObject(ObjectAccessor(node), false);
        }
        // Runs the first update over the added nodes here, so that its cost stays out of the timed
        // loop.
        content.Update(0);
    }
    // Runs before any member is destroyed, so the world still exists while the content lets go of
    // its resources.
    ~ShownScene() { content.ReleaseOgreResources(); }

    // Declared before the content so that it is built first and destroyed last.
    QuorvelTest::SceneViewWorld world;
    QuorvelSceneViewContent content;
};

void ContentUpdate(benchmark::State& state) {
    const int meshCount = static_cast<int>(state.range(0));
    ShownScene shown(meshCount);
    for (auto _ : state) shown.content.Update(0);
    state.counters["shown"] = static_cast<double>(shown.content.objects.size());
    // The inverted rate is time per node: an update of 2 ms over 1000 meshes reports 2
    // microseconds.
    state.counters["per node"] = benchmark::Counter(static_cast<double>(meshCount),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(ContentUpdate)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
