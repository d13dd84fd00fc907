/*
 * Lets the user pick one mesh object and a distance for it, keeping both in the dialog's object
 * and distance members. The constructor seeds them from its arguments, builds the controls and has
 * UpdateControls fill them. Choosing writes straight into object, while the distance is read from
 * its spinner only on OK. The dialog ends with wxID_OK only once object holds a node.
 */
#include "dialogs/ManualLodDialog.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/ChooseObjectsDialog.h"
#include "dialogs/DataEntryError.h"
#include "dialogs/SpinnerControl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"

#include <wx/button.h>
#include <wx/sizer.h>

namespace Quorvel {

ManualLodDialog::ManualLodDialog(wxWindow* parent, const wxString& title, ObjectAccessor lodObject, float lodDistance,
                                 const ObjectAccessorSet* excluded)
    : object(lodObject), distance(lodDistance)
{
    CreateDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(319, 124), wxDEFAULT_DIALOG_STYLE,
                 "ManualLodDialog");
    // Null means the caller has nothing to exclude; otherwise the set limits what OnChooseObject
    // offers later.
    if (excluded)
        excludedObjects = *excluded;

    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    grid->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Object"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* objectRow = new wxBoxSizer(wxHORIZONTAL);
    objectText = new ApplicationTextCtrl(this, wxID_ANY, wxEmptyString, wxSize(160, -1), wxTE_READONLY);
    objectRow->Add(objectText, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    auto* choose = new wxButton(this, wxID_ANY, "Choose...");
    objectRow->Add(choose, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(objectRow);
    grid->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "Distance"), 0, wxALL, 5);
    distanceSpinner = new SpinnerControl(this, wxID_ANY, -1, wxDefaultPosition, wxSize(90, -1), 0, 0, 100000,
                                         SpinnerControl::UNIVERSE_VALUE, 2);
    grid->Add(distanceSpinner, 0, wxALL, 5);

    wxBoxSizer* buttons = CreateOkCancelRow(this);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND);
    top->Add(buttons, 0, wxALIGN_RIGHT);
    SetSizer(top);
    // The button was created with a generated id, and the Bind below filters on ID_CHOOSE, so
    // without this its clicks would reach no handler.
    choose->SetId(ID_CHOOSE);
    Bind(wxEVT_BUTTON, &ManualLodDialog::OnChooseObject, this, ID_CHOOSE);
    Bind(wxEVT_BUTTON, &ManualLodDialog::OnOK, this, wxID_OK);
    UpdateControls();
    RestorePlacementOrCentre(this, true);
}

void ManualLodDialog::UpdateControls()
{
    objectText->ChangeValue(object.GetFullName());
    distanceSpinner->SetValue(distance);
}

void ManualLodDialog::OnChooseObject(wxCommandEvent&)
{
    ObjectChooser chooser;
    chooser.parent = this;
    chooser.allowedKinds = FilteredSceneObjects::MESHES;
    chooser.excluded = excludedObjects;
    chooser.ChooseInto(object, objectText);
}

// The handler does not skip the event, so wx's own OK handling does not close the dialog when the
// object is missing. The placement and distance are stored before that check, so a refused OK has
// already updated both.
void ManualLodDialog::OnOK(wxCommandEvent&)
{
    SaveWindowPlacement(this);
    distance = static_cast<float>(distanceSpinner->GetValue());
    if (object.node)
        EndModal(wxID_OK);
    else
        ShowDataEntryError(this, "You must choose an object.");
}

}  // namespace Quorvel
