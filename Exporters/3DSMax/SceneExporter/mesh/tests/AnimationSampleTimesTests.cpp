/*
 * Checks how an animation range is cut into sample times and how those samples become key times.
 * The range tests compare whole lists or their bounds, including intervals that cannot be used as
 * a step. The key test covers scaling, the optional start offset and overflow.
 */
#include "mesh/AnimationSampleTimes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace Quorvel;
using Ticks = std::vector<TimeValue>;

TEST(AnimationSampleTimesTest, SamplesCoverTheRangeAsTheTruncatedStepsGive)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        TimeValue start, end;
        float interval;
        Ticks expected;
    } cases[] = {
        {0, 4800, 0.25f, {0, 1200, 2400, 3600, 4800}},
        {0, 4800, 0.3f, {0, 1200, 2400, 3600, 4800}},
        {0, 4800, 0.3333f, {0, 1599, 3198, 4800}},
        {0, 960, 0.25f, {0, 960}},
        {0, 1200, 0.25f, {0, 1200}},
        {0, 2400, 0.25f, {0, 1200, 2400}},
        {-2400, 2400, 0.5f, {-2400, 0, 2400}},
        {100, 100, 0.25f, {100, 100}},
        {4800, 0, 0.25f, {4800, 0}},
        {0, 4800, 0.0f, {0, 4800}},
        {0, 4800, -1.0f, {0, 4800}},
        {0, 4800, nan, {0, 4800}},
        {0, 4800, inf, {0, 4800}},
        {0, 4, 1e-9f, {0, 1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        // Stale values show that the call replaces the list's contents instead of appending to
        // them.
        Ticks times = {7, 8, 9};
        CalculateSampleTimes(times, Interval(c.start, c.end), c.interval);
        EXPECT_EQ(c.expected, times) << c.start << ".." << c.end << " at " << c.interval;
    }
}

// The smallest positive float is far less than one tick. The range 0 to 48000 holds 48001 ticks,
// and strictly rising times rule out repeated ones.
TEST(AnimationSampleTimesTest, SamplesNeverOutnumberTicks)
{
    Ticks times;
    CalculateSampleTimes(times, Interval(0, 48000), std::numeric_limits<float>::denorm_min());
    ASSERT_LE(times.size(), 48001u);
    ASSERT_GE(times.size(), 47999u);
    EXPECT_EQ(48000, times.back());
    for (size_t i = 1; i < times.size(); ++i)
        ASSERT_LT(times[i - 1], times[i]) << i;
}

TEST(AnimationSampleTimesTest, KeyTimesAreScaledFromTheFirstSample)
{
    // The distance from the first sample is scaled, and the start is added back if asked: at scale
    // 0.5 the second key is 2400 + 2400 * 0.5 = 3600.
    const Ticks times = {2400, 4800};
    const struct {
        float scale;
        bool useStart;
        TimeValue first, second;
    } cases[] = {{2.0f, false, 0, 4800}, {2.0f, true, 2400, 7200}, {1.0f, false, 0, 2400}, {0.5f, true, 2400, 3600}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.first, GetSampleKeyTime(times, 0, c.scale, c.useStart)) << c.scale << c.useStart;
        EXPECT_EQ(c.second, GetSampleKeyTime(times, 1, c.scale, c.useStart)) << c.scale << c.useStart;
    }
    // 2400 * 1e30 does not fit a TimeValue, so the largest value is expected.
    EXPECT_EQ(std::numeric_limits<TimeValue>::max(), GetSampleKeyTime(times, 1, 1e30f, false));
}

}  // namespace
