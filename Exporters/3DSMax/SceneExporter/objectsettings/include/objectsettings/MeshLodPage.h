#pragma once

#include <vector>

#include "dialogs/FilteredSceneObjects.h"
#include "dialogs/SettingsPage.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

class wxChoice;
class wxCommandEvent;
class wxListCtrl;
class wxRadioButton;
class wxTextCtrl;

namespace Quorvel {

class SpinnerControl;

// A mesh's levels of detail: automatic levels the export generates, written when the page saves,
// and the manual list of stand-in objects, which "Add...", "Edit..." and "Remove" change at once.
class ObjectSettingsDialog_MeshLodPage : public SettingsPage {
public:
    enum { ID_AUTOMATIC = 0, ID_MANUAL, ID_REDUCTION_TYPE, ID_LOD_LIST, ID_ADD, ID_EDIT, ID_REMOVE };

    ObjectSettingsDialog_MeshLodPage(wxWindow* parent, ObjectAccessor node, QuorvelObjectSettingsAccessor settings,
                                     const wxSize& size);


    bool LoadSettings() override;
    bool SaveSettings() override;

    // The manual levels as the list shows them, by distance.
    const std::vector<LODObject>& GetLodObjects() const { return lodObjects; }

    wxRadioButton* GetAutomaticButton() const { return automaticButton; }
    wxRadioButton* GetManualButton() const { return manualButton; }
    wxChoice* GetGenerateLodChoice() const { return generateLodChoice; }
    SpinnerControl* GetLevelsSpinner() const { return levelsSpinner; }
    SpinnerControl* GetDistanceSpinner() const { return distanceSpinner; }
    wxTextCtrl* GetReductionAmountText() const { return reductionAmountText; }
    wxChoice* GetReductionTypeChoice() const { return reductionTypeChoice; }
    wxListCtrl* GetLodList() const { return lodList; }

private:
    void UpdateLodObjectRows();
    void UpdateReductionAmount();
    // The page's own node and every listed one: none may stand in for the mesh twice.
    ObjectAccessorSet ExcludedObjects() const;
    void EditSelectedLodObject();

    void OnAddClicked(wxCommandEvent& event);
    void OnRemoveClicked(wxCommandEvent& event);

    ObjectAccessor node;
    QuorvelObjectSettingsAccessor settings;
    std::vector<LODObject> lodObjects;

    wxRadioButton* automaticButton = nullptr;
    wxRadioButton* manualButton = nullptr;
    // Checked when neither is: GTK cannot clear a radio button, so the two share a group with this
    // hidden one instead of standing alone.
    wxRadioButton* neitherButton = nullptr;
    wxChoice* generateLodChoice = nullptr;
    SpinnerControl* levelsSpinner = nullptr;
    SpinnerControl* distanceSpinner = nullptr;
    wxTextCtrl* reductionAmountText = nullptr;
    wxChoice* reductionTypeChoice = nullptr;
    wxListCtrl* lodList = nullptr;
};

}  // namespace Quorvel
