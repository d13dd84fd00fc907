#include "MaxSdk/PickMode.h"

void Interface::SetPickMode(PickModeCallback* mode) {
    MaxSdk::PickModeDriver& driver = MaxSdk::PickModes();
    if (driver.mode_ == mode) return;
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

INode* Interface::PickNode(HWND, IPoint2, PickNodeCallback* filter) {
    INode* node = MaxSdk::PickModes().NodeUnderCursor();
    return node && (!filter || filter->Filter(node)) ? node : nullptr;
}

namespace MaxSdk {

bool PickModeDriver::Click(IPoint2 point) {
    PickModeCallback* mode = mode_;
    Interface* host = GetCOREInterface();
    if (!mode) return false;
    ViewExp view;
    view.SetClosestHit(underCursor_);
    if (!mode->HitTest(host, host->GetMAXHWnd(), &view, point, 0)) return false;
    if (mode->Pick(host, &view) && mode_ == mode) host->ClearPickMode();
    return true;
}

bool PickModeDriver::RightClick() {
    PickModeCallback* mode = mode_;
    if (!mode) return false;
    ViewExp view;
    if (mode->RightClick(GetCOREInterface(), &view) && mode_ == mode) GetCOREInterface()->ClearPickMode();
    return true;
}

PickModeDriver& PickModes() {
    static PickModeDriver driver;
    return driver;
}

}  // namespace MaxSdk
