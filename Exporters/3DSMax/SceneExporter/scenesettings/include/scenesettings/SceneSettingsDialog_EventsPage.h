#pragma once

#include "dialogs/SettingsPage.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

class wxTextCtrl;

namespace Quorvel {

// The command lines the export runs before and after it writes the scene, one per line, stored as
// typed (trimmed): no macro is expanded here and a line starting with "#" is a command too.
class SceneSettingsDialog_EventsPage : public SettingsPage {
public:
    SceneSettingsDialog_EventsPage(wxWindow* parent, QuorvelSceneSettingsAccessor sceneSettings, const wxSize& size);

    bool LoadSettings() override;
    bool SaveSettings() override;

    wxTextCtrl* GetBeforeExportText() const { return beforeExportText; }
    wxTextCtrl* GetAfterExportText() const { return afterExportText; }
    wxTextCtrl* GetMacrosText() const { return macrosText; }

private:
    QuorvelSceneSettingsAccessor sceneSettings;
    wxTextCtrl* beforeExportText;
    wxTextCtrl* afterExportText;
    wxTextCtrl* macrosText;
};

}  // namespace Quorvel
