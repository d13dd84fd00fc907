#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "MaxHost/HostSession.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/HostProgress.h"
#include "MaxSdk/Interface.h"
#include "MaxSdk/Win32.h"
#include "TestSupport/TemporaryFolder.h"

// The plug-in library as the host program runs it, without a display: its start and stop, and the
// cost of the progress line during a long export.
namespace {

const std::string kLibrary = QUORVEL_BINARY_DIR "/bin/libQuorvelSceneExporter.so";

// The host's program folder in a temporary folder, and no display: the renderer runs headless.
struct HeadlessHost {
    HeadlessHost() {
        unsetenv("DISPLAY");
        MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, folder.Path());
        MaxSdk::SetUnattended(true);
    }
    ~HeadlessHost() {
        MaxSdk::SetUnattended(false);
        MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, "");
    }
    QuorvelTest::TemporaryFolder folder;
};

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

// An export of 20,000 nodes without objects; argument 1 sends the progress line to /dev/null, 0 nowhere.
void ExportEmptyNodes(benchmark::State& state) {
    HeadlessHost host;
    HostSession session;
    std::string error;
    if (!session.Start(kLibrary, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    INode* root = GetCOREInterface()->GetRootNode();
    for (int i = 0; i < 20000; ++i) root->AttachChild(new INode(TSTR(("Empty" + std::to_string(i)).c_str())), FALSE);
    FILE* sink = state.range(0) ? std::fopen("/dev/null", "w") : nullptr;
    MaxSdk::HostProgressLine().SetOutput(sink, false);
    const std::string file = host.folder.File("Empty.scene");
    for (auto _ : state) {
        if (!session.Export(file, false, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    MaxSdk::HostProgressLine().SetOutput(nullptr, false);
    if (sink) std::fclose(sink);
    session.Shutdown();
}
BENCHMARK(ExportEmptyNodes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
