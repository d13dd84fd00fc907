#pragma once

#include <vector>

#include "MaxSdk/TimeValue.h"

namespace Quorvel {

// Seconds of a tick value, in the single precision every animation sampler shares.
double TicksToSeconds(TimeValue t);

// Replaces times with the samples of the range: evenly spaced by the interval (seconds per sample) up
// to whole ticks, always the start and exactly the end. An interval that does not divide the range to
// within a millisecond is shortened so that it does. An interval of 0 or less, NaN or infinite, or a
// reversed range gives just the two ends; an interval under one tick counts as one tick.
void CalculateSampleTimes(std::vector<TimeValue>& times, Interval range, float interval);

// The time of the exported key for sample i: its distance from the first sample times the time scale,
// after the first sample's own time when useStartTime is set. Ticks, limited to the tick range.
TimeValue GetSampleKeyTime(const std::vector<TimeValue>& times, size_t i, float timeScale, bool useStartTime);

}  // namespace Quorvel
