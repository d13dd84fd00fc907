#pragma once

#include <vector>

#include "dialogs/TabbedSettingsDialog.h"
#include "export/ObjectTypeDetector.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

namespace Quorvel {

class DetectableObjectType;
class ObjectSettingsDialog_GeneralPage;

// Edits the export settings of one node: the General page first, then the pages of the node's object
// type, which are replaced whenever the General page's type choice changes. OK saves every page in tab
// order; a close request ends it as a cancel and saves nothing.
class ObjectSettingsDialog : public TabbedSettingsDialog {
public:
    ObjectSettingsDialog(wxWindow* parent, ObjectAccessor node, QuorvelObjectSettingsAccessor objectSettings,
                         QuorvelSceneSettingsAccessor sceneSettings);
    ~ObjectSettingsDialog() override;

    // Saves the pages after the fixed ones (their answers ignored), destroys them and adds and loads
    // the pages of the type (none for a null type). What was entered on the old pages stays written.
    void UpdateTypePages(const DetectableObjectType* type);

    // The type detection chooses with the node's "Type" ignored; may be null for a node no type takes.
    const DetectableObjectType* GetDefaultType() const { return defaultTypeDetector.detectedType; }
    // The types offered for the node and the one its "Type" makes the node, as detection found them.
    const std::vector<ObjectTypeCandidate>& GetTypeCandidates() const { return typeDetector.candidates; }
    const DetectableObjectType* GetTypeInEffect() const { return typeDetector.detectedType; }
    QuorvelSceneSettingsAccessor& GetSceneSettings() { return sceneSettings; }

    ObjectSettingsDialog_GeneralPage* GetGeneralPage() const { return generalPage; }
    size_t GetFixedPageCount() const { return fixedPageCount; }

    // The title of the tab last chosen in any object settings dialog; a later dialog opens on the tab
    // of exactly that title when it has one.
    static wxString& LastPageTitle();

private:
    bool Create(wxWindow* parent);
    void CreateControls();
    void SelectRememberedPage();
    void OnPageChanged() override;
    void RaiseUpdateCounter() override;

    ObjectSettingsDialog_GeneralPage* generalPage = nullptr;
    size_t fixedPageCount = 0;
    ObjectAccessor node;
    QuorvelObjectSettingsAccessor objectSettings;
    bool creatingPages = false;
    QuorvelSceneSettingsAccessor sceneSettings;
    ObjectTypeDetector defaultTypeDetector;
    ObjectTypeDetector typeDetector;
};

namespace Dialogs {

// The object settings dialog for the first selected node, modal over the host's main window; after
// OK every further selected node takes all of the first node's object settings. Without a usable
// selection an error box and no dialog. Whether OK ended it.
bool ShowObjectSettingsDialog(QuorvelSceneSettingsAccessor sceneSettings);

}  // namespace Dialogs

}  // namespace Quorvel
