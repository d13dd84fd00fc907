/*
 * Turns a choice of base folder into a full path and shows it in a drop-down and a text box.
 * ToControls displays the path that Resolve last left, so Resolve must run after a change of type
 * or directory.
 */
#include "foundation/BaseDirectory.h"

#include "foundation/FilePaths.h"
#include "foundation/MaxSceneQueries.h"
#include "foundation/StringConstants.h"

#include <wx/choice.h>
#include <wx/textctrl.h>

namespace Quorvel {

void BaseDirectory::Resolve() {
    directory.Trim(true).Trim(false);
    switch (type) {
    case MAX_DIRECTORY:
        resolvedPath = directory.empty() ? GetHostFolder(APP_MAXROOT_DIR) : JoinPath(GetHostFolder(APP_MAXROOT_DIR), directory);
        break;
    case PROJECT_DIRECTORY:
        resolvedPath = GetHostFolder(APP_PROJECT_FOLDER_DIR);
        break;
    // Other types keep the path they already hold and only gain the trailing separator.
    default:
        break;
    }
    resolvedPath = AddTrailingSeparator(resolvedPath);
}

void BaseDirectory::ToControls(wxChoice* choice, wxTextCtrl* textControl) const {
    const wxString* const choices[] = {&ProductTexts::HostName, &InterfaceTexts::Project, &InterfaceTexts::Custom};
    choice->Freeze();
    choice->Clear();
    // Each entry lands at the index equal to its type, which lets SetSelection take a type
    // directly.
    for (int choiceType = MAX_DIRECTORY; choiceType <= CUSTOM_DIRECTORY; ++choiceType) {
        choice->Append(*choices[choiceType], reinterpret_cast<void*>(static_cast<wxIntPtr>(choiceType)));
    }
    choice->Thaw();
    if (type == MAX_DIRECTORY) {
        // A subfolder below the host's root is shown as a custom choice.
        choice->SetSelection(directory.empty() ? MAX_DIRECTORY : CUSTOM_DIRECTORY);
    } else if (type == PROJECT_DIRECTORY) {
        choice->SetSelection(PROJECT_DIRECTORY);
    }
    textControl->SetValue(resolvedPath);
}

}  // namespace Quorvel
