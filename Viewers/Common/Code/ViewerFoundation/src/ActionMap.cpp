/*
 * Decides whether one mapping fires for the current input and how strongly. EvaluateMapping
 * switches on the kind of source, gives FirstTrigger a test made for that source, and returns the
 * trigger flag that held, or 0, with the amount in its reference parameter. The tuning members,
 * mouse sensitivity and the joystick dead zones and sensitivities, are read only for axis sources.
 * Codes and devices that could index past a table are checked before use, so such a mapping simply
 * does not fire.
 */
#include "ViewerFoundation/ActionMap.h"

#include <ois/OISKeyboard.h>

namespace Quorvel
{
    // One factor for each mouse axis, picked by source.code. The third axis counts twenty times as
    // much as the others for the same relative motion.
    const Ogre::Vector3 ActionMapBase::DefaultMouseSensitivity(0.025f, 0.025f, 0.5f);

    namespace
    {
        // The order decides which flag is reported when several tests hold, with Pressed ahead of
        // Pressing. Each flag is also cast to InputSense, so the values of the two enums must stay
        // equal.
        constexpr std::uint32_t triggerOrder[] = {MappingFlag::Pressed, MappingFlag::Pressing, MappingFlag::Released};

        // The first trigger of the mapping whose test holds, 0 when none does.
        template <typename Test>
        std::uint32_t FirstTrigger(std::uint32_t flags, Test test)
        {
            for (std::uint32_t trigger : triggerOrder)
                if ((flags & trigger) != 0 && test(static_cast<InputSense>(trigger)))
                    return trigger;
            return 0;
        }

        struct Modifier
        {
            std::uint32_t required;
            std::uint32_t forbidden;
            OIS::KeyCode left;
            OIS::KeyCode right;
        };

        // A mapping that carries neither flag of a row ignores that modifier. With Ctrl and NoAlt,
        // for example, the right Ctrl key alone is enough, either Alt key blocks the mapping, and
        // Shift makes no difference.
        constexpr Modifier modifiers[] = {
            {MappingFlag::Alt, MappingFlag::NoAlt, OIS::KC_LMENU, OIS::KC_RMENU},
            {MappingFlag::Ctrl, MappingFlag::NoCtrl, OIS::KC_LCONTROL, OIS::KC_RCONTROL},
            {MappingFlag::Shift, MappingFlag::NoShift, OIS::KC_LSHIFT, OIS::KC_RSHIFT},
        };

        // A required modifier wins over a forbidding one when a mapping carries both.
        bool ModifiersAllow(const Keyboard& keyboard, std::uint32_t flags)
        {
            for (const Modifier& modifier : modifiers)
            {
                const bool down = keyboard.IsKeyDown(modifier.left) || keyboard.IsKeyDown(modifier.right);
                if ((flags & modifier.required) != 0)
                {
                    if (!down)
                        return false;
                }
                else if ((flags & modifier.forbidden) != 0 && down)
                    return false;
            }
            return true;
        }

        // The state is a set of direction bits. With PovStrong it must equal the direction
        // exactly, otherwise one shared bit is enough: a state of 3 matches direction 1 loosely
        // but not strongly.
        bool PovMatches(int state, int direction, std::uint32_t flags)
        {
            if ((flags & MappingFlag::PovStrong) != 0)
                return state == direction;
            return (state & direction) != 0;
        }

        bool HasEntry(std::int32_t index, std::size_t size)
        {
            return index >= 0 && static_cast<std::size_t>(index) < size;
        }

        // Measures from the edge of the dead zone, so the amount grows from 0 there instead of
        // jumping. The two divisors follow the uneven 16-bit range: 20000 with a dead zone of
        // 4000, direction 1 and sensitivity 1 gives 16000 / 32767, about 0.49, while -32768 with
        // direction -1 gives 28768 / 32768, about 0.88.
        float JoystickAxisAmount(int value, std::int32_t deadZone, std::int32_t direction, float sensitivity)
        {
            // Wide arithmetic: the dead zone may come from a hand-edited controls file.
            const long long position = value;
            const float beyond = value >= 0 ? static_cast<float>(position - deadZone) / 32767.0f
                                            : static_cast<float>(position + deadZone) / 32768.0f;
            return beyond * static_cast<float>(direction) * sensitivity;
        }
    }

    ActionMapBase::ActionMapBase()
        : mouseSensitivity(DefaultMouseSensitivity),
          joystickDeadZones(DefaultJoystickAxisCount, DefaultJoystickDeadZone),
          joystickSensitivities(DefaultJoystickAxisCount, DefaultJoystickSensitivity)
    {
    }

    // The amount is 1 for keys, buttons and POVs and a scaled movement for axes. It is written
    // even when no trigger holds, so look at the returned flag first.
    std::uint32_t ActionMapBase::EvaluateMapping(const InputSystem& input, const ActionMapping& mapping,
                                                 float& amount) const
    {
        const InputSource& source = mapping.source;
        const std::uint32_t flags = mapping.flags;
        amount = 1.0f;
        switch (source.type)
        {
        case InputSource::KeyboardKey:
        {
            const Keyboard& keyboard = input.keyboard;
            // Modifiers are current states, so they only gate the triggers of a key going or being down.
            if ((flags & (MappingFlag::Pressed | MappingFlag::Pressing)) != 0 && !ModifiersAllow(keyboard, flags))
                return 0;
            // A mapping with Released alone gets here without a modifier check, so letting go of
            // Ctrl before the key does not lose the release.
            return FirstTrigger(flags, [&](InputSense sense) { return keyboard.TestKey(sense, source.code); });
        }
        case InputSource::MouseButton:
            return FirstTrigger(flags, [&](InputSense sense) { return input.mouse.TestButton(sense, source.code); });
        case InputSource::MouseAxis:
        {
            if (!HasEntry(source.code, Mouse::AxisCount))
                return 0;
            const Mouse& mouse = input.mouse;
            const std::uint32_t trigger = FirstTrigger(
                flags, [&](InputSense sense) { return mouse.TestAxis(sense, source.code, source.direction); });
            // Multiplying by the direction makes movement the mapped way positive: a relative -12
            // with direction -1 and a sensitivity of 0.025 gives 0.3. The product is formed in
            // long long so that it cannot overflow an int.
            amount = static_cast<float>(static_cast<long long>(source.direction) * mouse.GetRelative(source.code)) *
                     mouseSensitivity[static_cast<std::size_t>(source.code)];
            return trigger;
        }
        case InputSource::JoystickButton:
        {
            // Tested before the cast, which would turn -1 into a huge index.
            if (source.device < 0)
                return 0;
            const Joystick& joystick = input.GetJoystick(static_cast<std::size_t>(source.device));
            return FirstTrigger(flags, [&](InputSense sense) { return joystick.TestButton(sense, source.code); });
        }
        case InputSource::JoystickAxis:
        {
            // The dead zones and sensitivities are separate vectors whose sizes may come to
            // differ, so the axis needs an entry in both.
            if (source.device < 0 || !HasEntry(source.code, joystickDeadZones.size()) ||
                !HasEntry(source.code, joystickSensitivities.size()))
                return 0;
            const Joystick& joystick = input.GetJoystick(static_cast<std::size_t>(source.device));
            const auto axis = static_cast<std::size_t>(source.code);
            const std::int32_t deadZone = joystickDeadZones[axis];
            const std::uint32_t trigger = FirstTrigger(flags, [&](InputSense sense) {
                return joystick.TestAxis(sense, source.code, source.direction, deadZone);
            });
            amount = JoystickAxisAmount(joystick.GetAxis(source.code), deadZone, source.direction,
                                        joystickSensitivities[axis]);
            return trigger;
        }
        case InputSource::JoystickPov:
        {
            if (source.device < 0 || !HasEntry(source.code, Joystick::PovCount))
                return 0;
            const Joystick& joystick = input.GetJoystick(static_cast<std::size_t>(source.device));
            // Ends before any states are compared, since under PovStrong a state of 0 would equal
            // a direction of 0.
            if (joystick.GetDevice() == nullptr)
                return 0;
            // Both frames are matched by the same rule, and the change between them gives the
            // trigger. Rolling from one direction to a diagonal that includes it keeps a loose
            // match but ends a strong one.
            const bool was = PovMatches(joystick.GetPreviousPov(source.code), source.direction, flags);
            const bool is = PovMatches(joystick.GetPov(source.code), source.direction, flags);
            return FirstTrigger(flags, [&](InputSense sense) { return SenseHolds(sense, was, is); });
        }
        default:
            return 0;
        }
    }
}
