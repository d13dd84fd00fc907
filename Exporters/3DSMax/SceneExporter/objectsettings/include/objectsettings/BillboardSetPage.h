#pragma once

#include "dialogs/SettingsPage.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

class wxCheckBox;

namespace Quorvel {

class ApplicationChoiceCtrl;
class SpinnerControl;

// How a billboard set is built: its billboard type, origin and rotation, the common direction and
// up vector of the oriented types, its pool and four switches.
class ObjectSettingsDialog_BillboardSetPage : public SettingsPage {
public:
    ObjectSettingsDialog_BillboardSetPage(wxWindow* parent, QuorvelObjectSettingsAccessor settings,
                                          const wxSize& size);

    bool SaveSettings() override;
    bool LoadSettings() override;

private:
    QuorvelObjectSettingsAccessor settings;
    ApplicationChoiceCtrl* typeChoice;
    ApplicationChoiceCtrl* originChoice;
    ApplicationChoiceCtrl* rotationChoice;
    SpinnerControl* commonDirection[3];
    SpinnerControl* commonUpVector[3];
    SpinnerControl* poolSize;
    wxCheckBox* autoExtendCheck;
    wxCheckBox* cullIndividuallyCheck;
    wxCheckBox* sortCheck;
    wxCheckBox* accurateFacingCheck;
};

}  // namespace Quorvel
