#pragma once

#include <wx/string.h>

#include <memory>

class wxHtmlHelpController;
class wxWindow;

namespace Quorvel {

// The help viewer of the plug-in, parented by the host's main window. The help file keeps its
// Windows name (a ".chm"); what is shown is the HTML help book of the same base name beside it
// (".htb", ".zip" or ".hhp"), since compiled help has no viewer here.
class HelpController {
public:
    // The parent is the host's main window unless one is given.
    explicit HelpController(const wxString& helpFile, wxWindow* parent = nullptr);
    ~HelpController();
    HelpController(const HelpController&) = delete;
    HelpController& operator=(const HelpController&) = delete;

    const wxString& HelpFile() const { return helpFile_; }
    // Shows the help contents; false when there is no help book to show.
    bool DisplayContents();
    // Closes the viewer before shutdown.
    void Quit();

private:
    wxString helpFile_;
    std::unique_ptr<wxHtmlHelpController> viewer_;
    bool bookLoaded_ = false;
};

}  // namespace Quorvel
