#pragma once

#include <wx/string.h>

#include <functional>

namespace Quorvel {

// Opens a web address in the user's browser (wxLaunchDefaultBrowser), or hands it to the handler a
// test installs, so tests see what would open without starting a browser.
class WebAddressOpener {
public:
    using Handler = std::function<void(const wxString& address)>;

    static void Open(const wxString& address);
    // An empty handler restores the browser.
    static void SetHandler(Handler handler);
};

}  // namespace Quorvel
