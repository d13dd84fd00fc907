#include "dialogs/Dialogs.h"

#include "MaxSdk/Object.h"
#include "MaxSdk/SceneFixture.h"
#include "UserPrompts/UserPrompts.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace Quorvel;

namespace {

const int DuplicateCheckNodes = 20000;
const int DuplicateCheckNames = 1000;

// The whole check up to its box, which is answered No, over 20,000 nodes sharing 1,000 names, nine in
// ten a child of the one before.
void BM_CheckDuplicateObjectNames(benchmark::State& state)
{
    MaxSdk::SceneFixture scene;
    INode* parent = nullptr;
    for (int index = 0; index < DuplicateCheckNodes; ++index) {
        const std::string name = "Object" + std::to_string((index * 7919) % DuplicateCheckNames);
        INode* node = scene.AddNode(name.c_str(), new BoxObject(), index % 10 == 0 ? nullptr : parent);
        if (index % 10 == 0)
            parent = node;
    }
    size_t listed = 0;
    MessagePrompt::SetHandler([&listed](const MessagePrompt::Request& request) {
        listed = request.text.length();
        return wxNO;
    });
    for (auto _ : state)
        Dialogs::CheckDuplicateObjectNames();
    MessagePrompt::SetHandler(nullptr);
    state.counters["boxTextLength"] = double(listed);
}
BENCHMARK(BM_CheckDuplicateObjectNames)->Unit(benchmark::kMillisecond);

}  // namespace
