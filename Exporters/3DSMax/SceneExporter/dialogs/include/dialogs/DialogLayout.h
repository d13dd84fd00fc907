#pragma once

class wxBoxSizer;
class wxSizer;
class wxTopLevelWindow;
class wxWindow;

namespace Quorvel {

// The row of "&OK" (wxID_OK) and "Cancel" (wxID_CANCEL) that ends the small dialogs, 5 pixels apart.
wxBoxSizer* CreateOkCancelRow(wxWindow* dialog);
// The flag dialogs' layout: the grid over a centred OK and Cancel row.
wxBoxSizer* StackGridOverCentredButtons(wxWindow* dialog, wxSizer* grid);
// Puts the window where it last was; without a stored placement it lays itself out (fitted to its
// sizer when asked) and is centred.
void RestorePlacementOrCentre(wxTopLevelWindow* window, bool fit);

}  // namespace Quorvel
