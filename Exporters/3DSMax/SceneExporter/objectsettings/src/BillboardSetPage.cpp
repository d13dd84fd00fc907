/*
 * Builds and runs the page for a billboard set: its type, origin and rotation, two shared
 * directions, the pool size and four switches. The constructor makes the controls but leaves the
 * choices empty; LoadSettings fills them with their keywords and shows the stored values.
 * SaveSettings then reads the controls back into the same accessor, so it relies on loading having
 * run. The direction helpers at the top serve both directions, with one array of three spinners
 * for each.
 */
#include "objectsettings/BillboardSetPage.h"

#include <wx/checkbox.h>

#include "dialogs/ApplicationControls.h"
#include "dialogs/KeywordChoice.h"
#include "dialogs/SpinnerControl.h"
#include "objectsettings/PageControls.h"

namespace Quorvel {

namespace {

// A row of x, y and z spinners for a unit direction.
wxBoxSizer* NewDirectionRow(wxWindow* parent, SpinnerControl* (&spinners)[3])
{
    // The array is taken by reference so that the caller's members receive the new spinners; its
    // type also makes the compiler reject an array of any other length than 3.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int axis = 0; axis < 3; ++axis) {
        spinners[axis] = NewPageSpinner(parent, 60, -1, 1, SpinnerControl::FLOAT_VALUE, 2);
        // Only the first spinner has a left border. The others rely on the right border of the one
        // before, so the gaps stay 5 wide instead of doubling to 10.
        row->Add(spinners[axis], 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxTOP | (axis == 0 ? wxLEFT : 0), 5);
    }
    return row;
}

void LoadDirection(SpinnerControl* (&spinners)[3], const Point3& direction)
{
    // Index 0 is x, 1 is y and 2 is z, the order in which SavedDirection hands them to Point3.
    for (int axis = 0; axis < 3; ++axis)
        spinners[axis]->SetValue(direction[axis]);
}

Point3 SavedDirection(SpinnerControl* (&spinners)[3])
{
    return Point3(float(spinners[0]->GetValue()), float(spinners[1]->GetValue()), float(spinners[2]->GetValue()));
}

}  // namespace

ObjectSettingsDialog_BillboardSetPage::ObjectSettingsDialog_BillboardSetPage(wxWindow* parent,
                                                                             QuorvelObjectSettingsAccessor settings,
                                                                             const wxSize& size)
    : SettingsPage(parent, wxID_ANY, wxDefaultPosition, size), settings(settings)
{
    auto* pageSizer = new wxBoxSizer(wxVERTICAL);
    wxStaticBoxSizer* group = AddPageGroup(this, pageSizer, "General Settings");
    wxWindow* box = group->GetStaticBox();
    wxFlexGridSizer* grid = AddPageGrid(group);

    // Adds two cells, label then choice, which make one row of the two-column grid. A call that
    // added just one would shift the rows after it.
    const auto addChoiceRow = [&](const char* label) {
        grid->Add(NewPageLabel(box, label), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        ApplicationChoiceCtrl* choice = NewPageChoice(box);
        grid->Add(choice, 0, wxLEFT | wxRIGHT | wxTOP, 5);
        return choice;
    };
    typeChoice = addChoiceRow("Billboard Type");
    originChoice = addChoiceRow("Origin");
    rotationChoice = addChoiceRow("Rotation");

    grid->Add(NewPageLabel(box, "Common Direction"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(NewDirectionRow(box, commonDirection), 1, wxEXPAND);
    grid->Add(NewPageLabel(box, "Common Up Vector"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(NewDirectionRow(box, commonUpVector), 1, wxEXPAND);

    grid->Add(NewPageLabel(box, "Pool Size"), 0, wxALL, 5);
    // The spinner sits in a row sizer of its own, with the same left border as the first direction
    // spinner above, so the two line up.
    auto* poolRow = new wxBoxSizer(wxHORIZONTAL);
    poolSize = NewPageSpinner(box, 60, 0, 10000, SpinnerControl::INT_VALUE, 1);
    poolRow->Add(poolSize, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, 5);
    grid->Add(poolRow, 1, wxEXPAND);

    // Pairs the address of each member with its text, so the loop can store the new check box
    // straight into the page. The table's order is the order on screen.
    const std::pair<wxCheckBox**, const char*> checks[] = {{&autoExtendCheck, "Auto Extend"},
                                                           {&cullIndividuallyCheck, "Cull Individually"},
                                                           {&sortCheck, "Sort Billboards"},
                                                           {&accurateFacingCheck, "Use Accurate Facing Model"}};
    for (const auto& [check, text] : checks) {
        *check = NewPageCheck(box, text);
        // Added to the group, not the grid, so the boxes stand below the two columns and need no
        // label cell.
        group->Add(*check, 0, wxALL, 5);
    }

    FinishPageLayout(this, pageSizer);
}

bool ObjectSettingsDialog_BillboardSetPage::LoadSettings()
{
    // The left text is shown, the right one is the stored keyword. An unknown stored word shows
    // the first entry, here "Point", and saving goes by the entry selected at that time.
    LoadPageChoice(typeChoice,
               {{"Point", "point"},
                {"Oriented Common", "orientedCommon"},
                {"Oriented Self", "orientedSelf"},
                {"Perpendicular Common", "perpendicularCommon"},
                {"Perpendicular Self", "perpendicularSelf"}},
               settings.GetBillboardType());
    // After the centre, the origins run clockwise from the top left.
    LoadPageChoice(originChoice,
               {{"Center", "center"},
                {"Top Left", "topLeft"},
                {"Top Center", "topCenter"},
                {"Top Right", "topRight"},
                {"Center Right", "centerRight"},
                {"Bottom Right", "bottomRight"},
                {"Bottom Center", "bottomCenter"},
                {"Bottom Left", "bottomLeft"},
                {"Center Left", "centerLeft"}},
               settings.GetBillboardOrigin());
    LoadPageChoice(rotationChoice, {{"Vertex", "vertex"}, {"Tex Coord", "texCoord"}}, settings.GetBillboardRotationType());
    LoadDirection(commonDirection, settings.GetBillboardCommonDirection());
    LoadDirection(commonUpVector, settings.GetBillboardCommonUpVector());
    poolSize->SetValue(settings.GetBillboardPoolSize());
    autoExtendCheck->SetValue(settings.GetAutoExtendBillboardPool());
    cullIndividuallyCheck->SetValue(settings.GetCullBillboardsIndividually());
    sortCheck->SetValue(settings.GetSortBillboards());
    accurateFacingCheck->SetValue(settings.GetUseBillboardAccurateFacingModel());
    return true;
}

bool ObjectSettingsDialog_BillboardSetPage::SaveSettings()
{
    // The keywords come from the entries LoadSettings put in; before it has run, the choices have
    // no entry to select.
    settings.SetBillboardType(GetSelectedKeyword(typeChoice));
    settings.SetBillboardOrigin(GetSelectedKeyword(originChoice));
    settings.SetBillboardRotationType(GetSelectedKeyword(rotationChoice));
    settings.SetBillboardCommonDirection(SavedDirection(commonDirection));
    settings.SetBillboardCommonUpVector(SavedDirection(commonUpVector));
    // The conversion to int drops any fraction; the spinner was made with the limits 0 and 10000.
    settings.SetBillboardPoolSize(int(poolSize->GetValue()));
    settings.SetAutoExtendBillboardPool(autoExtendCheck->GetValue());
    settings.SetCullBillboardsIndividually(cullIndividuallyCheck->GetValue());
    settings.SetSortBillboards(sortCheck->GetValue());
    settings.SetUseBillboardAccurateFacingModel(accurateFacingCheck->GetValue());
    return true;
}

}  // namespace Quorvel
