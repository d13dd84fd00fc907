/*
 * Clicks through the tabs of a window and gathers the faults found on each page. Without pages it
 * hands the window straight to LookAtWindow. Faults are collected as text and the walk goes on, so
 * one bad tab does not hide the others.
 */
#include "WindowWalk.h"

#include "TestSupport/WindowLayout.h"
#include "dialogs/TabRow.h"
#include "dialogs/TabbedPages.h"

namespace QuorvelTest {

std::vector<std::string> WalkWindow(wxTopLevelWindow* window, const std::string& name, Quorvel::TabbedPages* pages)
{
    if (!pages)
        return LookAtWindow(window, name);
    SettleWindows();
    std::vector<std::string> problems;
    Quorvel::TabRow* row = pages->GetTabRow();
    const wxRect rowArea(wxPoint(0, 0), row->GetClientSize());
    if (row->GetSelection() != pages->GetCurrentPage())
        problems.push_back(name + ": the tab of the page shown first is not marked");
    else if (!rowArea.Contains(row->GetItemRect(row->GetSelection())))
        problems.push_back(name + ": the tab of the page shown first is not in sight");
    for (int index = 0; index < row->GetItemCount(); ++index) {
        const std::string page = name + " / " + row->GetItemText(index).utf8_string();
        const wxRect tab = row->GetItemRect(index);
        if (!rowArea.Contains(tab.GetTopLeft()) || !rowArea.Contains(tab.GetBottomRight())) {
            problems.push_back(page + ": its tab is not wholly in sight");
            // A tab that is cut off is reported but still clicked if its middle can be reached.
            // Otherwise its page is skipped, as a person could not click there.
            if (!rowArea.Contains(wxPoint(tab.x + tab.width / 2, tab.y + tab.height / 2)))
                continue;
        }
        // The event goes directly to the row's handler, so the real mouse pointer is not needed.
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetPosition(wxPoint(tab.x + tab.width / 2, tab.y + tab.height / 2));
        click.SetEventObject(row);
        row->GetEventHandler()->ProcessEvent(click);
        SettleWindows();
        // The page number, the marked tab and the visible page must agree. If not, the window is
        // not examined, since its faults would be filed under the wrong page.
        if (pages->GetCurrentPage() != index || row->GetSelection() != index ||
            !pages->GetPages()[size_t(index)]->IsShown()) {
            problems.push_back(page + ": a click on its tab does not show it");
            continue;
        }
        const std::vector<std::string> found = LookAtWindow(window, page);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

}  // namespace QuorvelTest
