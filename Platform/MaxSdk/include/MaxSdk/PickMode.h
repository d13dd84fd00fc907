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

// The person in front of a pick mode: where the cursor is, and the clicks.
class PickModeDriver {
public:
    // The node the cursor is over (null: empty space).
    void SetNodeUnderCursor(INode* node) { underCursor_ = node; }
    INode* NodeUnderCursor() const { return underCursor_; }
    // Clicks where the cursor is: the mode's HitTest, then its Pick when something was hit; answers
    // whether the mode picked. The viewport's closest hit is the node under the cursor.
    bool Click(IPoint2 point = IPoint2(0, 0));
    bool RightClick();
    int ModesEntered() const { return entered_; }
    int ModesExited() const { return exited_; }

private:
    friend class ::Interface;
    INode* underCursor_ = nullptr;
    PickModeCallback* mode_ = nullptr;
    int entered_ = 0, exited_ = 0;
};

PickModeDriver& PickModes();

}  // namespace MaxSdk
