#pragma once

#include "ViewerFoundation/InputSource.h"

#include <array>
#include <cstdint>

namespace Quorvel
{
    // The trigger and modifier bits of a mapping. The trigger bits equal the InputSense values.
    namespace MappingFlag
    {
        constexpr std::uint32_t Pressed = 1;
        constexpr std::uint32_t Pressing = 2;
        constexpr std::uint32_t Released = 4;
        constexpr std::uint32_t Alt = 8;       // keyboard: an Alt key must be down
        constexpr std::uint32_t Ctrl = 16;     // keyboard: a Ctrl key must be down
        constexpr std::uint32_t Shift = 32;    // keyboard: a Shift key must be down
        constexpr std::uint32_t NoAlt = 64;    // keyboard: no Alt key may be down
        constexpr std::uint32_t NoCtrl = 128;  // keyboard: no Ctrl key may be down
        constexpr std::uint32_t NoShift = 256; // keyboard: no Shift key may be down
        constexpr std::uint32_t PovWeak = 512; // kept and written; weak matching is the default
        constexpr std::uint32_t PovStrong = 1024; // POV: the direction must match exactly
    }

    struct MappingFlagName
    {
        std::uint32_t bit;
        const char* word;
    };

    // The controls file's word for each flag, in bit order.
    constexpr std::array<MappingFlagName, 11> mappingFlagNames = {{
        {MappingFlag::Pressed, "pressed"},
        {MappingFlag::Pressing, "pressing"},
        {MappingFlag::Released, "released"},
        {MappingFlag::Alt, "alt"},
        {MappingFlag::Ctrl, "ctrl"},
        {MappingFlag::Shift, "shift"},
        {MappingFlag::NoAlt, "noAlt"},
        {MappingFlag::NoCtrl, "noCtrl"},
        {MappingFlag::NoShift, "noShift"},
        {MappingFlag::PovWeak, "povWeak"},
        {MappingFlag::PovStrong, "povStrong"},
    }};

    // One binding: when the source answers one of the trigger bits, the action fires.
    struct ActionMapping
    {
        InputSource source;
        std::int32_t action = 0;
        std::uint32_t flags = 0;

        bool operator==(const ActionMapping& other) const
        {
            return source == other.source && action == other.action && flags == other.flags;
        }
    };
}
