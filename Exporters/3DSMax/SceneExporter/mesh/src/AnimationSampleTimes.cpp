/*
 * Turns an animation's range into sample ticks, 4800 to the second, and later maps each sample to
 * the time of its key. CalculateSampleTimes fills the list and GetSampleKeyTime reads it,
 * measuring from the first entry, so the list must not be empty by then. Both go to seconds in
 * single precision and come back truncated through ClampToTicks.
 */
#include "mesh/AnimationSampleTimes.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Quorvel {

namespace {

const double ticksPerSecond = 4800.0;

TimeValue ClampToTicks(double ticks)
{
    const double low = std::numeric_limits<TimeValue>::min();
    const double high = std::numeric_limits<TimeValue>::max();
    // The negated test also sends NaN to the minimum, as converting NaN to an integer is
    // undefined.
    if (!(ticks > low))
        return std::numeric_limits<TimeValue>::min();
    if (ticks >= high)
        return std::numeric_limits<TimeValue>::max();
    return static_cast<TimeValue>(ticks);
}

}  // namespace

double TicksToSeconds(TimeValue t)
{
    return static_cast<double>(static_cast<float>(t) / 4800.0f);
}

void CalculateSampleTimes(std::vector<TimeValue>& times, Interval range, float interval)
{
    times.clear();
    const TimeValue start = range.Start();
    const TimeValue end = range.End();
    const double length = TicksToSeconds(end) - TicksToSeconds(start);
    int64_t count = 0;
    // Without a usable step the integer conversion of length / interval would be undefined.
    if (interval > 0.0f && std::isfinite(interval) && length > 0.0) {
        const float oneTick = 1.0f / 4800.0f;
        if (interval < oneTick)
            interval = oneTick;
        count = static_cast<int64_t>(length / interval);
        const double remainder = length - static_cast<float>(static_cast<float>(count) * interval);
        // A remainder above a millisecond adds a step and shrinks them all to fit: 1 s at 0.3 s
        // gives 3 steps with 0.1 s over, so 4 steps of 0.25 s.
        if (remainder > 0.001) {
            ++count;
            interval = static_cast<float>(length / static_cast<double>(count));
        }
    }
    // An empty range, an unusable interval and a single step end here, so the list has two entries
    // at least.
    if (count < 2) {
        times.push_back(start);
        times.push_back(end);
        return;
    }
    times.reserve(static_cast<size_t>(count) + 1);
    TimeValue t = start;
    for (int64_t i = 0; i <= count; ++i) {
        const TimeValue sample = i == count ? end : t;
        times.push_back(sample);
        // Each step starts from the truncated tick, so truncation errors add up as they should; a
        // one-tick step that single precision rounds away still moves on by one tick.
        const TimeValue next = ClampToTicks(std::trunc((TicksToSeconds(sample) + interval) * ticksPerSecond));
        t = next > sample ? next : sample + 1;
    }
}

TimeValue GetSampleKeyTime(const std::vector<TimeValue>& times, size_t i, float timeScale, bool useStartTime)
{
    const double first = TicksToSeconds(times.front());
    float d = static_cast<float>((TicksToSeconds(times[i]) - first) * timeScale);
    if (useStartTime)
        d = static_cast<float>(first + d);
    return ClampToTicks(std::trunc(d * ticksPerSecond));
}

}  // namespace Quorvel
