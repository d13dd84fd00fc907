#include "dialogs/TabbedPages.h"

#include "dialogs/ApplicationColours.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/TabRow.h"

#include <wx/sizer.h>

namespace Quorvel {

namespace {

// The page area is as large as the largest page asks for, shown or not, so that no page is squeezed
// when its tab is chosen: asked each time, as a page asks for more when rows appear and for less
// when its screen is small.
class PageStack : public wxBoxSizer {
public:
    PageStack() : wxBoxSizer(wxVERTICAL) {}

    wxSize CalcMin() override
    {
        wxSize largest = wxBoxSizer::CalcMin();
        for (wxSizerItem* item : GetChildren())
            if (wxWindow* page = item->GetWindow())
                largest.IncTo(page->GetEffectiveMinSize());
        return largest;
    }
};

}  // namespace

TabbedPages::TabbedPages(wxWindow* owner)
    : owner(owner), tabRow(new TabRow(owner)), pageSizer(new PageStack), untakenPageSizer(pageSizer)
{
    ApplyApplicationColours(tabRow);
    tabRow->Bind(wxEVT_TAB_ROW_SELECTION_CHANGED, &TabbedPages::OnTabChanged, this);
    // Wherever the focus is in the window, Ctrl+Tab and Ctrl+Page Down go to the next page, with
    // Shift or Page Up to the one before, as in the toolkit's own notebooks.
    owner->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (!event.RawControlDown() || (key != WXK_TAB && key != WXK_PAGEDOWN && key != WXK_PAGEUP)) {
            event.Skip();
            return;
        }
        tabRow->SelectNeighbourByUser(key == WXK_PAGEUP || (key == WXK_TAB && event.ShiftDown()) ? -1 : 1);
    });
}

TabbedPages::~TabbedPages() = default;

wxBoxSizer* TabbedPages::TakePageSizer()
{
    untakenPageSizer.release();
    return pageSizer;
}

void TabbedPages::AddPage(wxWindow* page, const wxString& text)
{
    if (currentPage >= 0)
        page->Hide();
    pageSizer->Add(page, 1, wxEXPAND);
    tabRow->InsertItem(tabRow->GetItemCount(), text);
    pages.push_back(page);
    if (currentPage < 0) {
        currentPage = 0;
        tabRow->SetSelection(0);
    }
}

void TabbedPages::RemoveAllPages()
{
    RemovePagesFrom(0);
}

void TabbedPages::RemovePagesFrom(size_t first)
{
    while (pages.size() > first) {
        tabRow->DeleteItem(static_cast<int>(first));
        pageSizer->Detach(pages[first]);
        pages[first]->Destroy();
        pages.erase(pages.begin() + static_cast<std::ptrdiff_t>(first));
    }
    if (currentPage < static_cast<int>(first))
        return;
    currentPage = static_cast<int>(first) - 1;
    if (currentPage >= 0) {
        pages[size_t(currentPage)]->Show();
        tabRow->SetSelection(currentPage);
    }
}

void TabbedPages::ShowPage(int index)
{
    if (index == currentPage || index < 0 || index >= static_cast<int>(pages.size()))
        return;
    if (currentPage >= 0)
        pages[size_t(currentPage)]->Hide();
    currentPage = index;
    pages[size_t(currentPage)]->Show();
    tabRow->SetSelection(currentPage);
}

wxString TabbedPages::GetPageTitle(int index) const
{
    return tabRow->GetItemText(index);
}

int TabbedPages::FindPage(const wxString& title) const
{
    for (int index = 0; index < tabRow->GetItemCount(); ++index)
        if (tabRow->GetItemText(index) == title)
            return index;
    return -1;
}

void TabbedPages::SelectFirstPage()
{
    ShowPage(0);
}

bool TabbedPages::SaveSettings()
{
    for (wxWindow* page : pages) {
        auto* settingsPage = dynamic_cast<SettingsPage*>(page);
        if (settingsPage && !settingsPage->SaveSettings())
            return false;
    }
    return true;
}

void TabbedPages::LoadSettings(size_t first)
{
    for (size_t index = first; index < pages.size(); ++index)
        if (auto* settingsPage = dynamic_cast<SettingsPage*>(pages[index]))
            settingsPage->LoadSettings();
    // Loading shows and hides rows and fills texts.
    for (wxWindow* page : pages)
        page->InvalidateBestSize();
}

void TabbedPages::OnTabChanged(wxCommandEvent&)
{
    const int index = tabRow->GetSelection();
    ShowPage(index);
    owner->Layout();
    if (pageChanged)
        pageChanged();
}

}  // namespace Quorvel
