#pragma once

#include <wx/string.h>

class wxWindow;

namespace Quorvel {

// One request for a file or a directory, filled field by field and used once. The chosen path comes
// back relative to baseDirectory when one is given, so stored locations follow the base the user chose.
struct PathChooser {
    enum { CHOOSE_FILE = 0, CHOOSE_DIRECTORY = 1 };

    wxWindow* parent = nullptr;
    wxString baseDirectory;
    // The chooser's title.
    wxString message;
    // CHOOSE_FILE or CHOOSE_DIRECTORY; any other kind chooses nothing.
    int kind = CHOOSE_FILE;
    // "description|pattern" pairs joined by bars; files only.
    wxString wildcard;
    long style = 0;

    // The chosen path, or an empty string when the user cancelled or the kind chooses nothing.
    wxString Choose() const;
};

// The chosen path relative to the base directory (both taken against the current directory when
// relative); unchanged when either is empty.
wxString MakePathRelativeTo(const wxString& path, const wxString& baseDirectory);

}  // namespace Quorvel
