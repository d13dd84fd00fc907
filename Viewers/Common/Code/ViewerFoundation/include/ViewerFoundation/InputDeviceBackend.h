#pragma once

#include <ois/OISPrereqs.h>

namespace Quorvel
{
    // What InputSystem needs of an input library: one manager and unbuffered devices made by it.
    // OisInputBackend is the real one; tests hand in scripted devices through the same seam.
    class InputDeviceBackend
    {
    public:
        virtual ~InputDeviceBackend() = default;

        // Raises the library's error when the manager cannot be made.
        virtual void CreateInputManager(OIS::ParamList& parameters) = 0;
        virtual int GetDeviceCount(OIS::Type type) = 0;
        // An unbuffered device of the type with an empty vendor text; raises an error on failure.
        virtual OIS::Object* CreateDevice(OIS::Type type) = 0;
        virtual void DestroyDevice(OIS::Object* device) = 0;
        virtual void DestroyInputManager() = 0;
    };

    class OisInputBackend final : public InputDeviceBackend
    {
    public:
        static OisInputBackend& GetInstance();

        void CreateInputManager(OIS::ParamList& parameters) override;
        int GetDeviceCount(OIS::Type type) override;
        OIS::Object* CreateDevice(OIS::Type type) override;
        void DestroyDevice(OIS::Object* device) override;
        void DestroyInputManager() override;

    private:
        OIS::InputManager* inputManager = nullptr;
    };
}
