#include "ViewerFoundation/InputSystem.h"

#include "OgreLogLine.h"
#include "ViewerFoundation/InputDeviceBackend.h"

#include <exception>
#include <string>

namespace Quorvel
{
    InputSystem InputSystem::instance;

    namespace
    {
        // On X11 these keep keyboard and mouse shared with the rest of the desktop, as foreground
        // non-exclusive cooperation does elsewhere. Joysticks have no cooperation level on X11.
        struct SharedInputParameter
        {
            unsigned deviceBit;
            const char* key;
            const char* value;
        };

        constexpr SharedInputParameter sharedInputParameters[] = {
            {InputSystem::KeyboardDevice, "x11_keyboard_grab", "false"},
            {InputSystem::MouseDevice, "x11_mouse_grab", "false"},
            {InputSystem::MouseDevice, "x11_mouse_hide", "false"},
        };

        OIS::ParamList BuildParameters(std::size_t window, unsigned devices, unsigned modes)
        {
            OIS::ParamList parameters;
            parameters.insert({"WINDOW", std::to_string(window)});
            // Mode bits share their values with the device bits they apply to.
            for (const SharedInputParameter& parameter : sharedInputParameters)
                if ((devices & parameter.deviceBit) != 0 && (modes & parameter.deviceBit) != 0)
                    parameters.insert({parameter.key, parameter.value});
            return parameters;
        }
    }

    InputSystem& InputSystem::GetInstance() { return instance; }

    void InputSystem::Initialize(std::size_t window, unsigned devices, unsigned modes)
    {
        Initialize(window, devices, modes, OisInputBackend::GetInstance());
    }

    void InputSystem::Initialize(std::size_t window, unsigned devices, unsigned modes, InputDeviceBackend& deviceBackend)
    {
        if (IsInitialized())
            return;
        logging = (modes & LoggingMode) != 0;
        Log("Initializing input system");

        OIS::ParamList parameters = BuildParameters(window, devices, modes);
        deviceBackend.CreateInputManager(parameters);
        backend = &deviceBackend;

        CreateKeyboard(devices);
        CreateMouse(devices);
        CreateJoysticks(devices);
    }

    void InputSystem::CreateKeyboard(unsigned devices)
    {
        if ((devices & KeyboardDevice) == 0 || backend->GetDeviceCount(OIS::OISKeyboard) < 1)
            return;
        try
        {
            keyboard.Attach(static_cast<OIS::Keyboard*>(backend->CreateDevice(OIS::OISKeyboard)));
        }
        catch (const std::exception&)
        {
            Log("Error initializing keyboard");
        }
    }

    void InputSystem::CreateMouse(unsigned devices)
    {
        if ((devices & MouseDevice) == 0 || backend->GetDeviceCount(OIS::OISMouse) < 1)
            return;
        try
        {
            mouse.Attach(static_cast<OIS::Mouse*>(backend->CreateDevice(OIS::OISMouse)));
        }
        catch (const std::exception&)
        {
            Log("Error initializing mouse");
        }
    }

    void InputSystem::CreateJoysticks(unsigned devices)
    {
        if ((devices & JoystickDevices) == 0)
            return;
        const int reported = backend->GetDeviceCount(OIS::OISJoyStick);
        const std::size_t wanted = reported > 0 ? std::min(static_cast<std::size_t>(reported), MaxJoysticks) : 0;
        try
        {
            while (joystickCount < wanted)
            {
                joysticks[joystickCount].Attach(static_cast<OIS::JoyStick*>(backend->CreateDevice(OIS::OISJoyStick)));
                ++joystickCount;
            }
        }
        catch (const std::exception&)
        {
            // The joysticks opened before the failure stay in use.
            Log("Error initializing joystick");
        }
    }

    bool InputSystem::Update() { return Capture(nullptr, true); }

    bool InputSystem::Capture(const void* frameKey, bool force)
    {
        if (!force && frameKey == lastFrameKey)
            return false;
        lastFrameKey = frameKey;
        keyboard.Capture();
        mouse.Capture();
        for (std::size_t index = 0; index < joystickCount; ++index)
            joysticks[index].Capture();
        return true;
    }

    void InputSystem::Destroy()
    {
        if (!IsInitialized())
            return;
        if (keyboard.device != nullptr)
            backend->DestroyDevice(keyboard.device);
        keyboard.Attach(nullptr);
        if (mouse.device != nullptr)
            backend->DestroyDevice(mouse.device);
        mouse.Attach(nullptr);
        for (std::size_t index = 0; index < joystickCount; ++index)
        {
            if (joysticks[index].device != nullptr)
                backend->DestroyDevice(joysticks[index].device);
            joysticks[index].Attach(nullptr);
        }
        joystickCount = 0;
        backend->DestroyInputManager();
        backend = nullptr;
    }

    const Joystick& InputSystem::GetJoystick(std::size_t index) const
    {
        return index < joystickCount ? joysticks[index] : noJoystick;
    }

    void InputSystem::Log(const char* message) const
    {
        if (logging)
            WriteOgreLogLine(message);
    }
}
