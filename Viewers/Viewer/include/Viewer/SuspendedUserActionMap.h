#pragma once

#include "ViewerFoundation/ActionMap.h"
#include "ViewerFoundation/EventCollection.h"

namespace Quorvel {

struct SuspendedUserActionID {
    enum Type { Exit = 0, Resume = 1 };
};

struct SuspendedUserEventID {
    enum Type { Exit = 0, Resume = 1 };
};

class SuspendedUserEvents : public EventCollection<SuspendedUserEventID::Type, float> {};

// The fixed bindings of suspend mode; never read from or written to the controls file.
class SuspendedUserActionMap : public ActionMap<SuspendedUserActionID::Type, SuspendedUserEvents> {
public:
    SuspendedUserActionMap();

    void ApplyAction(SuspendedUserEvents& events, SuspendedUserActionID::Type action, InputSource::Type sourceType,
                     std::uint32_t trigger, float amount) override;
};

}  // namespace Quorvel
