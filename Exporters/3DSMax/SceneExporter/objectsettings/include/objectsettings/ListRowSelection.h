#pragma once

class wxListCtrl;

namespace Quorvel {

// The pages' lists have one selected row at a time.

// Makes the row the selected one: its selected and focused states are cleared, then it is selected.
// A row outside the list changes nothing.
void SelectListRow(wxListCtrl* list, long row);
// The first selected row, -1 when none is.
long GetSelectedListRow(const wxListCtrl* list);

}  // namespace Quorvel
