#pragma once

#include <wx/string.h>

class wxChoice;
class wxTextCtrl;

namespace Quorvel {

// A configurable base folder of the scene settings (export directories, resource locations): a
// directory text that is resolved against the host program directory or the project directory.
struct BaseDirectory {
    // The choices of a base directory, in the order its choice control lists them.
    enum Type { MAX_DIRECTORY = 0, PROJECT_DIRECTORY = 1, CUSTOM_DIRECTORY = 2 };

    // MAX_DIRECTORY: relative to the host program directory ("3DS Max" when the directory text is
    // empty, "Custom" otherwise); PROJECT_DIRECTORY: the host's project directory. Resolve leaves the
    // resolved path alone for any other value.
    int type = MAX_DIRECTORY;
    // The text the user entered, absolute or relative.
    wxString directory;
    // The result of Resolve, ending with a separator.
    wxString resolvedPath;

    // Trims the directory text and fills the resolved path.
    void Resolve();
    // Shows the record in a choice control (refilled with the three choices) and a text control.
    void ToControls(wxChoice* choice, wxTextCtrl* textControl) const;
};

}  // namespace Quorvel
