#pragma once

#include <string>

class wxWindow;

namespace Quorvel {

// The one seam every modal message box of the viewer goes through. With the environment variable
// QUORVEL_MESSAGE_BOXES set to "log" the box is written to the log and standard error instead of
// shown, so the viewer can run unattended.
class UserMessages {
public:
    static void ShowError(const std::string& text, const std::string& caption, wxWindow* parent, bool withIcon);
};

}  // namespace Quorvel
