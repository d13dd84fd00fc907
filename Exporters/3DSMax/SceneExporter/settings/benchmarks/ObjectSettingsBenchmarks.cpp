#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "MaxSdk/SceneFixture.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

using namespace Quorvel;

namespace {

// One node with rich settings and 1,000 others, as the object settings dialog copies them on OK.
class CopyScene {
public:
    CopyScene() {
        for (ClassDesc2* desc : GetSettingsClassDescriptors()) GetClassDirectory().AddClass(desc);
        QuorvelSceneSettingsAccessor accessor(true);
        std::vector<INode*> bones;
        for (int i = 0; i < 50; ++i) bones.push_back(Attach("Bone" + std::to_string(i)));
        source = accessor.GetObjectSettings(ObjectAccessor(Attach("Source")), true);
        for (int i = 0; i < 10; ++i) source.CreateNodeAnimation().SetAnimationName("node " + std::to_string(i));
        for (int i = 0; i < 10; ++i) {
            QuorvelMeshAnimationSettingsAccessor animation = source.CreateMeshAnimation();
            animation.SetAnimationName("mesh " + std::to_string(i));
            for (INode* bone : bones) animation.AddAllowExportBones(ObjectAccessor(bone), i % 2 == 0, true);
        }
        for (INode* bone : bones) source.AddLODNodes(ObjectAccessor(bone), 10.0f);
        std::vector<SubmeshSettings> submeshes(20);
        for (SubmeshSettings& submesh : submeshes) {
            submesh.name = "submesh";
            submesh.AddTextureCoordinateSet();
            submesh.textureAliases.push_back({"diffuse", "diffuse.png"});
        }
        source.SetSubmeshSettings(submeshes);
        const float floats[] = {1, 2, 3, 4};
        ExtendedValue value;
        value.SetFloats(floats, 4);
        for (int id = 0; id < 20; ++id) source.SetExtendedValue(id, value);
        for (int i = 0; i < 1000; ++i)
            targets.push_back(accessor.GetObjectSettings(ObjectAccessor(Attach("Target" + std::to_string(i))), true));
    }
    ~CopyScene() {
        scene.Host().ClearScene();
        GetClassDirectory().Clear();
    }

    MaxSdk::SceneFixture scene;
    QuorvelObjectSettingsAccessor source;
    std::vector<QuorvelObjectSettingsAccessor> targets;

private:
    INode* Attach(const std::string& name) {
        // Attached directly: the host's search for a free name would dominate the set-up.
        auto* node = new INode(name.c_str());
        scene.Root()->AttachChild(node);
        return node;
    }
};

// The settings dialog's OK on 1,000 selected nodes should take at most a second.
constexpr double kCopyGoalSeconds = 1.0;

void CopyOntoEveryTarget(CopyScene& copy) {
    for (QuorvelObjectSettingsAccessor& target : copy.targets) {
        target.CopyFrom(copy.source);
        // The stand-in records every notification for tests; a real host keeps none.
        MaxSdk::Recorder().Clear();
    }
}

void BM_CopyRichSettingsOntoEveryNode(benchmark::State& state) {
    CopyScene copy;
    // One untimed round: later rounds replace settings the first one created, as a second OK does.
    CopyOntoEveryTarget(copy);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CopyOntoEveryTarget(copy);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double perRound = seconds / double(state.iterations());
    state.counters["per node"] = benchmark::Counter(double(copy.targets.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
    // Below 1 meets the goal for 1,000 nodes.
    state.counters["vs goal"] = perRound * (1000.0 / double(copy.targets.size())) / kCopyGoalSeconds;
}
BENCHMARK(BM_CopyRichSettingsOntoEveryNode)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
