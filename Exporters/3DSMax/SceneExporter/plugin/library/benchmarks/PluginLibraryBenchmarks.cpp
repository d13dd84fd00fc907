#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "HostRun.h"
#include "MaxHost/HostSession.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/HostSceneFile.h"
#include "MaxSdk/HostProgress.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Win32.h"
#include "TestSupport/ResidentMemory.h"
#include "TestSupport/TemporaryFolder.h"

// The plug-in library as the host program runs it, without a display: its start and stop, and the
// open, export and teardown of a large scene with and without the progress line.
namespace {

const std::string kLibrary = QUORVEL_BINARY_DIR "/bin/libQuorvelSceneExporter.so";

using QuorvelBenchmark::HeadlessHost;

// Load, attach, registries, renderer, Start, the shutdown notification, Stop, detach.
void StartAndShutdown(benchmark::State& state) {
    HeadlessHost host;
    for (auto _ : state) {
        HostSession session;
        std::string error;
        if (!session.Start(kLibrary, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        session.Shutdown();
    }
}
BENCHMARK(StartAndShutdown)->Iterations(1)->Repetitions(10)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

// Open, export and teardown of 20,000 nodes without objects, each timed, after one untimed run: the
// first export of a process pays for more than the export. Argument 1 sends the progress line to
// /dev/null, 0 nowhere.
void ExportEmptyNodes(benchmark::State& state) {
    HeadlessHost host;
    const std::string scene = host.folder.File("Empty.hostscene");
    {
        INode* root = GetCOREInterface()->GetRootNode();
        for (int i = 0; i < 20000; ++i) root->AttachChild(new INode(TSTR(("Empty" + std::to_string(i)).c_str())), FALSE);
        std::string error;
        const bool saved = MaxSdk::SaveScene(scene, error);
        GetCOREInterface()->ClearScene();
        if (!saved) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    FILE* sink = state.range(0) ? std::fopen("/dev/null", "w") : nullptr;
    MaxSdk::HostProgressLine().SetOutput(sink, false);
    const std::string file = host.folder.File("Empty.scene");
    std::string error;
    const QuorvelTest::ResidentMemory memory;
    QuorvelBenchmark::HostRunTimes warm, total;
    bool ok = QuorvelBenchmark::RunHost(kLibrary, scene, "", file, warm, error);
    for (auto _ : state) {
        QuorvelBenchmark::HostRunTimes run;
        ok = ok && QuorvelBenchmark::RunHost(kLibrary, scene, "", file, run, error);
        total.Add(run);
        state.SetIterationTime(run.Total());
    }
    MaxSdk::HostProgressLine().SetOutput(nullptr, false);
    if (sink) std::fclose(sink);
    if (!ok) state.SkipWithError(error.c_str());
    const double rounds = static_cast<double>(state.iterations());
    state.counters["open_ms"] = total.open / rounds * 1e3;
    state.counters["export_ms"] = total.exported / rounds * 1e3;
    state.counters["teardown_ms"] = total.teardown / rounds * 1e3;
    state.counters["peakGrowthMB"] = memory.PeakGrowthMegabytes();
}
BENCHMARK(ExportEmptyNodes)->Arg(0)->Arg(1)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
