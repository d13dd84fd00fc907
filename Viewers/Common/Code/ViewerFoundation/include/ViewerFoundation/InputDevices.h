#pragma once

#include "ViewerFoundation/InputSense.h"

#include <ois/OISJoyStick.h>
#include <ois/OISKeyboard.h>
#include <ois/OISMouse.h>

#include <array>

namespace Quorvel
{
    class InputSystem;

    // The records below keep, beside a device's current state, the state of the capture before, so
    // that every query can be asked as pressed, pressing or released. An absent device answers false.
    // They live inside the one InputSystem, so action maps and scripts hold plain pointers to them.

    // The keyboard follows its device's buffered events, at most one change of each key per capture: a
    // key pressed and released between two captures (a busy frame can outlast a press) is down in one
    // capture and up in the next, and a key pressed again before that waits for the capture after. So
    // every press is seen once, however slow the frames; the changes that wait keep their order.
    // The mouse also listens to its device's events: a button pressed and released between two
    // captures leaves the device's state as it was, so a capture counts it as down once, and the next
    // one as released.
    class Keyboard : private OIS::KeyListener
    {
    public:
        static constexpr int KeyCount = 256;

        Keyboard();
        Keyboard(const Keyboard&) = delete;
        Keyboard& operator=(const Keyboard&) = delete;

        bool PressedKey(int key) const { return TestKey(InputSense::Pressed, key); }
        bool PressingKey(int key) const { return TestKey(InputSense::Pressing, key); }
        bool ReleasedKey(int key) const { return TestKey(InputSense::Released, key); }
        // Key codes outside 0 to 255 answer false.
        bool TestKey(InputSense sense, int key) const;

        // The raw states of the latest capture and the one before it.
        bool IsKeyDown(int key) const;
        bool WasKeyDown(int key) const;
        // Whether changes of keys wait for a later capture: a loop that waits for input must not.
        bool HasWaitingChanges() const { return waitingCount > 0; }

        OIS::Keyboard* GetDevice() const { return device; }

    private:
        friend class InputSystem;
        void Attach(OIS::Keyboard* keyboard);
        void Capture();
        void AddChange(int key, bool down);
        bool keyPressed(const OIS::KeyEvent& event) override;
        bool keyReleased(const OIS::KeyEvent& event) override;

        using KeyStates = std::array<char, KeyCount>;
        struct KeyChange
        {
            int key;
            bool down;
        };
        // Changes that have not reached a capture yet, in a ring that never allocates; a change that
        // finds it full is dropped.
        static constexpr std::size_t WaitingCapacity = 256;

        OIS::Keyboard* device = nullptr;
        bool captured = false;
        // Two buffers whose roles swap at each capture, so the old state is kept without copying.
        std::array<KeyStates, 2> keyBuffers{};
        int currentIndex = 0;
        std::array<KeyChange, WaitingCapacity> waiting{};
        std::size_t waitingFirst = 0;
        std::size_t waitingCount = 0;
    };

    class Mouse : private OIS::MouseListener
    {
    public:
        static constexpr int ButtonCount = 8;
        static constexpr int AxisCount = 3; // X, Y and the wheel

        Mouse() = default;
        Mouse(const Mouse&) = delete;
        Mouse& operator=(const Mouse&) = delete;

        bool PressedButton(int button) const { return TestButton(InputSense::Pressed, button); }
        bool PressingButton(int button) const { return TestButton(InputSense::Pressing, button); }
        bool ReleasedButton(int button) const { return TestButton(InputSense::Released, button); }
        // Buttons outside 0 to 7 answer false.
        bool TestButton(InputSense sense, int button) const;

        bool PressedAxis(int axis, int direction) const { return TestAxis(InputSense::Pressed, axis, direction); }
        bool PressingAxis(int axis, int direction) const { return TestAxis(InputSense::Pressing, axis, direction); }
        bool ReleasedAxis(int axis, int direction) const { return TestAxis(InputSense::Released, axis, direction); }
        // An axis moves in direction d when d x its relative value is positive; direction 0 means
        // any movement. Axes outside 0 to 2 answer false.
        bool TestAxis(InputSense sense, int axis, int direction) const;

        // Relative movement of an axis in the latest capture (0 without a device or for a bad axis).
        int GetRelative(int axis) const;
        int GetPreviousRelative(int axis) const;
        bool IsButtonDown(int button) const;
        bool WasButtonDown(int button) const;

        // The device will report (x, y) pixels of motion that are not the user's, such as the program's
        // own pointer warps, which X11 delivers as ordinary motion: the next capture leaves them out of
        // the relative X and Y.
        void LeaveOutPointerMove(int x, int y);
        // The next capture reports no X and Y motion at all, for when the device's own reference
        // point is stale.
        void LeaveOutNextPointerMotion();

        OIS::Mouse* GetDevice() const { return device; }

    private:
        friend class InputSystem;
        void Attach(OIS::Mouse* mouse);
        void Capture();
        bool mouseMoved(const OIS::MouseEvent& event) override;
        bool mousePressed(const OIS::MouseEvent& event, OIS::MouseButtonID button) override;
        bool mouseReleased(const OIS::MouseEvent& event, OIS::MouseButtonID button) override;

        OIS::Mouse* device = nullptr;
        // The device's state after the latest capture, less the program's own pointer moves.
        OIS::MouseState currentState;
        OIS::MouseState previousState;
        int programMoveX = 0;
        int programMoveY = 0;
        bool motionLeftOut = false;
        bool captured = false;
        // Button bits the device reported pressed during the capture under way.
        int pressedInCapture = 0;
    };

    class Joystick
    {
    public:
        static constexpr int PovCount = 4;

        Joystick() = default;
        Joystick(const Joystick&) = delete;
        Joystick& operator=(const Joystick&) = delete;

        bool PressedButton(int button) const { return TestButton(InputSense::Pressed, button); }
        bool PressingButton(int button) const { return TestButton(InputSense::Pressing, button); }
        bool ReleasedButton(int button) const { return TestButton(InputSense::Released, button); }
        // Buttons below 0 or not below the button count answer false.
        bool TestButton(InputSense sense, int button) const;

        bool PressedAxis(int axis, int direction, int threshold) const
        {
            return TestAxis(InputSense::Pressed, axis, direction, threshold);
        }
        bool PressingAxis(int axis, int direction, int threshold) const
        {
            return TestAxis(InputSense::Pressing, axis, direction, threshold);
        }
        bool ReleasedAxis(int axis, int direction, int threshold) const
        {
            return TestAxis(InputSense::Released, axis, direction, threshold);
        }
        // An axis is beyond threshold t in direction d when d x its absolute value exceeds t;
        // direction 0 means either way. Axes below 0 or not below the axis count answer false.
        bool TestAxis(InputSense sense, int axis, int direction, int threshold) const;

        int GetButtonCount() const;
        int GetAxisCount() const;
        bool IsButtonDown(int button) const;
        bool WasButtonDown(int button) const;
        // Absolute positions, -32768 to 32767 (0 for a bad axis).
        int GetAxis(int axis) const;
        int GetPreviousAxis(int axis) const;
        // OIS::Pov direction bits of POV 0 to 3 (Centered for a bad index).
        int GetPov(int pov) const;
        int GetPreviousPov(int pov) const;

        OIS::JoyStick* GetDevice() const { return device; }

    private:
        friend class InputSystem;
        void Attach(OIS::JoyStick* joystick);
        void Capture();

        OIS::JoyStick* device = nullptr;
        OIS::JoyStickState previousState;
        bool captured = false;
    };

    // Whether an absolute axis value is beyond a threshold in a direction (0: either way).
    bool IsAxisBeyond(int value, int direction, int threshold);
    // Whether a relative axis value moves in a direction (0: any movement).
    bool IsAxisMoving(int value, int direction);
}
