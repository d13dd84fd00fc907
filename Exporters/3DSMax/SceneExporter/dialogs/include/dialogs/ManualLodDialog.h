#pragma once

#include "dialogs/FilteredSceneObjects.h"
#include "dialogs/QuorvelDialog.h"

class wxCommandEvent;
class wxTextCtrl;

namespace Quorvel {

class SpinnerControl;

// One manual level of detail of a mesh: the mesh object that replaces it from a distance on. OK
// stays open until an object is chosen.
class ManualLodDialog : public QuorvelDialog {
public:
    enum { ID_CHOOSE = 0 };

    // Null excludes nothing.
    ManualLodDialog(wxWindow* parent, const wxString& title, ObjectAccessor object, float distance,
                    const ObjectAccessorSet* excludedObjects);

    // Shows the object's full name and the distance.
    void UpdateControls();

    ObjectAccessor object;
    float distance;
    ObjectAccessorSet excludedObjects;

    wxTextCtrl* GetObjectText() const { return objectText; }
    SpinnerControl* GetDistanceSpinner() const { return distanceSpinner; }

private:
    void OnChooseObject(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxTextCtrl* objectText = nullptr;
    SpinnerControl* distanceSpinner = nullptr;
};

}  // namespace Quorvel
