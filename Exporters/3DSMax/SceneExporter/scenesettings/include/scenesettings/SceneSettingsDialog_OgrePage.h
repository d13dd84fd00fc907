#pragma once

#include "dialogs/SettingsPage.h"
#include "scenesettings/BaseDirectoryControls.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include <memory>

class wxCheckBox;

namespace Quorvel {

class ApplicationChoiceCtrl;
class ApplicationStaticTextCtrl;
class ApplicationTextCtrl;

// A resource location as the lists keep it: the path (usually relative to the base resource
// directory) and its type word as written ("directory", "zip", in any case).
struct ResourceLocationLine {
    wxString location;
    wxString type;
};
// The locations a list's text stands for, in line order. A line that names an existing folder, or
// an existing ".zip" file, stands for itself; relative lines are looked for in the base directory,
// where the renderer looks for them. Other lines are read as "directory=path" or "zip=path", any
// case; an empty path stands for nothing. With takeUnreadLines (the other locations, which are only
// exported) a line that is neither becomes a location of the type its extension suggests.
std::vector<ResourceLocationLine> ReadResourceLocationLines(const wxString& text, const wxString& baseDirectory,
                                                            bool takeUnreadLines);

// The "Ogre" tab: the renderer's render system, the base resource directory and the resource
// locations used in the host and exported, and those only exported. The only page that refuses:
// a location that cannot be found keeps the dialog open.
class SceneSettingsDialog_OgrePage : public SettingsPage {
public:
    SceneSettingsDialog_OgrePage(wxWindow* parent, QuorvelSceneSettingsAccessor settings, const wxSize& size);

    bool LoadSettings() override;
    // Writes everything, then checks the resource locations; when they fail, puts back what was
    // stored before, so the renderer never meets the lists the user is still correcting.
    bool SaveSettings() override;

    enum {
        ID_RENDER_SYSTEM = 0,
        ID_BASE_DIRECTORY = 1,
        ID_BROWSE_BASE_DIRECTORY = 2,
        ID_ADD_RESOURCE_DIRECTORY = 3,
        ID_ADD_RESOURCE_ZIP = 4,
        ID_ADD_OTHER_DIRECTORY = 5,
        ID_ADD_OTHER_ZIP = 6
    };

    ApplicationChoiceCtrl* GetRenderSystemChoice() const { return renderSystem; }
    ApplicationStaticTextCtrl* GetRenderSystemLabel() const { return renderSystemLabel; }
    wxCheckBox* GetExportLocationsBox() const { return exportLocations; }
    const BaseDirectoryControls& GetBaseDirectory() const { return *baseDirectory; }
    ApplicationTextCtrl* GetLocationsText() const { return locations; }
    ApplicationTextCtrl* GetOtherLocationsText() const { return otherLocations; }

private:
    void UpdateRenderSystemLabel();
    void AddLocation(ApplicationTextCtrl* list, bool directory, bool relativeToBase);

    QuorvelSceneSettingsAccessor settings;
    ApplicationChoiceCtrl* renderSystem;
    ApplicationStaticTextCtrl* renderSystemLabel;
    wxCheckBox* exportLocations;
    std::unique_ptr<BaseDirectoryControls> baseDirectory;
    ApplicationTextCtrl* locations;
    ApplicationTextCtrl* otherLocations;
    // A stored render system no entry offers (one of another platform): kept until the user picks
    // an entry.
    wxString unofferedRenderSystem;
};

}  // namespace Quorvel
