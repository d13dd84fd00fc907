/*
 * Builds and runs the page for a billboard's colour and texture coordinate rectangle. The
 * constructor only lays out the controls with neutral values; LoadSettings fills them from the
 * settings accessor, and SaveSettings writes them back. The two share shownColour, the colour as
 * the picker was given it, so loading has to come before saving for the comparison to mean
 * anything.
 */
#include "objectsettings/BillboardPage.h"

#include <wx/clrpicker.h>

#include "dialogs/ApplicationControls.h"
#include "dialogs/SpinnerControl.h"
#include "objectsettings/PageControls.h"
#include "settings/ApplicationAccessor.h"

namespace Quorvel {

ObjectSettingsDialog_BillboardPage::ObjectSettingsDialog_BillboardPage(wxWindow* parent,
                                                                       QuorvelObjectSettingsAccessor settings,
                                                                       const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(settings)
{
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);

    wxStaticBoxSizer* general = AddPageGroup(this, pageSizer, "General Settings");
    wxWindow* generalBox = general->GetStaticBox();
    auto* colourRow = new wxBoxSizer(wxHORIZONTAL);
    colourRow->Add(NewPageLabel(generalBox, "Color"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    colourPicker = new wxColourPickerCtrl(generalBox, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                          wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
    colourRow->Add(colourPicker, 0, wxLEFT | wxRIGHT, 5);
    general->Add(colourRow, 1, wxEXPAND);

    // The left and top values at the upper left of the grid, the right and bottom ones at the lower right.
    wxStaticBoxSizer* rectangleGroup = AddPageGroup(this, pageSizer, "Texture Coordinate Rectangle");
    wxWindow* rectangleBox = rectangleGroup->GetStaticBox();
    wxFlexGridSizer* grid = AddPageGrid(rectangleGroup);
    // The loop variable is a reference to the pointer, so the new spinners land in the member
    // array. They must exist before the rows below add them by index: 0 left, 1 top, 2 right, 3
    // bottom.
    for (SpinnerControl*& spinner : rectangle)
        spinner = NewPageSpinner(rectangleBox, 60, 0, 100, SpinnerControl::FLOAT_VALUE, 2);
    auto* leftTop = new wxBoxSizer(wxHORIZONTAL);
    leftTop->Add(NewPageLabel(rectangleBox, "Left/Top"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    leftTop->Add(rectangle[0], 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    leftTop->Add(rectangle[1], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    auto* rightBottom = new wxBoxSizer(wxHORIZONTAL);
    rightBottom->Add(rectangle[2], 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    rightBottom->Add(rectangle[3], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    rightBottom->Add(NewPageLabel(rectangleBox, "Right/Bottom"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(leftTop, 1, wxEXPAND);
    // A grid sizer fills its cells row by row. These two empty cells end the first row and begin
    // the second, which puts the two value rows on the diagonal.
    grid->Add(0, 0, 1, wxEXPAND);
    grid->Add(0, 0, 1, wxEXPAND);
    grid->Add(rightBottom, 1, wxEXPAND);

    FinishPageLayout(this, pageSizer);
}

bool ObjectSettingsDialog_BillboardPage::LoadSettings()
{
    // Kept to tell a real choice from an untouched picker when saving. The picker is given an
    // opaque colour, whatever alpha is stored.
    shownColour = ApplicationAccessor::ToWxColour(AColor(Color(settings.GetBillboardColor()), 1.0f));
    colourPicker->SetColour(shownColour);
    const Point4 corners = settings.GetBillboardTextureCoordinateRectangle();
    for (int index = 0; index < 4; ++index)
        rectangle[index]->SetValue(corners[index]);
    return true;
}

bool ObjectSettingsDialog_BillboardPage::SaveSettings()
{
    const wxColour picked = colourPicker->GetColour();
    // A wxColour channel has 8 bits, so a stored 0.5 has no exact match (127/255 is about 0.498,
    // 128/255 about 0.502). Skipping an unchanged colour keeps the stored value from drifting on a
    // plain OK.
    if (picked != shownColour) {
        // Brings channels of 0 to 255 to the range 0 to 1: 51 becomes 0.2 and 255 becomes 1.
        settings.SetBillboardColor(AColor(picked.Red() / 255.0f, picked.Green() / 255.0f, picked.Blue() / 255.0f,
                                          picked.Alpha() / 255.0f));
    }
    // Same order as the loading loop: left, top, right, bottom.
    settings.SetBillboardTextureCoordinateRectangle(
        Point4(float(rectangle[0]->GetValue()), float(rectangle[1]->GetValue()), float(rectangle[2]->GetValue()),
               float(rectangle[3]->GetValue())));
    return true;
}

}  // namespace Quorvel
