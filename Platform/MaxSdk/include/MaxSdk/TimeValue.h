#pragma once

#include <climits>

// Time in ticks, 4800 per second.
typedef int TimeValue;

#define TIME_TICKSPERSEC 4800
#define TIME_NegInfinity TimeValue(INT_MIN)
#define TIME_PosInfinity TimeValue(INT_MAX)

// Ticks per frame at the host's default 30 frames per second.
int GetTicksPerFrame();
// Fixture-side: the host's frame rate, which sets GetTicksPerFrame.
void SetFrameRate(int framesPerSecond);
int GetFrameRate();

inline double TicksToSec(TimeValue t) { return t / double(TIME_TICKSPERSEC); }
inline TimeValue SecToTicks(double seconds) { return TimeValue(seconds * TIME_TICKSPERSEC); }

// A closed range of times. The empty interval is (NegInfinity, NegInfinity), as in the host.
class Interval {
public:
    Interval() : start_(TIME_NegInfinity), end_(TIME_NegInfinity) {}
    Interval(TimeValue start, TimeValue end) : start_(start), end_(end) {}

    TimeValue Start() const { return start_; }
    TimeValue End() const { return end_; }
    void Set(TimeValue start, TimeValue end) {
        start_ = start;
        end_ = end;
    }
    void SetStart(TimeValue start) { start_ = start; }
    void SetEnd(TimeValue end) { end_ = end; }
    void SetInfinite() { Set(TIME_NegInfinity, TIME_PosInfinity); }
    void SetEmpty() { Set(TIME_NegInfinity, TIME_NegInfinity); }
    void SetInstant(TimeValue t) { Set(t, t); }
    bool Empty() const { return start_ == TIME_NegInfinity && end_ == TIME_NegInfinity; }
    bool InInterval(TimeValue t) const { return !Empty() && start_ <= t && t <= end_; }
    TimeValue Duration() const { return end_ - start_ + 1; }

    // Intersection; disjoint intervals give the empty one.
    Interval operator&(const Interval& other) const;
    Interval& operator&=(const Interval& other) { return *this = *this & other; }
    bool operator==(const Interval& other) const { return start_ == other.start_ && end_ == other.end_; }
    bool operator!=(const Interval& other) const { return !(*this == other); }

private:
    TimeValue start_, end_;
};

#define FOREVER Interval(TIME_NegInfinity, TIME_PosInfinity)
#define NEVER Interval(TIME_NegInfinity, TIME_NegInfinity)
