/*
 * Reads the processor time used so far by the process or the calling thread, in seconds; the
 * difference of two readings measures the work between them.
 */
#include "TestSupport/ProcessorTime.h"

#include <ctime>

namespace QuorvelTest {

namespace {

double SecondsOf(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

double ProcessSeconds() { return SecondsOf(CLOCK_PROCESS_CPUTIME_ID); }

double ThreadSeconds() { return SecondsOf(CLOCK_THREAD_CPUTIME_ID); }

}  // namespace QuorvelTest
