#include "dialogs/PathChooser.h"

#include "UserPrompts/UserPrompts.h"

#include <wx/filename.h>

namespace Quorvel {

wxString MakePathRelativeTo(const wxString& path, const wxString& baseDirectory)
{
    if (path.empty() || baseDirectory.empty())
        return path;
    // A chosen directory is taken as a path whose last component is a name, as a file would be.
    wxFileName relative(path);
    relative.MakeRelativeTo(baseDirectory);
    return relative.GetFullPath();
}

wxString PathChooser::Choose() const
{
    if (kind != CHOOSE_FILE && kind != CHOOSE_DIRECTORY)
        return wxEmptyString;
    FilePrompt::Request request;
    request.parent = parent;
    request.chooseDirectory = kind == CHOOSE_DIRECTORY;
    request.message = message;
    if (kind == CHOOSE_FILE)
        request.wildcard = wildcard;
    request.style = style;
    const FilePrompt::Answer answer = FilePrompt::Show(request);
    if (answer.result != wxID_OK)
        return wxEmptyString;
    return MakePathRelativeTo(answer.path, baseDirectory);
}

}  // namespace Quorvel
