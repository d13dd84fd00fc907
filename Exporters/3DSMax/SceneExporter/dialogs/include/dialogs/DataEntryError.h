#pragma once

#include <wx/string.h>

class wxWindow;

namespace Quorvel {

// Tells why an OK handler refused what was entered: a modal box over the dialog, caption "Data Entry
// Error", an OK button and the information icon. The dialog stays open.
void ShowDataEntryError(wxWindow* dialog, const wxString& message);

}  // namespace Quorvel
