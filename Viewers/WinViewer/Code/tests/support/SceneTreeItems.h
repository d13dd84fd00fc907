#pragma once

// Items of a scene tree found by the text they show, as a user finds them.

#include <wx/treebase.h>

#include <string>

namespace Quorvel {
class SceneTreeCtrl;
}

namespace QuorvelTest {

// The first item, depth first from the given one, that shows the text; not OK when none does.
wxTreeItemId FindItem(const Quorvel::SceneTreeCtrl& tree, const wxTreeItemId& item, const wxString& text);

// Selects the item of the running viewer's own tree that shows the text; a test failure when none does.
void Select(const std::string& text);

}  // namespace QuorvelTest
