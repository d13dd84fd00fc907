/*
 * Fills a map from keys, mouse and joystick inputs to viewer actions, and turns each action that
 * fires into changes of a UserEvents object. Load takes the mappings from a controls file or, if
 * that fails, from the default table; either way the required mappings are appended afterwards.
 * Both tables are filtered by device group, so a caller can ask for the keyboard alone. While the
 * map is being evaluated, ApplyAction receives the fired mappings one at a time and gathers their
 * amounts.
 */
#include "ViewerFoundation/UserActionMap.h"

#include <ois/OISKeyboard.h>
#include <ois/OISMouse.h>

namespace Quorvel
{
    namespace
    {
        using Action = UserActionID::Type;

        // Pairs each action with its name. GetActionNames hands this out as a bare pointer without
        // a count, so the closing row with the true flag has to stay last.
        const ActionNameEntry actionNames[] = {
            {"MoveForward", UserActionID::MoveForward, false, 0},
            {"MoveBackward", UserActionID::MoveBackward, false, 0},
            {"MoveLeft", UserActionID::MoveLeft, false, 0},
            {"MoveRight", UserActionID::MoveRight, false, 0},
            {"MoveUp", UserActionID::MoveUp, false, 0},
            {"MoveDown", UserActionID::MoveDown, false, 0},
            {"LookUp", UserActionID::LookUp, false, 0},
            {"LookDown", UserActionID::LookDown, false, 0},
            {"LookLeft", UserActionID::LookLeft, false, 0},
            {"LookRight", UserActionID::LookRight, false, 0},
            {"PreviousCamera", UserActionID::PreviousCamera, false, 0},
            {"NextCamera", UserActionID::NextCamera, false, 0},
            {"SetCamera1", UserActionID::SetCamera1, false, 0},
            {"SetCamera2", UserActionID::SetCamera2, false, 0},
            {"SetCamera3", UserActionID::SetCamera3, false, 0},
            {"SetCamera4", UserActionID::SetCamera4, false, 0},
            {"SetCamera5", UserActionID::SetCamera5, false, 0},
            {"SetCamera6", UserActionID::SetCamera6, false, 0},
            {"SetCamera7", UserActionID::SetCamera7, false, 0},
            {"SetCamera8", UserActionID::SetCamera8, false, 0},
            {"SetCamera9", UserActionID::SetCamera9, false, 0},
            {"ToggleViewCameraLock", UserActionID::ToggleViewCameraLock, false, 0},
            {"Screenshot", UserActionID::Screenshot, false, 0},
            // Escape and Exit keep their built-in bindings, so a controls file can never lock a user in.
            {"Escape", UserActionID::Escape, false, ActionNameEntry::NotStored},
            {"Exit", UserActionID::Exit, false, ActionNameEntry::NotStored},
            {"", 0, true, 0},
        };

        // A mapping together with the device group it belongs to, so that one table can serve any
        // choice of groups.
        struct GroupMapping
        {
            // Exactly one group bit, since AppendGroupMappings compares it for equality and a row
            // with two bits would match no group.
            unsigned group;
            InputSource source;
            std::uint32_t trigger;
            Action action;
        };

        constexpr unsigned keyboard = UserActionMap::KeyboardGroup;
        constexpr unsigned mouse = UserActionMap::MouseGroup;
        constexpr unsigned joystick = UserActionMap::JoystickGroup;
        // Pressed fires once, on the frame the input goes down, and suits toggles, screenshots and
        // camera choice. Pressing fires on every frame while the input is held, which movement and
        // looking need because their amounts are added frame by frame.
        constexpr std::uint32_t pressed = MappingFlag::Pressed;
        constexpr std::uint32_t pressing = MappingFlag::Pressing;

        // These helpers run while the tables below are initialised, so SetDefaults must not be
        // called from the static initialiser of another source file.
        InputSource Key(int key) { return InputSource::FromKeyboardKey(key); }
        // The direction picks one half of the axis, -1 or +1, so each axis needs two rows to cover
        // both ways.
        InputSource MouseAxis(int axis, int direction) { return InputSource::FromMouseAxis(axis, direction); }
        // The last argument is the joystick index, so the defaults listen to joystick 0 only.
        InputSource StickAxis(int axis, int direction) { return InputSource::FromJoystickAxis(axis, direction, 0); }
        InputSource StickButton(int button) { return InputSource::FromJoystickButton(button, 0); }

        // In the order SetDefaults appends them, group by group.
        const GroupMapping defaultMappings[] = {
            {keyboard, Key(OIS::KC_W), pressing, UserActionID::MoveForward},
            {keyboard, Key(OIS::KC_A), pressing, UserActionID::MoveLeft},
            {keyboard, Key(OIS::KC_D), pressing, UserActionID::MoveRight},
            {keyboard, Key(OIS::KC_S), pressing, UserActionID::MoveBackward},
            {keyboard, Key(OIS::KC_UP), pressing, UserActionID::MoveForward},
            {keyboard, Key(OIS::KC_LEFT), pressing, UserActionID::MoveLeft},
            {keyboard, Key(OIS::KC_RIGHT), pressing, UserActionID::MoveRight},
            {keyboard, Key(OIS::KC_DOWN), pressing, UserActionID::MoveBackward},
            {keyboard, Key(OIS::KC_PGUP), pressing, UserActionID::MoveUp},
            {keyboard, Key(OIS::KC_PGDOWN), pressing, UserActionID::MoveDown},
            {keyboard, Key(OIS::KC_SYSRQ), pressed, UserActionID::Screenshot},
            {keyboard, Key(OIS::KC_1), pressed, UserActionID::SetCamera1},
            {keyboard, Key(OIS::KC_2), pressed, UserActionID::SetCamera2},
            {keyboard, Key(OIS::KC_3), pressed, UserActionID::SetCamera3},
            {keyboard, Key(OIS::KC_4), pressed, UserActionID::SetCamera4},
            {keyboard, Key(OIS::KC_5), pressed, UserActionID::SetCamera5},
            {keyboard, Key(OIS::KC_6), pressed, UserActionID::SetCamera6},
            {keyboard, Key(OIS::KC_7), pressed, UserActionID::SetCamera7},
            {keyboard, Key(OIS::KC_8), pressed, UserActionID::SetCamera8},
            {keyboard, Key(OIS::KC_9), pressed, UserActionID::SetCamera9},
            {keyboard, Key(OIS::KC_SPACE), pressed, UserActionID::ToggleViewCameraLock},
            {mouse, MouseAxis(0, -1), pressing, UserActionID::LookLeft},
            {mouse, MouseAxis(0, +1), pressing, UserActionID::LookRight},
            {mouse, MouseAxis(1, -1), pressing, UserActionID::LookUp},
            {mouse, MouseAxis(1, +1), pressing, UserActionID::LookDown},
            {mouse, MouseAxis(2, +1), pressing, UserActionID::MoveUp},
            {mouse, MouseAxis(2, -1), pressing, UserActionID::MoveDown},
            {mouse, InputSource::FromMouseButton(OIS::MB_Middle), pressing, UserActionID::MoveForward},
            {joystick, StickAxis(0, -1), pressing, UserActionID::MoveForward},
            {joystick, StickAxis(0, +1), pressing, UserActionID::MoveBackward},
            {joystick, StickAxis(1, -1), pressing, UserActionID::MoveLeft},
            {joystick, StickAxis(1, +1), pressing, UserActionID::MoveRight},
            {joystick, StickAxis(2, -1), pressing, UserActionID::LookUp},
            {joystick, StickAxis(2, +1), pressing, UserActionID::LookDown},
            {joystick, StickAxis(3, -1), pressing, UserActionID::LookLeft},
            {joystick, StickAxis(3, +1), pressing, UserActionID::LookRight},
            {joystick, StickAxis(4, +1), pressing, UserActionID::MoveDown},
            {joystick, StickAxis(5, +1), pressing, UserActionID::MoveUp},
            {joystick, StickButton(0), pressed, UserActionID::Screenshot},
            {joystick, StickButton(4), pressed, UserActionID::ToggleViewCameraLock},
            {joystick, StickButton(5), pressed, UserActionID::ToggleViewCameraLock},
            {joystick, InputSource::FromJoystickPov(0, OIS::Pov::West, 0), pressed, UserActionID::PreviousCamera},
            {joystick, InputSource::FromJoystickPov(0, OIS::Pov::East, 0), pressed, UserActionID::NextCamera},
        };

        // Appended by both Load and SetDefaults. They must not be repeated in defaultMappings, or
        // a map built from the defaults would hold them twice. There is no mouse row, so a map for
        // the mouse alone gets none of them.
        const GroupMapping requiredMappings[] = {
            {keyboard, Key(OIS::KC_ESCAPE), pressed, UserActionID::Escape},
            {joystick, StickButton(1), pressed, UserActionID::Exit},
        };

        // The components scale mouse axes 0, 1 and 2 in that order. A move of 10 units along axis
        // 0 gives an amount of 10 * 0.0025 = 0.025.
        const Ogre::Vector3 defaultMouseSensitivity(0.0025f, 0.0025f, 0.5f);
        // The look axes of a joystick turn far too fast at the reference sensitivity.
        constexpr std::size_t joystickLookAxes[] = {2, 3};
        // With the dead zone of 6000, a fully pushed look axis gives 26767 / 32767 * 0.005, about
        // 0.0041 per frame.
        constexpr float joystickLookSensitivity = 0.005f;

        // Takes the table as an array reference so that its length is deduced and both tables can
        // be passed. It appends without looking for duplicates, and a mapping held twice fires
        // twice and doubles its amount.
        template <std::size_t Count>
        void AppendGroupMappings(ActionMapBase& map, const GroupMapping (&table)[Count], unsigned group)
        {
            // GroupMapping holds the trigger before the action, while the mapping built here takes
            // the action first, so the two must not be swapped.
            for (const GroupMapping& entry : table)
                if (entry.group == group)
                    map.mappings.push_back({entry.source, entry.action, entry.trigger});
        }

        // Sets only the tuning of the given group, replacing earlier values. The keyboard has
        // none, so that group passes through unchanged.
        void SetDefaultTuning(ActionMapBase& map, unsigned group)
        {
            if (group == mouse)
                map.mouseSensitivity = defaultMouseSensitivity;
            if (group == joystick)
                for (std::size_t axis : joystickLookAxes)
                {
                    // Grows the list only when the axis is missing. From an empty list, axis 2
                    // makes three entries, with 0 and 1 at the default, and axis 3 then adds a
                    // fourth; existing entries keep their values.
                    if (map.joystickSensitivities.size() <= axis)
                        map.joystickSensitivities.resize(axis + 1, ActionMapBase::DefaultJoystickSensitivity);
                    map.joystickSensitivities[axis] = joystickLookSensitivity;
                }
        }

        // Mappings are appended in this order whatever bits the caller sets.
        constexpr unsigned groupOrder[] = {keyboard, mouse, joystick};
    }

    // The default table has 43 rows and the required one 2, so 50 holds a full default map without
    // reallocating. No mappings are added here: a new map does nothing until Load or SetDefaults
    // is called.
    UserActionMap::UserActionMap() { mappings.reserve(50); }

    void UserActionMap::Load(const std::string& fileName, unsigned groups)
    {
        // Escape and Exit are marked NotStored in the name table, so a map read from a file still
        // needs them added. SetDefaults adds them itself, which is why the other branch does not.
        if (LoadSaveActionMap::Load(fileName))
            AddRequiredMappings(groups);
        else
            SetDefaults(groups);
    }

    // Appends to whatever the map already holds. A second call without clearing the mappings would
    // make each default fire twice.
    void UserActionMap::SetDefaults(unsigned groups)
    {
        // The groups argument is a bit mask; with 0 nothing is added, not even the required
        // mappings.
        for (unsigned group : groupOrder)
            if ((groups & group) != 0)
            {
                SetDefaultTuning(*this, group);
                AppendGroupMappings(*this, defaultMappings, group);
            }
        // Placed after the loop so that each required mapping is added once and follows the
        // defaults of all groups.
        AddRequiredMappings(groups);
    }

    void UserActionMap::AddRequiredMappings(unsigned groups)
    {
        for (unsigned group : groupOrder)
            if ((groups & group) != 0)
                AppendGroupMappings(*this, requiredMappings, group);
    }

    // Runs once for each fired mapping, so amounts add up across inputs within a frame. Source
    // type and trigger are ignored because the action alone decides the effect. The amount is
    // added even when SetEvent leaves the flag clear.
    void UserActionMap::ApplyAction(UserEvents& events, UserActionID::Type action, InputSource::Type, std::uint32_t,
                                    float amount)
    {
        // The sign comes from the action. Holding W and S together adds 1 and subtracts 1, which
        // leaves move.y at 0 with the Move event still set.
        switch (action)
        {
        case UserActionID::MoveForward: events.SetEvent(UserEventID::Move); events.move.y += amount; break;
        case UserActionID::MoveBackward: events.SetEvent(UserEventID::Move); events.move.y -= amount; break;
        case UserActionID::MoveLeft: events.SetEvent(UserEventID::Move); events.move.x -= amount; break;
        case UserActionID::MoveRight: events.SetEvent(UserEventID::Move); events.move.x += amount; break;
        case UserActionID::MoveUp: events.SetEvent(UserEventID::Move); events.move.z += amount; break;
        case UserActionID::MoveDown: events.SetEvent(UserEventID::Move); events.move.z -= amount; break;
        case UserActionID::LookUp: events.SetEvent(UserEventID::Look); events.look.y += amount; break;
        case UserActionID::LookDown: events.SetEvent(UserEventID::Look); events.look.y -= amount; break;
        case UserActionID::LookLeft: events.SetEvent(UserEventID::Look); events.look.x -= amount; break;
        case UserActionID::LookRight: events.SetEvent(UserEventID::Look); events.look.x += amount; break;
        // The step is assigned, not added, so two inputs in one frame still move by one camera,
        // and the last one applied wins.
        case UserActionID::PreviousCamera: events.SetEvent(UserEventID::ChangeCamera); events.cameraStep = -1; break;
        case UserActionID::NextCamera: events.SetEvent(UserEventID::ChangeCamera); events.cameraStep = +1; break;
        case UserActionID::ToggleViewCameraLock: events.SetEvent(UserEventID::ToggleViewCameraLock); break;
        case UserActionID::Screenshot: events.SetEvent(UserEventID::Screenshot); break;
        case UserActionID::Escape: events.SetEvent(UserEventID::Escape); break;
        case UserActionID::Exit: events.SetEvent(UserEventID::Exit); break;
        default:
            // Relies on SetCamera1 to SetCamera9 having consecutive values. Any other value that
            // reaches this point changes nothing.
            if (action >= UserActionID::SetCamera1 && action <= UserActionID::SetCamera9)
            {
                events.SetEvent(UserEventID::ChangeCamera);
                // Turns the action into a zero-based index: SetCamera1 gives 0 and SetCamera9
                // gives 8.
                events.cameraIndex = action - UserActionID::SetCamera1;
            }
            break;
        }
    }

    // Points to static storage, so the caller must not free it and may keep it.
    const ActionNameEntry* UserActionMap::GetActionNames() const { return actionNames; }
}
