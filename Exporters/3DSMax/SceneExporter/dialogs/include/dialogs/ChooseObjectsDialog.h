#pragma once

#include "dialogs/FilteredSceneObjects.h"
#include "dialogs/QuorvelDialog.h"

#include <vector>

class wxCheckBox;
class wxCommandEvent;
class wxListBox;
class wxTextCtrl;

namespace Quorvel {

// Lets the user pick one or several scene objects from a list narrowed by kind and by a name filter.
class ChooseObjectsDialog : public QuorvelDialog {
public:
    // An empty title is "Choose Object" for one object, else "Choose Objects". The sets are copied;
    // null means none.
    ChooseObjectsDialog(wxWindow* parent, bool singleSelection, unsigned allowedKinds,
                        const ObjectAccessorSet* candidates, const ObjectAccessorSet* excluded, wxWindowID id = -1,
                        const wxString& title = wxEmptyString, const wxPoint& position = wxDefaultPosition);

    // Refills the list from the entries of the checked kinds whose names contain the filter (in any
    // letter case); the selection is always dropped.
    void UpdateObjectList();

    // After OK: the selected objects top to bottom, empty when none was selected.
    const std::vector<ObjectAccessor>& GetChosenObjects() const { return chosenObjects; }
    const FilteredSceneObjects& GetSceneObjects() const { return sceneObjects; }
    wxTextCtrl* GetNameFilter() const { return nameFilter; }
    wxListBox* GetObjectList() const { return objectList; }
    // The check box of one kind bit.
    wxCheckBox* GetKindBox(unsigned kind) const;

    enum {
        ID_NAME_FILTER = 0,
        ID_OBJECT_LIST = 2,
        ID_SELECT_ALL = 3,
        ID_SELECT_NONE = 4,
        ID_INVERT = 5,
        ID_FIRST_KIND = 6,
    };

private:
    void OnConfirm(wxCommandEvent& event);
    void OnListChange(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnSelectNone(wxCommandEvent& event);
    void OnInvert(wxCommandEvent& event);

    bool singleSelection;
    wxTextCtrl* nameFilter = nullptr;
    wxListBox* objectList = nullptr;
    std::vector<wxCheckBox*> kindBoxes;
    std::vector<ObjectAccessor> chosenObjects;
    FilteredSceneObjects sceneObjects;
};

// The one way dialogs and pages let the user pick scene objects: fill it on the stack and Choose.
struct ObjectChooser {
    wxWindow* parent = nullptr;
    // Empty: the whole scene.
    ObjectAccessorSet candidates;
    ObjectAccessorSet excluded;
    // 1 picks one object; anything else several.
    int selectionMode = 1;
    unsigned allowedKinds = FilteredSceneObjects::ALL_KINDS;
    // Replaced on OK only.
    std::vector<ObjectAccessor> chosenObjects;

    // True on OK, also with nothing selected; false on cancel or close.
    bool Choose();
    // The first chosen object, or an accessor without a node.
    ObjectAccessor GetFirstObject() const;
    // Runs the chooser for one object; on OK the first chosen object (none when nothing was
    // selected) goes into the object and its full name into the text box. Cancel changes nothing.
    bool ChooseInto(ObjectAccessor& object, wxTextCtrl* fullNameText);
};

}  // namespace Quorvel
