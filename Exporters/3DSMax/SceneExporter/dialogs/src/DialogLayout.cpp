#include "dialogs/DialogLayout.h"

#include "dialogs/WindowPlacement.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

namespace Quorvel {

wxBoxSizer* CreateOkCancelRow(wxWindow* dialog)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(dialog, wxID_OK, "&OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "button"),
                 0, wxALL, 5);
    buttons->Add(new wxButton(dialog, wxID_CANCEL, "Cancel", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                              "button"),
                 0, wxTOP | wxBOTTOM | wxRIGHT, 5);
    return buttons;
}

wxBoxSizer* StackGridOverCentredButtons(wxWindow* dialog, wxSizer* grid)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxTOP | wxRIGHT | wxLEFT, 5);
    top->Add(CreateOkCancelRow(dialog), 0, wxALIGN_CENTER_HORIZONTAL);
    return top;
}

void RestorePlacementOrCentre(wxTopLevelWindow* window, bool fit)
{
    if (RestoreWindowPlacement(window))
        return;
    window->Layout();
    if (fit)
        window->Fit();
    window->Centre(wxBOTH);
}

}  // namespace Quorvel
