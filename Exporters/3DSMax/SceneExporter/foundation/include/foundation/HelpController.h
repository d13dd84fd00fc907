#pragma once

#include <wx/string.h>

namespace Quorvel {

// The help viewer of the plug-in, parented by the host's main window. The host stand-in has no main
// window yet and the dialog framework no adopted window, so for now the controller only keeps its help
// file and shows nothing: the help action then does nothing, which is what a missing help book gives.
class HelpController {
public:
    explicit HelpController(const wxString& helpFile) : helpFile_(helpFile) {}

    const wxString& HelpFile() const { return helpFile_; }
    // Shows the help contents; false while there is no viewer to show them.
    bool DisplayContents() { return false; }
    // Asks the viewer to close before shutdown; nothing to close without one.
    void Quit() {}

private:
    wxString helpFile_;
};

}  // namespace Quorvel
