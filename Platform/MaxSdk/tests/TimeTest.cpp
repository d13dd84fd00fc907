/*
 * Checks the tick and frame conversions and the interval arithmetic with plain numbers. The frame
 * rate is one shared setting, so the test that changes it puts 30 back at its end.
 */
#include <gtest/gtest.h>

#include "MaxSdk/TimeValue.h"

namespace {

TEST(TimeTest, TicksAndFrames) {
    EXPECT_EQ(4800, TIME_TICKSPERSEC);
    EXPECT_EQ(160, GetTicksPerFrame());
    EXPECT_FLOAT_EQ(0.5f, float(TicksToSec(2400)));
    EXPECT_EQ(15, 2400 / GetTicksPerFrame());  // frames truncate
    EXPECT_EQ(4800, SecToTicks(1.0));
    // 4800 ticks over 25 frames give 192 a frame; 4800 does not divide evenly by 7, so 192 stays.
    SetFrameRate(25);
    EXPECT_EQ(192, GetTicksPerFrame());
    SetFrameRate(7);  // no whole ticks per frame: ignored
    EXPECT_EQ(192, GetTicksPerFrame());
    SetFrameRate(30);
}

TEST(IntervalTest, IntersectionAndMembership) {
    struct Case {
        const char* what;
        Interval a, b, expected;
    };
    const Case cases[] = {
        {"overlap", Interval(0, 100), Interval(50, 200), Interval(50, 100)},
        {"forever narrows", FOREVER, Interval(10, 20), Interval(10, 20)},
        {"disjoint", Interval(0, 10), Interval(20, 30), NEVER},
        {"never absorbs", NEVER, FOREVER, NEVER},
        {"touching", Interval(0, 10), Interval(10, 20), Interval(10, 10)},
    };
    for (const Case& c : cases) {
        Interval result = c.a;
        // The later start and the earlier end win; (0, 10) and (20, 30) give NEVER itself, not
        // (20, 10).
        result &= c.b;
        EXPECT_EQ(c.expected, result) << c.what;
    }
    EXPECT_TRUE(FOREVER.InInterval(TIME_NegInfinity));
    EXPECT_TRUE(FOREVER.InInterval(123456));
    EXPECT_FALSE(NEVER.InInterval(0));
    EXPECT_TRUE(NEVER.Empty());
    Interval valid;
    valid.SetInfinite();
    EXPECT_EQ(FOREVER, valid);
    valid.SetEmpty();
    EXPECT_EQ(NEVER, valid);
}

}  // namespace
