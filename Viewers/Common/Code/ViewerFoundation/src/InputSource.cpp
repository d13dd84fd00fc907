#include "ViewerFoundation/InputSource.h"

namespace Quorvel
{
    namespace
    {
        // Indexed by kind; the reader and the writer of the controls file both go through it.
        const std::array<std::string, 7>& TypeNames()
        {
            static const std::array<std::string, 7> names = {
                "", "KeyboardKey", "MouseButton", "MouseAxis", "JoystickButton", "JoystickAxis", "JoystickPov"};
            return names;
        }

        InputSource MakeSource(std::int32_t type, std::int32_t code, std::int32_t direction, std::int32_t device)
        {
            InputSource source;
            source.type = type;
            source.code = code;
            source.direction = direction;
            source.device = device;
            return source;
        }
    }

    InputSource InputSource::FromKeyboardKey(std::int32_t key) { return MakeSource(KeyboardKey, key, 0, 0); }

    InputSource InputSource::FromMouseButton(std::int32_t button) { return MakeSource(MouseButton, button, 0, 0); }

    InputSource InputSource::FromMouseAxis(std::int32_t axis, std::int32_t direction)
    {
        return MakeSource(MouseAxis, axis, direction, 0);
    }

    InputSource InputSource::FromJoystickButton(std::int32_t button, std::int32_t device)
    {
        return MakeSource(JoystickButton, button, 0, device);
    }

    InputSource InputSource::FromJoystickAxis(std::int32_t axis, std::int32_t direction, std::int32_t device)
    {
        return MakeSource(JoystickAxis, axis, direction, device);
    }

    InputSource InputSource::FromJoystickPov(std::int32_t pov, std::int32_t direction, std::int32_t device)
    {
        return MakeSource(JoystickPov, pov, direction, device);
    }

    const std::string& InputSource::GetTypeName(std::int32_t type)
    {
        const auto& names = TypeNames();
        if (type < 0 || static_cast<std::size_t>(type) >= names.size())
            return names[None];
        return names[static_cast<std::size_t>(type)];
    }

    InputSource::Type InputSource::ParseType(const std::string& text)
    {
        const auto& names = TypeNames();
        for (std::size_t type = KeyboardKey; type < names.size(); ++type)
            if (names[type] == text)
                return static_cast<Type>(type);
        return None;
    }

    bool InputSource::operator==(const InputSource& other) const
    {
        return type == other.type && code == other.code && direction == other.direction && device == other.device;
    }

    bool InputSourceList::Append(const InputSource& source)
    {
        if (IsFull())
            return false;
        sources[count++] = source;
        return true;
    }
}
