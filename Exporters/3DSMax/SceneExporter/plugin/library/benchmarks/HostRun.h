#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "MaxHost/HostSession.h"
#include "MaxSdk/HostDirectories.h"
#include "MaxSdk/HostProgress.h"
#include "MaxSdk/Win32.h"
#include "TestSupport/ProcessorTime.h"
#include "TestSupport/TemporaryFolder.h"

// The host program's whole run as QuorvelMaxHost makes it, in this process and timed phase by phase:
// the plug-in's start with the scene's opening, the export, and the shutdown that clears the scene.
namespace QuorvelBenchmark {

// The host's program folder in a temporary folder, no display (the renderer runs headless) and no
// progress line.
struct HeadlessHost {
    HeadlessHost() : folder(SharedFolder()) {
        unsetenv("DISPLAY");
        MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, folder.Path());
        MaxSdk::SetUnattended(true);
        MaxSdk::HostProgressLine().SetOutput(nullptr, false);
    }
    ~HeadlessHost() {
        MaxSdk::SetUnattended(false);
        MaxSdk::SetHostDirectory(APP_MAXROOT_DIR, "");
    }
    // One folder for the whole program: the plug-in keeps the global settings file it first read for
    // the rest of the process, as it does for a host's whole run.
    QuorvelTest::TemporaryFolder& folder;

private:
    static QuorvelTest::TemporaryFolder& SharedFolder() {
        static QuorvelTest::TemporaryFolder shared;
        return shared;
    }
};

struct HostRunTimes {
    double open = 0;
    double exported = 0;
    double teardown = 0;

    double Total() const { return open + exported + teardown; }
    void Add(const HostRunTimes& run) {
        open += run.open;
        exported += run.exported;
        teardown += run.teardown;
    }
};

// The middle value, or the mean of the middle two; 0 for none.
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const std::size_t middle = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + middle, values.end());
    const double upper = values[middle];
    if (values.size() % 2 != 0) return upper;
    return (*std::max_element(values.begin(), values.begin() + middle) + upper) / 2;
}

// The timed rounds of one scene. Their figures are medians: on a virtual machine a round now and then
// writes into memory that the host backs anew, 15 ms more for a 10 MB mesh whoever writes it, which
// says nothing of the work and would sway a mean of few rounds.
class HostRunRounds {
public:
    void Add(const HostRunTimes& run) { rounds_.push_back(run); }
    // Each phase's median over the rounds.
    HostRunTimes Median() const {
        HostRunTimes median;
        median.open = Phase(&HostRunTimes::open);
        median.exported = Phase(&HostRunTimes::exported);
        median.teardown = Phase(&HostRunTimes::teardown);
        return median;
    }

private:
    double Phase(double HostRunTimes::*phase) const {
        std::vector<double> values;
        for (const HostRunTimes& round : rounds_) values.push_back(round.*phase);
        return QuorvelBenchmark::Median(values);
    }

    std::vector<HostRunTimes> rounds_;
};

inline double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// What a phase is timed by: the clock on the wall, or the processor time the whole process spent,
// which leaves out waiting for the disk (the export syncs its files).
enum class Clock { Wall, ProcessCpu };

inline double Seconds(Clock clock) {
    if (clock == Clock::ProcessCpu) return QuorvelTest::ProcessSeconds();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Starts the library, opens the scene, merges the settings file when one is named, exports to the file
// and shuts down; false with the reason when a step failed (the session still shuts down).
inline bool RunHost(const std::string& library, const std::string& scene, const std::string& settings,
                    const std::string& exportFile, HostRunTimes& times, std::string& error,
                    Clock clock = Clock::Wall) {
    // Earlier rounds' and floors' unwritten data goes to disk first: the export's file syncs wait for
    // its own files only.
    sync();
    HostSession session;
    double start = Seconds(clock);
    bool ok = session.Start(library, error) && session.OpenScene(scene, error) &&
              (settings.empty() || session.MergeScene(settings, error));
    times.open = Seconds(clock) - start;
    start = Seconds(clock);
    ok = ok && session.Export(exportFile, false, error);
    times.exported = Seconds(clock) - start;
    start = Seconds(clock);
    session.Shutdown();
    times.teardown = Seconds(clock) - start;
    return ok;
}

}  // namespace QuorvelBenchmark
