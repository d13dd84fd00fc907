/*
 * Lets the user pick a directory and returns it, also passing it to the host when it is to be the
 * project folder; a cancelled prompt or another type gives an empty string.
 */
#include "dialogs/BaseDirectoryBrowse.h"

#include <wx/dirdlg.h>

#include "UserPrompts/UserPrompts.h"
#include "foundation/BaseDirectory.h"
#include "foundation/FilePaths.h"
#include "settings/ApplicationAccessor.h"

namespace Quorvel {

wxString BrowseBaseDirectory(wxWindow* parent, int type)
{
    FilePrompt::Request request;
    request.parent = parent;
    request.chooseDirectory = true;
    request.message = "Choose Directory";
    request.style = wxDD_DEFAULT_STYLE;
    const FilePrompt::Answer answer = FilePrompt::Show(request);
    if (answer.result != wxID_OK)
        return wxString();
    // An OK with an empty path is read as the root, which keeps it distinct from the empty string
    // for a cancelled prompt.
    const wxString folder = answer.path.empty() ? wxString("/") : AddTrailingSeparator(answer.path);
    switch (type) {
    case BaseDirectory::CUSTOM_DIRECTORY:
        return folder;
    case BaseDirectory::PROJECT_DIRECTORY:
        // A folder the host refuses still shows; the host keeps its project folder then.
        ApplicationAccessor::GetMapPath(folder);
        return folder;
    default:
        return wxString();
    }
}

}  // namespace Quorvel
