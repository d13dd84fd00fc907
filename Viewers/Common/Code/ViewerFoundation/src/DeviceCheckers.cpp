/*
 * Finds which keyboard, mouse and joystick inputs hold under a checker's sense. Each Holds method
 * tests a single index, and the queries run those tests over a device's range. The single queries
 * stop at the first hit through FirstHolding, while the list queries collect hits as input sources
 * through AppendHolding. Since both kinds share the same tests, a change to a Holds method affects
 * both.
 */
#include "ViewerFoundation/DeviceCheckers.h"

namespace Quorvel
{
    const PressedDeviceChecker PressedDeviceChecker::instance;
    const PressingDeviceChecker PressingDeviceChecker::instance;
    const ReleasedDeviceChecker ReleasedDeviceChecker::instance;

    namespace
    {
        // The single queries report the lowest index that holds, the list queries every one.
        template <typename Holds>
        int FirstHolding(int count, Holds holds)
        {
            for (int index = 0; index < count; ++index)
                if (holds(index))
                    return index;
            return -1;
        }

        // Goes up from index 0 and stops once the list is full, so the highest indexes are the
        // ones left out. What the list already holds stays, which lets several queries fill the
        // same list.
        template <typename Holds, typename MakeSource>
        void AppendHolding(InputSourceList& list, int count, Holds holds, MakeSource makeSource)
        {
            for (int index = 0; index < count && !list.IsFull(); ++index)
            {
                // Reset for each index, so tests that report no direction hand 0 to makeSource.
                int direction = 0;
                if (holds(index, direction))
                    list.Append(makeSource(index, direction));
            }
        }

        // Uses the smaller of the joystick's own count and the limit, so no index is tried that
        // JoystickButtonHolds would refuse anyway.
        int JoystickButtonRange(const Joystick& joystick)
        {
            return std::min(joystick.GetButtonCount(), SenseDeviceChecker::JoystickButtonLimit);
        }
    }

    bool SenseDeviceChecker::KeyHolds(const Keyboard& keyboard, int key) const
    {
        return keyboard.TestKey(sense, key);
    }

    bool SenseDeviceChecker::MouseButtonHolds(const Mouse& mouse, int button) const
    {
        return mouse.TestButton(sense, button);
    }

    // Writes the direction only when the axis holds. A relative movement of -7 gives -1; 0 and
    // above give +1.
    bool SenseDeviceChecker::MouseAxisHolds(const Mouse& mouse, int axis, int& direction) const
    {
        if (!mouse.TestAxis(sense, axis, 0))
            return false;
        direction = mouse.GetRelative(axis) < 0 ? -1 : +1;
        return true;
    }

    bool SenseDeviceChecker::JoystickButtonHolds(const Joystick& joystick, int button) const
    {
        // The limit is tested here as well, because this method can be reached without going
        // through JoystickButtonRange.
        return button < JoystickButtonLimit && joystick.TestButton(sense, button);
    }

    // Reduces the axis position to its sign, as MouseAxisHolds does with movement, and likewise
    // leaves the direction alone when the test fails.
    bool SenseDeviceChecker::JoystickAxisHolds(const Joystick& joystick, int axis, int& direction) const
    {
        if (!joystick.TestAxis(sense, axis, 0, AxisThreshold))
            return false;
        direction = joystick.GetAxis(axis) < 0 ? -1 : +1;
        return true;
    }

    // A value of 0 stands for no direction. Turning from 1 straight to 2 satisfies all three
    // senses, whereas resting at 2 satisfies only Pressing. Without a device or with an index out
    // of range nothing holds.
    bool SenseDeviceChecker::PovHolds(const Joystick& joystick, int pov, int& direction) const
    {
        if (joystick.GetDevice() == nullptr || pov < 0 || pov >= Joystick::PovCount)
            return false;
        const int previous = joystick.GetPreviousPov(pov);
        const int current = joystick.GetPov(pov);
        // A POV that turns from one direction straight to another counts as released and pressed.
        const bool changed = previous != current;
        bool holds = false;
        switch (sense)
        {
        case InputSense::Pressed: holds = current != 0 && (previous == 0 || changed); break;
        case InputSense::Pressing: holds = current != 0; break;
        case InputSense::Released: holds = previous != 0 && (current == 0 || changed); break;
        }
        if (holds)
            direction = current;
        return holds;
    }

    // Gives 0 rather than -1 when no key holds, unlike the button queries, so a result of 0 cannot
    // be told from key 0.
    int SenseDeviceChecker::GetKeyboardKey(const Keyboard& keyboard) const
    {
        const int key = FirstHolding(Keyboard::KeyCount, [&](int index) { return KeyHolds(keyboard, index); });
        return key < 0 ? 0 : key;
    }

    // Gives -1 when no button holds.
    int SenseDeviceChecker::GetMouseButton(const Mouse& mouse) const
    {
        return FirstHolding(Mouse::ButtonCount, [&](int index) { return MouseButtonHolds(mouse, index); });
    }

    // Failing tests leave the direction alone and the search stops at the first hit, so the
    // direction belongs to the axis found. If none holds, axis becomes -1 and direction keeps the
    // caller's value.
    bool SenseDeviceChecker::GetMouseAxis(const Mouse& mouse, int& axis, int& direction) const
    {
        axis = FirstHolding(Mouse::AxisCount, [&](int index) { return MouseAxisHolds(mouse, index, direction); });
        return axis >= 0;
    }

    int SenseDeviceChecker::GetJoystickButton(const Joystick& joystick) const
    {
        return FirstHolding(JoystickButtonRange(joystick),
                            [&](int index) { return JoystickButtonHolds(joystick, index); });
    }

    bool SenseDeviceChecker::GetJoystickAxis(const Joystick& joystick, int& axis, int& direction) const
    {
        axis = FirstHolding(joystick.GetAxisCount(),
                            [&](int index) { return JoystickAxisHolds(joystick, index, direction); });
        return axis >= 0;
    }

    // As with the axes, pov is set to -1 when nothing holds.
    bool SenseDeviceChecker::GetJoystickPov(const Joystick& joystick, int& pov, int& direction) const
    {
        pov = FirstHolding(Joystick::PovCount, [&](int index) { return PovHolds(joystick, index, direction); });
        return pov >= 0;
    }

    void SenseDeviceChecker::GetKeyboardKeys(InputSourceList& list, const Keyboard& keyboard) const
    {
        AppendHolding(
            list, Keyboard::KeyCount, [&](int index, int&) { return KeyHolds(keyboard, index); },
            [](int index, int) { return InputSource::FromKeyboardKey(index); });
    }

    void SenseDeviceChecker::GetMouseButtons(InputSourceList& list, const Mouse& mouse) const
    {
        AppendHolding(
            list, Mouse::ButtonCount, [&](int index, int&) { return MouseButtonHolds(mouse, index); },
            [](int index, int) { return InputSource::FromMouseButton(index); });
    }

    void SenseDeviceChecker::GetMouseAxes(InputSourceList& list, const Mouse& mouse) const
    {
        AppendHolding(
            list, Mouse::AxisCount,
            [&](int index, int& direction) { return MouseAxisHolds(mouse, index, direction); },
            [](int index, int direction) { return InputSource::FromMouseAxis(index, direction); });
    }

    void SenseDeviceChecker::GetJoystickButtons(InputSourceList& list, const Joystick& joystick) const
    {
        AppendHolding(
            list, JoystickButtonRange(joystick),
            [&](int index, int&) { return JoystickButtonHolds(joystick, index); },
            [](int index, int) { return InputSource::FromJoystickButton(index, 0); });
    }

    // An axis is listed at most once, with the direction it has now.
    void SenseDeviceChecker::GetJoystickAxes(InputSourceList& list, const Joystick& joystick) const
    {
        AppendHolding(
            list, joystick.GetAxisCount(),
            [&](int index, int& direction) { return JoystickAxisHolds(joystick, index, direction); },
            [](int index, int direction) { return InputSource::FromJoystickAxis(index, direction, 0); });
    }

    void SenseDeviceChecker::GetJoystickPovs(InputSourceList& list, const Joystick& joystick) const
    {
        AppendHolding(
            list, Joystick::PovCount, [&](int index, int& direction) { return PovHolds(joystick, index, direction); },
            [](int index, int direction) { return InputSource::FromJoystickPov(index, direction, 0); });
    }
}
