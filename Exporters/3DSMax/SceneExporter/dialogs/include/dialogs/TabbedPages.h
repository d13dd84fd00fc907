#pragma once

#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class wxBoxSizer;
class wxCommandEvent;
class wxWindow;

namespace Quorvel {

class TabRow;

// Page switching for a window with a tab row: the pages are the window's own children stacked in one
// sizer, and one of them is shown at a time. The window places the tab row and the page sizer it
// takes in its layout.
class TabbedPages {
public:
    // Makes the tab row (in the host's background colour) and the page sizer for the owner.
    explicit TabbedPages(wxWindow* owner);
    ~TabbedPages();
    TabbedPages(const TabbedPages&) = delete;
    TabbedPages& operator=(const TabbedPages&) = delete;

    // The window the pages are children of.
    wxWindow* GetOwner() const { return owner; }
    TabRow* GetTabRow() const { return tabRow; }
    // Hands the page sizer to the caller's layout, which then owns it; a sizer never taken goes with
    // the page set.
    wxBoxSizer* TakePageSizer();
    const std::vector<wxWindow*>& GetPages() const { return pages; }
    int GetCurrentPage() const { return currentPage; }

    // The first page added stays shown and current; later ones start hidden.
    void AddPage(wxWindow* page, const wxString& text);
    // Deletes every tab and destroys every page; afterwards no page is current.
    void RemoveAllPages();
    // Deletes the tabs and destroys the pages from the index on. When the current page goes, the
    // last page kept becomes current and is shown.
    void RemovePagesFrom(size_t first);
    void SelectFirstPage();
    // Shows the page and selects its tab (no event); an index outside the pages changes nothing.
    void ShowPage(int index);
    // The tab's title; empty for an index outside the pages.
    wxString GetPageTitle(int index) const;
    // The first page whose title is exactly the text (case-sensitive), or -1.
    int FindPage(const wxString& title) const;
    // Called after the user's tab change has shown its page.
    void SetPageChangedHandler(std::function<void()> handler) { pageChanged = std::move(handler); }
    // The confirm loop of a tabbed settings dialog: each settings page, first to last, writes its
    // settings; the first page that refuses stops it (false), and the pages saved before it stay
    // saved. Pages that are not settings pages take no part.
    bool SaveSettings();
    // Each settings page from the index on fills its controls; their results are not used.
    void LoadSettings(size_t first = 0);
    // The tab row's selection change: shows the page of the row's current tab, then lays the owner
    // out again (also when the tab did not change).
    void OnTabChanged(wxCommandEvent& event);

private:
    wxWindow* owner;
    TabRow* tabRow;
    wxBoxSizer* pageSizer;
    std::unique_ptr<wxBoxSizer> untakenPageSizer;
    std::vector<wxWindow*> pages;
    int currentPage = -1;
    std::function<void()> pageChanged;
};

}  // namespace Quorvel
