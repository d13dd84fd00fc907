#include "dialogs/TabbedPages.h"

#include "dialogs/ApplicationColours.h"
#include "dialogs/SettingsPage.h"
#include "dialogs/TabRow.h"

#include <wx/sizer.h>

namespace Quorvel {

TabbedPages::TabbedPages(wxWindow* owner)
    : owner(owner), tabRow(new TabRow(owner)), pageSizer(new wxBoxSizer(wxVERTICAL))
{
    ApplyApplicationColours(tabRow);
    tabRow->Bind(wxEVT_TAB_ROW_SELECTION_CHANGED, &TabbedPages::OnTabChanged, this);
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
    while (!pages.empty()) {
        tabRow->DeleteItem(0);
        pageSizer->Detach(pages.front());
        pages.front()->Destroy();
        pages.erase(pages.begin());
    }
    currentPage = -1;
}

void TabbedPages::ShowPage(int index)
{
    if (currentPage >= 0)
        pages[size_t(currentPage)]->Hide();
    currentPage = index;
    pages[size_t(currentPage)]->Show();
    tabRow->SetSelection(currentPage);
}

void TabbedPages::SelectFirstPage()
{
    if (currentPage != 0 && !pages.empty())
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

void TabbedPages::LoadSettings()
{
    for (wxWindow* page : pages)
        if (auto* settingsPage = dynamic_cast<SettingsPage*>(page))
            settingsPage->LoadSettings();
}

void TabbedPages::OnTabChanged(wxCommandEvent&)
{
    const int index = tabRow->GetSelection();
    if (index != currentPage && index >= 0 && index < static_cast<int>(pages.size()))
        ShowPage(index);
    owner->Layout();
}

}  // namespace Quorvel
