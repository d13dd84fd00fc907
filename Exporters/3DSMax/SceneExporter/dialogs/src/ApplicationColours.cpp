/*
 * Gives wxWidgets windows the host's own colours, looked up by number in its colour manager,
 * either for the background alone or for background and text.
 */
#include "dialogs/ApplicationColours.h"

#include "MaxSdk/ColorManager.h"

#include <wx/window.h>

namespace Quorvel {

namespace {

wxColour HostColour(int id)
{
    // COLORREF packs its channels with red lowest, so each is taken out by macro.
    const COLORREF color = GetColorManager()->GetColor(id);
    return wxColour(GetRValue(color), GetGValue(color), GetBValue(color), 255);
}

}  // namespace

void ApplyApplicationColours(wxWindow* window)
{
    window->SetBackgroundStyle(wxBG_STYLE_COLOUR);
    window->SetBackgroundColour(HostColour(0));
}

void ApplyApplicationTextColours(wxWindow* window)
{
    window->SetBackgroundStyle(wxBG_STYLE_COLOUR);
    window->SetBackgroundColour(HostColour(7));
    window->SetForegroundColour(HostColour(12));
}

}  // namespace Quorvel
