#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Quorvel
{
    // One key, button, axis or POV of one device, as bindings and device checkers name it.
    struct InputSource
    {
        enum Type : std::int32_t
        {
            None = 0,
            KeyboardKey = 1,
            MouseButton = 2,
            MouseAxis = 3,
            JoystickButton = 4,
            JoystickAxis = 5,
            JoystickPov = 6
        };

        std::int32_t type = None;
        std::int32_t code = 0;      // key code, button, axis or POV index
        std::int32_t direction = 0; // -1, +1 or 0 for axes; OIS::Pov bits for POVs
        std::int32_t device = 0;    // joystick index

        static InputSource FromKeyboardKey(std::int32_t key);
        static InputSource FromMouseButton(std::int32_t button);
        static InputSource FromMouseAxis(std::int32_t axis, std::int32_t direction);
        static InputSource FromJoystickButton(std::int32_t button, std::int32_t device);
        static InputSource FromJoystickAxis(std::int32_t axis, std::int32_t direction, std::int32_t device);
        static InputSource FromJoystickPov(std::int32_t pov, std::int32_t direction, std::int32_t device);

        // The kind's text as the controls file stores it; empty for None and unknown values.
        static const std::string& GetTypeName(std::int32_t type);
        // Exact, case-sensitive; None for a text that names no kind.
        static Type ParseType(const std::string& text);

        bool operator==(const InputSource& other) const;
        bool operator!=(const InputSource& other) const { return !(*this == other); }
    };

    constexpr std::size_t MAX_INPUT_SOURCES = 16;

    // A fixed list that never allocates; it keeps one entry less than its array holds.
    class InputSourceList
    {
    public:
        static constexpr std::size_t Capacity = MAX_INPUT_SOURCES - 1;

        // Ignored once the list holds Capacity entries; returns whether the source was kept.
        bool Append(const InputSource& source);
        void Clear() { count = 0; }

        std::size_t Size() const { return count; }
        bool IsFull() const { return count == Capacity; }
        const InputSource& operator[](std::size_t index) const { return sources[index]; }
        const InputSource* begin() const { return sources.data(); }
        const InputSource* end() const { return sources.data() + count; }

    private:
        std::array<InputSource, MAX_INPUT_SOURCES> sources{};
        std::size_t count = 0;
    };
}
