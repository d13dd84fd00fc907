#pragma once

#include "dialogs/TabbedSettingsDialog.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

// Edits the export settings of the whole scene: one page per registered scene settings type, in
// registration order. OK saves every page in tab order; a close request ends it as a cancel and
// saves nothing.
class SceneSettingsDialog : public TabbedSettingsDialog {
public:
    // The page of the name (exact title) is shown when there is one, else the page of the index when it
    // names one, else the page chosen last in any scene settings dialog.
    SceneSettingsDialog(wxWindow* parent, QuorvelSceneSettingsAccessor sceneSettings, int pageIndex = -1,
                        const wxString& pageName = wxEmptyString);
    ~SceneSettingsDialog() override;

    // The index of the tab last chosen in any scene settings dialog.
    static int& LastScenePageIndex();

private:
    bool Create(wxWindow* parent, int pageIndex, const wxString& pageName);
    void CreateControls(int pageIndex, const wxString& pageName);
    void SelectInitialPage(int pageIndex, const wxString& pageName);
    void OnPageChanged() override;
    bool SavePages() override;
    void RaiseUpdateCounter() override;

    bool creatingPages = false;
    QuorvelSceneSettingsAccessor sceneSettings;
};

namespace Dialogs {

// The scene settings dialog modal over the host's main window, on the page of that index (-1: the page
// chosen last) or of that title. The scene gets its settings object first when it has none. After OK
// the scene's OGRE resources are refreshed. Whether OK ended it.
bool ShowSceneSettingsDialog(int pageIndex, QuorvelSceneSettingsAccessor sceneSettings);
bool ShowSceneSettingsDialog(const wxString& pageName, QuorvelSceneSettingsAccessor sceneSettings);

}  // namespace Dialogs

// The scene view windows' way in: the dialog on the page chosen last.
bool ShowSceneSettings(QuorvelSceneSettingsAccessor sceneSettings);

}  // namespace Quorvel
