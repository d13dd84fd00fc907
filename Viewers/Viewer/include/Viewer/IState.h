#pragma once

namespace Quorvel {

// One state of the plain viewer's main loop.
class IState {
public:
    virtual void Enter() = 0;
    virtual void Exit() = 0;
    // The state to run next: itself to stay, another to switch, null to end the program.
    virtual IState* Update() = 0;

protected:
    ~IState() = default;
};

}  // namespace Quorvel
