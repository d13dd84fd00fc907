#pragma once

#include <vector>

#include "MaxSdk/Mtl.h"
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

#define MTLEDIT_OPEN_SUBMTL (WM_USER + 0x4001)

namespace MaxSdk {

// The Material Editor: shows one material or map at a time through its class's automatic dialog,
// keeps the path from the slot's material down to the one shown (child, parent), and has a window
// that records the messages posted to it; message 0x4401 (wParam the sub-material number, lParam
// the material) opens that sub-material as a child.
class MaterialEditorModel {
public:
    MaterialEditorModel();
    ~MaterialEditorModel();

    HWND GetHWnd() const { return window_; }
    IMtlParams& Params() { return params_; }
    // Shows the material of the host's active slot; false when the slot is empty.
    bool Open();
    // Shows this material or map as the top of the path (a switch of slot or of material).
    bool Show(MtlBase* material);
    // Shows a map or sub-material of the one shown, one step down the path.
    bool OpenChild(MtlBase* child);
    // Back to the material above the one shown; false at the top.
    bool GoToParent();
    void Close();
    MtlBase* Current() const { return path_.empty() ? nullptr : path_.back(); }
    int Depth() const { return static_cast<int>(path_.size()); }
    ParamDlg* Dialog() const { return dialog_; }

private:
    bool Display(MtlBase* material);
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_;
    IMtlParams params_;
    std::vector<MtlBase*> path_;
    ParamDlg* dialog_ = nullptr;
    Class_ID shownClass_;
};

MaterialEditorModel& MaterialEditor();
// A filled map button was pressed: the editor opens the map when the rollup is the editor's; every
// request is also recorded.
void OpenMapFromRollup(IRollupWindow* rollups, MtlBase* map);

}  // namespace MaxSdk
