#pragma once

#include <initializer_list>

#include <wx/sizer.h>
#include <wx/string.h>

#include "dialogs/KeywordChoice.h"

class wxCheckBox;
class wxChoice;
class wxWindow;

namespace Quorvel {

class ApplicationChoiceCtrl;
class ApplicationStaticTextCtrl;
class ApplicationTextCtrl;
class SpinnerControl;

// The pieces the object settings pages are laid out from, so every page has the same names, ids
// (-1), widths and borders. Controls made for a group are children of the group's box.

// A titled group box with a vertical sizer, added to the page's sizer at its natural height with a
// top border.
wxStaticBoxSizer* AddPageGroup(wxWindow* page, wxBoxSizer* pageSizer, const wxString& title);
// Two columns of label and control, flexible both ways, no gaps, added to the group to fill it.
wxFlexGridSizer* AddPageGrid(wxStaticBoxSizer* group);

ApplicationStaticTextCtrl* NewPageLabel(wxWindow* parent, const wxString& text);
wxCheckBox* NewPageCheck(wxWindow* parent, const wxString& text);
// Empty until loading fills it.
ApplicationChoiceCtrl* NewPageChoice(wxWindow* parent, int width = 140);
ApplicationTextCtrl* NewPageText(wxWindow* parent, int width = 140);
// A spinner at 0 with an empty window name. Floats take the precision as decimals.
SpinnerControl* NewPageSpinner(wxWindow* parent, int width, double minimum, double maximum, int type,
                               int precision);

// Fills a keyword choice, once, and shows the stored word's entry, else the first.
void LoadPageChoice(wxChoice* choice, std::initializer_list<KeywordEntry> entries, const wxString& stored);

// Makes the sizer the page's own and lays the page out.
void FinishPageLayout(wxWindow* page, wxBoxSizer* pageSizer);

}  // namespace Quorvel
