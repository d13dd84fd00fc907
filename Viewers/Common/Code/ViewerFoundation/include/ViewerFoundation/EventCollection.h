#pragma once

#include <cmath>
#include <cstdint>

namespace Quorvel
{
    // The events of one frame as a set of flags, with an optional limit on how often they may fire.
    template <typename EventID, typename TimeType>
    class EventCollection
    {
    public:
        static constexpr int MaxEvents = 64;

        explicit EventCollection(TimeType repeatInterval = TimeType(0)) : repeatInterval(repeatInterval) {}
        virtual ~EventCollection() = default;

        // Gathers elapsed time towards the repeat interval; returns whether events may fire now.
        virtual bool Update(TimeType elapsedTime)
        {
            mayFire = true;
            if (repeatInterval <= TimeType(0))
                return true;
            elapsed += elapsedTime;
            if (elapsed >= repeatInterval)
            {
                // The remainder in one step: a long pause must not cost one pass per interval.
                elapsed = std::fmod(elapsed, repeatInterval);
                return true;
            }
            mayFire = false;
            return false;
        }

        // Takes effect only while events may fire. Ids outside 0 to 63 are ignored.
        virtual void SetEvent(EventID event)
        {
            if (mayFire && IsValid(event))
                eventBits |= Bit(event);
        }

        virtual void ClearEvent(EventID event)
        {
            if (IsValid(event))
                eventBits &= ~Bit(event);
        }

        virtual bool HasAnyEvent() const { return eventBits != 0; }

        virtual bool HasEvent(EventID event) const { return IsValid(event) && (eventBits & Bit(event)) != 0; }

        // Tests the event and clears it when it was set.
        virtual bool TakeEvent(EventID event)
        {
            const bool has = HasEvent(event);
            if (has)
                ClearEvent(event);
            return has;
        }

        TimeType GetRepeatInterval() const { return repeatInterval; }
        void SetRepeatInterval(TimeType interval) { repeatInterval = interval; }
        TimeType GetElapsed() const { return elapsed; }
        bool MayFire() const { return mayFire; }

    private:
        static bool IsValid(EventID event)
        {
            const auto id = static_cast<std::int64_t>(event);
            return id >= 0 && id < MaxEvents;
        }
        static std::uint64_t Bit(EventID event) { return std::uint64_t(1) << static_cast<unsigned>(event); }

        TimeType elapsed = TimeType(0);
        TimeType repeatInterval;
        bool mayFire = true;
        std::uint64_t eventBits = 0;
    };
}
