/*
 * Runs the single active pick mode and turns clicks into calls on it. The driver from PickModes
 * holds the current mode and counts entries and exits; Interface enters and leaves modes through
 * it, while Click, ClickOn and RightClick feed it input. PickNode searches the displayed nodes and
 * leaves the nearest one on the view as the closest hit.
 */
#include "MaxSdk/PickMode.h"

#include "DisplayedNodes.h"

void Interface::SetPickMode(PickModeCallback* mode) {
    MaxSdk::PickModeDriver& driver = MaxSdk::PickModes();
    if (driver.mode_ == mode) return;
    // The old mode gets ExitMode before the new one gets EnterMode, and the new mode is already
    // current when its EnterMode runs.
    ClearPickMode();
    if (!mode) return;
    driver.mode_ = mode;
    ++driver.entered_;
    mode->EnterMode(this);
}

void Interface::ClearPickMode() {
    MaxSdk::PickModeDriver& driver = MaxSdk::PickModes();
    PickModeCallback* mode = driver.mode_;
    if (!mode) return;
    // Cleared first, so a mode that starts another one from ExitMode is not ended again.
    driver.mode_ = nullptr;
    ++driver.exited_;
    mode->ExitMode(this);
}

PickModeCallback* Interface::GetCurPickMode() { return MaxSdk::PickModes().mode_; }

INode* Interface::PickNode(HWND, IPoint2 point, PickNodeCallback* filter) {
    ViewExp* view = GetActiveViewExp();
    if (!view) return nullptr;
    INode* nearest = nullptr;
    float nearestDepth = 0.0f;
    for (INode* node : MaxSdk::DisplayedNodes(GetRootNode())) {
        if (node->IsFrozen() || (filter && !filter->Filter(node))) continue;
        if (!node->GetObjectRef()->HitTest(time_, node, HITTYPE_POINT, FALSE, 0, &point, view)) continue;
        const float depth = view->getGW()->getHitDistance();
        // The comparison is strict, so at equal depth the node met first stays.
        if (!nearest || depth < nearestDepth) {
            nearest = node;
            nearestDepth = depth;
        }
    }
    view->SetClosestHit(nearest);
    return nearest;
}

namespace MaxSdk {

bool PickModeDriver::Click(IPoint2 point) {
    PickModeCallback* mode = mode_;
    Interface* host = GetCOREInterface();
    ViewExp* view = host->GetActiveViewExp();
    if (!mode || !view) return false;
    view->SetClosestHit(nullptr);
    if (!mode->HitTest(host, host->GetMAXHWnd(), view, point, 0)) return false;
    // Pick may have switched modes itself; the comparison keeps a mode it started from being ended
    // here.
    if (mode->Pick(host, view) && mode_ == mode) host->ClearPickMode();
    return true;
}

bool PickModeDriver::ClickOn(INode* node) {
    Interface* host = GetCOREInterface();
    ViewExp* view = host->GetActiveViewExp();
    if (!node || !node->GetObjectRef() || !view) return false;
    Box3 box;
    node->GetObjectRef()->GetWorldBoundBox(host->GetTime(), node, view, box);
    // Only a window point is passed on, so the mode's hit test decides what is picked. A node
    // whose box is empty is clicked at its own position.
    return Click(WindowPointOf(*view, box.IsEmpty() ? node->GetObjectTM(host->GetTime()).GetTrans() : box.Center()));
}

bool PickModeDriver::RightClick() {
    PickModeCallback* mode = mode_;
    Interface* host = GetCOREInterface();
    if (!mode) return false;
    if (mode->RightClick(host, host->GetActiveViewExp()) && mode_ == mode) host->ClearPickMode();
    // True means that a mode received the click, not that it ended.
    return true;
}

PickModeDriver& PickModes() {
    static PickModeDriver driver;
    return driver;
}

}  // namespace MaxSdk
