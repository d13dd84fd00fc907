/*
 * Edits one parameter, an id with four floats, which can be entered either as plain components or
 * as a colour with alpha. The constructor builds the controls and binds the handlers, then
 * LoadControls fills both sets of inputs from the same value. Neither set follows the other while
 * the dialog is open. OnOK alone writes to the parameter, from the set whose radio button is
 * checked, so until then it holds what was passed in.
 */
#include "dialogs/CustomParameterDialog.h"

#include "dialogs/ApplicationControls.h"
#include "dialogs/SpinnerControl.h"
#include "dialogs/DialogLayout.h"
#include "dialogs/WindowPlacement.h"
#include "settings/ApplicationAccessor.h"

#include <wx/button.h>
#include <wx/clrpicker.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <climits>

namespace Quorvel {

CustomParameterDialog::CustomParameterDialog(wxWindow* parent, const wxString& title, const CustomParameter& edited)
    : parameter(edited)
{
    CreateDialog(parent, wxID_ANY, title, wxDefaultPosition, wxSize(317, 172), wxDEFAULT_DIALOG_STYLE,
                 "CustomParameterDialog");

    auto* idRow = new wxBoxSizer(wxHORIZONTAL);
    idRow->Add(new ApplicationStaticTextCtrl(this, wxID_ANY, "ID"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    indexSpinner = new SpinnerControl(this, wxID_ANY, -1, wxDefaultPosition, wxSize(70, -1), 0, 0, INT_MAX,
                                      SpinnerControl::INT_VALUE, 1);
    idRow->Add(indexSpinner, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* group = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Value", wxDefaultPosition, wxDefaultSize, 0,
                                                       "groupBox"),
                                       wxVERTICAL);
    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(1);
    // One group of two: GTK keeps a radio button that is alone in its group checked for good, so the
    // two cannot be independent buttons here; the handlers still keep them exclusive themselves.
    vector4Button = new wxRadioButton(this, wxID_ANY, "Vector4", wxDefaultPosition, wxDefaultSize, wxRB_GROUP,
                                      wxDefaultValidator, "radioButton");
    // The button is created with wxID_ANY and gets its own id here, ahead of the Bind calls below.
    // OnModeChanged tells the two buttons apart by this id.
    vector4Button->SetId(ID_VECTOR4);
    grid->Add(vector4Button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* valueRow = new wxBoxSizer(wxHORIZONTAL);
    // The loop variable is a reference to the pointer, so each new spinner lands in the member
    // array. Index 0 to 3 is also the component index that LoadControls and OnOK use.
    for (SpinnerControl*& spinner : valueSpinners) {
        spinner = new SpinnerControl(this, wxID_ANY, -1, wxDefaultPosition, wxSize(50, -1), 0, -1000000, 1000000,
                                     SpinnerControl::FLOAT_VALUE, 2);
        valueRow->Add(spinner, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    }
    grid->Add(valueRow, 1, wxEXPAND);
    // Created without wxRB_GROUP, so it joins the group that vector4Button opened. A radio button
    // created between the two with that style would split them.
    colorButton = new wxRadioButton(this, wxID_ANY, "Color", wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "radioButton");
    colorButton->SetId(ID_COLOR);
    grid->Add(colorButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    colourPicker = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                          wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
    colourRow->Add(colourPicker, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // Alpha is limited to 0 to 1, while the fourth vector spinner shows the same component with
    // the wide range.
    alphaSpinner = new SpinnerControl(this, wxID_ANY, -1, wxDefaultPosition, wxSize(50, -1), 0, 0, 1,
                                      SpinnerControl::FLOAT_VALUE, 2);
    colourRow->Add(alphaSpinner, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(colourRow, 1, wxEXPAND);
    group->Add(grid, 1, wxEXPAND);

    wxBoxSizer* buttons = CreateOkCancelRow(this);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(idRow, 0, wxEXPAND | wxTOP | wxLEFT | wxRIGHT, 5);
    top->Add(group, 0, wxEXPAND | wxLEFT | wxRIGHT, 5);
    top->Add(buttons, 0, wxALIGN_RIGHT);

    // OnOK does not skip the event, so the toolkit's own handling of the OK button does not run
    // and OnOK has to end the dialog itself.
    Bind(wxEVT_BUTTON, &CustomParameterDialog::OnOK, this, wxID_OK);
    Bind(wxEVT_RADIOBUTTON, &CustomParameterDialog::OnModeChanged, this, ID_VECTOR4);
    Bind(wxEVT_RADIOBUTTON, &CustomParameterDialog::OnModeChanged, this, ID_COLOR);

    LoadControls();
    SetSizer(top);
    RestorePlacementOrCentre(this, true);
}

// Shows the one stored value in both forms. Which form it was entered in is not kept, as OnOK
// stores just the four floats, so the dialog starts as Vector4 even for a value that was picked as
// a colour.
void CustomParameterDialog::LoadControls()
{
    const Point4& value = parameter.value;
    indexSpinner->SetValue(parameter.id);
    vector4Button->SetValue(true);
    for (int i = 0; i < 4; ++i)
        valueSpinners[i]->SetValue(value[i]);
    colourPicker->SetColour(ApplicationAccessor::ToWxColour(AColor(value.x, value.y, value.z, value.w)));
    alphaSpinner->SetValue(value.w);
}

// Clears the button that was not clicked, found from the id of the one that sent the event.
void CustomParameterDialog::OnModeChanged(wxCommandEvent& event)
{
    wxRadioButton* other = event.GetId() == ID_VECTOR4 ? colorButton : vector4Button;
    // Unchecking a grouped button is not possible under GTK, and the group has done it already.
    if (other->GetValue())
        other->SetValue(false);
}

void CustomParameterDialog::OnOK(wxCommandEvent&)
{
    // The placement is saved while the window is still open, before EndModal hides it.
    SaveWindowPlacement(this);
    parameter.id = static_cast<int>(indexSpinner->GetValue());
    Point4& value = parameter.value;
    if (vector4Button->GetValue()) {
        for (int i = 0; i < 4; ++i)
            value[i] = static_cast<float>(valueSpinners[i]->GetValue());
    } else if (colorButton->GetValue()) {
        // The picker's own alpha is not used: the alpha spinner gives it.
        const wxColour colour = colourPicker->GetColour();
        // Channels are whole numbers from 0 to 255 and are scaled to 0 to 1: a red of 128 is
        // stored as 128 / 255, about 0.502. Confirming in Color mode therefore rounds a component
        // to the nearest such step, which Vector4 mode does not do.
        value = Point4(colour.Red() / 255.0f, colour.Green() / 255.0f, colour.Blue() / 255.0f,
                       static_cast<float>(alphaSpinner->GetValue()));
    } else {
        value = Point4();
    }
    EndModal(wxID_OK);
}

}  // namespace Quorvel
