#pragma once

#include "dialogs/SettingsPage.h"
#include "settings/QuorvelSceneSettingsAccessor.h"

#include <functional>
#include <set>

class wxCheckBox;
class wxCommandEvent;
class wxRadioButton;
class wxTextCtrl;

namespace Quorvel {

class ApplicationChoiceCtrl;
class ApplicationTextCtrl;
class SpinnerControl;

// One "name=bit" line of an alias text that the page keeps; the others are dropped when saving.
struct FlagAliasLine {
    wxString name;
    int bit = 0;
};
// The aliases of a text in line order: a line needs a name, a value of decimal digits only that fits
// a flag bit's int, and a name and a bit no earlier kept line has.
std::vector<FlagAliasLine> ParseFlagAliasText(const wxString& text);

// The "General" tab of the scene settings: up axis, scene manager, scale, node naming and the query
// and visibility flag aliases.
class SceneSettingsDialog_GeneralPage : public SettingsPage {
public:
    SceneSettingsDialog_GeneralPage(wxWindow* parent, QuorvelSceneSettingsAccessor settings, const wxSize& size);

    bool LoadSettings() override;
    bool SaveSettings() override;

    // Runs the alias dialog with the names and bits the entry already holds; OK appends the alias.
    void AddFlagAlias(const wxString& title, wxTextCtrl* aliasText);

    wxRadioButton* GetYAxisButton() const { return yAxis; }
    wxRadioButton* GetZAxisButton() const { return zAxis; }
    wxRadioButton* GetStandardButton() const { return standardManager; }
    wxRadioButton* GetCustomButton() const { return customManager; }
    ApplicationChoiceCtrl* GetSceneManagerChoice() const { return sceneManagerChoice; }
    ApplicationTextCtrl* GetCustomManagerText() const { return customManagerText; }
    ApplicationChoiceCtrl* GetScaleChoice() const { return scaleChoice; }
    SpinnerControl* GetDivisorSpinner() const { return divisor; }
    wxCheckBox* GetSeparateUserDataBox() const { return separateUserData; }
    wxCheckBox* GetIgnoreHiddenBox() const { return ignoreHidden; }
    ApplicationTextCtrl* GetPrefixText() const { return prefixText; }
    wxCheckBox* GetPrefixAnimationsBox() const { return prefixAnimations; }
    wxCheckBox* GetExportQueryAliasesBox() const { return exportQueryAliases; }
    ApplicationTextCtrl* GetQueryAliasText() const { return queryAliasText; }
    wxCheckBox* GetExportVisibilityAliasesBox() const { return exportVisibilityAliases; }
    ApplicationTextCtrl* GetVisibilityAliasText() const { return visibilityAliasText; }

    // The small ids of the controls that react.
    enum { ID_STANDARD = 0, ID_CUSTOM = 1, ID_ADD_QUERY_ALIAS = 2, ID_ADD_VISIBILITY_ALIAS = 3 };

private:
    QuorvelSceneSettingsAccessor settings;
    wxRadioButton* yAxis;
    wxRadioButton* zAxis;
    wxRadioButton* standardManager;
    ApplicationChoiceCtrl* sceneManagerChoice;
    wxRadioButton* customManager;
    ApplicationTextCtrl* customManagerText;
    ApplicationChoiceCtrl* scaleChoice;
    SpinnerControl* divisor;
    wxCheckBox* separateUserData;
    wxCheckBox* ignoreHidden;
    ApplicationTextCtrl* prefixText;
    wxCheckBox* prefixAnimations;
    wxCheckBox* exportQueryAliases;
    ApplicationTextCtrl* queryAliasText;
    wxCheckBox* exportVisibilityAliases;
    ApplicationTextCtrl* visibilityAliasText;
};

}  // namespace Quorvel
