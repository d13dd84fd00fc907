#pragma once

#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"

#include <wx/string.h>

namespace QuorvelTest {

// The page under the tab of that title, as the page class; null when there is no such tab or page.
template <class Page>
Page* FindTabbedPage(const Quorvel::TabbedPages& pages, const wxString& title)
{
    for (int index = 0; index < pages.GetTabRow()->GetItemCount(); ++index) {
        if (pages.GetTabRow()->GetItemText(index) == title)
            return dynamic_cast<Page*>(pages.GetPages()[static_cast<size_t>(index)]);
    }
    return nullptr;
}

}  // namespace QuorvelTest
