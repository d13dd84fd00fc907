#pragma once

#include "ViewerFoundation/LoadSaveActionMap.h"
#include "ViewerFoundation/UserEvents.h"

#include <string>

namespace Quorvel
{
    struct UserActionID
    {
        enum Type
        {
            MoveForward = 0,
            MoveBackward = 1,
            MoveLeft = 2,
            MoveRight = 3,
            MoveUp = 4,
            MoveDown = 5,
            LookUp = 6,
            LookDown = 7,
            LookLeft = 8,
            LookRight = 9,
            PreviousCamera = 10,
            NextCamera = 11,
            SetCamera1 = 12,
            SetCamera2 = 13,
            SetCamera3 = 14,
            SetCamera4 = 15,
            SetCamera5 = 16,
            SetCamera6 = 17,
            SetCamera7 = 18,
            SetCamera8 = 19,
            SetCamera9 = 20,
            ToggleViewCameraLock = 21,
            Screenshot = 22,
            Escape = 23,
            Exit = 24,
            Count = 25
        };
    };

    // The action map both viewers use while a scene is shown.
    class UserActionMap : public LoadSaveActionMap<UserActionID::Type, UserEvents>
    {
    public:
        // Device groups: the same bits as the device bits of InputSystem::Initialize.
        enum Groups : unsigned
        {
            KeyboardGroup = 1,
            MouseGroup = 2,
            JoystickGroup = 4
        };

        static constexpr const char* DefaultFileName = "UserControls.xml";

        UserActionMap();

        // The file's mappings and then the required ones, or the defaults when the file cannot be read.
        void Load(const std::string& fileName, unsigned groups);
        using LoadSaveActionMap::Load;

        // The default tuning and mappings of each group, then the required mappings.
        void SetDefaults(unsigned groups);
        // The bindings that Escape and Exit always have, since the file never holds them.
        void AddRequiredMappings(unsigned groups);

        void ApplyAction(UserEvents& events, UserActionID::Type action, InputSource::Type sourceType,
                         std::uint32_t trigger, float amount) override;

        const ActionNameEntry* GetActionNames() const override;
    };
}
