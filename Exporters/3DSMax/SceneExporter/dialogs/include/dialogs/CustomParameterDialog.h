#pragma once

#include "dialogs/QuorvelDialog.h"
#include "settings/QuorvelObjectSettings.h"

#include <array>

class wxColourPickerCtrl;
class wxCommandEvent;
class wxRadioButton;

namespace Quorvel {

class SpinnerControl;

// Edits one custom parameter of an object: its index and a value entered as four numbers or as a
// colour with an alpha. It always opens in the four-number mode.
class CustomParameterDialog : public QuorvelDialog {
public:
    enum { ID_VECTOR4 = 0, ID_COLOR = 1 };

    CustomParameterDialog(wxWindow* parent, const wxString& title, const CustomParameter& parameter);

    // The parameter given, replaced on OK.
    CustomParameter parameter;

    SpinnerControl* GetIndexSpinner() const { return indexSpinner; }
    wxRadioButton* GetVector4Button() const { return vector4Button; }
    wxRadioButton* GetColorButton() const { return colorButton; }
    SpinnerControl* GetValueSpinner(int component) const { return valueSpinners[component]; }
    wxColourPickerCtrl* GetColourPicker() const { return colourPicker; }
    SpinnerControl* GetAlphaSpinner() const { return alphaSpinner; }

private:
    void LoadControls();
    void OnModeChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    SpinnerControl* indexSpinner = nullptr;
    wxRadioButton* vector4Button = nullptr;
    wxRadioButton* colorButton = nullptr;
    std::array<SpinnerControl*, 4> valueSpinners{};
    wxColourPickerCtrl* colourPicker = nullptr;
    SpinnerControl* alphaSpinner = nullptr;
};

}  // namespace Quorvel
