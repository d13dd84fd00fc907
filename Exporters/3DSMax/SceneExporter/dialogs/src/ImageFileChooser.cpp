/*
 * Asks the user for an image file to open or save, depending on the save flag, and keeps the
 * chosen path.
 */
#include "dialogs/ImageFileChooser.h"

#include "UserPrompts/UserPrompts.h"
#include "renderer/ImageFileFilter.h"

#include <wx/defs.h>
#include <wx/filedlg.h>

namespace Quorvel {

bool ImageFileChooser::Choose()
{
    FilePrompt::Request request;
    request.parent = parent;
    request.message = "Select Image File";
    request.wildcard = BuildImageFileFilter();
    request.style = save ? wxFD_SAVE : wxFD_OPEN;
    const FilePrompt::Answer answer = FilePrompt::Show(request);
    // Cancelling leaves the earlier path unchanged.
    if (answer.result != wxID_OK)
        return false;
    path = answer.path;
    return true;
}

}  // namespace Quorvel
