#pragma once

#include "ViewerFoundation/ActionMapping.h"
#include "ViewerFoundation/InputSystem.h"

#include <OgreVector.h>

#include <cstdint>
#include <vector>

namespace Quorvel
{
    // The mappings and axis tuning of an action map, and the evaluation of one mapping against the
    // devices. Kept apart from the template so that every map shares one compiled copy.
    class ActionMapBase
    {
    public:
        static constexpr std::size_t DefaultJoystickAxisCount = 16;
        static constexpr std::int32_t DefaultJoystickDeadZone = 6000;
        static constexpr float DefaultJoystickSensitivity = 1.0f;
        // The reference tuning; the controls writer leaves out what equals it.
        static const Ogre::Vector3 DefaultMouseSensitivity;

        ActionMapBase();
        virtual ~ActionMapBase() = default;

        // Evaluated in list order.
        std::vector<ActionMapping> mappings;
        // Factor per mouse axis X, Y and wheel.
        Ogre::Vector3 mouseSensitivity;
        // Indexed by axis number only; they serve every joystick alike.
        std::vector<std::int32_t> joystickDeadZones;
        std::vector<float> joystickSensitivities;

    protected:
        // The trigger bit that fires for the mapping this frame (0 for none) and its amount. The
        // triggers are tried in the order pressed, pressing, released; the first that holds fires.
        std::uint32_t EvaluateMapping(const InputSystem& input, const ActionMapping& mapping, float& amount) const;
    };

    // Turns one frame's input into events: each mapping that fires is handed to ApplyAction.
    template <typename ActionID, typename Events>
    class ActionMap : public ActionMapBase
    {
    public:
        using Mapping = ActionMapping;

        // Once per frame, after InputSystem::Update.
        void Update(Events& events);

        // trigger is the bit that fired (1, 2 or 4).
        virtual void ApplyAction(Events& events, ActionID action, InputSource::Type sourceType, std::uint32_t trigger,
                                 float amount) = 0;
    };

    template <typename ActionID, typename Events>
    void ActionMap<ActionID, Events>::Update(Events& events)
    {
        const InputSystem& input = InputSystem::GetInstance();
        for (const Mapping& mapping : mappings)
        {
            float amount = 0.0f;
            const std::uint32_t trigger = EvaluateMapping(input, mapping, amount);
            if (trigger != 0)
                ApplyAction(events, static_cast<ActionID>(mapping.action),
                            static_cast<InputSource::Type>(mapping.source.type), trigger, amount);
        }
    }
}
