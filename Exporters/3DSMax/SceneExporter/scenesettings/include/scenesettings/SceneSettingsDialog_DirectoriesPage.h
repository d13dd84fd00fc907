#pragma once

#include "dialogs/SettingsPage.h"
#include "scenesettings/BaseDirectoryControls.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include <memory>

class wxCheckBox;

namespace Quorvel {

class ApplicationTextCtrl;

// The "File/Directories" tab: the default scene file with its base directory, the export directory
// and the directories below it.
class SceneSettingsDialog_DirectoriesPage : public SettingsPage {
public:
    SceneSettingsDialog_DirectoriesPage(wxWindow* parent, QuorvelSceneSettingsAccessor settings, const wxSize& size);

    bool LoadSettings() override;
    bool SaveSettings() override;

    // Asks for the default file; it is shown relative to the resolved base directory where it can be.
    void BrowseDefaultFile();

    enum { ID_BASE_DIRECTORY = 0, ID_BROWSE_BASE_DIRECTORY = 1, ID_BROWSE_DEFAULT_FILE = 2 };

    wxCheckBox* GetExportToDefaultFileBox() const { return exportToDefaultFile; }
    const BaseDirectoryControls& GetBaseDirectory() const { return *baseDirectory; }
    ApplicationTextCtrl* GetFileNameText() const { return fileName; }
    ApplicationTextCtrl* GetExportPathText() const { return exportPath; }
    ApplicationTextCtrl* GetMaterialPathText() const { return materialPath; }
    ApplicationTextCtrl* GetMeshPathText() const { return meshPath; }
    ApplicationTextCtrl* GetModelPathText() const { return modelPath; }
    ApplicationTextCtrl* GetBitmapPathText() const { return bitmapPath; }

private:
    QuorvelSceneSettingsAccessor settings;
    wxCheckBox* exportToDefaultFile;
    std::unique_ptr<BaseDirectoryControls> baseDirectory;
    ApplicationTextCtrl* fileName;
    ApplicationTextCtrl* exportPath;
    ApplicationTextCtrl* materialPath;
    ApplicationTextCtrl* meshPath;
    ApplicationTextCtrl* modelPath;
    ApplicationTextCtrl* bitmapPath;
};

}  // namespace Quorvel
