/*
 * Supplies the building blocks that settings pages share, so their groups, grids and controls look
 * alike. A page makes a vertical sizer, adds groups and grids to it, fills the cells with controls
 * from the New functions, and calls FinishPageLayout last.
 */
#include "objectsettings/PageControls.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statbox.h>

#include "dialogs/ApplicationControls.h"
#include "dialogs/SpinnerControl.h"

namespace Quorvel {

// The group's static box is meant to be the parent of the controls inside it; callers get it with
// GetStaticBox.
wxStaticBoxSizer* AddPageGroup(wxWindow* page, wxBoxSizer* pageSizer, const wxString& title)
{
    auto* box = new wxStaticBox(page, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, 0, "groupBox");
    auto* group = new wxStaticBoxSizer(box, wxVERTICAL);
    pageSizer->Add(group, 0, wxEXPAND | wxTOP, 5);
    return group;
}

wxFlexGridSizer* AddPageGrid(wxStaticBoxSizer* group)
{
    // Two columns, filled left to right, so a row with one control needs an empty second cell.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    grid->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
    group->Add(grid, 1, wxEXPAND);
    return grid;
}

ApplicationStaticTextCtrl* NewPageLabel(wxWindow* parent, const wxString& text)
{
    return new ApplicationStaticTextCtrl(parent, wxID_ANY, text);
}

wxCheckBox* NewPageCheck(wxWindow* parent, const wxString& text)
{
    return new wxCheckBox(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
}

ApplicationChoiceCtrl* NewPageChoice(wxWindow* parent, int width)
{
    return new ApplicationChoiceCtrl(parent, wxID_ANY, wxSize(width, -1));
}

ApplicationTextCtrl* NewPageText(wxWindow* parent, int width)
{
    return new ApplicationTextCtrl(parent, wxID_ANY, wxEmptyString, wxSize(width, -1));
}

// The start value is 0.0 whatever the minimum is.
SpinnerControl* NewPageSpinner(wxWindow* parent, int width, double minimum, double maximum, int type, int precision)
{
    return new SpinnerControl(parent, wxID_ANY, -1, wxDefaultPosition, wxSize(width, -1), 0.0, minimum, maximum, type,
                              precision, wxEmptyString);
}

void LoadPageChoice(wxChoice* choice, std::initializer_list<KeywordEntry> entries, const wxString& stored)
{
    choice->Freeze();
    FillKeywordChoice(choice, entries);
    SelectKeyword(choice, stored);
    choice->Thaw();
}

void FinishPageLayout(wxWindow* page, wxBoxSizer* pageSizer)
{
    // The page takes ownership of the sizer here.
    page->SetSizer(pageSizer, true);
    page->Layout();
}

}  // namespace Quorvel
