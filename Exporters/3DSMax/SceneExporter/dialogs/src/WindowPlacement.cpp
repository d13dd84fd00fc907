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

void SaveWindowPlacement(wxTopLevelWindow* window)
{
    WindowPlacement placement;
    window->GetScreenPosition(&placement.x, &placement.y);
    window->GetSize(&placement.width, &placement.height);
    placement.maximized = window->IsMaximized();
    Placements()[window->GetName()] = placement;
}

bool RestoreWindowPlacement(wxTopLevelWindow* window)
{
    const auto found = Placements().find(window->GetName());
    if (found == Placements().end())
        return false;
    const WindowPlacement& placement = found->second;
    if (placement.maximized) {
        window->Maximize();
    } else {
        window->SetSize(placement.x, placement.y, -1, -1, wxSIZE_USE_EXISTING);
        window->SetSize(-1, -1, placement.width, placement.height, wxSIZE_USE_EXISTING);
    }
    window->Layout();
    return true;
}

}  // namespace Quorvel
