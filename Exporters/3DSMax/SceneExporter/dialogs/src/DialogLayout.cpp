#include "dialogs/DialogLayout.h"

#include "dialogs/SettingsPage.h"
#include "dialogs/WindowPlacement.h"

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/sizer.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <memory>
#include <vector>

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
    CentreOnOpener(window);
}

void KeepSizeAsLeast(wxWindow* control)
{
    const wxSize least = control->GetMinSize(), needed = control->GetBestSize();
    control->SetMinSize(wxSize(std::max(least.x, needed.x), std::max(least.y, needed.y)));
}

namespace {

// The part of the window's screen that windows may take (the desktop's panels left out).
wxRect WorkAreaOf(const wxWindow* window)
{
    const int index = wxDisplay::GetFromWindow(window);
    return wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea();
}

// The settings pages in the window, at any depth; a page's own children are its business.
void CollectPages(wxWindow* parent, std::vector<SettingsPage*>& pages)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (auto* page = dynamic_cast<SettingsPage*>(child))
            pages.push_back(page);
        else
            CollectPages(child, pages);
    }
}

void LimitPages(const std::vector<SettingsPage*>& pages, int height)
{
    for (SettingsPage* page : pages)
        page->LimitHeight(height);
}

// The window's size for what its sizer's contents need. The toolkit's fitting size would be cut down
// to the screen, and a window too tall for it then never seen to be.
wxSize ContentsSize(wxTopLevelWindow* window)
{
    return window->ClientToWindowSize(window->GetSizer()->GetMinSize());
}

// What the window's contents need, no taller than the area: when the pages at their full height do
// not fit, each asks for that much less and scrolls.
wxSize NeededSize(wxTopLevelWindow* window, const wxSize& area)
{
    std::vector<SettingsPage*> pages;
    CollectPages(window, pages);
    LimitPages(pages, SettingsPage::NO_LIMIT);
    wxSize needed = ContentsSize(window);
    if (needed.y > area.y && !pages.empty()) {
        int tallest = 0;
        for (SettingsPage* page : pages)
            tallest = std::max(tallest, page->GetNeededSize().y);
        LimitPages(pages, tallest - (needed.y - area.y));
        needed = ContentsSize(window);
    }
    return wxSize(std::min(needed.x, area.x), std::min(needed.y, area.y));
}

// Moves the rectangle the least it takes to lie inside the area, its top left first.
wxPoint Inside(const wxRect& rect, const wxRect& area)
{
    const int x = std::max(area.x, std::min(rect.x, area.GetRight() + 1 - rect.width));
    const int y = std::max(area.y, std::min(rect.y, area.GetBottom() + 1 - rect.height));
    return wxPoint(x, y);
}

void GrowToContentsNow(wxTopLevelWindow* window)
{
    if (!window->GetSizer())
        return;
    const wxRect area = WorkAreaOf(window);
    // No larger than the area, whatever the design's least size said.
    const wxSize least = window->GetMinSize();
    window->SetMinSize(wxSize(std::min(least.x, area.width), std::min(least.y, area.height)));
    // Twice: a tab row that wraps onto fewer or more rows at the new width changes what is needed.
    for (int pass = 0; pass < 2; ++pass) {
        window->Layout();
        const wxSize needed = NeededSize(window, area.GetSize());
        const wxSize size = window->GetSize();
        window->SetSize(std::min(std::max(size.x, needed.x), area.width),
                        std::min(std::max(size.y, needed.y), area.height));
    }
    window->Layout();
    if (window->IsShown())
        window->Move(Inside(window->GetScreenRect(), area));
}

// The window an OpenedFrom names, while it lives.
wxWindow* namedOpener = nullptr;

// The shown window that opened the one about to show.
wxWindow* OpenerOf(const wxTopLevelWindow* window)
{
    wxWindow* parent = window->GetParent();
    wxWindow* shownParent = parent && parent->IsShown() ? wxGetTopLevelParent(parent) : nullptr;
    if (dynamic_cast<wxDialog*>(shownParent))
        return shownParent;
    if (namedOpener && namedOpener->IsShownOnScreen())
        return namedOpener;
    if (shownParent)
        return shownParent;
    for (wxWindow* other : wxTopLevelWindows) {
        auto* topLevel = dynamic_cast<wxTopLevelWindow*>(other);
        if (topLevel && topLevel != window && topLevel->IsShown() && topLevel->IsActive())
            return topLevel;
    }
    return nullptr;
}

}  // namespace

void CentreOnOpener(wxTopLevelWindow* window)
{
    wxWindow* opener = OpenerOf(window);
    const wxRect area = WorkAreaOf(opener ? opener : window);
    const wxRect over = opener ? opener->GetScreenRect() : area;
    wxRect rect(wxPoint(0, 0), window->GetSize());
    rect = rect.CentreIn(over);
    window->Move(Inside(rect, area));
}

OpenedFrom::OpenedFrom(wxWindow* window) : previous(namedOpener)
{
    namedOpener = window;
}

OpenedFrom::~OpenedFrom()
{
    namedOpener = previous;
}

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
        window->CallAfter([window] {
            // Grown about its centre, where it was placed.
            const wxSize before = window->GetSize();
            GrowToContentsNow(window);
            const wxSize grown = window->GetSize() - before;
            const wxRect moved(window->GetPosition() - wxPoint(grown.x / 2, grown.y / 2), window->GetSize());
            window->Move(Inside(moved, WorkAreaOf(window)));
        });
    });
}

}  // namespace Quorvel
