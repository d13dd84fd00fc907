#include "dialogs/DialogLayout.h"

#include "dialogs/WindowPlacement.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>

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
    if (RestoreWindowPlacement(window)) {
        GrowToContents(window);
        return;
    }
    window->Layout();
    if (fit)
        window->Fit();
    GrowToContents(window);
    window->Centre(wxBOTH);
}

void KeepSizeAsLeast(wxWindow* control)
{
    const wxSize least = control->GetMinSize(), needed = control->GetBestSize();
    control->SetMinSize(wxSize(std::max(least.x, needed.x), std::max(least.y, needed.y)));
}

namespace {

void GrowToContentsNow(wxTopLevelWindow* window)
{
    wxSizer* sizer = window->GetSizer();
    if (!sizer)
        return;
    // Twice: a tab row that wraps onto fewer or more rows at the new width changes what is needed.
    for (int pass = 0; pass < 2; ++pass) {
        window->Layout();
        const wxSize needed = sizer->ComputeFittingWindowSize(window);
        const wxSize size = window->GetSize();
        window->SetSize(std::max(size.x, needed.x), std::max(size.y, needed.y));
    }
    window->Layout();
}

}  // namespace

void GrowToContents(wxTopLevelWindow* window)
{
    GrowToContentsNow(window);
    if (window->IsShown())
        return;
    // The toolkit knows the margins of its controls only once they are shown: the first showing
    // measures again.
    auto grown = std::make_shared<bool>(false);
    window->Bind(wxEVT_SHOW, [window, grown](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown() || *grown)
            return;
        *grown = true;
        window->CallAfter([window] { GrowToContentsNow(window); });
    });
}

}  // namespace Quorvel
