#include "dialogs/WebAddressOpener.h"

#include <wx/utils.h>

namespace Quorvel {

namespace {

WebAddressOpener::Handler& CurrentHandler()
{
    static WebAddressOpener::Handler handler;
    return handler;
}

}  // namespace

void WebAddressOpener::Open(const wxString& address)
{
    if (CurrentHandler()) {
        CurrentHandler()(address);
        return;
    }
    // No browser is no error: the click simply has no effect.
    wxLaunchDefaultBrowser(address);
}

void WebAddressOpener::SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }

}  // namespace Quorvel
