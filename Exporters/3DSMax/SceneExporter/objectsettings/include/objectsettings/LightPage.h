#pragma once

#include <wx/colour.h>

#include "dialogs/SettingsPage.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

class wxColourPickerCtrl;

namespace Quorvel {

class SpinnerControl;

// A light's specular colour and attenuation. Every edit is written at once, so it stays whatever
// the dialog's outcome; saving writes them all again.
class ObjectSettingsDialog_LightPage : public SettingsPage {
public:
    // The control ids double as the bits of SaveSelectedSettings.
    enum {
        SPECULAR_COLOUR = 1,
        ATTENUATION_CONSTANT = 2,
        ATTENUATION_LINEAR = 4,
        ATTENUATION_QUADRATIC = 8,
        ALL_SETTINGS = 15
    };

    ObjectSettingsDialog_LightPage(wxWindow* parent, QuorvelObjectSettingsAccessor settings, const wxSize& size);


    bool LoadSettings() override;
    bool SaveSettings() override;
    // Writes the settings of the set bits from their controls. The colour is written only when the
    // picker holds another colour than the one loaded: the picker keeps 8 bits a channel, so writing
    // it back unchanged would turn 0.5 into 0.498 and clamp values above 1.
    bool SaveSelectedSettings(int bits);

    wxColourPickerCtrl* GetSpecularColourPicker() const { return specularColourPicker; }
    SpinnerControl* GetConstantSpinner() const { return constantSpinner; }
    SpinnerControl* GetLinearSpinner() const { return linearSpinner; }
    SpinnerControl* GetQuadraticSpinner() const { return quadraticSpinner; }

private:
    QuorvelObjectSettingsAccessor settings;
    // The colour the picker was given by the last load or write.
    wxColour shownColour;

    wxColourPickerCtrl* specularColourPicker = nullptr;
    SpinnerControl* constantSpinner = nullptr;
    SpinnerControl* linearSpinner = nullptr;
    SpinnerControl* quadraticSpinner = nullptr;
};

}  // namespace Quorvel
