/*
 * Pumps a temporary wxWidgets event loop, with pending events and idle work, as long as a
 * top-level window is visible.
 */
#include "WaitForWindows.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>

namespace {

bool AnyTopLevelWindowShown() {
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown()) return true;
    return false;
}

}  // namespace

void WaitWhileWindowsShown() {
    if (!wxTheApp || !wxTheApp->IsGUI()) return;
    wxEventLoop loop;
    wxEventLoopActivator activate(&loop);
    while (AnyTopLevelWindowShown()) {
        // The 50 ms limit lets the window check run again even when no event arrives.
        loop.DispatchTimeout(50);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}
