#pragma once

#include <string>
#include <vector>

class wxTopLevelWindow;

namespace Quorvel {
class TabbedPages;
}

namespace QuorvelTest {

// What a person finds wrong in the shown window (LookAtWindow, under the name). With pages, the
// window is looked at on each page after a click on its tab instead, under the name and the tab's
// text; a tab not wholly in sight, or whose click does not bring its page with the tab marked, is a
// fault too.
std::vector<std::string> WalkWindow(wxTopLevelWindow* window, const std::string& name,
                                    Quorvel::TabbedPages* pages = nullptr);

}  // namespace QuorvelTest
