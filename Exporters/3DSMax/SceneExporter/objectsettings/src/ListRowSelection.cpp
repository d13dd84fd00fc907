/*
 * Sets and reads the selected row of a list control; a row outside the list is ignored, and -1
 * means that nothing is selected.
 */
#include "objectsettings/ListRowSelection.h"

#include <wx/listctrl.h>

namespace Quorvel {

void SelectListRow(wxListCtrl* list, long row)
{
    if (row < 0 || row >= list->GetItemCount())
        return;
    list->SetItemState(row, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

long GetSelectedListRow(const wxListCtrl* list)
{
    return list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

}  // namespace Quorvel
