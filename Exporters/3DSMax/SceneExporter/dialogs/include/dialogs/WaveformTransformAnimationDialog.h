#pragma once

#include <functional>

#include "dialogs/MaxDialog.h"

namespace Quorvel {

struct WaveformTransformAnimation;

// Template 391: one waveform transform animation of a texture unit. While it runs, every change of
// its combos and spinners is reported to the callback, so the owner can show the edit at once.
class WaveformTransformAnimationDialog : public MaxDialog {
public:
    static constexpr int TemplateId = 391;

    class Callback {
    public:
        virtual ~Callback() = default;
        // The dialog's six values hold the controls' current values.
        virtual void OnWaveformTransformAnimationChanged(WaveformTransformAnimationDialog* dialog, int callbackIndex) = 0;
    };

    bool ReadControls() override;
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // Stored words of the transform and wave type tables.
    wxString transformType, waveType;
    float amplitude = 0.0f, base = 0.0f, frequency = 0.0f, phase = 0.0f;
    Callback* callback = nullptr;
    // Handed back to the callback: the owner's index of the edited animation, -1 for a new one.
    int callbackIndex = -1;
    ISpinnerControl* amplitudeSpinner = nullptr;
    ISpinnerControl* baseSpinner = nullptr;
    ISpinnerControl* frequencySpinner = nullptr;
    ISpinnerControl* phaseSpinner = nullptr;
};

// Runs the dialog over the owner with the animation's values; `changed` (when set) hears the values
// of every change while it runs. True for OK, with the animation as confirmed.
bool RunWaveformTransformAnimationDialog(HWND owner, WaveformTransformAnimation& animation,
                                         const std::function<void(const WaveformTransformAnimation&)>& changed);

}  // namespace Quorvel
