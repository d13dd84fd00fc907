/*
 * Holds the process-wide frame rate, from which the ticks per frame follow, and intersects time
 * intervals.
 */
#include "MaxSdk/TimeValue.h"

#include <algorithm>

namespace {
int& FrameRate() {
    static int framesPerSecond = 30;
    return framesPerSecond;
}
}  // namespace

int GetTicksPerFrame() { return TIME_TICKSPERSEC / FrameRate(); }

// A rate that fails the test is ignored and the earlier one stays.
void SetFrameRate(int framesPerSecond) {
    // Only rates that divide the tick rate give whole ticks per frame.
    if (framesPerSecond > 0 && TIME_TICKSPERSEC % framesPerSecond == 0) FrameRate() = framesPerSecond;
}

int GetFrameRate() { return FrameRate(); }

Interval Interval::operator&(const Interval& other) const {
    if (Empty() || other.Empty()) return NEVER;
    // 0..100 and 50..200 give 50..100; intervals that just touch give a single instant.
    TimeValue start = std::max(start_, other.start_), end = std::min(end_, other.end_);
    return start > end ? NEVER : Interval(start, end);
}
