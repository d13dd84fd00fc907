#pragma once

#include <cstdint>

namespace Quorvel
{
    // The three ways every input query is asked. The values are the trigger bits of an action
    // mapping, so a fired trigger and the sense it was tested in are the same number.
    enum class InputSense : std::uint32_t
    {
        Pressed = 1,  // inactive in the previous capture, active in this one
        Pressing = 2, // active in this capture
        Released = 4  // active in the previous capture, inactive in this one
    };

    // Whether a source that was and is active as given answers the sense.
    constexpr bool SenseHolds(InputSense sense, bool wasActive, bool isActive)
    {
        switch (sense)
        {
        case InputSense::Pressed: return !wasActive && isActive;
        case InputSense::Pressing: return isActive;
        case InputSense::Released: return wasActive && !isActive;
        }
        return false;
    }
}
