#pragma once

#include "dialogs/SettingsPage.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

class ApplicationChoiceCtrl;

// How an entity blends the skeleton animations it plays at once.
class ObjectSettingsDialog_EntityPage : public SettingsPage {
public:
    ObjectSettingsDialog_EntityPage(wxWindow* parent, QuorvelObjectSettingsAccessor settings, const wxSize& size);

    bool SaveSettings() override;
    bool LoadSettings() override;

private:
    QuorvelObjectSettingsAccessor settings;
    ApplicationChoiceCtrl* blendModeChoice;
};

}  // namespace Quorvel
