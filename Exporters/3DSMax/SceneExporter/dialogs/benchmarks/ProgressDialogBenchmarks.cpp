#include "dialogs/ProgressDialog.h"

#include "TestSupport/BenchmarkWxApp.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <cstdlib>

using namespace Quorvel;

namespace {

// One log line and one progress step per line of an export into one shown dialog; the counter is the
// cost of a line, which must not grow with the lines already in the box.
void BM_ProgressDialogLines(benchmark::State& state)
{
    if (!QuorvelBenchmark::StartWxApp(state))
        return;
    const int lines = static_cast<int>(state.range(0));
    double seconds = 0;
    for (auto _ : state) {
        auto* dialog = new ProgressDialog("Quorvel Scene Exporter", LOG_NORMAL, "Exporting scene");
        dialog->Show(true);
        const auto start = std::chrono::steady_clock::now();
        for (int line = 0; line < lines; ++line) {
            dialog->Log(LOG_NORMAL, "Exporting mesh and its materials, line of a long export");
            dialog->SetProgress(float(line) / lines, float(line % 10) / 10, "Exporting mesh 3 of 10");
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        dialog->Finish("Export finished");
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
    state.counters["us_per_line"] = seconds * 1e6 / (double(lines) * state.iterations());
}
BENCHMARK(BM_ProgressDialogLines)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
