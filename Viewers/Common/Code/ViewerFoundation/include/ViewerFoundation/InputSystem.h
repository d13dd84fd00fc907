#pragma once

#include "ViewerFoundation/InputDevices.h"
#include "ViewerFoundation/InputSource.h"

#include <array>
#include <cstddef>

namespace Quorvel
{
    class InputDeviceBackend;

    // The viewers' single source of keyboard, mouse and joystick state. Devices are polled once per
    // frame (unbuffered), never called back, so no input arrives outside Capture.
    class InputSystem
    {
    public:
        static constexpr std::size_t MaxJoysticks = 4;

        // Device bits of Initialize; the same bits choose the groups of the user action map.
        enum Devices : unsigned
        {
            KeyboardDevice = 1,
            MouseDevice = 2,
            JoystickDevices = 4,
            AllDevices = 7
        };
        // Mode bits: 1, 2 and 4 ask for non-exclusive input of the keyboard, mouse and joysticks.
        enum Modes : unsigned
        {
            KeyboardShared = 1,
            MouseShared = 2,
            JoysticksShared = 4,
            LoggingMode = 8
        };

        // Answers the reverse question of the device records: which sources are active in one sense.
        class DeviceChecker
        {
        public:
            virtual ~DeviceChecker() = default;
            // Lowest key code in the sense, 0 when none.
            virtual int GetKeyboardKey(const Keyboard& keyboard) const = 0;
            // Lowest button 0 to 7 in the sense, -1 when none.
            virtual int GetMouseButton(const Mouse& mouse) const = 0;
            virtual bool GetMouseAxis(const Mouse& mouse, int& axis, int& direction) const = 0;
            // Lowest button 0 to 15 in the sense, -1 when none.
            virtual int GetJoystickButton(const Joystick& joystick) const = 0;
            virtual bool GetJoystickAxis(const Joystick& joystick, int& axis, int& direction) const = 0;
            virtual bool GetJoystickPov(const Joystick& joystick, int& pov, int& direction) const = 0;
            virtual void GetKeyboardKeys(InputSourceList& list, const Keyboard& keyboard) const = 0;
            virtual void GetMouseButtons(InputSourceList& list, const Mouse& mouse) const = 0;
            virtual void GetMouseAxes(InputSourceList& list, const Mouse& mouse) const = 0;
            virtual void GetJoystickButtons(InputSourceList& list, const Joystick& joystick) const = 0;
            virtual void GetJoystickAxes(InputSourceList& list, const Joystick& joystick) const = 0;
            virtual void GetJoystickPovs(InputSourceList& list, const Joystick& joystick) const = 0;
        };

        static InputSystem& GetInstance();

        InputSystem(const InputSystem&) = delete;
        InputSystem& operator=(const InputSystem&) = delete;

        // Creates the devices through OIS on the given window. Does nothing when already initialised.
        void Initialize(std::size_t window, unsigned devices, unsigned modes);
        void Initialize(std::size_t window, unsigned devices, unsigned modes, InputDeviceBackend& backend);
        bool IsInitialized() const { return backend != nullptr; }

        // A forced capture; called once per frame before any query. Always true.
        bool Update();
        // Captures every device unless force is false and this frame key was captured already.
        bool Capture(const void* frameKey, bool force);
        // Releases every device and the manager; the window must still exist.
        void Destroy();

        // The no-joystick record, which answers false to everything, for an index out of range.
        const Joystick& GetJoystick(std::size_t index) const;
        std::size_t GetJoystickCount() const { return joystickCount; }

        Keyboard keyboard;
        Mouse mouse;

    private:
        InputSystem() = default;
        void CreateKeyboard(unsigned devices);
        void CreateMouse(unsigned devices);
        void CreateJoysticks(unsigned devices);
        void Log(const char* message) const;

        static InputSystem instance;

        InputDeviceBackend* backend = nullptr;
        std::size_t joystickCount = 0;
        std::array<Joystick, MaxJoysticks> joysticks;
        Joystick noJoystick;
        const void* lastFrameKey = nullptr;
        bool logging = false;
    };
}
