#pragma once

#include <wx/string.h>

#include <vector>

class wxBoxSizer;
class wxCommandEvent;
class wxWindow;

namespace Quorvel {

class TabRow;

// Page switching for a window with a tab row: the pages are the window's own children stacked in one
// sizer, and one of them is shown at a time. The window places TabRow and PageSizer in its layout.
class TabbedPages {
public:
    // Makes the tab row (in the host's background colour) and the page sizer for the owner.
    explicit TabbedPages(wxWindow* owner);
    TabbedPages(const TabbedPages&) = delete;
    TabbedPages& operator=(const TabbedPages&) = delete;

    // The window the pages are children of.
    wxWindow* GetOwner() const { return owner; }
    TabRow* GetTabRow() const { return tabRow; }
    wxBoxSizer* GetPageSizer() const { return pageSizer; }
    const std::vector<wxWindow*>& GetPages() const { return pages; }
    int GetCurrentPage() const { return currentPage; }

    // The first page added stays shown and current; later ones start hidden.
    void AddPage(wxWindow* page, const wxString& text);
    // Deletes every tab and destroys every page; afterwards no page is current.
    void RemoveAllPages();
    void SelectFirstPage();
    // The confirm loop of a tabbed settings dialog: each settings page, first to last, writes its
    // settings; the first page that refuses stops it (false), and the pages saved before it stay
    // saved. Pages that are not settings pages take no part.
    bool SaveSettings();
    // Each settings page fills its controls; their results are not used.
    void LoadSettings();
    // The tab row's selection change: shows the page of the row's current tab, then lays the owner
    // out again (also when the tab did not change).
    void OnTabChanged(wxCommandEvent& event);

private:
    void ShowPage(int index);

    wxWindow* owner;
    TabRow* tabRow;
    wxBoxSizer* pageSizer;
    std::vector<wxWindow*> pages;
    int currentPage = -1;
};

}  // namespace Quorvel
