/*
 * Appends a line to a list entry, ending an unfinished last line first, so that "a" and "b" never
 * join.
 */
#include "scenesettings/ListText.h"

#include <wx/textctrl.h>

namespace Quorvel {

void AppendListLine(wxTextCtrl* entry, const wxString& line)
{
    wxString text = entry->GetValue();
    if (!text.empty() && !text.EndsWith("\n"))
        text += "\n";
    entry->SetValue(text + line + "\n");
}

}  // namespace Quorvel
