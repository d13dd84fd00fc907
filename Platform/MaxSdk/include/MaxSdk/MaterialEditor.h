#pragma once

#include "MaxSdk/ParamMap2.h"

// The Material Editor as a parameter host: the rollups of the material or map it shows, its time,
// and the changes the rollups report.
class IMtlParams {
public:
    IMtlParams() = default;
    IMtlParams(const IMtlParams&) = delete;
    IMtlParams& operator=(const IMtlParams&) = delete;

    IRollupWindow* GetRollupWindow() { return &rollups_; }
    HWND GetHWnd() const { return rollups_.GetHWnd(); }
    TimeValue GetTime() { return GetCOREInterface()->GetTime(); }
    // A rollup changed its material: the editor's sample is stale.
    void MtlChanged() { ++changes_; }
    int ChangeCount() const { return changes_; }

private:
    IRollupWindow rollups_;
    int changes_ = 0;
};
