/*
 * Declares a settings page that edits a scene's material and bitmap options through a settings
 * accessor. The additional and the ignored materials are each shown as text with a separate
 * LineReferences member beside it. AddMaterial takes text and references together, so the two of
 * one list must be passed as a pair, while AddRename takes the text alone.
 */
#pragma once

#include "dialogs/SettingsPage.h"
#include "scenesettings/ListText.h"
#include "settings/MaterialReference.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

// Names suffice because the page holds only pointers to the controls; code that calls methods on
// what a getter returns must include the control's own header.
class wxCheckBox;
class wxRadioButton;

namespace Quorvel {

class ApplicationTextCtrl;

// The "Materials" tab: material and bitmap naming, the additional and the ignored materials, bitmap
// copying and the two bitmap rename lists.
class SceneSettingsDialog_MaterialsPage : public SettingsPage {
public:
    SceneSettingsDialog_MaterialsPage(wxWindow* parent, QuorvelSceneSettingsAccessor settings, const wxSize& size);

    bool LoadSettings() override;
    bool SaveSettings() override;

    // The numbers repeat on other pages: 2 is ID_ADD_ADDITIONAL_MATERIAL here but ID_ALL on the
    // meshes page. Handlers belong on the page itself, since command events also travel up to
    // parents the pages share.
    enum {
        ID_ALL = 0,
        ID_SOME = 1,
        ID_ADD_ADDITIONAL_MATERIAL = 2,
        ID_ADD_IGNORED_MATERIAL = 3,
        ID_ADD_BITMAP_RENAME = 4,
        ID_ADD_EXTENSION_RENAME = 5
    };

    ApplicationTextCtrl* GetMaterialPrefixText() const { return materialPrefix; }
    ApplicationTextCtrl* GetNoMaterialNameText() const { return noMaterialName; }
    wxCheckBox* GetIncludeParentBox() const { return includeParent; }
    ApplicationTextCtrl* GetAdditionalMaterialsText() const { return additionalMaterials; }
    wxRadioButton* GetAllButton() const { return ignoreAll; }
    wxRadioButton* GetSomeButton() const { return ignoreSome; }
    ApplicationTextCtrl* GetIgnoredMaterialsText() const { return ignoredMaterials; }
    wxCheckBox* GetCopyBitmapsBox() const { return copyBitmaps; }
    ApplicationTextCtrl* GetBitmapPrefixText() const { return bitmapPrefix; }
    ApplicationTextCtrl* GetBitmapRenamesText() const { return bitmapRenames; }
    ApplicationTextCtrl* GetExtensionRenamesText() const { return extensionRenames; }

private:
    void AddMaterial(ApplicationTextCtrl* list, LineReferences<MaterialReference>& references);
    void AddRename(ApplicationTextCtrl* list, const wxString& title);

    QuorvelSceneSettingsAccessor settings;
    ApplicationTextCtrl* materialPrefix;
    ApplicationTextCtrl* noMaterialName;
    wxCheckBox* includeParent;
    ApplicationTextCtrl* additionalMaterials;
    wxRadioButton* ignoreAll;
    wxRadioButton* ignoreSome;
    ApplicationTextCtrl* ignoredMaterials;
    wxCheckBox* copyBitmaps;
    ApplicationTextCtrl* bitmapPrefix;
    ApplicationTextCtrl* bitmapRenames;
    ApplicationTextCtrl* extensionRenames;
    LineReferences<MaterialReference> additionalMaterialLines;
    LineReferences<MaterialReference> ignoredMaterialLines;
};

}  // namespace Quorvel
