#pragma once

#include "ViewerFoundation/EventCollection.h"

#include <OgreVector.h>

#include <cstdint>

namespace Quorvel
{
    struct UserEventID
    {
        enum Type
        {
            Move = 0,
            Look = 1,
            ChangeCamera = 2,
            ToggleViewCameraLock = 3,
            Screenshot = 4,
            Escape = 5,
            Exit = 6
        };
    };

    // The events of one viewing frame with their amounts; built on the stack, one per frame.
    class UserEvents : public EventCollection<UserEventID::Type, float>
    {
    public:
        UserEvents() : EventCollection(0.0f) {}

        // Factors for FlyingCamera::Move: x to the right, y forward, z up.
        Ogre::Vector3 move = Ogre::Vector3::ZERO;
        // Radians for FlyingCamera::Rotate: x turns right, y pitches up.
        Ogre::Vector2 look = Ogre::Vector2::ZERO;
        // -1 previous camera, +1 next camera, 0 none.
        std::int32_t cameraStep = 0;
        // Requested camera 0 to 8, -1 none.
        std::int32_t cameraIndex = -1;
    };
}
