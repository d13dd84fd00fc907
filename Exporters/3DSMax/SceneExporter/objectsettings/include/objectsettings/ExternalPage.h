#pragma once

#include "dialogs/SettingsPage.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

namespace Quorvel {

class ApplicationTextCtrl;

// The item type and file an external item carries into the scene, stored as typed.
class ObjectSettingsDialog_ExternalPage : public SettingsPage {
public:
    ObjectSettingsDialog_ExternalPage(wxWindow* parent, QuorvelObjectSettingsAccessor settings, const wxSize& size);

    bool SaveSettings() override;
    bool LoadSettings() override;

private:
    QuorvelObjectSettingsAccessor settings;
    ApplicationTextCtrl* itemTypeText;
    ApplicationTextCtrl* fileText;
};

}  // namespace Quorvel
