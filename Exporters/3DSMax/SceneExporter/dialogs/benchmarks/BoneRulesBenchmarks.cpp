/*
 * Times ParseBoneRules on the text of 1,000 rules. FillRiggedScene builds the scene and formats
 * the rules once, outside the timed loop, and the scene stays alive while the text is parsed. The
 * counter reports how many rules the last pass returned.
 */
#include "dialogs/BoneRulesText.h"

#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Quorvel;

namespace {

const int kBones = 1000;

// A skeleton of 1,000 bones in limbs of ten, beside 1,000 other objects, and one rule per bone.
wxString FillRiggedScene(MaxSdk::SceneFixture& scene)
{
    std::vector<AllowExportBoneEntry> rules;
    INode* limb = nullptr;
    for (int index = 0; index < kBones; ++index) {
        scene.AddNode(("Prop" + std::to_string(index)).c_str(), new BoxObject());
        INode* bone = scene.AddNode(("Bip01 Bone" + std::to_string(index)).c_str(), new BoxObject(),
                                    index % 10 == 0 ? nullptr : limb);
        limb = bone;
        // The first four bones already cover the four flag pairs: 0 gives false and true, 1 true
        // and false, 2 true twice, 3 false twice.
        rules.push_back({ObjectAccessor(bone), index % 3 != 0, index % 2 == 0});
    }
    return FormatBoneRules(rules);
}

void BM_ReadBoneRules(benchmark::State& state)
{
    MaxSdk::SceneFixture scene;
    const wxString text = FillRiggedScene(scene);
    size_t rules = 0;
    for (auto _ : state) {
        rules = ParseBoneRules(text).size();
        benchmark::DoNotOptimize(rules);
    }
    state.counters["rules"] = double(rules);
}
BENCHMARK(BM_ReadBoneRules)->Unit(benchmark::kMillisecond);

}  // namespace
