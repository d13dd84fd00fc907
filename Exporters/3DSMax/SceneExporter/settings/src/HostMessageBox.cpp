/*
 * Shows a message box over the host's main window, which stays disabled until the box has closed.
 */
#include "settings/HostMessageBox.h"

#include "UserPrompts/UserPrompts.h"
#include "settings/ApplicationWindow.h"

namespace Quorvel {

int ShowHostMessageBox(const wxString& text, const wxString& caption, long style) {
    wxApplicationWindow parent(true);
    return MessagePrompt::Show(parent.GetWindow(), text, caption, style);
}

}  // namespace Quorvel
