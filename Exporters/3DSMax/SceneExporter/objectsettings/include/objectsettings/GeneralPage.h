/*
 * Declares the dialog page that edits an object's general settings through wx controls.
 * LoadSettings and SaveSettings move values between the settings accessor and the page, and the
 * event handlers work on the page in between. Custom parameters and the exported parent do not fit
 * in a control, so the page keeps them as members beside the list and text that show them. The
 * getters expose the controls and those members to other code.
 */
#pragma once

#include <set>
#include <vector>

#include "dialogs/SettingsPage.h"
#include "settings/ObjectAccessor.h"
#include "settings/QuorvelObjectSettings.h"
#include "settings/QuorvelObjectSettingsAccessor.h"

// Forward declarations are enough for the pointers and references below; code that calls into a
// control obtained from a getter must include that control's own header.
class wxCheckBox;
class wxCommandEvent;
class wxListEvent;

namespace Quorvel {

class ApplicationChoiceCtrl;
class ApplicationListCtrl;
class ApplicationStaticTextCtrl;
class ApplicationTextCtrl;
class DetectableObjectType;
class ObjectSettingsDialog;
class SpinnerControl;

// The first page of the object settings dialog, for every object: its type (which decides the
// dialog's other pages), its use in the plug-in's viewports, visibility, render queue, rendering
// distance and custom shader parameters, its place in the exported hierarchy, export to a model
// file, note track names and query and visibility flags. Nothing is written before SaveSettings.
class ObjectSettingsDialog_GeneralPage : public SettingsPage {
public:
    // The values count up from 0, so ID_CUSTOM_PARAMETER_LIST is 4 and ID_VISIBILITY_FLAG_ADD is
    // 10; inserting an entry renumbers those after it. The mesh and LOD pages also start at 0, so
    // an id identifies a control only within its own page.
    enum {
        ID_TYPE = 0,
        ID_USABLE,
        ID_SELECTABLE,
        ID_VISIBILITY,
        ID_CUSTOM_PARAMETER_LIST,
        ID_CUSTOM_PARAMETER_ADD,
        ID_CUSTOM_PARAMETER_EDIT,
        ID_CUSTOM_PARAMETER_REMOVE,
        ID_EXPORTED_PARENT_CHOOSE,
        ID_QUERY_FLAG_ADD,
        ID_VISIBILITY_FLAG_ADD
    };

    // The dialog is passed apart from the parent window because the page keeps a typed pointer to
    // it; the dialog must outlive the page.
    ObjectSettingsDialog_GeneralPage(ObjectSettingsDialog* dialog, wxWindow* parent, ObjectAccessor object,
                                     QuorvelObjectSettingsAccessor settings, wxWindowID id, const wxPoint& position,
                                     const wxSize& size, long style);

    bool LoadSettings() override;
    bool SaveSettings() override;

    // The type of the selected entry of the type choice (the entry "Default" carries the default type).
    const DetectableObjectType* GetSelectedType() const;

    // The controls belong to the wx window tree, so callers must not delete them or keep the
    // pointers after the page is destroyed.
    ApplicationChoiceCtrl* GetTypeChoice() const { return typeChoice; }
    ApplicationStaticTextCtrl* GetDefaultTypeLabel() const { return defaultTypeLabel; }
    wxCheckBox* GetUsableCheck() const { return usableCheck; }
    wxCheckBox* GetSelectableCheck() const { return selectableCheck; }
    ApplicationChoiceCtrl* GetVisibilityChoice() const { return visibilityChoice; }
    wxCheckBox* GetAffectObjectOnlyCheck() const { return affectObjectOnlyCheck; }
    ApplicationChoiceCtrl* GetRenderQueueChoice() const { return renderQueueChoice; }
    SpinnerControl* GetRenderQueueAddSpinner() const { return renderQueueAddSpinner; }
    SpinnerControl* GetRenderingDistanceSpinner() const { return renderingDistanceSpinner; }
    ApplicationListCtrl* GetCustomParameterList() const { return customParameterListCtrl; }
    ApplicationTextCtrl* GetExportedParentText() const { return exportedParentText; }
    wxCheckBox* GetAttachCheck() const { return attachCheck; }
    wxCheckBox* GetIgnoreChildrenCheck() const { return ignoreChildrenCheck; }
    ApplicationChoiceCtrl* GetSortingChoice() const { return sortingChoice; }
    SpinnerControl* GetOrderSpinner() const { return orderSpinner; }
    wxCheckBox* GetModelCheck() const { return modelCheck; }
    ApplicationTextCtrl* GetModelNameText() const { return modelNameText; }
    ApplicationTextCtrl* GetNoteTrackNamesText() const { return noteTrackNamesText; }
    // Both flag texts hold one flag per line, as FormatFlagLines writes and ParseFlagLines reads
    // them: the lines "Enemy" and "4" give an alias with bit -1 and an unnamed flag with bit 4.
    ApplicationTextCtrl* GetQueryFlagsText() const { return queryFlagsText; }
    ApplicationTextCtrl* GetVisibilityFlagsText() const { return visibilityFlagsText; }
    // Refers to the page's working list, so it includes edits that are not saved yet.
    const std::vector<CustomParameter>& GetCustomParameters() const { return customParameterList; }
    const ObjectAccessor& GetExportedParent() const { return exportedParent; }

private:
    void CreateControls();
    const DetectableObjectType* UpdateTypeLabel();
    void UpdateSelectable();
    void UpdateAffectObjectOnly();
    // A row for the record after the last row.
    void AddCustomParameterRow();
    // The row number is also the index of the record in customParameterList, so the list control
    // and the vector must keep the same order and length.
    void UpdateCustomParameterRow(long row);
    long SelectedCustomParameterRow() const;
    void SelectCustomParameterRow(long row);
    // Every node the exported parent must not be: the object and all below it.
    std::set<ObjectAccessor> ObjectAndDescendants() const;

    void OnTypeChoice(wxCommandEvent& event);
    void OnUsableCheck(wxCommandEvent& event);
    void OnVisibilityChoice(wxCommandEvent& event);
    void OnCustomParameterAdd(wxCommandEvent& event);
    void OnCustomParameterEdit(wxCommandEvent& event);
    // Takes a wxListEvent because activation, by double click or Enter, comes from the list
    // control, while the buttons send wxCommandEvent.
    void OnCustomParameterActivated(wxListEvent& event);
    void OnCustomParameterRemove(wxCommandEvent& event);
    // A parent from the object's own subtree would close a loop in the hierarchy: if A is above B,
    // B cannot become the parent of A. ObjectAndDescendants supplies the nodes to rule out.
    void OnExportedParentChoose(wxCommandEvent& event);
    void OnQueryFlagAdd(wxCommandEvent& event);
    void OnVisibilityFlagAdd(wxCommandEvent& event);

    // The control pointers start as null, so a getter used before the controls are created returns
    // null and not an indeterminate pointer.
    ApplicationChoiceCtrl* typeChoice = nullptr;
    ApplicationStaticTextCtrl* defaultTypeLabel = nullptr;
    wxCheckBox* usableCheck = nullptr;
    wxCheckBox* selectableCheck = nullptr;
    ApplicationChoiceCtrl* visibilityChoice = nullptr;
    wxCheckBox* affectObjectOnlyCheck = nullptr;
    ApplicationChoiceCtrl* renderQueueChoice = nullptr;
    SpinnerControl* renderQueueAddSpinner = nullptr;
    SpinnerControl* renderingDistanceSpinner = nullptr;
    ApplicationListCtrl* customParameterListCtrl = nullptr;
    ApplicationTextCtrl* exportedParentText = nullptr;
    wxCheckBox* attachCheck = nullptr;
    wxCheckBox* ignoreChildrenCheck = nullptr;
    ApplicationChoiceCtrl* sortingChoice = nullptr;
    SpinnerControl* orderSpinner = nullptr;
    wxCheckBox* modelCheck = nullptr;
    ApplicationTextCtrl* modelNameText = nullptr;
    ApplicationTextCtrl* noteTrackNamesText = nullptr;
    ApplicationTextCtrl* queryFlagsText = nullptr;
    ApplicationTextCtrl* visibilityFlagsText = nullptr;

    ObjectAccessor object;
    QuorvelObjectSettingsAccessor settings;
    // Not owned, and without a default value, so each constructor has to set it.
    ObjectSettingsDialog* dialog;
    // Edits to the parameters stay in this copy until SaveSettings, so closing the dialog without
    // saving leaves the stored ones as they were.
    std::vector<CustomParameter> customParameterList;
    // The chosen node itself; exportedParentText can only hold characters, so the two must be
    // changed together.
    ObjectAccessor exportedParent;
};

}  // namespace Quorvel
