#pragma once

#include <wx/dialog.h>

#include <memory>
#include <string>
#include <vector>

#include "Installer/InstallationContext.h"
#include "Installer/OtherInstallationItem.h"
#include "Installer/PluginInstallationItem.h"

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxStaticBoxSizer;
class wxStaticText;

namespace Quorvel {

// The OGRE versions a plug-in package is built for: the choice's text and the package folder word.
struct OgreVersionRow {
    const char* displayName;
    const char* folderWord;
};
extern const OgreVersionRow OgreVersionTable[2];

// The words of the dialog's texts, by mode (0 install, 1 uninstall).
struct ModeWords {
    const char* verb;
    const char* capitalVerb;
    const char* participle;
    const char* noun;
    const char* capitalNoun;
};
extern const ModeWords kModeWords[2];

// The installer's only window: install or uninstall, the OGRE version, the host versions and the
// other files to act on, and the run over every ticked host version.
class QuorvelInstallationDialogBase : public wxDialog {
public:
    enum { ID_ACTION = 0, ID_OGRE_VERSION = 1, ID_INSTALL_MODE = 2, ID_UNINSTALL_MODE = 3 };

    ~QuorvelInstallationDialogBase() override;

    // Ticks and enables each box whose item can be installed, unticks and disables the others; the
    // other files' boxes only when asked.
    void RefreshItemStates(bool includeOtherItems);
    void UpdateLabels();
    void RunInstallation();

    int GetMode() const { return mode; }
    const std::vector<wxCheckBox*>& GetPluginCheckBoxes() const { return pluginCheckBoxes; }
    const std::vector<wxCheckBox*>& GetOtherCheckBoxes() const { return otherCheckBoxes; }
    wxCheckBox* GetDetailsCheckBox() const { return detailsCheckBox; }
    wxStaticText* GetAboutText() const { return aboutText; }
    wxStaticBoxSizer* GetHostVersionGroup() const { return hostVersionGroup; }
    wxStaticBoxSizer* GetOtherFilesGroup() const { return otherFilesGroup; }
    wxStaticBoxSizer* GetOgreVersionGroup() const { return ogreVersionGroup; }

protected:
    QuorvelInstallationDialogBase() = default;
    void CreateControls();

    std::string hostName = "???";
    std::vector<std::unique_ptr<PluginInstallationItem>> pluginItems;
    std::vector<std::unique_ptr<OtherInstallationItem>> otherItems;

private:
    void OnCloseDialog();
    void OnModeSelected(int newMode);
    void PrepareContext(InstallationContext& context);
    void ShowMessage(const std::string& text, const std::string& caption);
    void RunHostVersion(InstallationContext& context, std::size_t index, int& processedVersions);

    wxRadioButton* installButton = nullptr;
    wxRadioButton* uninstallButton = nullptr;
    wxStaticText* aboutText = nullptr;
    wxStaticBoxSizer* ogreVersionGroup = nullptr;
    wxChoice* ogreVersionChoice = nullptr;
    wxButton* actionButton = nullptr;
    wxButton* closeButton = nullptr;
    wxStaticBoxSizer* hostVersionGroup = nullptr;
    wxStaticBoxSizer* otherFilesGroup = nullptr;
    wxCheckBox* detailsCheckBox = nullptr;
    wxBoxSizer* mainSizer = nullptr;
    int mode = 0;
    std::vector<wxCheckBox*> pluginCheckBoxes;
    std::vector<wxCheckBox*> otherCheckBoxes;
};

// The dialog for the host: its name and its items, in the order they are shown and run.
class QuorvelInstallationDialog : public QuorvelInstallationDialogBase {
public:
    QuorvelInstallationDialog();
};

}  // namespace Quorvel
