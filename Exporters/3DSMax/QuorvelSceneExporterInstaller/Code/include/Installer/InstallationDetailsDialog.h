#pragma once

#include <wx/dialog.h>

#include <string>

#include "Installer/InstallationContext.h"

class wxTextCtrl;

namespace Quorvel {

// Which messages FormatMessageTree renders.
enum MessageFilter { FAILED_MESSAGES = 0, SUCCESSFUL_MESSAGES = 1, ALL_MESSAGES = 2 };

// Renders messages as indented plain text: five spaces per depth, "-" before a leaf's first line and
// ">" before its further lines, top-level titles underlined at one and a half times their length and
// followed by a blank line. Messages whose success differs from the filter (unless ALL_MESSAGES) are
// left out with their subtree.
void FormatMessageTree(std::string& output, const InstallationMessages& messages, int depth, int filter);

// The resizable window that shows a run's messages after it.
class QuorvelInstallationDetailsDialog : public wxDialog {
public:
    QuorvelInstallationDetailsDialog(wxWindow* parent, const std::string& text, bool uninstall);

    wxTextCtrl* GetTextControl() const { return textControl; }

private:
    void OnCloseButton(wxCommandEvent& event);
    void OnCloseDialog(wxCloseEvent& event);

    wxTextCtrl* textControl = nullptr;
    wxButton* closeButton = nullptr;
};

}  // namespace Quorvel
