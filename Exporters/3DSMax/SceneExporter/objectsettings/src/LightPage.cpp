/*
 * Builds the settings page for a light's specular colour and its three attenuation coefficients,
 * and moves their values between the controls and a settings accessor. LoadSettings fills the
 * controls and remembers the colour it showed. From then on a change event writes just the setting
 * it concerns through SaveSelectedSettings, while SaveSettings sends the whole set through the
 * same method. Each setting has one constant that serves both as window id and as bit in the save
 * mask. LoadSettings has to run before a save, as the colour test compares with what it showed.
 */
#include "objectsettings/LightPage.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/SpinnerControl.h"
#include "settings/ApplicationAccessor.h"
#include "PageLayout.h"

#include <wx/clrpicker.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace Quorvel {

ObjectSettingsDialog_LightPage::ObjectSettingsDialog_LightPage(wxWindow* parent,
                                                               QuorvelObjectSettingsAccessor lightSettings,
                                                               const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(lightSettings)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto group = [this](const wxString& title) {
        return new wxStaticBoxSizer(
            new wxStaticBox(this, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, 0, "groupBox"), wxVERTICAL);
    };

    wxStaticBoxSizer* general = group("General Settings");
    wxWindow* generalBox = general->GetStaticBox();
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    colourRow->Add(new ApplicationStaticTextCtrl(generalBox, wxID_ANY, "Specular Color"), 0,
                   wxALIGN_CENTER_VERTICAL | wxALL, PAGE_BORDER);
    specularColourPicker = new wxColourPickerCtrl(generalBox, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                                  wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
    colourRow->Add(specularColourPicker, 0, wxLEFT | wxRIGHT, PAGE_BORDER);
    general->Add(colourRow, 1, wxEXPAND);
    top->Add(general, 0, wxEXPAND | wxTOP, PAGE_BORDER);

    wxStaticBoxSizer* attenuation = group("Attenuation");
    wxWindow* attenuationBox = attenuation->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    // Fills one row of the two-column grid, label first and spinner second, and returns the
    // spinner for the caller to keep. An extra single cell between calls would shift all later
    // rows by one column.
    auto spinnerRow = [&](const wxString& text, int labelFlags, int spinnerFlags) {
        grid->Add(new ApplicationStaticTextCtrl(attenuationBox, wxID_ANY, text), 0, labelFlags, PAGE_BORDER);
        auto* spinner = new SpinnerControl(attenuationBox, wxID_ANY, -1, wxDefaultPosition, wxSize(60, -1), 0, 0, 100,
                                           SpinnerControl::FLOAT_VALUE, 4, wxEmptyString);
        grid->Add(spinner, 0, spinnerFlags, PAGE_BORDER);
        return spinner;
    };
    constantSpinner = spinnerRow("Constant", wxALIGN_CENTER_VERTICAL | wxALL,
                                 wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP);
    linearSpinner = spinnerRow("Linear", wxALIGN_CENTER_VERTICAL | wxALL,
                               wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP);
    quadraticSpinner = spinnerRow("Quadratic", wxALL, wxALIGN_CENTER_VERTICAL | wxALL);
    attenuation->Add(grid, 1, wxEXPAND);
    top->Add(attenuation, 0, wxEXPAND | wxTOP, PAGE_BORDER);

    // These ids double as mask bits for SaveSelectedSettings, so they must be nonzero and share no
    // bits with one another.
    specularColourPicker->SetId(SPECULAR_COLOUR);
    constantSpinner->SetId(ATTENUATION_CONSTANT);
    linearSpinner->SetId(ATTENUATION_LINEAR);
    quadraticSpinner->SetId(ATTENUATION_QUADRATIC);
    // GTK's picker reports a change once, when its dialog closes.
    Bind(wxEVT_COLOURPICKER_CHANGED, [this](wxColourPickerEvent&) { SaveSelectedSettings(SPECULAR_COLOUR); },
         SPECULAR_COLOUR);
    // The bit is captured by value so that each handler keeps its own; a reference would dangle
    // once the loop ends.
    for (int bit : {ATTENUATION_CONSTANT, ATTENUATION_LINEAR, ATTENUATION_QUADRATIC})
        Bind(wxEVT_SPINNER_CONTROL, [this, bit](SpinnerControlEvent&) { SaveSelectedSettings(bit); }, bit);

    SetSizer(top, true);
    Layout();
}

bool ObjectSettingsDialog_LightPage::LoadSettings()
{
    // Kept in the picker's 8-bit form, which SaveSelectedSettings needs to tell a real edit from
    // the rounding of a stored float.
    shownColour = ApplicationAccessor::ToWxColour(settings.GetLightSpecularColor());
    specularColourPicker->SetColour(shownColour);
    constantSpinner->SetValue(settings.GetLightAttenuationConstant());
    linearSpinner->SetValue(settings.GetLightAttenuationLinear());
    quadraticSpinner->SetValue(settings.GetLightAttenuationQuadratic());
    return true;
}

bool ObjectSettingsDialog_LightPage::SaveSettings()
{
    return SaveSelectedSettings(ALL_SETTINGS);
}

bool ObjectSettingsDialog_LightPage::SaveSelectedSettings(int bits)
{
    if (bits & SPECULAR_COLOUR) {
        const wxColour picked = specularColourPicker->GetColour();
        // An untouched colour is not written back: a stored 0.5 has no exact 8-bit step, and 128 /
        // 255 would return as about 0.502.
        if (picked.Red() != shownColour.Red() || picked.Green() != shownColour.Green() ||
            picked.Blue() != shownColour.Blue()) {
            settings.SetLightSpecularColor(AColor(picked.Red() / 255.0f, picked.Green() / 255.0f,
                                                  picked.Blue() / 255.0f, picked.Alpha() / 255.0f));
            // The next comparison must start from the colour just saved, or going back to the
            // first colour would look like no change.
            shownColour = picked;
        }
    }
    const struct {
        int bit;
        SpinnerControl* spinner;
        // A pointer to the accessor's setter lets one loop serve the three coefficients.
        void (QuorvelObjectSettingsAccessor::*setter)(float);
    } coefficients[] = {
        {ATTENUATION_CONSTANT, constantSpinner, &QuorvelObjectSettingsAccessor::SetLightAttenuationConstant},
        {ATTENUATION_LINEAR, linearSpinner, &QuorvelObjectSettingsAccessor::SetLightAttenuationLinear},
        {ATTENUATION_QUADRATIC, quadraticSpinner, &QuorvelObjectSettingsAccessor::SetLightAttenuationQuadratic},
    };
    for (const auto& coefficient : coefficients) {
        if (bits & coefficient.bit)
            (settings.*coefficient.setter)(static_cast<float>(coefficient.spinner->GetValue()));
    }
    return true;
}

}  // namespace Quorvel
