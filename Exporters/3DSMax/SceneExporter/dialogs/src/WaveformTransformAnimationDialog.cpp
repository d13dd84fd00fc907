/*
 * Runs a modal Win32 dialog for the two words and four numbers of a waveform animation.
 * RunWaveformTransformAnimationDialog copies the values into the dialog's fields, WM_INITDIALOG
 * puts them into the controls, and ReadControls brings them back into the fields. Each reported
 * change goes through the callback to the owner while the dialog is still open, and OK copies the
 * final fields into the caller's record.
 */
#include "dialogs/WaveformTransformAnimationDialog.h"

#include "MaxSdk/CustomControls.h"
#include "MaxSdk/DialogTemplates.h"
#include "MaxSdk/Win32.h"
#include "materials/MaterialWordCombos.h"
#include "materials/MaterialWordTables.h"
#include "materials/QuorvelTextureUnit.h"

namespace Quorvel {

namespace {

constexpr int TransformTypeCombo = 1031, WaveTypeCombo = 1075;

// The values are listed in the member order of WaveformTransformAnimation, with amplitude last.
// Four of them are numbers in a row, so a swapped pair would still compile.
WaveformTransformAnimation ValuesOf(const WaveformTransformAnimationDialog& dialog) {
    return {dialog.transformType.ToStdString(wxConvUTF8), dialog.waveType.ToStdString(wxConvUTF8), dialog.base,
            dialog.frequency, dialog.phase, dialog.amplitude};
}

// The dialog's callback, telling the owner the values it now shows.
struct ChangeForwarder : WaveformTransformAnimationDialog::Callback {
    explicit ChangeForwarder(const std::function<void(const WaveformTransformAnimation&)>& changed) : changed(changed) {}
    void OnWaveformTransformAnimationChanged(WaveformTransformAnimationDialog* dialog, int) override {
        changed(ValuesOf(*dialog));
    }
    // Held by reference, so the function must outlive the forwarder; in
    // RunWaveformTransformAnimationDialog both last until the dialog has closed.
    const std::function<void(const WaveformTransformAnimation&)>& changed;
};

}  // namespace

// Needs the spinners that WM_INITDIALOG sets up, so it must not run before that message or after
// WM_DESTROY.
bool WaveformTransformAnimationDialog::ReadControls() {
    transformType = wxString::FromUTF8(GetWordCombo(GetDlgItem(hwnd, TransformTypeCombo), TransformTypeWords()));
    waveType = wxString::FromUTF8(GetWordCombo(GetDlgItem(hwnd, WaveTypeCombo), WaveTypeWords()));
    amplitude = amplitudeSpinner->GetFVal();
    base = baseSpinner->GetFVal();
    frequency = frequencySpinner->GetFVal();
    phase = phaseSpinner->GetFVal();
    return true;
}

INT_PTR WaveformTransformAnimationDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    // The fields are refreshed before the callback runs, because the forwarder reads them and not
    // the controls. Without a callback they stay as they are until OK reads them.
    const auto reportChange = [&] {
        handled = true;
        if (!callback) return;
        ReadControls();
        callback->OnWaveformTransformAnimationChanged(this, callbackIndex);
    };
    switch (message) {
    case WM_INITDIALOG: {
        const std::pair<int, const MaterialWordTable*> combos[] = {{TransformTypeCombo, &TransformTypeWords()},
                                                                   {WaveTypeCombo, &WaveTypeWords()}};
        // Kept in the same order as combos, as the loop pairs the two arrays by index.
        const wxString* words[] = {&transformType, &waveType};
        for (int k = 0; k < 2; ++k) {
            HWND combo = GetDlgItem(hwnd, combos[k].first);
            FillWordCombo(combo, *combos[k].second);
            SelectWordCombo(combo, *combos[k].second, words[k]->ToStdString(wxConvUTF8));
        }
        // The spinner's id comes first, then that of its edit box, followed by the range, the
        // starting value and the step.
        amplitudeSpinner = SetupFloatSpinner(hwnd, 1086, 1085, 0.0f, 100.0f, amplitude, 0.01f);
        baseSpinner = SetupFloatSpinner(hwnd, 1077, 1076, 0.0f, 100.0f, base, 0.01f);
        frequencySpinner = SetupFloatSpinner(hwnd, 1080, 1079, 0.0f, 100.0f, frequency, 0.01f);
        phaseSpinner = SetupFloatSpinner(hwnd, 1083, 1082, 0.0f, 100.0f, phase, 0.01f);
        CenterWindow(hwnd, GetParent(hwnd));
        handled = true;
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // The controls have to be read before the dialog ends, since their window and the
            // spinners go with it.
            ReadControls();
            handled = true;
            EndDialog(hwnd, 1);
            return 1;
        }
        if (LOWORD(wParam) == IDCANCEL)
            Cancel(handled);
        else if (LOWORD(wParam) == TransformTypeCombo || LOWORD(wParam) == WaveTypeCombo) {
            // The notification code in the high word is not looked at, so merely opening a list
            // also reports, with unchanged values.
            reportChange();
        }
        return 0;
    case CC_SPINNER_CHANGE:
    case CC_SPINNER_BUTTONUP:
    case WM_CUSTEDIT_ENTER:
        reportChange();
        return 0;
    case CC_SPINNER_BUTTONDOWN:
        handled = true;
        return 0;
    case WM_DESTROY:
        for (ISpinnerControl** spinner : {&amplitudeSpinner, &baseSpinner, &frequencySpinner, &phaseSpinner})
            ReleaseSpinner(*spinner);
        return 0;
    default:
        return 0;
    }
}

// Returns true on OK. On Cancel the record keeps its old values, but changed may already have been
// told of edits, so an owner that applied them has to put the old values back itself.
bool RunWaveformTransformAnimationDialog(HWND owner, WaveformTransformAnimation& animation,
                                         const std::function<void(const WaveformTransformAnimation&)>& changed) {
    WaveformTransformAnimationDialog dialog;
    dialog.transformType = wxString::FromUTF8(animation.transformType);
    dialog.waveType = wxString::FromUTF8(animation.waveType);
    dialog.amplitude = animation.amplitude;
    dialog.base = animation.base;
    dialog.frequency = animation.frequency;
    dialog.phase = animation.phase;
    ChangeForwarder forwarder(changed);
    // Calling an empty std::function throws, so the callback is set just when there is something
    // to call.
    if (changed) dialog.callback = &forwarder;
    if (dialog.DoModal(WaveformTransformAnimationDialog::TemplateId, owner) != 1) return false;
    animation = ValuesOf(dialog);
    return true;
}

}  // namespace Quorvel
