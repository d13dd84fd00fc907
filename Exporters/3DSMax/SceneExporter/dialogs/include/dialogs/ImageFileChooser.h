#pragma once

#include <wx/string.h>

class wxWindow;

namespace Quorvel {

// Asks for an image file in the formats OGRE's codecs offer. The caller fills it on its stack.
struct ImageFileChooser {
    wxWindow* parent = nullptr;
    // A save dialog, which asks nothing when the file exists (the caller decides); else an open one.
    bool save = false;
    // The chosen full path; written only when the user confirms.
    wxString path;

    // True with `path` set when a file was confirmed; false on cancel, `path` unchanged.
    bool Choose();
};

}  // namespace Quorvel
