#pragma once

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

#include <cstdlib>

namespace QuorvelBenchmark {

// Starts wx once per program for benchmarks that make windows; false (the benchmark marked as
// skipped) without a display.
inline bool StartWxApp(benchmark::State& state)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        state.SkipWithError("needs a display (run under Xvfb)");
        return false;
    }
    static bool started = false;
    if (!started) {
        static char name[] = "benchmark";
        static char* arguments[] = {name, nullptr};
        int count = 1;
        wxApp::SetInstance(new wxApp());
        started = wxEntryStart(count, arguments);
        wxTheApp->CallOnInit();
    }
    return true;
}

}  // namespace QuorvelBenchmark
