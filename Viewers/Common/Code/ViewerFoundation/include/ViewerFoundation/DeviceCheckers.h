/*
 * Turns a sense into a search: given a device record, a checker reports which of its keys,
 * buttons, axes or POVs are in that sense, either the first one found or a list. The sense is
 * chosen at construction, and the three final classes do no more than fix it. The records already
 * hold the latest and the previous capture, so a checker keeps no input state, and its answers
 * change only after a new capture.
 */
#pragma once

#include "ViewerFoundation/InputSystem.h"

namespace Quorvel
{
    // The checkers differ only in the sense they apply, so one class does the work.
    class SenseDeviceChecker : public InputSystem::DeviceChecker
    {
    public:
        // The fixed threshold of the checkers' joystick axis test (not an action map's dead zone).
        static constexpr int AxisThreshold = 6000;
        // A joystick may have more buttons than this: with 20, buttons 16 to 19 can still be
        // tested on the record but are not found here.
        static constexpr int JoystickButtonLimit = 16;

        explicit SenseDeviceChecker(InputSense sense) : sense(sense) {}

        // 0 means no key, whereas the button queries return -1 because button 0 is a real button.
        int GetKeyboardKey(const Keyboard& keyboard) const override;
        int GetMouseButton(const Mouse& mouse) const override;
        bool GetMouseAxis(const Mouse& mouse, int& axis, int& direction) const override;
        int GetJoystickButton(const Joystick& joystick) const override;
        bool GetJoystickAxis(const Joystick& joystick, int& axis, int& direction) const override;
        bool GetJoystickPov(const Joystick& joystick, int& pov, int& direction) const override;
        // The list keeps 15 sources at most and ignores further ones.
        void GetKeyboardKeys(InputSourceList& list, const Keyboard& keyboard) const override;
        void GetMouseButtons(InputSourceList& list, const Mouse& mouse) const override;
        void GetMouseAxes(InputSourceList& list, const Mouse& mouse) const override;
        void GetJoystickButtons(InputSourceList& list, const Joystick& joystick) const override;
        void GetJoystickAxes(InputSourceList& list, const Joystick& joystick) const override;
        void GetJoystickPovs(InputSourceList& list, const Joystick& joystick) const override;

    private:
        bool KeyHolds(const Keyboard& keyboard, int key) const;
        bool MouseButtonHolds(const Mouse& mouse, int button) const;
        bool MouseAxisHolds(const Mouse& mouse, int axis, int& direction) const;
        bool JoystickButtonHolds(const Joystick& joystick, int button) const;
        bool JoystickAxisHolds(const Joystick& joystick, int axis, int& direction) const;
        bool PovHolds(const Joystick& joystick, int pov, int& direction) const;

        InputSense sense;
    };

    class PressedDeviceChecker final : public SenseDeviceChecker
    {
    public:
        PressedDeviceChecker() : SenseDeviceChecker(InputSense::Pressed) {}
        static const PressedDeviceChecker instance;
    };

    // For a key down in captures 5 to 7, this sense holds in all three, Pressed only in 5 and
    // Released only in 8.
    class PressingDeviceChecker final : public SenseDeviceChecker
    {
    public:
        PressingDeviceChecker() : SenseDeviceChecker(InputSense::Pressing) {}
        static const PressingDeviceChecker instance;
    };

    class ReleasedDeviceChecker final : public SenseDeviceChecker
    {
    public:
        ReleasedDeviceChecker() : SenseDeviceChecker(InputSense::Released) {}
        static const ReleasedDeviceChecker instance;
    };
}
