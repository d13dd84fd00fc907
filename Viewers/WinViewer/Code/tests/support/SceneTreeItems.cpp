/*
 * Searches a scene tree recursively by exact item text and selects the match in the running
 * viewer's tree, which needs an open frame.
 */
#include "SceneTreeItems.h"

#include "RunningViewer.h"

#include "WinViewer/QuorvelViewerFrame.h"
#include "WinViewer/SceneTreeCtrl.h"

#include <gtest/gtest.h>

namespace QuorvelTest {

wxTreeItemId FindItem(const Quorvel::SceneTreeCtrl& tree, const wxTreeItemId& item, const wxString& text)
{
    if (tree.GetItemText(item) == text)
        return item;
    wxTreeItemIdValue cookie;
    // The cookie holds the position among the siblings, so each recursion level has its own.
    for (wxTreeItemId child = tree.GetFirstChild(item, cookie); child.IsOk(); child = tree.GetNextChild(item, cookie)) {
        const wxTreeItemId found = FindItem(tree, child, text);
        if (found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

void Select(const std::string& text)
{
    Quorvel::SceneTreeCtrl& tree = *RunningViewer::Frame().GetSceneTree();
    const wxTreeItemId item = FindItem(tree, tree.GetRootItem(), wxString::FromUTF8(text));
    // A failed assertion leaves only this function; the calling test carries on.
    ASSERT_TRUE(item.IsOk()) << "no tree item " << text;
    tree.SelectItem(item);
}

}  // namespace QuorvelTest
