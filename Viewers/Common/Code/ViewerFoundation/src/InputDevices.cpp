#include "ViewerFoundation/InputDevices.h"

#include <cstdint>
#include <cstdlib>

namespace Quorvel
{
    bool IsAxisBeyond(int value, int direction, int threshold)
    {
        // Wide arithmetic: directions and thresholds may come from a hand-edited controls file.
        if (direction == 0)
            return std::llabs(static_cast<long long>(value)) > threshold;
        return static_cast<long long>(direction) * value > threshold;
    }

    bool IsAxisMoving(int value, int direction)
    {
        if (direction == 0)
            return value != 0;
        return static_cast<long long>(direction) * value > 0;
    }

    // Keyboard

    Keyboard::Keyboard() = default;

    bool Keyboard::TestKey(InputSense sense, int key) const
    {
        if (device == nullptr || key < 0 || key >= KeyCount)
            return false;
        return SenseHolds(sense, WasKeyDown(key), IsKeyDown(key));
    }

    bool Keyboard::IsKeyDown(int key) const
    {
        if (device == nullptr || key < 0 || key >= KeyCount)
            return false;
        return keyBuffers[static_cast<std::size_t>(currentIndex)][static_cast<std::size_t>(key)] != 0;
    }

    bool Keyboard::WasKeyDown(int key) const
    {
        if (device == nullptr || key < 0 || key >= KeyCount)
            return false;
        return keyBuffers[static_cast<std::size_t>(1 - currentIndex)][static_cast<std::size_t>(key)] != 0;
    }

    void Keyboard::Attach(OIS::Keyboard* keyboard)
    {
        device = keyboard;
        captured = false;
        waitingCount = 0;
        keyBuffers[0].fill(0);
        keyBuffers[1].fill(0);
        if (device != nullptr)
        {
            device->setEventCallback(this);
            device->setBuffered(true);
        }
    }

    void Keyboard::Capture()
    {
        if (device == nullptr)
            return;
        const KeyStates& previous = keyBuffers[static_cast<std::size_t>(currentIndex)];
        currentIndex = 1 - currentIndex;
        KeyStates& current = keyBuffers[static_cast<std::size_t>(currentIndex)];
        current = previous;
        device->capture();
        KeyStates changed{};
        while (waitingCount > 0)
        {
            const KeyChange& change = waiting[waitingFirst];
            const std::size_t key = static_cast<std::size_t>(change.key);
            if (changed[key] != 0)
                break;
            // A press of a key that is down already (a repeat) changes nothing.
            if ((current[key] != 0) != change.down)
            {
                current[key] = change.down ? 1 : 0;
                changed[key] = 1;
            }
            waitingFirst = (waitingFirst + 1) % WaitingCapacity;
            --waitingCount;
        }
        if (!captured)
        {
            // The first capture has nothing before it: nothing is pressed or released yet.
            keyBuffers[static_cast<std::size_t>(1 - currentIndex)] = current;
            captured = true;
        }
    }

    void Keyboard::AddChange(int key, bool down)
    {
        if (key < 0 || key >= KeyCount || waitingCount == WaitingCapacity)
            return;
        waiting[(waitingFirst + waitingCount) % WaitingCapacity] = {key, down};
        ++waitingCount;
    }

    bool Keyboard::keyPressed(const OIS::KeyEvent& event)
    {
        AddChange(static_cast<int>(event.key), true);
        return true;
    }

    bool Keyboard::keyReleased(const OIS::KeyEvent& event)
    {
        AddChange(static_cast<int>(event.key), false);
        return true;
    }

    // Mouse

    namespace
    {
        const OIS::Axis* MouseAxisOf(const OIS::MouseState& state, int axis)
        {
            switch (axis)
            {
            case 0: return &state.X;
            case 1: return &state.Y;
            case 2: return &state.Z;
            default: return nullptr;
            }
        }

        bool MouseButtonIn(const OIS::MouseState& state, int button)
        {
            return (state.buttons & (1 << button)) != 0;
        }
    }

    bool Mouse::TestButton(InputSense sense, int button) const
    {
        if (device == nullptr || button < 0 || button >= ButtonCount)
            return false;
        return SenseHolds(sense, WasButtonDown(button), IsButtonDown(button));
    }

    bool Mouse::TestAxis(InputSense sense, int axis, int direction) const
    {
        if (device == nullptr || axis < 0 || axis >= AxisCount)
            return false;
        return SenseHolds(sense, IsAxisMoving(GetPreviousRelative(axis), direction),
                          IsAxisMoving(GetRelative(axis), direction));
    }

    int Mouse::GetRelative(int axis) const
    {
        if (device == nullptr)
            return 0;
        const OIS::Axis* value = MouseAxisOf(currentState, axis);
        return value != nullptr ? value->rel : 0;
    }

    int Mouse::GetPreviousRelative(int axis) const
    {
        if (device == nullptr)
            return 0;
        const OIS::Axis* value = MouseAxisOf(previousState, axis);
        return value != nullptr ? value->rel : 0;
    }

    bool Mouse::IsButtonDown(int button) const
    {
        if (device == nullptr || button < 0 || button >= ButtonCount)
            return false;
        return MouseButtonIn(currentState, button);
    }

    bool Mouse::WasButtonDown(int button) const
    {
        if (device == nullptr || button < 0 || button >= ButtonCount)
            return false;
        return MouseButtonIn(previousState, button);
    }

    void Mouse::LeaveOutPointerMove(int x, int y)
    {
        programMoveX += x;
        programMoveY += y;
    }

    void Mouse::LeaveOutNextPointerMotion()
    {
        motionLeftOut = true;
    }

    void Mouse::Attach(OIS::Mouse* mouse)
    {
        device = mouse;
        currentState = OIS::MouseState();
        programMoveX = 0;
        programMoveY = 0;
        motionLeftOut = false;
        captured = false;
        if (device != nullptr)
        {
            device->setEventCallback(this);
            device->setBuffered(true);
        }
    }

    void Mouse::Capture()
    {
        if (device == nullptr)
            return;
        previousState = currentState;
        pressedInCapture = 0;
        device->capture();
        currentState = device->getMouseState();
        currentState.buttons |= pressedInCapture;
        currentState.X.rel = motionLeftOut ? 0 : currentState.X.rel - programMoveX;
        currentState.Y.rel = motionLeftOut ? 0 : currentState.Y.rel - programMoveY;
        programMoveX = 0;
        programMoveY = 0;
        motionLeftOut = false;
        if (!captured)
        {
            previousState = currentState;
            captured = true;
        }
    }

    bool Mouse::mouseMoved(const OIS::MouseEvent&)
    {
        return true;
    }

    bool Mouse::mousePressed(const OIS::MouseEvent&, OIS::MouseButtonID button)
    {
        if (button >= 0 && button < ButtonCount)
            pressedInCapture |= 1 << button;
        return true;
    }

    bool Mouse::mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID)
    {
        return true;
    }

    // Joystick

    namespace
    {
        bool HasEntry(int index, std::size_t size)
        {
            return index >= 0 && static_cast<std::size_t>(index) < size;
        }
    }

    bool Joystick::TestButton(InputSense sense, int button) const
    {
        if (device == nullptr || !HasEntry(button, previousState.mButtons.size()))
            return false;
        return SenseHolds(sense, WasButtonDown(button), IsButtonDown(button));
    }

    bool Joystick::TestAxis(InputSense sense, int axis, int direction, int threshold) const
    {
        if (device == nullptr || !HasEntry(axis, device->getJoyStickState().mAxes.size()))
            return false;
        return SenseHolds(sense, IsAxisBeyond(GetPreviousAxis(axis), direction, threshold),
                          IsAxisBeyond(GetAxis(axis), direction, threshold));
    }

    int Joystick::GetButtonCount() const
    {
        return device != nullptr ? static_cast<int>(previousState.mButtons.size()) : 0;
    }

    int Joystick::GetAxisCount() const
    {
        return device != nullptr ? static_cast<int>(device->getJoyStickState().mAxes.size()) : 0;
    }

    bool Joystick::IsButtonDown(int button) const
    {
        if (device == nullptr)
            return false;
        const auto& buttons = device->getJoyStickState().mButtons;
        return HasEntry(button, buttons.size()) && buttons[static_cast<std::size_t>(button)];
    }

    bool Joystick::WasButtonDown(int button) const
    {
        if (device == nullptr)
            return false;
        const auto& buttons = previousState.mButtons;
        return HasEntry(button, buttons.size()) && buttons[static_cast<std::size_t>(button)];
    }

    int Joystick::GetAxis(int axis) const
    {
        if (device == nullptr)
            return 0;
        const auto& axes = device->getJoyStickState().mAxes;
        return HasEntry(axis, axes.size()) ? axes[static_cast<std::size_t>(axis)].abs : 0;
    }

    int Joystick::GetPreviousAxis(int axis) const
    {
        if (device == nullptr)
            return 0;
        const auto& axes = previousState.mAxes;
        return HasEntry(axis, axes.size()) ? axes[static_cast<std::size_t>(axis)].abs : 0;
    }

    int Joystick::GetPov(int pov) const
    {
        if (device == nullptr || !HasEntry(pov, PovCount))
            return OIS::Pov::Centered;
        return device->getJoyStickState().mPOV[pov].direction;
    }

    int Joystick::GetPreviousPov(int pov) const
    {
        if (device == nullptr || !HasEntry(pov, PovCount))
            return OIS::Pov::Centered;
        return previousState.mPOV[pov].direction;
    }

    void Joystick::Attach(OIS::JoyStick* joystick)
    {
        device = joystick;
        captured = false;
    }

    void Joystick::Capture()
    {
        if (device == nullptr)
            return;
        // Copy assignment keeps the lists' capacity, so this allocates only on the first frames.
        previousState = device->getJoyStickState();
        device->capture();
        if (!captured)
        {
            previousState = device->getJoyStickState();
            captured = true;
        }
    }
}
