#pragma once

class wxRadioButton;

namespace Quorvel {

// The pages' two-way choices ("Standard"/"Custom", "All"/"Some") are a radio group of their own: the
// first button carries wxRB_GROUP and the second joins it, so the toolkit keeps them exclusive
// (GTK cannot clear a wxRB_SINGLE button, so the page could not keep single buttons exclusive).

// Selects the second button, or the first; the other one clears.
void SelectExclusive(wxRadioButton* first, wxRadioButton* second, bool selectSecond);

}  // namespace Quorvel
