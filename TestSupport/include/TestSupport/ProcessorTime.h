#pragma once

#include <ctime>

namespace QuorvelTest {

// The processor time the whole process has used, in seconds: on a shared machine it counts only
// this program's work, so two sides timed in the same round compare fairly whatever else runs.
inline double ProcessSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace QuorvelTest
