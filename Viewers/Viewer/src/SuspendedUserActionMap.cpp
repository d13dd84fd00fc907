/*
 * Defines which keys and buttons resume or end a suspended viewer, and turns the chosen action
 * into an event. The constructor fills mappings from a local table; ApplyAction later only sets
 * the matching event and leaves acting on it to the reader of events.
 */
#include "Viewer/SuspendedUserActionMap.h"

namespace Quorvel {

namespace {
struct SuspendedBinding {
    InputSource source;
    SuspendedUserActionID::Type action;
};

const OIS::KeyCode ReturnKey = OIS::KC_RETURN;
const OIS::KeyCode EscapeKey = OIS::KC_ESCAPE;
}  // namespace

SuspendedUserActionMap::SuspendedUserActionMap()
{
    const SuspendedBinding bindings[] = {
        {InputSource::FromKeyboardKey(ReturnKey), SuspendedUserActionID::Resume},
        {InputSource::FromKeyboardKey(EscapeKey), SuspendedUserActionID::Exit},
        {InputSource::FromMouseButton(0), SuspendedUserActionID::Resume},
        {InputSource::FromMouseButton(1), SuspendedUserActionID::Resume},
        {InputSource::FromJoystickButton(1, 0), SuspendedUserActionID::Exit},
    };
    // Room for ten holds the five bindings without reallocating.
    mappings.reserve(10);
    for (const SuspendedBinding& binding : bindings) {
        ActionMapping mapping;
        mapping.source = binding.source;
        mapping.action = binding.action;
        // Set here because it is the same for every binding in the table.
        mapping.flags = MappingFlag::Pressed;
        mappings.push_back(mapping);
    }
}

// The input's source and values are unnamed because both actions ignore them.
void SuspendedUserActionMap::ApplyAction(SuspendedUserEvents& events, SuspendedUserActionID::Type action,
                                         InputSource::Type, std::uint32_t, float)
{
    switch (action) {
    case SuspendedUserActionID::Exit:
        events.SetEvent(SuspendedUserEventID::Exit);
        break;
    case SuspendedUserActionID::Resume:
        events.SetEvent(SuspendedUserEventID::Resume);
        break;
    }
}

}  // namespace Quorvel
