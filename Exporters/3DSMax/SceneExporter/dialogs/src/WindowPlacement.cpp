/*
 * Remembers positions and sizes of top-level windows by window name, in memory for as long as the
 * program runs. Windows of the same name share one entry, and a later save replaces the earlier
 * one.
 */
#include "dialogs/WindowPlacement.h"

#include <wx/toplevel.h>

#include <map>

namespace Quorvel {

namespace {

std::map<wxString, WindowPlacement>& Placements()
{
    static std::map<wxString, WindowPlacement> placements;
    return placements;
}

}  // namespace

const WindowPlacement* FindWindowPlacement(const wxString& name)
{
    const auto found = Placements().find(name);
    return found == Placements().end() ? nullptr : &found->second;
}

void StoreWindowPlacement(const wxString& name, const WindowPlacement& placement)
{
    Placements()[name] = placement;
}

void SaveWindowPlacement(wxTopLevelWindow* window)
{
    WindowPlacement placement;
    window->GetScreenPosition(&placement.x, &placement.y);
    window->GetSize(&placement.width, &placement.height);
    placement.maximized = window->IsMaximized();
    StoreWindowPlacement(window->GetName(), placement);
}

bool RestoreWindowPlacement(wxTopLevelWindow* window)
{
    const WindowPlacement* stored = FindWindowPlacement(window->GetName());
    if (!stored)
        return false;
    // Copied, so a save under this name during the resizing cannot change the values in use.
    const WindowPlacement placement = *stored;
    if (placement.maximized) {
        window->Maximize();
    } else {
        // With wxSIZE_USE_EXISTING a -1 keeps the current value, so position and size are set in
        // two steps.
        window->SetSize(placement.x, placement.y, -1, -1, wxSIZE_USE_EXISTING);
        window->SetSize(-1, -1, placement.width, placement.height, wxSIZE_USE_EXISTING);
    }
    window->Layout();
    return true;
}

}  // namespace Quorvel
