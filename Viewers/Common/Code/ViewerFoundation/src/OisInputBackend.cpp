#include "ViewerFoundation/InputDeviceBackend.h"

#include <ois/OISInputManager.h>

namespace Quorvel
{
    OisInputBackend& OisInputBackend::GetInstance()
    {
        static OisInputBackend backend;
        return backend;
    }

    void OisInputBackend::CreateInputManager(OIS::ParamList& parameters)
    {
        inputManager = OIS::InputManager::createInputSystem(parameters);
    }

    int OisInputBackend::GetDeviceCount(OIS::Type type)
    {
        return inputManager != nullptr ? inputManager->getNumberOfDevices(type) : 0;
    }

    OIS::Object* OisInputBackend::CreateDevice(OIS::Type type)
    {
        return inputManager->createInputObject(type, false, "");
    }

    void OisInputBackend::DestroyDevice(OIS::Object* device)
    {
        inputManager->destroyInputObject(device);
    }

    void OisInputBackend::DestroyInputManager()
    {
        OIS::InputManager::destroyInputSystem(inputManager);
        inputManager = nullptr;
    }
}
