#pragma once

#include <string>

class wxWindow;

namespace Quorvel {

// The one seam every modal message box of the viewer goes through; each is written to the log as
// well. With the environment variable QUORVEL_MESSAGE_BOXES set to "log" the box goes to standard
// error instead of the screen, so the viewer can run unattended.
class UserMessages {
public:
    static void ShowError(const std::string& text, const std::string& caption, wxWindow* parent, bool withIcon);
};

}  // namespace Quorvel
