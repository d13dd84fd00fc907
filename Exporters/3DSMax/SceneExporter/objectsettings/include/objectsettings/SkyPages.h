#pragma once

#include "dialogs/SettingsPage.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

class wxCheckBox;

namespace Quorvel {

class SpinnerControl;

// What every sky shares (enabled, drawn first); a curved sky adds its curve and texture tiling.
// The three skies edit the same settings, so a switch between them keeps what they share.
class ObjectSettingsDialog_SkyPage : public SettingsPage {
public:
    // A dome's curvature or a sky plane's bow.
    struct Curve {
        const char* label;
        float (QuorvelObjectSettingsAccessor::*get)() const;
        void (QuorvelObjectSettingsAccessor::*set)(float);
    };

    bool SaveSettings() override;
    bool LoadSettings() override;

protected:
    // Without a curve, the page has no curve and no tiling.
    ObjectSettingsDialog_SkyPage(wxWindow* parent, QuorvelObjectSettingsAccessor settings, const wxSize& size,
                                 const Curve* curve);

private:
    QuorvelObjectSettingsAccessor settings;
    const Curve* curve;
    wxCheckBox* enableCheck;
    wxCheckBox* drawFirstCheck;
    SpinnerControl* curveSpinner = nullptr;
    SpinnerControl* tilingSpinner = nullptr;
};

class ObjectSettingsDialog_SkyBoxPage : public ObjectSettingsDialog_SkyPage {
public:
    ObjectSettingsDialog_SkyBoxPage(wxWindow* parent, QuorvelObjectSettingsAccessor settings, const wxSize& size);
};

class ObjectSettingsDialog_SkyDomePage : public ObjectSettingsDialog_SkyPage {
public:
    ObjectSettingsDialog_SkyDomePage(wxWindow* parent, QuorvelObjectSettingsAccessor settings, const wxSize& size);
};

class ObjectSettingsDialog_SkyPlanePage : public ObjectSettingsDialog_SkyPage {
public:
    ObjectSettingsDialog_SkyPlanePage(wxWindow* parent, QuorvelObjectSettingsAccessor settings, const wxSize& size);
};

}  // namespace Quorvel
