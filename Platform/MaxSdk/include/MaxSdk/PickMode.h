#pragma once

#include "MaxSdk/Interface.h"
#include "MaxSdk/Viewport.h"

// A mode in which the person's next click in a viewport picks something (a node for a rollup's
// node button, say). The host runs one at a time: starting a new one ends the old one first.
class PickNodeCallback {
public:
    virtual ~PickNodeCallback() = default;
    virtual BOOL Filter(INode* node) = 0;
};

class PickModeCallback {
public:
    virtual ~PickModeCallback() = default;
    // Whether something pickable is under the cursor.
    virtual BOOL HitTest(Interface* ip, HWND window, ViewExp* view, IPoint2 point, int flags) = 0;
    // The person clicked on it; TRUE ends the mode.
    virtual BOOL Pick(Interface* ip, ViewExp* view) = 0;
    virtual BOOL PickAnimatable(Animatable*) { return TRUE; }
    // A right click; TRUE ends the mode.
    virtual BOOL RightClick(Interface*, ViewExp*) { return TRUE; }
    virtual void EnterMode(Interface*) {}
    virtual void ExitMode(Interface*) {}
    virtual PickNodeCallback* GetFilter() { return nullptr; }
};

namespace MaxSdk {

// The person in front of a pick mode, clicking in the active viewport.
class PickModeDriver {
public:
    // Clicks at the window point: the mode's HitTest, then its Pick when something was hit; answers
    // whether the mode picked.
    bool Click(IPoint2 point);
    // Clicks where the centre of the node's world box shows in the active viewport.
    bool ClickOn(INode* node);
    bool RightClick();
    int ModesEntered() const { return entered_; }
    int ModesExited() const { return exited_; }

private:
    friend class ::Interface;
    PickModeCallback* mode_ = nullptr;
    int entered_ = 0, exited_ = 0;
};

PickModeDriver& PickModes();

}  // namespace MaxSdk
