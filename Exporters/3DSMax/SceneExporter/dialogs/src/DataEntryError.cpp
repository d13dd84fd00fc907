/*
 * Tells the user, in a message box over the given dialog, what is wrong with an entry.
 */
#include "dialogs/DataEntryError.h"

#include "UserPrompts/UserPrompts.h"

#include <wx/msgdlg.h>

namespace Quorvel {

void ShowDataEntryError(wxWindow* dialog, const wxString& message)
{
    MessagePrompt::Show(dialog, message, "Data Entry Error", wxOK | wxCENTRE | wxICON_INFORMATION);
}

}  // namespace Quorvel
